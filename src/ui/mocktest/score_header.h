#pragma once

#include "ui/theme/mock_test_colors.h"

#include <QWidget>

class QHBoxLayout;
class Stat;

// The band on top of a result page: a left-to-right gradient holding the
// result's figures (Stat), spread evenly across the width. The gradient runs
// from the reading blue to the accent unless the page gives its own (the
// speaking debrief's is warm).
//
//     auto *header = new ScoreHeader(page);
//     header->addStat(QStringLiteral("31/40"), QStringLiteral("Correct"));
//     header->addStat(QStringLiteral("7.0"), QStringLiteral("Estimated band"));
class ScoreHeader : public QWidget {
    Q_OBJECT
public:
    explicit ScoreHeader(QWidget *parent = nullptr);

    Stat *addStat(const QString &value, const QString &caption);
    QList<Stat *> stats() const { return m_stats; }
    void setGradient(const QColor &from, const QColor &to);
    QColor from() const { return m_from; }
    QColor to() const { return m_to; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QHBoxLayout *m_row;
    QList<Stat *> m_stats;
    QColor m_from = MockTestColors::reading();
    QColor m_to = MockTestColors::accent();
};
