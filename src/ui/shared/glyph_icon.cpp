/*
 * A fixed-size widget that paints one glyph in a stored colour and lets mouse events pass through
 * to the widget beneath. The setters repaint only when the value actually changes.
 */
#include "ui/shared/glyph_icon.h"

#include <QPainter>

GlyphIcon::GlyphIcon(Icons::Glyph glyph, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_color(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphIcon::setGlyph(Icons::Glyph glyph) {
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

void GlyphIcon::setColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QColor c = m_color;
    if (!isEnabled())
        c.setAlphaF(c.alphaF() * 0.38f);
    Icons::paint(p, QRectF(rect()), m_glyph, c);
}
