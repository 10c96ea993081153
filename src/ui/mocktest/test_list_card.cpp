/*
 * Paints a test's list card by hand. It draws a rounded surface, a hover or press tint and a
 * ripple in the skill colour, a coloured round badge with its glyph, the title over the
 * description lines, and a play glyph at the right edge. Only a printable card gets a child
 * IconButton, which resizeEvent places between the text and the play glyph. textWidth is the one
 * measure of the text column, shared by heightForWidth and paintEvent, so the height that is
 * measured matches the height that is painted.
 */
#include "ui/mocktest/test_list_card.h"

#include "ui/shared/icon_button.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPadH = 16, kBadge = 40, kBadgeIcon = 22, kGap = 16, kPrint = 40, kPlay = 32, kTrailGap = 4,
                 kTextGap = 4;

TextParagraph titleText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(16, QFont::Bold);
    return b;
}

TextParagraph linesText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(12);
    b.lineHeight = 1.35;
    return b;
}
} // namespace

TestListCard::TestListCard(const QString &title, const QString &lines, const QColor &color, const Look &look,
                           QWidget *parent)
    : InkButton(parent), m_title(title), m_lines(lines), m_color(color), m_look(look) {
    setObjectName(QStringLiteral("testCard"));
    setText(m_title);
    setAccessibleName(m_title);
    setAccessibleDescription(m_lines);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    trackKeyboardFocus(this);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    // A card that is not printable stops here, and m_print stays null.
    if (!look.printable)
        return;
    m_print = new IconButton(Icons::PictureAsPdf, QStringLiteral("Printable PDF"), this);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setSizes(24, int(kPrint));
    // The PDF button's colour is read now and again on every theme change, since the button keeps
    // the colour it was given.
    const auto restyle = [this] { m_print->setColor(AppThemeColors(this).mutedText()); };
    restyle();
    connect(&AppTheme::instance(), &AppTheme::changed, this, restyle);
}

QAbstractButton *TestListCard::printButton() const { return m_print; }

double TestListCard::textWidth(int width) const {
    const double trail = m_print ? kPrint + kTrailGap + kPlay : kPlay;
    // Worked at 420 px: a printable card has 420 − 32 − 40 − 32 − 76 = 240 px for text, and a
    // plain card has 284 px. The result is clamped at 1 for very narrow widths.
    return std::max(1.0, width - 2 * kPadH - kBadge - 2 * kGap - trail);
}

int TestListCard::heightForWidth(int width) const {
    const double textW = textWidth(width);
    const double textH = titleText(m_title).heightForWidth(textW) + kTextGap + linesText(m_lines).heightForWidth(textW);
    // With the default 14 px vertical padding, a card is at least 14 + 40 + 14 = 68 px tall, even
    // when the text is shorter than the badge.
    return int(std::ceil(2 * m_look.padV + std::max(kBadge, textH)));
}

void TestListCard::resizeEvent(QResizeEvent *e) {
    // The PDF button goes at x = width − 16 − 32 − 4 − 40, just left of the play glyph and centred
    // vertically.
    if (m_print)
            m_print->setGeometry(int(width() - kPadH - kPlay - kTrailGap - kPrint), int((height() - kPrint) / 2),
                             int(kPrint), int(kPrint));
    InkButton::resizeEvent(e);
}

void TestListCard::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    InkButton::changeEvent(e);
}

void TestListCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, m_look.radius, m_look.radius);
    p.fillPath(shape, t.cardSurface());
    if (underMouse() || isDown())
        p.fillPath(shape, withAlpha(m_color, isDown() ? 20 : 10));
    m_ripple->paint(p, shape, withAlpha(m_color, 40));
    const bool ring = showsFocusRing(this);
    // A keyboard focus ring is drawn in the skill colour at 2 px in place of the thin border.
    p.setPen(QPen(ring ? m_color : t.subtleBorder(), ring ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    const QRectF badge(kPadH, (height() - kBadge) / 2, kBadge, kBadge);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(badge);
    Icons::paint(p,
                 QRectF(badge.center().x() - kBadgeIcon / 2, badge.center().y() - kBadgeIcon / 2, kBadgeIcon, kBadgeIcon),
                 m_look.badge, Qt::white);

    const double textX = badge.right() + kGap, textW = textWidth(width());
    TextParagraph title = titleText(m_title);
    title.color = t.headingText();
    TextParagraph lines = linesText(m_lines);
    lines.color = t.mutedText();
    const double titleH = title.heightForWidth(textW), linesH = lines.heightForWidth(textW);
    // The title and lines are centred vertically as one block.
    const double top = (height() - titleH - kTextGap - linesH) / 2;
    title.paint(p, QRectF(textX, top, textW, titleH));
    lines.paint(p, QRectF(textX, top + titleH + kTextGap, textW, linesH));

    Icons::paint(p, QRectF(width() - kPadH - kPlay, (height() - kPlay) / 2, kPlay, kPlay), m_look.play, m_color);
}
