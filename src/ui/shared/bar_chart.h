#pragma once

#include "ui/shared/segment.h"

#include <QWidget>

// One row per segment: its label, a bar filled by its share of all counts,
// and the count. A non-empty bar fills at least 2 % of its track.
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QList<Segment> segments, QWidget *parent = nullptr);

    const QList<Segment> &segments() const { return m_segments; }
    // Share of the track that a count fills; 0 draws no fill.
    static double fillFraction(int count, int total);
    // Where row i's fill is drawn, for tests.
    QRectF fillRect(int i) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QFont labelFont() const;
    int rowHeight() const;
    QRectF trackRect(int i) const;

    QList<Segment> m_segments;
};
