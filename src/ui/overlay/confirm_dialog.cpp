#include "ui/overlay/confirm_dialog.h"

#include "ui/overlay/dialog_panel.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_block.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Text button (cancel) or filled button (confirm) of the dialog.
class DialogButton : public QAbstractButton {
public:
    DialogButton(const QString &text, bool filled, bool destructive, QWidget *parent)
        : QAbstractButton(parent), m_filled(filled), m_destructive(destructive) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::instance().font(14, QFont::DemiBold));
        return {fm.horizontalAdvance(text()) + 40, std::max(40, fm.height() + 20)};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = isDarkContext(this);
        const PracticeTheme t = PracticeTheme::forBrightness(dark);
        const QColor accent = m_destructive ? t.practiceError() : t.practiceAccent();
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = r.height() / 2;
        if (m_filled) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(r, radius, radius);
        }
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_filled ? QColor(255, 255, 255, isDown() ? 40 : 22) : withAlpha(accent, isDown() ? 40 : 22));
            p.drawRoundedRect(r, radius, radius);
        }
        // Dark-theme accents are light: dark text keeps the label readable.
        const QColor label = m_filled ? (dark ? QColor::fromRgba(AppColors::darkSurface) : QColor(Qt::white)) : accent;
        if (showsFocusRing(this)) {
            // In the label's colour, which reads on the button's fill in both themes.
            p.setPen(QPen(label, 1.5, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
        }
        p.setPen(label);
        p.setFont(AppTheme::instance().font(14, QFont::DemiBold));
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    bool m_filled;
    bool m_destructive;
};

QLabel *makeLabel(const QString &text, const FontRole &font, QColor color, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    setThemeFont(label, font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
} // namespace

ConfirmDialog::ConfirmDialog(OverlayHost *host, ConfirmOptions options)
    : OverlayLayer(host, true), m_options(std::move(options)), m_panel(new DialogPanel(this)) {
    const AppThemeColors colors(host);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->setSpacing(14);
    if (!m_options.title.isEmpty())
        layout->addWidget(makeLabel(m_options.title, FontRole(20, QFont::DemiBold),
                                    colors.headingText(), m_panel));
    if (!m_options.message.isEmpty())
        layout->addWidget(makeLabel(m_options.message, FontRole(14), colors.bodyText(), m_panel));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = new DialogButton(m_options.cancelLabel, false, false, m_panel);
    m_confirm = new DialogButton(m_options.confirmLabel, true, m_options.destructive, m_panel);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
    connect(m_confirm, &QAbstractButton::clicked, this, [this] { finish(true); });
    setCloseDuration(120);
}

QRect ConfirmDialog::panelRect() const { return m_panel->geometry(); }

void ConfirmDialog::layoutPanel() {
    const int w = std::min(400, width() - 48);
    const int h = m_panel->layout()->hasHeightForWidth() ? m_panel->layout()->totalHeightForWidth(w)
                                                         : m_panel->sizeHint().height();
    // Grows from 92 % to full size while it fades in.
    const double s = 0.92 + 0.08 * shown();
    const int sw = int(w * s), sh = int(h * s);
    m_panel->setGeometry((width() - sw) / 2, (height() - sh) / 2, sw, sh);
}

void ConfirmDialog::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The focused button; with none, the default one.
        finish(focusWidget() == m_confirm || (focusWidget() != m_cancel && !m_options.destructive));
        return;
    }
    OverlayLayer::keyPressEvent(e);
}

ConfirmDialog *openConfirmDialog(const QWidget *context, ConfirmOptions options) {
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return nullptr;
    auto *dialog = new ConfirmDialog(host, std::move(options));
    dialog->open(150);
    // Enter presses the default button, which shows its focus mark from the
    // start: Cancel where confirming destroys something, so a stray Enter keeps it.
    dialog->defaultButton()->setFocus(Qt::TabFocusReason);
    return dialog;
}

QCoro::Task<bool> showConfirmDialog(const QWidget *context, ConfirmOptions options) {
    ConfirmDialog *dialog = openConfirmDialog(context, std::move(options));
    if (!dialog)
        co_return false;
    const QVariant result = co_await waitFor(dialog->result());
    co_return result.toBool();
}
