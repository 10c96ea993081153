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

// Font, style, palette or direction changed: the control must lay out and paint again.
inline bool isThemeEvent(const QEvent *e) {
    return e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
           e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutDirectionChange;
}
