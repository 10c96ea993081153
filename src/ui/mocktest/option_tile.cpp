/*
 * Lays out and paints an option row: a radio or check glyph, the bold letter with a point, and a
 * wrapping paragraph, all measured from one top padding. The text position comes from textLeft,
 * which heightForWidth, sizeHint and paintEvent all use, so measured and drawn sizes agree.
 * Colours, border width and the focus ring come from MarkButton according to the current mark.
 */
#include "ui/mocktest/option_tile.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kRadius = 10, kPadH = 14, kPadV = 11, kIcon = 20, kGap = 10;
QFont letterFont() { return AppTheme::instance().font(FontRole(14.5, QFont::Bold)); }
TextParagraph optionParagraph(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(FontRole(14.5));
    b.lineHeight = 1.4;
    return b;
}
} // namespace

OptionTile::OptionTile(const QString &letter, const QString &text, bool multi, std::function<void()> onTap,
                       QWidget *parent)
    : MarkButton({26, 1.6, true}, letter + QStringLiteral(". ") + text, std::move(onTap), parent), m_letter(letter),
      m_text(text), m_multi(multi) {
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

QColor OptionTile::iconColor() const { return mark().selected ? stateColor() : AppThemeColors(this).mutedText(); }

double OptionTile::textLeft() const {
    const QFontMetricsF fm(letterFont());
    // The text starts after the padding, the icon, the gap, the letter with its point and 8 px
    // more, so a wider letter pushes the text to the right.
    return kPadH + kIcon + kGap + fm.horizontalAdvance(m_letter + QLatin1Char('.')) + 8;
}

int OptionTile::heightForWidth(int width) const {
    const double textW = std::max(1.0, width - textLeft() - kPadH);
    // The first line is at least as tall as the 20 px icon or the letter font, whichever is
    // larger.
    const double lineH = std::max(kIcon, QFontMetricsF(letterFont()).height());
    return int(std::ceil(2 * kPadV + std::max(lineH, optionParagraph(m_text).heightForWidth(textW))));
}

QSize OptionTile::sizeHint() const {
    // The preferred width caps the unwrapped text at 420 px, so a long option asks for a wrapped
    // width instead of one long line.
    const int w = int(std::ceil(textLeft() + std::min(420.0, optionParagraph(m_text).naturalSize().width()) + kPadH));
    return {w, heightForWidth(w)};
}

// One line: a minimum as tall as the text wraps at its narrowest would hold
// the column above its height at any real width.
QSize OptionTile::minimumSizeHint() const {
    const double line = std::max({kIcon, QFontMetricsF(letterFont()).height(), optionParagraph({}).linePitch()});
    // The minimum width leaves room for at least 60 px of option text.
    return {int(textLeft() + 60 + kPadH), int(std::ceil(2 * kPadV + line))};
}

void OptionTile::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors colors(this);
    const double bw = borderWidth();
    // Inset by half the border width, so a 1.6 px stroke stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const QPainterPath shape = roundedPath(r, kRadius);
    p.fillPath(shape, fillColor());
    // The hover tint is drawn only on an enabled tile.
    if (isEnabled() && underMouse())
        p.fillPath(shape, withAlpha(MockTestColors::accent(), 12));
    m_ripple->paint(p, shape, withAlpha(stateColor(), 40));
    p.setPen(QPen(stateColor(), bw));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    TextParagraph body = optionParagraph(m_text);
    body.color = colors.bodyText();
    // firstLine centres the icon, the letter and the paragraph's first row on one line.
    const double firstLine = std::max(body.linePitch(), QFontMetricsF(letterFont()).height());
    const double top = kPadV;
    const bool on = mark().selected;
    const Icons::Glyph glyph = m_multi ? (on ? Icons::CheckBox : Icons::CheckBoxBlank)
                                       : (on ? Icons::RadioChecked : Icons::RadioUnchecked);
    Icons::paint(p, QRectF(kPadH, top + (firstLine - kIcon) / 2, kIcon, kIcon), glyph, iconColor());
    p.setPen(colors.headingText());
    p.setFont(letterFont());
    p.drawText(QRectF(kPadH + kIcon + kGap, top, textLeft(), firstLine), Qt::AlignLeft | Qt::AlignVCenter,
               m_letter + QLatin1Char('.'));
    const double textW = std::max(1.0, width() - textLeft() - kPadH);
    const double textH = body.heightForWidth(textW);
    // When the letter font is taller than a line pitch, the paragraph moves down by half the
    // difference; it never moves up.
    body.paint(p, QRectF(textLeft(), top + std::max(0.0, (firstLine - body.linePitch()) / 2), textW, textH));
    paintFocusRing(p, r, kRadius);
}
