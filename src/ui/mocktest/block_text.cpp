/*
 * Paints a wrapped paragraph by building a TextParagraph each time it is needed, from the stored
 * text, the theme's font for the role, the resolved colour, the line height and the alignment.
 * Because of this, size hints, height-for-width and painting all measure the same paragraph. The
 * height for a width is cached together with the width and font it was computed for. setText
 * clears the cached width, and a theme event asks the layout to recompute.
 */
#include "ui/mocktest/block_text.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme_colors.h"

#include <QPainter>
#include <cmath>

BlockText::BlockText(const QString &text, const FontRole &font, Ink ink, double lineHeight, QWidget *parent)
    : QWidget(parent), m_text(text), m_font(font), m_ink(ink), m_lineHeight(lineHeight) {
    // Height follows width, so the layout has to ask heightForWidth for each width it tries.
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(text);
    // The widget takes no mouse events; clicks reach whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TextParagraph BlockText::paragraph() const {
    TextParagraph b;
    b.text = m_text;
    b.font = AppTheme::instance().font(m_font);
    b.color = color();
    b.lineHeight = m_lineHeight;
    b.alignment = m_alignment;
    return b;
}

void BlockText::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    // Resetting the cached width makes the next heightForWidth lay out the new text, even at a
    // width it has already seen.
    m_hfwWidth = -1;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void BlockText::setColor(const QColor &color) {
    if (m_color == color)
        return;
    m_color = color;
    update();
}

// A colour set with setColor wins. Otherwise the ink role picks a theme colour, read at each call,
// so it follows the theme of the moment.
QColor BlockText::color() const {
    if (m_color)
        return *m_color;
    const AppThemeColors colors(this);
    switch (m_ink) {
    case Ink::heading:
        return colors.headingText();
    case Ink::muted:
        return colors.mutedText();
    case Ink::body:
        break;
    }
    return colors.bodyText();
}

void BlockText::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

int BlockText::heightForWidth(int width) const {
    // Layouts ask for the same width again and again; laying out is the cost.
    const QFont font = AppTheme::instance().font(m_font);
    if (width != m_hfwWidth || font != m_hfwFont) {
        m_hfwWidth = width;
        m_hfwFont = font;
        // Widths below 1 are measured as 1, so a zero width still gives a height rather than
        // failing.
        m_hfwHeight = int(std::ceil(paragraph().heightForWidth(std::max(1, width))));
    }
    return m_hfwHeight;
}

QSize BlockText::sizeHint() const {
    const int w = int(std::ceil(std::min(480.0, paragraph().naturalSize().width())));
    return {std::max(w, 1), heightForWidth(std::max(w, 1))};
}

QSize BlockText::minimumSizeHint() const {
    // The minimum is at most 60 px wide and one line pitch tall, so the paragraph can be squeezed
    // narrow but never below one line.
    const int w = int(std::ceil(std::min(60.0, paragraph().naturalSize().width())));
    return {w, int(std::ceil(paragraph().linePitch()))};
}

void BlockText::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

void BlockText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paragraph().paint(p, QRectF(rect()));
}
