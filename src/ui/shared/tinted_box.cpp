/*
 * Paints a rounded box with a fill and an optional outline, and builds the warning banner on top
 * of it: an icon and a label in a row, tinted from the theme's warning colour.
 */
#include "ui/shared/tinted_box.h"

#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_label.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TintedBox::TintedBox(const QColor &fill, const QColor &border, double radius, double borderWidth, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius), m_borderWidth(borderWidth) {}

void TintedBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is stroked centred on the path, so the rectangle is pulled in by half the border width
    // to keep the outline inside the widget: with width 1 the inset is 0.5 on every side. Without
    // a border nothing is inset.
    const double inset = m_border.isValid() ? m_borderWidth / 2 : 0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(m_border.isValid() ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    p.setBrush(m_fill);
    p.drawRoundedRect(r, m_radius, m_radius);
}

TintedBox *practiceBanner(Icons::Glyph icon, const QString &text, const QString &textName, const QWidget *context,
                          const BannerTint &tint) {
    const PracticeTheme t(context);
    // The fill alpha depends on the theme, 34 in dark and 26 in light by default, and the outline
    // uses the border alpha, 80 by default. Both are the same warning colour made more or less
    // transparent.
    auto *box = new TintedBox(withAlpha(t.practiceWarning(), t.isDark() ? tint.darkFill : tint.lightFill),
                              withAlpha(t.practiceWarning(), tint.border), tint.radius);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(new GlyphView(icon, 22, t.practiceWarning()));
    auto *label = practiceLabel(text, 14, QFont::DemiBold, t.headingText());
    label->setObjectName(textName);
    // A stretch of 1 gives the label the rest of the row, so the icon keeps its size.
    row->addWidget(label, 1);
    return box;
}
