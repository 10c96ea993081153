#pragma once

#include "ui/mocktest/mark_button.h"

// One letter of a grid row: a 34 px circle holding the letter in bold.
class LetterButton : public MarkButton {
    Q_OBJECT
public:
    LetterButton(const QString &letter, std::function<void()> onTap, QWidget *parent = nullptr);

    QString letter() const { return text(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
};
