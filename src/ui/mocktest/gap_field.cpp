/*
 * Draws a pill around an embedded QLineEdit. The widget paints the tinted fill, the tone-coloured
 * border (thicker while the edit has focus), the gap number at the left and, when set, the
 * accepted answers below. The line edit is placed inside the pill to the right of the number. The
 * field has a fixed size from sizeHint, which grows when accepted answers are shown. An event
 * filter on the edit repaints on focus changes and re-places it after font changes, and Return
 * walks the focus chain to the next editable gap.
 */
#include "ui/mocktest/gap_field.h"

#include "ui/mocktest/tone_colors.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/focus_scope.h"
#include "ui/shared/text_field_limits.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/contrast.h"
#include "ui/theme/practice_theme.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

namespace {
// kBorder and kFocusBorder are the stroke widths at rest and while focused; kBelowGap separates
// the pill from the accepted line.
constexpr double kRadius = 20, kPadH = 12, kNumberGap = 6, kBorder = 1.4, kFocusBorder = 2.4, kBelowGap = 3;
QFont numberFont() { return AppTheme::instance().font(FontRole(12, QFont::Bold)); }
QFont acceptedFont() { return AppTheme::instance().font(FontRole(12)); }
} // namespace

GapField::GapField(int number, QWidget *parent) : QWidget(parent), m_number(number), m_edit(new QLineEdit(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focus given to the field passes to its line edit.
    setFocusProxy(m_edit);
    m_edit->setObjectName(QStringLiteral("gapEdit"));
    m_edit->setAccessibleName(QStringLiteral("Question %1").arg(number));
    m_edit->setFrame(false);
    restyleEdit();
    setThemeFont(m_edit, FontRole(14));
    m_edit->installEventFilter(this);
    limitLineLength(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Copying means replacing or clearing m_onEdited inside the callback cannot destroy the
        // function while it runs.
        auto edited = m_onEdited; // the callback may refresh this field
        if (edited)
            edited(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, &GapField::focusNextGap);
}

QString GapField::text() const { return m_edit->text(); }

void GapField::setText(const QString &text) {
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void GapField::setReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
    // Read-only also removes the field from Tab focus and disables the widget, so the disabled
    // colour rule set in restyleEdit applies.
    m_edit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    setEnabled(!readOnly);
}

bool GapField::isReadOnly() const { return m_edit->isReadOnly(); }

void GapField::setTone(Tone tone) {
    if (tone == m_tone)
        return;
    m_tone = tone;
    update();
}

QColor GapField::borderColor() const { return toneColor(m_tone, this); }

void GapField::setAccepted(const std::optional<QString> &accepted) {
    if (accepted == m_accepted)
        return;
    m_accepted = accepted;
    setToolTip(accepted ? QStringLiteral("Accepted: ") + *accepted : QString());
    updateGeometry();
    update();
}

// At least 34 px tall, or the edit font's line height plus 14 when larger: a 24 px line gives 38.
double GapField::pillHeight() const { return std::max(34.0, QFontMetricsF(m_edit->font()).height() + 14); }

double GapField::numberWidth() const { return QFontMetricsF(numberFont()).horizontalAdvance(QString::number(m_number)); }

QRectF GapField::pillRect() const { return {0, 0, double(pillWidth), pillHeight()}; }

QSize GapField::sizeHint() const {
    double w = pillWidth, h = pillHeight();
    if (m_accepted) {
        const QFontMetricsF fm(acceptedFont());
        // The accepted text can widen the field beyond the 150 px pill, with 4 px to spare.
        w = std::max(w, fm.horizontalAdvance(*m_accepted) + 4);
        h += kBelowGap + fm.height();
    }
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void GapField::resizeEvent(QResizeEvent *) {
    const QRectF pill = pillRect();
    const double left = kPadH + numberWidth() + kNumberGap;
    // The edit starts after the 12 px padding, the number and a 6 px gap. Its right end is at 150
    // − 12 + 4 = 142, 8 px inside the pill, and it is inset 2 px top and bottom.
    m_edit->setGeometry(QRectF(left, 2, pill.width() - left - kPadH + 4, pill.height() - 4).toRect());
}

void GapField::restyleEdit() {
    // Marked or shown for review, the field takes no input, but what was
    // typed stays as legible as the text around it rather than fading.
    const QString sheet = QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"
                                         "QLineEdit:disabled { color: %1; }")
                              .arg(AppThemeColors(this).bodyText().name(QColor::HexArgb));
    // An equal sheet is not set again, since each setStyleSheet restyles the edit.
    if (m_edit->styleSheet() != sheet)
        m_edit->setStyleSheet(sheet);
}

void GapField::changeEvent(QEvent *e) {
    // The text colour is read through this widget, so the sheet is rebuilt after a reparent as
    // well as after a theme change.
    if (e->type() == QEvent::ParentChange)
        restyleEdit();
    if (isThemeEvent(e)) {
        restyleEdit();
        updateGeometry();
        // Calling resizeEvent directly re-places the edit for the new number font without waiting
        // for a real resize.
        resizeEvent(nullptr);
    }
    QWidget::changeEvent(e);
}

bool GapField::eventFilter(QObject *o, QEvent *e) {
    if (o == m_edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        update();
    if (o == m_edit && e->type() == QEvent::FontChange)
        QMetaObject::invokeMethod(this, [this] { resizeEvent(nullptr); updateGeometry(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(o, e);
}

void GapField::focusNextGap() {
    // The next gap in the window's Tab order that takes input.
    for (QWidget *w = m_edit->nextInFocusChain(); w && w != m_edit; w = w->nextInFocusChain()) {
        auto *gap = qobject_cast<GapField *>(w->parentWidget());
        // Only a gap's own line edit counts. Hidden, disabled and read-only gaps are passed over.
        if (gap && gap != this && w == gap->edit() && gap->isVisible() && gap->isEnabled() && !gap->isReadOnly()) {
            gap->edit()->setFocus(Qt::TabFocusReason);
            FocusScope::reveal(gap);
            return;
        }
    }
}

void GapField::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_edit->hasFocus();
    const double bw = focused ? kFocusBorder : kBorder;
    // The pill is inset by half the stroke so the whole border lies inside the widget.
    const QRectF pill = pillRect().adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const QColor c = borderColor();
    // The radius is capped at half the height: a 34 px pill with the 1.4 px border gives 32.6 / 2
    // = 16.3 instead of 20.
    const double radius = std::min(kRadius, pill.height() / 2);
    p.setPen(Qt::NoPen);
    // The fill is the border colour at alpha 12 of 255, or 22 while focused.
    p.setBrush(withAlpha(c, focused ? 22 : 12));
    p.drawRoundedRect(pill, radius, radius);
    p.setPen(QPen(c, bw));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill, radius, radius);
    p.setFont(numberFont());
    p.drawText(QRectF(kPadH, 0, numberWidth() + 1, pillRect().height()), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(m_number));
    if (m_accepted) {
        const QFontMetricsF fm(acceptedFont());
        p.setFont(acceptedFont());
        // The accepted answers' green in a tone that stays legible on the
        // card; small anti-aliased strokes never reach their full colour, so
        // the tone is chosen with some room above 4.5:1.
        p.setPen(readableOn(MockTestColors::accepted(), AppThemeColors(this).cardSurface(), 5.0));
        p.drawText(QRectF(2, pillRect().height() + kBelowGap, width() - 2, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   *m_accepted);
    }
}
