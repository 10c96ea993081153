/*
 * Draws a donut chart. DonutPainter turns segment counts into arcs and strokes them, and
 * DonutChart paints that ring at its fixed size with the total and its unit centred inside. Both
 * go through segmentTotal, and a segment counting zero or less adds no arc. The accessible name is
 * set once, from the total at construction.
 */
#include "ui/shared/donut_chart.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>

QList<DonutPainter::Span> DonutPainter::spans() const {
    QList<Span> out;
    const int total = segmentTotal(m_segments);
    if (total <= 0)
        return out;
    double start = 90.0;
    for (const Segment &s : m_segments) {
        if (s.count <= 0)
            continue;
        // A negative sweep runs clockwise in Qt's angles. With counts 3 and 1, the first arc
        // starts at 90 and sweeps −270; the second starts at −180 and sweeps −90, ending back at
        // the top.
        const double sweep = -360.0 * double(s.count) / double(total);
        out.append({start, sweep, s.color});
        start += sweep;
    }
    return out;
}

void DonutPainter::paint(QPainter &p, const QSizeF &size) const {
    const double half = strokeWidth / 2;
    // The ring is inset by half the stroke so the 22 px pen stays inside the widget.
    const QRectF ring(half, half, size.width() - strokeWidth, size.height() - strokeWidth);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    auto pen = [](const QColor &c) {
        QPen pen(c, strokeWidth);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };
    const QList<Span> arcs = spans();
    if (arcs.isEmpty()) {
        p.setPen(pen(QColor::fromRgba(emptyColor)));
        p.drawEllipse(ring);
    }
    for (const Span &a : arcs) {
        p.setPen(pen(a.color));
        // drawArc takes sixteenths of a degree, so a sweep of −270 becomes −4320.
        p.drawArc(ring, int(std::lround(a.startDegrees * 16)), int(std::lround(a.sweepDegrees * 16)));
    }
    p.restore();
}

DonutChart::DonutChart(QList<Segment> segments, QString singular, QString plural, QWidget *parent)
    : QWidget(parent), m_segments(std::move(segments)), m_singular(std::move(singular)), m_plural(std::move(plural)) {
    setFixedSize(side, side);
    setAccessibleName(QString::number(total()) + QLatin1Char(' ') + unitText());
}

void DonutChart::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DonutPainter(m_segments).paint(p, QSizeF(size()));
    const AppThemeColors colors(this);
    const QFont big = AppTheme::instance().font(30, QFont::Bold);
    const QFont small = AppTheme::instance().font(12);
    const QFontMetricsF bigFm(big), smallFm(small);
    const double h = bigFm.height() + smallFm.height();
    // The number and the unit line are stacked as one block and centred vertically as a whole.
    const double top = (height() - h) / 2;
    p.setFont(big);
    p.setPen(colors.headingText());
    p.drawText(QRectF(0, top, width(), bigFm.height()), Qt::AlignCenter, QString::number(total()));
    p.setFont(small);
    p.setPen(colors.mutedText());
    p.drawText(QRectF(0, top + bigFm.height(), width(), smallFm.height()), Qt::AlignCenter, unitText());
}
