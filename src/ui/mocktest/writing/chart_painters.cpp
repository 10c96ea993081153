/*
 * Draws the charts of a writing figure from geometry worked out elsewhere: pieWedges gives a pie's
 * wedges, LinePlot maps a line chart's values to points, and dashPieces splits a segment into
 * dashes. PiePainter fills and labels the wedges, LinePainter draws grid, axes, labels and series,
 * and LegendKeyPainter reuses LinePainter's segment and marker drawing so a legend key looks like
 * its series. Each paint() saves the painter first and restores it at the end.
 */
#include "ui/mocktest/writing/chart_painters.h"

#include "ui/theme/app_theme.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace {
constexpr double kAxisWidth = 1.4;

// Text laid out on one line, drawn with its top left at a point.
struct ChartText {
    QString text;
    QFont font;
    QSizeF size() const {
        const QFontMetricsF fm(font);
        // One line's width and height, so callers can centre or right-align the text before
        // drawing it.
        return {fm.horizontalAdvance(text), fm.height()};
    }
    void draw(QPainter &p, QPointF topLeft, const QColor &color = chartInk()) const {
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(topLeft, size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
};

ChartText text(const QString &text, double px, bool bold = false) { return {text, LinePainter::font(px, bold)}; }

// A pie's wedge as a path from the centre. Angles on screen (y down), so a
// positive sweep turns clockwise; QPainterPath counts anticlockwise in degrees.
QPainterPath wedgePath(QPointF centre, double r, double start, double sweep) {
    QPainterPath path(centre);
    // With angles in radians and y down, a wedge from 0 sweeping π/2 becomes arcTo(…, 0°, −90°),
    // which runs from three o'clock down to six on screen.
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -qRadiansToDegrees(start),
               -qRadiansToDegrees(sweep));
    path.closeSubpath();
    return path;
}
} // namespace

QFont LinePainter::font(double px, bool bold) {
    return AppTheme::fontFor(AppTheme::instance().settings().fontFamily, px, bold ? QFont::Bold : QFont::Normal, 1.0);
}

void PiePainter::paint(QPainter &p, QSizeF size) const {
    const std::vector<PieWedge> wedges = pieWedges(m_chart);
    if (wedges.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2, size.height() / 2);
    // 0.43 of the shorter side leaves a margin round the pie: a 200 px square gives a radius of
    // 86.
    const double r = 0.43 * std::min(size.width(), size.height());
    for (const PieWedge &wedge : wedges) {
        const QPainterPath path = wedgePath(centre, r, wedge.start, wedge.sweep);
        p.fillPath(path, chartPaletteColor(wedge.colorIndex));
        p.strokePath(path, QPen(Qt::white, 1.5));
        if (wedge.label)
            paintSliceLabel(p, centre, *wedge.label, r, wedge.labelAngle());
    }
    p.restore();
}

void PiePainter::paintSliceLabel(QPainter &p, QPointF centre, const QString &label, double radius, double angle) {
    const ChartText t = text(label, 13, true);
    const QSizeF size = t.size();
    // The label is centred on a point 62% of the way from the centre along the angle the wedge
    // gives for its label.
    const QPointF at = centre + 0.62 * radius * QPointF(std::cos(angle), std::sin(angle));
    const QPointF topLeft = at - QPointF(size.width() / 2, size.height() / 2);
    // The shadow: the text in black at 38%, blurred by 2 px, under the white text.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int pad = 4;
    // The shadow image is the text plus 4 px on each side, in device pixels, so the blur has room
    // to spread and stays sharp on high-density screens.
    QImage shadow((size + QSizeF(2 * pad, 2 * pad)).toSize() * dpr, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(dpr);
    shadow.fill(Qt::transparent);
    {
        QPainter sp(&shadow);
        sp.setRenderHint(QPainter::TextAntialiasing);
        // Alpha 97 of 255 is the 38% black.
        t.draw(sp, QPointF(pad, pad), QColor(0, 0, 0, 97));
    }
    // A small box blur: each pixel averaged with its neighbours within 2 px.
    QImage blurred = shadow;
    // The blur radius in device pixels: 2 at a ratio of 1, where each pixel averages a 5 × 5
    // square, and 4 at a ratio of 2, a 9 × 9 square.
    const int w = shadow.width(), h = shadow.height(), k = int(std::round(2 * dpr));
    for (int y = 0; y < h; ++y) {
        auto *out = reinterpret_cast<QRgb *>(blurred.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0, n = 0;
            for (int dy = -k; dy <= k; ++dy) {
                if (y + dy < 0 || y + dy >= h)
                    continue;
                const auto *in = reinterpret_cast<const QRgb *>(shadow.constScanLine(y + dy));
                for (int dx = -k; dx <= k; ++dx)
                    if (x + dx >= 0 && x + dx < w) {
                        a += qAlpha(in[x + dx]);
                        ++n;
                    }
            }
            // Only pixels inside the image are counted, so the edges are not darkened by missing
            // neighbours; the colour stays black and alpha alone carries the shadow.
            out[x] = qRgba(0, 0, 0, n ? a / n : 0);
        }
    }
    p.drawImage(topLeft - QPointF(pad, pad), blurred);
    t.draw(p, topLeft, Qt::white);
}

void LinePainter::paint(QPainter &p, QSizeF size) const {
    const LinePlot plot(m_chart, size);
    // A plot without room draws nothing; without a scale only the x labels and axis titles are
    // drawn.
    if (!plot.hasRoom())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (plot.hasScale())
        paintGrid(p, plot);
    paintXLabels(p, plot);
    paintAxisTitles(p, size, plot);
    // Series come after the grid so their lines lie over the grid lines.
    if (plot.hasScale())
        for (const LineSeries &series : m_chart.series)
            paintSeries(p, plot, series);
    p.restore();
}

void LinePainter::paintGrid(QPainter &p, const LinePlot &plot) const {
    const QRectF r = plot.rect();
    for (double v : plot.gridValues()) {
        const double y = plot.y(v);
        p.setPen(QPen(chartGrid(), 1));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setPen(QPen(chartInk(), kAxisWidth));
        // A 4 px tick left of the axis, with the value right-aligned 8 px left of the axis and
        // centred on the line.
        p.drawLine(QPointF(r.left() - 4, y), QPointF(r.left(), y));
        const ChartText label = text(trimChartValue(v), 11);
        const QSizeF size = label.size();
        label.draw(p, QPointF(r.left() - 8 - size.width(), y - size.height() / 2));
    }
    p.setPen(QPen(chartInk(), kAxisWidth));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
}

void LinePainter::paintXLabels(QPainter &p, const LinePlot &plot) const {
    const QRectF r = plot.rect();
    for (int i = 0; i < int(m_chart.xLabels.size()); ++i) {
        const double x = plot.x(i);
        p.setPen(QPen(chartInk(), kAxisWidth));
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 4));
        const ChartText label = text(m_chart.xLabels[i], 11);
        label.draw(p, QPointF(x - label.size().width() / 2, r.bottom() + 7));
    }
}

void LinePainter::paintAxisTitles(QPainter &p, QSizeF size, const LinePlot &plot) const {
    const QRectF r = plot.rect();
    const ChartText x = text(m_chart.xTitle, 11.5, true);
    const QSizeF xs = x.size();
    x.draw(p, QPointF(r.center().x() - xs.width() / 2, size.height() - 2 - xs.height()));
    const ChartText y = text(m_chart.yTitle, 11.5, true);
    p.save();
    // After the −90° turn the title reads upward; starting it half its length below the plot's
    // centre centres it vertically, and its line height runs right from x = 12.
    p.translate(12, r.center().y() + y.size().width() / 2);
    p.rotate(-90);
    y.draw(p, QPointF(0, 0));
    p.restore();
}

void LinePainter::paintSeries(QPainter &p, const LinePlot &plot, const LineSeries &series) const {
    const QColor color = chartPaletteColor(series.colorIndex);
    QPen pen(color, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    const QList<QPointF> points = plot.points(series);
    // Segments first, then markers, so each marker covers the line ends meeting at its point.
    for (qsizetype i = 1; i < points.size(); ++i)
        drawSegment(p, points[i - 1], points[i], pen, series.dash);
    for (const QPointF &point : points)
        drawMarker(p, point, color, series.marker);
}

void LinePainter::drawSegment(QPainter &p, QPointF from, QPointF to, const QPen &pen, LineDash dash) {
    p.setPen(pen);
    for (const QLineF &piece : dashPieces(from, to, dash))
        p.drawLine(piece);
}

void LinePainter::drawMarker(QPainter &p, QPointF c, const QColor &color, LineMarker marker) {
    const double x = c.x(), y = c.y();
    // Circles and triangles are white with a 2 px outline; squares and diamonds are solid with no
    // outline.
    switch (marker) {
    case LineMarker::circle:
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 4, 4);
        break;
    case LineMarker::triangle: {
        const QPointF pts[] = {{x, y - 5}, {x + 5, y + 4}, {x - 5, y + 4}};
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::white);
        p.drawPolygon(pts, 3);
        break;
    }
    case LineMarker::square:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(QRectF(x - 4, y - 4, 8, 8));
        break;
    case LineMarker::diamond: {
        const QPointF pts[] = {{x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}};
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(pts, 4);
        break;
    }
    }
    // Resets the brush so shapes the caller draws next are not filled with the marker's.
    p.setBrush(Qt::NoBrush);
}

void LegendKeyPainter::paint(QPainter &p, QSizeF) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, 2.2);
    // Flat caps keep the line within 0 to 34 px, the width the figure's legend leaves for each
    // key; the marker sits at its middle, 7 px down, half the 14 px the legend centres the key on.
    pen.setCapStyle(Qt::FlatCap);
    LinePainter::drawSegment(p, QPointF(0, 7), QPointF(34, 7), pen, m_dash);
    LinePainter::drawMarker(p, QPointF(17, 7), m_color, m_marker);
    p.restore();
}
