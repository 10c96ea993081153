/*
 * Paints a left-to-right two-colour gradient behind a row of Stat tiles. A stretch of factor 1
 * sits before the first tile and after each tile, so the gaps around the tiles stay equal.
 * setGradient stores the colours and repaints.
 */
#include "ui/mocktest/score_header.h"

#include "ui/mocktest/stat.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

ScoreHeader::ScoreHeader(QWidget *parent) : QWidget(parent), m_row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("scoreHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_row->setContentsMargins(16, 18, 16, 18);
    m_row->setSpacing(0);
    // After n calls to addStat the row holds n + 1 equal stretches.
    m_row->addStretch(1);
}

Stat *ScoreHeader::addStat(const QString &value, const QString &caption) {
    auto *stat = new Stat(value, caption, this);
    // Equal space around every tile.
    m_row->addWidget(stat);
    m_row->addStretch(1);
    m_stats << stat;
    return stat;
}

void ScoreHeader::setGradient(const QColor &from, const QColor &to) {
    m_from = from;
    m_to = to;
    update();
}

void ScoreHeader::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The gradient spans the current width, so the two colours stay at the edges whatever the
    // width.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    p.fillRect(rect(), gradient);
}
