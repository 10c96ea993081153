#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;
class QRectF;

// A paragraph laid out with a line height given as a multiple of the font
// size, the way the design sizes text. Used by the custom-painted controls.
//
// Layout cost stays bounded whatever the text: a run without spaces wraps
// anywhere once it is wider than the block, line breaks ("\n") are kept, and
// text beyond maxChars is cut with an ellipsis (laying out an unbroken run
// grows with the square of its length).
struct TextParagraph {
    QString text;
    QFont font;
    QColor color;
    double lineHeight = 0.0; // 0: the font's natural line spacing
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int maxLines = 0; // 0: no limit; the last line is elided
    // Character formats over ranges of text (for example search highlights).
    QList<QTextLayout::FormatRange> formats;

    static constexpr int maxChars = 5000;

    // Right to left when the text's first strong letter is (Persian, Arabic),
    // as the user typed it; left to right otherwise.
    static Qt::LayoutDirection directionOf(const QString &text) {
        return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    }
    // Lays the text out in that direction, starting at its side (alignment is
    // not mirrored by the layout itself).
    void followTextDirection() {
        direction = directionOf(text);
        alignment = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    }

    double linePitch() const;
    // One line, unwrapped.
    QSizeF naturalSize() const;
    double heightForWidth(double width) const;
    void paint(QPainter &p, const QRectF &rect) const;
    // The lines as paint() lays them out for the width, formats applied.
    std::unique_ptr<QTextLayout> layout(double width) const;
    // The text as laid out: cut to maxChars, line breaks as line separators.
    QString shownText() const;
};
