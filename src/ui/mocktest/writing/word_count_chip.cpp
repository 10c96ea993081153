/*
 * Draws the word-count pill itself instead of composing child widgets. setCount stores the count
 * and the minimum, and sizeHint, paintEvent and the accessible name all read them back through
 * text(), color() and reached(). Geometry is recomputed only when the displayed width can change,
 * but every setCount repaints.
 */
#include "ui/mocktest/writing/word_count_chip.h"

#include "core/mocktest/writing/writing_sitting.h"
#include "ui/shared/icons.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
// kPad is the inset at each end of the pill, kIcon the side of the icon's square and kGap the
// space between the icon and the text.
constexpr double kPad = 10, kIcon = 16, kGap = 5;
}

WordCountChip::WordCountChip(bool withIcon, QWidget *parent) : QWidget(parent), m_withIcon(withIcon) {
    setObjectName(QStringLiteral("wordCount"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Goes through setCount so the accessible name is set from the start; 0 words against a
    // minimum of 0 counts as reached.
    setCount(0, 0);
}

void WordCountChip::setCount(int words, int minWords) {
    // Compared against the old values before they are overwritten. Only the number of digits and
    // the minimum change the width, so going from 99 to 100 words relays out, while 120 to 121
    // only repaints.
    const bool resize = QString::number(words).size() != QString::number(m_words).size() || minWords != m_min;
    m_words = words;
    m_min = minWords;
    setAccessibleName(text());
    if (resize)
        updateGeometry();
    update();
}

QString WordCountChip::text() const { return WritingSitting::countText(m_words, m_min); }

QColor WordCountChip::color() const { return reached() ? MockTestColors::right() : MockTestColors::warm(); }

QFont WordCountChip::textFont() const { return AppTheme::instance().font(13, QFont::Bold); }

QSize WordCountChip::sizeHint() const {
    const QFontMetricsF fm(textFont());
    const double icon = m_withIcon ? kIcon + kGap : 0;
    // Example: with no icon and text 100 px wide, the width is 10 + 100 + 10 = 120; the height is
    // the taller of 16 and the font's line height, plus 8.
    return {int(std::ceil(kPad + icon + fm.horizontalAdvance(text()) + kPad)),
            int(std::ceil(std::max(kIcon, fm.height()) + 8))};
}

void WordCountChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    const QRectF r = rect();
    p.setPen(Qt::NoPen);
    // Alpha 33 of 255 gives the tinted background. A corner radius of half the height gives the
    // pill its round ends.
    p.setBrush(withAlpha(c, 33));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    double x = kPad;
    if (m_withIcon) {
        Icons::paint(p, QRectF(x, (r.height() - kIcon) / 2, kIcon, kIcon),
                     reached() ? Icons::CheckCircle : Icons::EditNote, c);
        x += kIcon + kGap;
    }
    p.setPen(c);
    p.setFont(textFont());
    p.drawText(QRectF(x, 0, r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void WordCountChip::changeEvent(QEvent *e) {
    // The text font comes from AppTheme, not from the widget's font, but a font change still makes
    // the layout ask for sizeHint again.
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}
