/*
 * Draws one row per segment: the label on the left, a rounded track in a neutral fill, a coloured
 * fill sized by the segment's share of segmentTotal, and the count right-aligned in a 40 px
 * column. Both paintEvent and fillRect take their geometry from trackRect, so the fill that tests
 * measure is the one that is painted. Row height follows the label font, and a theme change calls
 * updateGeometry so the size hints are read again.
 */
#include "ui/shared/bar_chart.h"

#include "ui/shared/control_paint.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kLabelColumn = 76, kCountColumn = 40, kGap = 10, kRowGap = 10, kBarHeight = 10;
}

BarChart::BarChart(QList<Segment> segments, QWidget *parent) : QWidget(parent), m_segments(std::move(segments)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A zero or negative count or total gives 0 and no fill. Otherwise the share is held between 2 %
// and 100 %. For example, 1 of 200 is 0.005, which is raised to 0.02 so it still shows.
double BarChart::fillFraction(int count, int total) {
    if (count <= 0 || total <= 0)
        return 0.0;
    return std::clamp(double(count) / double(total), 0.02, 1.0);
}

QFont BarChart::labelFont() const { return AppTheme::instance().font(13, QFont::DemiBold); }

// A row is never shorter than the 10 px bar, but grows with the font.
int BarChart::rowHeight() const { return std::max(kBarHeight, int(std::ceil(QFontMetricsF(labelFont()).height()))); }

QSize BarChart::sizeHint() const {
    const int n = int(m_segments.size());
    // Example: 3 rows of 18 px give 3·18 + 2·10 = 74 px of height. The width is 76 + 40 + 20 + 120
    // = 256.
    return {kLabelColumn + kCountColumn + 2 * kGap + 120, n * rowHeight() + std::max(0, n - 1) * kRowGap};
}

QSize BarChart::minimumSizeHint() const { return {kLabelColumn + kCountColumn + 2 * kGap + 40, sizeHint().height()}; }

void BarChart::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

QRectF BarChart::trackRect(int i) const {
    // The label column grows with the text scale so that labels stay whole.
    const double label = std::max<double>(kLabelColumn, QFontMetricsF(labelFont()).horizontalAdvance(QStringLiteral("Familiar")) + 8);
    // The bar is centred vertically in its row of height rowHeight().
    const double top = i * (rowHeight() + kRowGap) + (rowHeight() - kBarHeight) / 2.0;
    const double left = label + kGap;
    // The width is clamped at 0, so a very narrow chart gives an empty track rather than a
    // negative one.
    return QRectF(left, top, std::max(0.0, width() - left - kGap - kCountColumn), kBarHeight);
}

QRectF BarChart::fillRect(int i) const {
    const QRectF track = trackRect(i);
    const double f = fillFraction(m_segments.value(i).count, segmentTotal(m_segments));
    return QRectF(track.topLeft(), QSizeF(track.width() * f, track.height()));
}

void BarChart::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors colors(this);
    const QFont font = labelFont();
    p.setFont(font);
    for (int i = 0; i < m_segments.size(); ++i) {
        const Segment &s = m_segments[i];
        const QRectF track = trackRect(i);
        const QRectF row(0, i * (rowHeight() + kRowGap), width(), rowHeight());
        p.setPen(colors.bodyText());
        p.drawText(QRectF(0, row.top(), track.left() - kGap, row.height()), Qt::AlignLeft | Qt::AlignVCenter, s.label);
        p.drawText(QRectF(width() - kCountColumn, row.top(), kCountColumn, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(s.count));
        p.setPen(Qt::NoPen);
        p.setBrush(colors.neutralFill());
        p.drawRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
        const QRectF fill = fillRect(i);
        if (fill.width() > 0) {
            p.setBrush(s.color);
            // The horizontal radius is capped at half the fill width, so a very short fill draws
            // without its corner radius exceeding half its width.
            p.drawRoundedRect(fill, std::min(kBarHeight / 2.0, fill.width() / 2), kBarHeight / 2.0);
        }
    }
}
