#pragma once

#include "ui/shared/ink_button.h"

#include <QColor>

class IconButton;

// A reading paper's card: a round badge in the paper's colour, the title
// over the lines that describe the paper, then the PDF button and a play
// mark. The whole card is a button (it opens the briefing); the PDF button
// is a Tab stop of its own.
class PaperCard : public InkButton {
    Q_OBJECT
public:
    PaperCard(const QString &title, const QString &lines, const QColor &color, QWidget *parent = nullptr);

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
    QString m_title;
    QString m_lines;
    QColor m_color;
    IconButton *m_print;
};
