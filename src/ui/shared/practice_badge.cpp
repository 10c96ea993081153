/*
 * Sizes and paints a one-line pill badge: a 16 px glyph and a bold 12.5 px label, both in the
 * practice tone of the badge colour, over a faint fill of that tone. sizeHint() adds the padding,
 * icon, gap and label advance. minimumSizeHint() keeps room for only 12 px of label, so a squeezed
 * badge gives its label less space. paintEvent() never draws the pill larger than the hint, so a
 * wider layout slot leaves the pill at its natural width.
 */
#include "ui/shared/practice_badge.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// ---------------------------------------------------------------- PracticeBadge

namespace {
// Icon size, gap between icon and label, and label font size, all in px.
constexpr double kBadgeIcon = 16, kBadgeGap = 6, kBadgeText = 12.5;
// Padding applied on each side: 12 px left and right, 6 px top and bottom.
constexpr int kBadgePadH = 12, kBadgePadV = 6;

QFont badgeFont() { return AppTheme::instance().font(kBadgeText, QFont::Bold); }
} // namespace

PracticeBadge::PracticeBadge(Icons::Glyph icon, const QString &label, const QColor &color, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_label(label), m_color(color) {
    // Maximum horizontally: the badge can shrink below its hint but never grows past it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize PracticeBadge::sizeHint() const {
    const QFontMetricsF fm(badgeFont());
    // Taller of icon and text, plus top and bottom padding; with a font height of 17 this is
    // max(16, 17) + 12 = 29.
    const double h = std::max(kBadgeIcon, fm.height()) + 2 * kBadgePadV;
    // Both paddings, icon, gap, label advance and 1 px of slack; a 40 px label gives 24 + 16 + 6 +
    // 40 + 1 = 87.
    const double w = 2 * kBadgePadH + kBadgeIcon + kBadgeGap + fm.horizontalAdvance(m_label) + 1;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QSize PracticeBadge::minimumSizeHint() const {
    // Room for padding, icon, gap and only 12 px of label: 24 + 16 + 6 + 12 = 58 px wide, at full
    // height.
    return {int(2 * kBadgePadH + kBadgeIcon + kBadgeGap + 12), sizeHint().height()};
}

void PracticeBadge::changeEvent(QEvent *e) {
    // Font or style changes alter the metrics that sizeHint() reads, so the layout is asked to
    // query it again.
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

void PracticeBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme theme(this);
    const QColor t = theme.practiceTone(m_color);
    const QSize hint = sizeHint();
    // Clamped to the hint so any extra space from the layout stays empty; the 0.5 offset puts the
    // 1 px stroke on pixel centres.
    const QRectF pill(0.5, 0.5, std::min(width(), hint.width()) - 1.0, std::min(height(), hint.height()) - 1.0);
    p.setPen(QPen(withAlpha(t, 120), 1));
    p.setBrush(withAlpha(t, theme.isDark() ? 34 : 24));
    // Half the height gives fully round ends, capped at a 20 px radius.
    const double r = std::min(20.0, pill.height() / 2.0);
    p.drawRoundedRect(pill, r, r);
    // The -0.5 cancels the pill's half-pixel inset, so the icon starts exactly kBadgePadH from the
    // widget edge.
    const QRectF icon(pill.left() + kBadgePadH - 0.5, pill.center().y() - kBadgeIcon / 2, kBadgeIcon, kBadgeIcon);
    Icons::paint(p, icon, m_icon, t);
    TextParagraph label;
    label.text = m_label;
    label.font = badgeFont();
    label.color = t;
    label.maxLines = 1;
    const double x = icon.right() + kBadgeGap;
    // The label gets what is left before the right padding; max(0, …) stops the width going
    // negative when the pill is narrower than padding plus icon.
    label.paint(p, QRectF(x, pill.top(), std::max(0.0, pill.right() - kBadgePadH - x), pill.height()));
}
