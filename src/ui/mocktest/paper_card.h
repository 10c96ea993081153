#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/ink_button.h"

#include <QColor>

class IconButton;

// A paper's card on a test list: a round badge with the skill's icon in the
// paper's colour, the title over the lines that describe the paper, then,
// for a printable paper, the PDF button, and a play mark. The whole card is
// a button (it opens the briefing); the PDF button is a Tab stop of its own.
class PaperCard : public InkButton {
    Q_OBJECT
public:
    PaperCard(const QString &title, const QString &lines, const QColor &color, Icons::Glyph icon, bool printable,
              QWidget *parent = nullptr);

    // None for a paper that is not printable.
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
    Icons::Glyph m_icon;
    IconButton *m_print = nullptr;
};
