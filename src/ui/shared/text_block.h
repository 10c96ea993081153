#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

// A paragraph laid out with a line height given as a multiple of the font
// size, the way the design sizes text. Used by the custom-painted controls.
struct TextBlock {
    QString text;
    QFont font;
    QColor color;
    double lineHeight = 0.0; // 0: the font's natural line spacing
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int maxLines = 0; // 0: no limit; the last line is elided

    double linePitch() const;
    // One line, unwrapped.
    QSizeF naturalSize() const;
    double heightForWidth(double width) const;
    void paint(QPainter &p, const QRectF &rect) const;
};
