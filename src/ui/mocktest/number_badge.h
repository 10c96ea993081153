#pragma once

#include "core/mocktest/question_marks.h"

#include <QWidget>

// A question's number on a 28 x 28 rounded square: the reading blue while
// unmarked, green when the answer was right, warm when it was not.
class NumberBadge : public QWidget {
    Q_OBJECT
public:
    explicit NumberBadge(int number, Tone tone = Tone::unmarked, QWidget *parent = nullptr);

    int number() const { return m_number; }
    Tone tone() const { return m_tone; }
    void setTone(Tone tone);
    QColor fillColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    int m_number;
    Tone m_tone;
};
