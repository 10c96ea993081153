/*
 * Sizes and paints the favourite control: a heart glyph and a label side by side, with a hover or
 * press wash, a ripple and a keyboard focus outline. The colour is the error colour when set and
 * the muted colour otherwise. setFavorite switches the label text, which changes the width, so it
 * asks for new geometry as well as a repaint.
 */
#include "ui/shared/favorite_button.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
const QString kOn = QStringLiteral("Favorite");
const QString kOff = QStringLiteral("Add to Favorite");
} // namespace

FavoriteButton::FavoriteButton(QWidget *parent) : InkButton(parent) {
    setText(kOff);
    setAccessibleName(kOff);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    trackKeyboardFocus(this);
}

void FavoriteButton::setFavorite(bool favorite) {
    // It returns early only when the state is unchanged and a label is already set; setting the
    // same state on an empty label still fills the label in.
    if (favorite == m_favorite && !text().isEmpty())
        return;
    m_favorite = favorite;
    setText(favorite ? kOn : kOff);
    setAccessibleName(text());
    updateGeometry();
    update();
}

QFont FavoriteButton::labelFont() const { return AppTheme::instance().font(12); }

QSize FavoriteButton::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // The width is both horizontal paddings plus the icon, gap and label: a 90 px label gives 6 +
    // 18 + 5 + 90 + 6 = 125.
    const double w = padH + iconPx + gap + fm.horizontalAdvance(text()) + padH;
    const double h = std::max<double>(iconPx, fm.height()) + 2 * padV;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void FavoriteButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QColor color = m_favorite ? t.practiceError() : t.mutedText();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath shape = roundedPath(r, 8);
    if (underMouse() || isDown())
        p.fillPath(shape, withAlpha(color, isDown() ? 40 : 22));
    m_ripple->paint(p, shape, withAlpha(color, 50));
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.drawPath(shape);
    }
    // The icon is centred vertically, and the label starts after the icon plus the gap.
    const QRectF icon(padH, (height() - iconPx) / 2.0, iconPx, iconPx);
    Icons::paint(p, icon, m_favorite ? Icons::Favorite : Icons::FavoriteBorder, color);
    p.setFont(labelFont());
    p.setPen(color);
    p.drawText(QRectF(icon.right() + gap, 0, width() - icon.right() - gap, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
}

void FavoriteButton::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QAbstractButton::changeEvent(e);
}
