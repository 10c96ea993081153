#pragma once

#include "ui/shared/icons.h"

#include <QWidget>

// One icon glyph in a colour, as a widget of a fixed size.
class GlyphIcon : public QWidget {
    Q_OBJECT
public:
    GlyphIcon(Icons::Glyph glyph, const QColor &color, int size = 24, QWidget *parent = nullptr);
    Icons::Glyph glyph() const { return m_glyph; }
    QColor color() const { return m_color; }
    void setGlyph(Icons::Glyph glyph);
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Icons::Glyph m_glyph;
    QColor m_color;
};
