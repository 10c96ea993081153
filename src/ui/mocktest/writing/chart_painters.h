#pragma once

#include "core/mocktest/writing/chart_geometry.h"

#include <QFont>
#include <QPen>
#include <QSizeF>

class QPainter;

// The three painters of the writing tasks' charts. Each paints one box (the
// pie's square, the line chart's plot box, a legend key) in dark ink, on the
// white the figure stands on in both themes. Where things go comes from
// chart_geometry.h.

class PiePainter {
public:
    explicit PiePainter(const PieChartSpec &chart) : m_chart(chart) {}
    // Wedges clockwise from twelve o'clock, white separators and rim, and a
    // shadowed label on every slice of 8% or more. Nothing when the slices sum
    // to 0 or less.
    void paint(QPainter &p, QSizeF size) const;
    static void paintSliceLabel(QPainter &p, QPointF centre, const QString &text, double radius, double angle);

private:
    const PieChartSpec &m_chart;
};

class LinePainter {
public:
    explicit LinePainter(const LineChartSpec &chart) : m_chart(chart) {}
    // Grid, x labels, axis titles, then the series in order. An empty canvas
    // when the box leaves no room for the plot; no grid and no series without
    // a positive yMax and yStep.
    void paint(QPainter &p, QSizeF size) const;

    // One segment in the dash pattern, which starts afresh at `from`.
    static void drawSegment(QPainter &p, QPointF from, QPointF to, const QPen &pen, LineDash dash);
    static void drawMarker(QPainter &p, QPointF centre, const QColor &color, LineMarker marker);
    // Chart texts keep their design sizes whatever the text scale: the plot's
    // margins are fixed.
    static QFont font(double px, bool bold = false);

private:
    void paintGrid(QPainter &p, const LinePlot &plot) const;
    void paintXLabels(QPainter &p, const LinePlot &plot) const;
    void paintAxisTitles(QPainter &p, QSizeF size, const LinePlot &plot) const;
    void paintSeries(QPainter &p, const LinePlot &plot, const LineSeries &series) const;

    const LineChartSpec &m_chart;
};

// A series' key in the legend, 34 x 14: its line and its marker, drawn as
// the plot draws them.
class LegendKeyPainter {
public:
    LegendKeyPainter(const QColor &color, LineMarker marker, LineDash dash)
        : m_color(color), m_marker(marker), m_dash(dash) {}
    void paint(QPainter &p, QSizeF size) const;

    static constexpr QSizeF size{34, 14};

private:
    QColor m_color;
    LineMarker m_marker;
    LineDash m_dash;
};
