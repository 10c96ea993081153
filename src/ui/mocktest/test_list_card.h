#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/ink_button.h"

#include <QColor>

class IconButton;

// A test's card in a skill's list: a round badge in the skill's colour, the
// title over the lines that describe the test, an optional PDF button and a
// play mark. The whole card is a button (it opens the briefing); the PDF
// button is a Tab stop of its own.
class TestListCard : public InkButton {
    Q_OBJECT
public:
    struct Look {
        Icons::Glyph badge;
        Icons::Glyph play = Icons::PlayCircle;
        double radius = 12;
        double padV = 14;
        bool printable = false;
    };

    TestListCard(const QString &title, const QString &lines, const QColor &color, const Look &look,
                 QWidget *parent = nullptr);

    // Null unless the card is printable.
    QAbstractButton *printButton() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {420, heightForWidth(420)}; }
    QSize minimumSizeHint() const override { return {240, heightForWidth(240)}; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    double textWidth(int width) const;

    QString m_title;
    QString m_lines;
    QColor m_color;
    Look m_look;
    IconButton *m_print = nullptr;
};
