/*
 * Paints a rounded card over the whole widget in the given fill or the theme's overlay surface,
 * with a one-pixel divider-coloured edge only in dark contexts.
 */
#include "ui/overlay/dialog_panel.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"

#include <QPainter>

DialogPanel::DialogPanel(QWidget *parent, QColor background, double radius)
    : QWidget(parent), m_background(std::move(background)), m_radius(radius) {}

void DialogPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkContext(this);
    p.setPen(dark ? QPen(QColor::fromRgba(AppColors::darkDivider), 1) : Qt::NoPen);
    p.setBrush(m_background.isValid() ? m_background : overlaySurface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}
