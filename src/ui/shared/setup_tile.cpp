/*
 * Makes a focusable tile that paints its own rounded shape from the theme at each paint. It calls
 * the tap callback on a left-button release inside it, or on Space or Enter. Whether it looks
 * selected comes from the selected callback, which is asked at every paint, so a change shows at
 * the next repaint. An InkRipple owned by the tile animates presses and is painted clipped to the
 * tile's shape.
 */
#include "ui/shared/setup_tile.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SetupTile::SetupTile(std::function<void()> onTap, std::function<bool()> selected, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_selected(std::move(selected)), m_ripple(new InkRipple(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    trackKeyboardFocus(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SetupTile::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const bool on = selected();
    const double bw = on ? 2.0 : 1.0;
    // The rect is inset by half the border width so the stroke lies wholly inside the widget: a
    // 2-pixel selected border shrinks it by 1 on each side.
    const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const QPainterPath shape = roundedPath(r, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? withAlpha(t.practiceAccent(), t.isDark() ? 36 : 22) : t.practiceRaised());
    p.drawPath(shape);
    // Hover lays a faint accent tint over either fill; WA_Hover and the repaints on enter and
    // leave keep it current.
    if (underMouse()) {
        p.setBrush(withAlpha(t.practiceAccent(), 14));
        p.drawPath(shape);
    }
    m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? t.practiceAccent() : t.practiceBorder(), bw));
    p.drawPath(shape);
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 11, 11);
    }
}

void SetupTile::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        m_ripple->press(e->position());
}

void SetupTile::mouseReleaseEvent(QMouseEvent *e) {
    m_ripple->release();
    // The ripple is released in every case, but the tap fires only when the left button comes up
    // inside the tile, so dragging off cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        activate();
}

void SetupTile::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        activate();
        return;
    }
    QWidget::keyPressEvent(e);
}

void SetupTile::enterEvent(QEnterEvent *) { update(); }
void SetupTile::leaveEvent(QEvent *) { update(); }

void SetupTile::activate() {
    // The tap may delete the tile.
    auto tap = m_onTap;
    // The local copy is what gets called, so the callable stays alive for the whole call even if
    // the tile and its m_onTap are destroyed.
    if (tap)
        tap();
}
