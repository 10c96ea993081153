#pragma once

#include <QWidget>

// The rounded box (radius 12, a 1 px border) around one question of a
// block or one row of the answer sheet: the card surface, or the subtle fill
// for a box of options.
class QuestionCard : public QWidget {
    Q_OBJECT
public:
    explicit QuestionCard(bool subtle = false, QWidget *parent = nullptr);

    static constexpr double radius = 12;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_subtle;
};
