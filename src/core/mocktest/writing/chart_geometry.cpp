/*
 * Computes chart layout as plain numbers: palette lookup, value labels, dash splitting, the line
 * plot's mapping of values and indexes to points, and pie wedge angles. chartBoxWidth sizes each
 * box and chartRows wraps those widths into rows. LinePlot holds a reference to its spec, so the
 * spec must outlive it.
 */
#include "core/mocktest/writing/chart_geometry.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

QColor chartPaletteColor(int colorIndex) {
    static constexpr QRgb palette[] = {0xFF3FA8C9, 0xFFD8412A, 0xFFE0802F, 0xFF2F6EB5,
                                       0xFF3C3B6E, 0xFF6FA84B, 0xFF8E5AA8};
    constexpr int n = int(std::size(palette));
    // The double modulo keeps the index non-negative: -1 % 7 is -1 in C++, adding 7 gives 6, and %
    // 7 leaves 6.
    return QColor::fromRgba(palette[((colorIndex % n) + n) % n]);
}

QString trimChartValue(double value) {
    // The 1e15 bound keeps the qint64 cast exact and in range; larger whole values and all
    // fractions take the 'g' path.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    // The shortest form that reads back as the same double.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QList<double> dashPattern(LineDash dash) {
    switch (dash) {
    case LineDash::solid:
        return {};
    case LineDash::dashed:
        return {9, 5};
    case LineDash::dotted:
        return {1.5, 4.5};
    case LineDash::dashDot:
        return {9, 4, 1.5, 4};
    }
    return {};
}

QList<QLineF> dashPieces(QPointF from, QPointF to, LineDash dash) {
    const QList<double> pattern = dashPattern(dash);
    if (pattern.isEmpty())
        return {QLineF(from, to)};
    const QLineF line(from, to);
    const double length = line.length();
    QList<QLineF> pieces;
    if (length <= 0)
        return pieces;
    const QPointF unit = (to - from) / length;
    // d walks along the line, and each pattern entry moves it to e, clamped to the length; only
    // drawn steps emit a piece. With the dotted pattern over 10 units the pieces are 0 to 1.5 and
    // 6 to 7.5, then the gap clamps at 10 and the loop ends.
    double d = 0;
    bool drawn = true;
    for (qsizetype k = 0; d < length; ++k) {
        const double e = std::clamp(d + pattern[k % pattern.size()], 0.0, length);
        if (drawn)
            pieces << QLineF(from + unit * d, from + unit * e);
        drawn = !drawn;
        d = e;
    }
    return pieces;
}

LinePlot::LinePlot(const LineChartSpec &chart, QSizeF box)
    : m_chart(chart), m_rect(QPointF(52, 10), QPointF(box.width() - 12, box.height() - 42)) {}

double LinePlot::y(double value) const {
    // Value 0 maps to the bottom and yMax to the top. With the rect running from 10 to 158 and
    // yMax 100, the value 50 lands at 84.
    return m_rect.bottom() - value / m_chart.yMax * (m_rect.bottom() - m_rect.top());
}

double LinePlot::x(int index) const {
    const int n = int(m_chart.xLabels.size());
    if (n == 1)
        return m_rect.center().x();
    return m_rect.left() + double(index) / (n - 1) * (m_rect.right() - m_rect.left());
}

QList<double> LinePlot::gridValues() const {
    QList<double> values;
    if (!hasScale())
        return values;
    // Multiples rather than a running sum, so 0.1 steps do not drift.
    for (int i = 0; i * m_chart.yStep <= m_chart.yMax + 0.001; ++i)
        values << i * m_chart.yStep;
    return values;
}

QList<QPointF> LinePlot::points(const LineSeries &series) const {
    QList<QPointF> points;
    const qsizetype n = std::min(series.values.size(), m_chart.xLabels.size());
    for (qsizetype i = 0; i < n; ++i)
        points << QPointF(x(int(i)), y(series.values[i]));
    return points;
}

std::vector<PieWedge> pieWedges(const PieChartSpec &chart) {
    std::vector<PieWedge> wedges;
    const double total = chart.total();
    if (total <= 0)
        return wedges;
    double start = -std::numbers::pi / 2;
    for (const PieSlice &slice : chart.slices) {
        PieWedge wedge;
        wedge.start = start;
        // A sweep is the slice's share of a full turn, so 25 of a total of 100 spans pi/2, and the
        // next wedge starts where this one ends.
        wedge.sweep = slice.value / total * 2 * std::numbers::pi;
        wedge.colorIndex = slice.colorIndex;
        if (slice.value / total >= 0.08)
            wedge.label = trimChartValue(slice.value) + QLatin1Char('%');
        wedges.push_back(wedge);
        start += wedge.sweep;
    }
    return wedges;
}

double chartBoxWidth(const ChartSpec &chart, double viewWidth, const FigureSizes &sizes) {
    if (std::holds_alternative<LineChartSpec>(chart))
        return std::min(viewWidth, sizes.lineMaxWidth);
    // With minChartWidth 300, a view of 624 or more holds two pies of (w - 24) / 2 each; below
    // that each pie takes the full width.
    if (viewWidth >= 2 * sizes.minChartWidth + chartBoxGap)
        return (viewWidth - chartBoxGap) / 2;
    return viewWidth;
}

std::vector<std::vector<int>> chartRows(const std::vector<double> &widths, double viewWidth) {
    std::vector<std::vector<int>> rows;
    double used = 0;
    for (int i = 0; i < int(widths.size()); ++i) {
        // A small tolerance: two half-width boxes and the gap fill the row exactly.
        if (rows.empty() || used + chartBoxGap + widths[i] > viewWidth + 0.01) {
            // The first box always opens a row, even one wider than the view, so no box is left
            // out.
            rows.push_back({i});
            used = widths[i];
        } else {
            rows.back().push_back(i);
            used += chartBoxGap + widths[i];
        }
    }
    return rows;
}
