/*
 * Paints one glyph at a fixed size, in a colour returned by a callback at each paint. The
 * constant-colour constructor wraps its colour in such a callback. Mouse events pass through.
 */
#include "ui/shared/glyph_view.h"

#include <QPainter>

GlyphView::GlyphView(Icons::Glyph glyph, int size, std::function<QColor()> color, bool outlined, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color)), m_outlined(outlined) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

GlyphView::GlyphView(Icons::Glyph glyph, int size, const QColor &color, bool outlined, QWidget *parent)
    : GlyphView(glyph, size, std::function<QColor()>([color] { return color; }), outlined, parent) {}

void GlyphView::setGlyph(Icons::Glyph glyph) {
    // Unlike the colour, the glyph is stored, so changing it needs an explicit repaint; this
    // setter repaints even when the glyph is unchanged.
    m_glyph = glyph;
    update();
}

void GlyphView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    Icons::paint(p, QRectF(rect()), m_glyph, m_color(), m_outlined);
}
