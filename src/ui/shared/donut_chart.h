#pragma once

#include "ui/shared/segment.h"

#include <QWidget>

class QPainter;

// Paints the ring of a donut chart: one arc per non-empty segment, clockwise
// from 12 o'clock, each sweeping its share of the total; the arcs close the
// ring. With nothing counted the ring is one light grey circle.
class DonutPainter {
public:
    explicit DonutPainter(QList<Segment> segments) : m_segments(std::move(segments)) {}

    // One stroked arc, in Qt's angles: degrees, counter-clockwise positive,
    // 0 at 3 o'clock (so 90 is the top and clockwise sweeps are negative).
    struct Span {
        double startDegrees = 0;
        double sweepDegrees = 0;
        QColor color;
    };
    QList<Span> spans() const;

    void paint(QPainter &p, const QSizeF &size) const;

    static constexpr double strokeWidth = 22;
    static constexpr QRgb emptyColor = 0xFFEEEEEE;

private:
    QList<Segment> m_segments;
};

// A 160 × 160 ring of segments with their total in the middle over the unit
// ("sentence" / "sentences", or the caller's words).
class DonutChart : public QWidget {
    Q_OBJECT
public:
    explicit DonutChart(QList<Segment> segments, QString singular = QStringLiteral("sentence"),
                        QString plural = QStringLiteral("sentences"), QWidget *parent = nullptr);

    const QList<Segment> &segments() const { return m_segments; }
    int total() const { return segmentTotal(m_segments); }
    QString unitText() const { return total() == 1 ? m_singular : m_plural; }
    QSize sizeHint() const override { return QSize(side, side); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int side = 160;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<Segment> m_segments;
    QString m_singular;
    QString m_plural;
};
