#pragma once

#include <QComboBox>

// The drop-down of a box-matching item: a pill like the gap fields beside
// it, in the accent while the test runs, holding the chosen letter (a dash
// before one is chosen) and a drop-down arrow; a thicker edge shows the
// focus. Disabled for review, it turns neutral and keeps its letter legible.
// The list it opens is the standard one.
class LetterDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit LetterDropDown(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int boxWidth = 76;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
};
