#pragma once

#include <QEvent>
#include <QPainterPath>
#include <QRectF>

// Small painting helpers the shared controls have in common.
inline QPainterPath roundedPath(const QRectF &r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A rectangle with only its top corners rounded, as sheets and their headers are.
inline QPainterPath topRoundedPath(const QRectF &r, double radius) {
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// Font, style, palette or direction changed: the control must lay out and paint again.
inline bool isThemeEvent(const QEvent *e) {
    return e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
           e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutDirectionChange;
}
