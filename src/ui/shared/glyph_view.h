#pragma once

#include "ui/shared/icons.h"

#include <QWidget>
#include <functional>

// One icon glyph at a fixed size. The colour is asked for at every paint, so
// it follows state and theme without rebuilding.
class GlyphView : public QWidget {
    Q_OBJECT
public:
    GlyphView(Icons::Glyph glyph, int size, std::function<QColor()> color, bool outlined = false,
              QWidget *parent = nullptr);
    GlyphView(Icons::Glyph glyph, int size, const QColor &color, bool outlined = false, QWidget *parent = nullptr);

    Icons::Glyph glyph() const { return m_glyph; }
    QColor color() const { return m_color(); }
    void setGlyph(Icons::Glyph glyph);
    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Icons::Glyph m_glyph;
    int m_size;
    std::function<QColor()> m_color;
    bool m_outlined;
};
