#pragma once

// The geometry of the writing tasks' chart figures, without a canvas: the
// palette, value labels, where boxes, points and dash pieces go. The chart
// painters (ui/mocktest/writing/chart_painters.h) draw what this computes.

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/writing/figure_sizes.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

// The seven colours of slices, series and legend keys; any index selects one
// (taken modulo 7, the remainder non-negative: -1 selects the last).
QColor chartPaletteColor(int colorIndex);
// Chart ink (titles, labels, ticks, axes) and grid lines: dark on white in
// both themes.
inline QColor chartInk() { return QColor::fromRgba(0xFF1F1F1F); }
inline QColor chartGrid() { return QColor::fromRgba(0xFFD8DDE1); }

// A value as a chart label: 24.0 reads "24", 2.5 reads "2.5".
QString trimChartValue(double value);

// The drawn pieces of a line from `from` to `to` in a dash pattern (solid: the
// line itself). Every segment starts the pattern afresh with a drawn piece,
// and no piece runs past its end.
QList<QLineF> dashPieces(QPointF from, QPointF to, LineDash dash);
// The pattern: drawn and gap lengths, alternating, drawn first (solid: none).
QList<double> dashPattern(LineDash dash);

// The plot of a line chart in a painter box of a given size.
class LinePlot {
public:
    LinePlot(const LineChartSpec &chart, QSizeF box);

    // Left 52, top 10, right width - 12, bottom height - 42.
    QRectF rect() const { return m_rect; }
    // The box leaves room for a plot (wider than 64, higher than 52).
    bool hasRoom() const { return m_rect.width() > 0 && m_rect.height() > 0; }
    // The y scale can be drawn: a positive top and step. Without one the
    // chart shows no grid and no series (a step of 0 would never end).
    bool hasScale() const { return m_chart.yMax > 0 && m_chart.yStep > 0; }

    double y(double value) const;
    double x(int index) const;
    // 0, step, 2 step ... up to yMax (+0.001); empty without a scale.
    QList<double> gridValues() const;
    // One point per value, no more than there are x labels.
    QList<QPointF> points(const LineSeries &series) const;

private:
    const LineChartSpec &m_chart;
    QRectF m_rect;
};

// A pie's wedge: angles in radians on screen (y down), from twelve o'clock
// (-pi/2), positive sweeps clockwise.
struct PieWedge {
    double start = 0;
    double sweep = 0;
    int colorIndex = 0;
    // "24%" for a slice of at least 8% of the total; none for a smaller one.
    std::optional<QString> label;
    double labelAngle() const { return start + sweep / 2; }
};

// None when the slices sum to 0 or less.
std::vector<PieWedge> pieWedges(const PieChartSpec &chart);

// A pie's box is (w - 24) / 2 wide once two fit (w >= 2 minChartWidth + 24),
// else w; a line chart's min(w, lineMaxWidth).
double chartBoxWidth(const ChartSpec &chart, double viewWidth, const FigureSizes &sizes);
// The boxes in rows that wrap: 24 between boxes, each row centred. Returns the
// chart indexes of each row.
std::vector<std::vector<int>> chartRows(const std::vector<double> &widths, double viewWidth);

constexpr double chartBoxGap = 24;
constexpr double chartRowGap = 20;
