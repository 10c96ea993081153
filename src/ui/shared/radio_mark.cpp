/*
 * Paints a fixed 24-pixel radio mark: a 2-pixel ring of radius 9, plus a filled dot of radius 5
 * when checked. The setters only store state and schedule a repaint, and mouse events pass through
 * to whatever lies beneath.
 */
#include "ui/shared/radio_mark.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QPainter>

RadioMark::RadioMark(QWidget *parent) : QWidget(parent) {
    setFixedSize(24, 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RadioMark::setChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    update();
}

void RadioMark::setAccent(const QColor &color) {
    m_accent = color;
    update();
}

void RadioMark::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid accent, which is the default, falls back to the theme's primary colour for the
    // current light or dark context.
    const QColor accent = m_accent.isValid() ? m_accent : AppTheme::instance().scheme(isDarkContext(this)).primary;
    QColor c = m_checked ? accent : AppThemeColors(this).mutedText();
    if (!isEnabled())
        c.setAlphaF(0.38f);
    const QPointF centre = QRectF(rect()).center();
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 9, 9);
    if (m_checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(centre, 5, 5);
    }
}
