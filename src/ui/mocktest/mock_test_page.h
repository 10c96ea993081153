#pragma once

#include <QWidget>

// The Mock Test tab: one card per exam skill (Listening, Reading, Writing,
// Speaking, in that order), each opening that skill's list of tests.
class MockTestPage : public QWidget {
    Q_OBJECT
public:
    explicit MockTestPage(QWidget *parent = nullptr);

    // The cards in order (buttons named by their titles, described by their
    // summary lines).
    QList<QWidget *> cards() const { return m_cards; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<QWidget *> m_cards;
};
