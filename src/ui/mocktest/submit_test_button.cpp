/*
 * Draws the app-bar Submit button as an accent-filled pill holding a done-all icon and the white
 * label, and builds the confirmation dialog that a submit leads to. sizeHint adds up the outer
 * margin, inner padding, icon and gap around the label's measured width, and paintEvent lays out
 * the same pieces inside a pill inset from the widget rect. Clicks go to the callback given at
 * construction. confirmSubmit wraps showConfirmDialog with the options from submitConfirmOptions.
 */
#include "ui/mocktest/submit_test_button.h"

#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// 4 px outside the pill on each side, 12 px inside it.
constexpr int kOuter = 4, kInner = 12, kIconPx = 16, kGap = 6;

QFont labelFont() { return AppTheme::instance().font(13, QFont::DemiBold); }
const QString kLabel = QStringLiteral("Submit");
} // namespace

SubmitTestButton::SubmitTestButton(std::function<void()> onPressed, QWidget *parent)
    : InkButton(parent), m_onPressed(std::move(onPressed)) {
    setText(kLabel);
    setAccessibleName(kLabel);
    setObjectName(QStringLiteral("submitTestButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    trackKeyboardFocus(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // An empty callback is allowed; the click then does nothing.
        if (m_onPressed)
            m_onPressed();
    });
}

QSize SubmitTestButton::sizeHint() const {
    const QFontMetrics fm(labelFont());
    // Worked: 4 + 12 + 16 + 6 + 12 + 4 = 54 px plus the label's advance. The height is at least 32
    // px, or the font height plus 14 if that is larger.
    const int w = kOuter + kInner + kIconPx + kGap + fm.horizontalAdvance(kLabel) + kInner + kOuter;
    return {w, std::max(32, fm.height() + 14)};
}

void SubmitTestButton::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    InkButton::changeEvent(e);
}

void SubmitTestButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pill is inset 4 px at the sides, the same kOuter that sizeHint adds, and 2 px at top and
    // bottom. A radius of half its height gives fully round ends.
    const QRectF pill = QRectF(rect()).adjusted(kOuter, 2, -kOuter, -2);
    const double radius = pill.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(pill, radius, radius);
    p.fillPath(shape, MockTestColors::accent());
    if (underMouse() || isDown())
        p.fillPath(shape, QColor(255, 255, 255, isDown() ? 40 : 22));
    m_ripple->paint(p, shape, QColor(255, 255, 255, 60));
    if (showsFocusRing(this)) {
        p.setPen(QPen(Qt::white, 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The dotted ring is inset 2.5 px inside the pill, and its radius shrinks by the same
        // amount so it follows the curve.
        p.drawRoundedRect(pill.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2.5, radius - 2.5);
    }
    const QRectF icon(pill.left() + kInner, pill.center().y() - kIconPx / 2.0, kIconPx, kIconPx);
    Icons::paint(p, icon, Icons::DoneAll, Qt::white);
    p.setFont(labelFont());
    p.setPen(Qt::white);
    // The label takes the space from the icon's right edge plus the gap to the pill's right inner
    // padding.
    p.drawText(QRectF(icon.right() + kGap, pill.top(), pill.right() - kInner - icon.right() - kGap, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter, kLabel);
}

ConfirmOptions submitConfirmOptions(const QString &message) {
    ConfirmOptions options;
    options.title = QStringLiteral("Submit your test?");
    options.message = message;
    options.note = QStringLiteral("You cannot return to the paper afterwards.");
    options.cancelLabel = QStringLiteral("Keep working");
    options.confirmLabel = QStringLiteral("Submit");
    options.confirmColor = MockTestColors::accent();
    // A stray Enter keeps the paper going.
    options.cancelByDefault = true;
    return options;
}

QCoro::Task<bool> confirmSubmit(const QWidget *context, QString message) {
    return showConfirmDialog(context, submitConfirmOptions(message));
}
