/*
 * Builds a centred confirm card: a DialogPanel holding optional title, message and note labels
 * above a right-aligned flow row of two or three DialogButtons, each of which calls finish with
 * its own answer when clicked. layoutPanel sizes the card from the button row and the window, then
 * scales it with the fade. keyPressEvent maps Enter to the focused or default button.
 * openConfirmDialog opens the dialog on the context widget's host and focuses the default button,
 * and showConfirmDialog and askDialog await its result. Cancel finishes with bool false, confirm
 * with bool true and the alternative with an int, and dialogAnswer tells these apart by type.
 */
#include "ui/overlay/confirm_dialog.h"

#include "ui/overlay/dialog_panel.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Text button (cancel) or filled button (confirm) of the dialog.
class DialogButton : public QAbstractButton {
public:
    DialogButton(const QString &text, bool filled, bool destructive, const QColor &color, QWidget *parent)
        : QAbstractButton(parent), m_filled(filled), m_destructive(destructive), m_color(color) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::instance().font(14, QFont::DemiBold));
        // Width is the label's advance plus 40 px of padding, and height is the font height plus
        // 20 but at least 40; a 60 px label in a font under 20 px tall gives 100×40.
        return {fm.horizontalAdvance(text()) + 40, std::max(40, fm.height() + 20)};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = isDarkContext(this);
        const PracticeTheme t = PracticeTheme::forBrightness(dark);
        // An explicit colour wins, then the error colour for a destructive button, then the
        // accent; cancel and alternative are built with an invalid colour and not destructive, so
        // they always take the accent.
        const QColor accent = m_color.isValid() ? m_color : m_destructive ? t.practiceError() : t.practiceAccent();
        // The half-pixel inset keeps the antialiased edge inside the widget, and a radius of half
        // the height makes a pill.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = r.height() / 2;
        if (m_filled) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(r, radius, radius);
        }
        // Hover and press lay a translucent wash over the button: white on a filled one, the
        // accent on a text one, at alpha 40 while pressed and 22 while only hovered.
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_filled ? QColor(255, 255, 255, isDown() ? 40 : 22) : withAlpha(accent, isDown() ? 40 : 22));
            p.drawRoundedRect(r, radius, radius);
        }
        // Dark-theme accents are light: dark text keeps the label readable.
        // A colour of the page's own is the same in both themes, with white.
        const bool darkLabel = dark && !m_color.isValid();
        const QColor label = m_filled ? (darkLabel ? QColor::fromRgba(AppColors::darkSurface) : QColor(Qt::white)) : accent;
        if (showsFocusRing(this)) {
            // In the label's colour, which reads on the button's fill in both themes.
            p.setPen(QPen(label, 1.5, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // Inset by 3 px with the radius cut by the same 3 px, so the dotted ring stays
            // concentric with the pill.
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
        }
        p.setPen(label);
        p.setFont(AppTheme::instance().font(14, QFont::DemiBold));
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    bool m_filled;
    bool m_destructive;
    QColor m_color;
};

// Word wrap lets a long message break within the panel's width, which gives the layout a
// height-for-width that layoutPanel reads.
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

// Built dismissible, so Escape or a tap outside finishes with no result, which reads as false or
// DialogAnswer::none.
ConfirmDialog::ConfirmDialog(OverlayHost *host, ConfirmOptions options)
    : OverlayLayer(host, true), m_options(std::move(options)), m_panel(new DialogPanel(this)) {
    const AppThemeColors colors(host);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->setSpacing(14);
    if (!m_options.title.isEmpty())
        layout->addWidget(makeLabel(m_options.title, FontRole(20, QFont::DemiBold),
                                    colors.headingText(), m_panel));
    // The note sits 10 px under the message.
    auto *text = new QVBoxLayout;
    text->setSpacing(10);
    if (!m_options.message.isEmpty())
        text->addWidget(makeLabel(m_options.message, FontRole(14), colors.bodyText(), m_panel));
    if (!m_options.note.isEmpty())
        text->addWidget(makeLabel(m_options.note, FontRole(m_options.notePx), colors.mutedText(), m_panel));
    // With neither message nor note, the empty layout was never adopted by a parent layout, so it
    // has to be deleted here.
    if (text->count() > 0)
        layout->addLayout(text);
    else
        delete text;
    // At the end of the row; buttons that do not fit go on to a second row.
    auto *buttons = m_buttons = new FlowLayout(nullptr, 8, 8, Qt::AlignRight);
    m_cancel = new DialogButton(m_options.cancelLabel, false, false, QColor(), m_panel);
    buttons->addWidget(m_cancel);
    // Cancel finishes with a bool and the alternative with an int, so dialogAnswer can tell the
    // two apart.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
    if (!m_options.alternativeLabel.isEmpty()) {
        m_alternative = new DialogButton(m_options.alternativeLabel, false, false, QColor(), m_panel);
        buttons->addWidget(m_alternative);
        connect(m_alternative, &QAbstractButton::clicked, this,
                [this] { finish(int(DialogAnswer::alternative)); });
    }
    // Added last, so under AlignRight the confirm button stands at the right end of the row.
    m_confirm = new DialogButton(m_options.confirmLabel, true, m_options.destructive, m_options.confirmColor, m_panel);
    buttons->addWidget(m_confirm);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    connect(m_confirm, &QAbstractButton::clicked, this, [this] { finish(true); });
    // finish scales this by how far the dialog is shown, so a half-open dialog closes in 60 ms.
    setCloseDuration(120);
}

QRect ConfirmDialog::panelRect() const { return m_panel->geometry(); }

void ConfirmDialog::layoutPanel() {
    // 400 wide, wider where the buttons need it to stand in one row, as far
    // as the window allows.
    const QMargins margins = m_panel->layout()->contentsMargins();
    // The button row's natural width plus the panel's 24 px side margins: a 300 px row gives 348,
    // so w is 400. In a 420 px window the cap of width − 48 then gives 372.
    const int row = m_buttons->sizeHint().width() + margins.left() + margins.right();
    const int w = std::min(std::max(400, row), width() - 48);
    // Height for the chosen width, so wrapped labels get the lines they need at that width.
    const int h = m_panel->layout()->hasHeightForWidth() ? m_panel->layout()->totalHeightForWidth(w)
                                                         : m_panel->sizeHint().height();
    // Grows from 92 % to full size while it fades in.
    const double s = 0.92 + 0.08 * shown();
    // At shown 0.5, s is 0.96, so a 400×200 card is drawn at 384×192, centred.
    const int sw = int(w * s), sh = int(h * s);
    m_panel->setGeometry((width() - sw) / 2, (height() - sh) / 2, sw, sh);
}

// Other keys, Escape among them, go on to OverlayLayer.
void ConfirmDialog::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The focused button; with none, the default one.
        if (focusWidget() == m_cancel)
            finish(false);
        else if (m_alternative && focusWidget() == m_alternative)
            finish(int(DialogAnswer::alternative));
        else
            finish(focusWidget() == m_confirm || !cancelIsDefault());
        return;
    }
    OverlayLayer::keyPressEvent(e);
}

ConfirmDialog *openConfirmDialog(const QWidget *context, ConfirmOptions options) {
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return nullptr;
    auto *dialog = new ConfirmDialog(host, std::move(options));
    // Fades in over 150 ms.
    dialog->open(150);
    // Enter presses the default button, which shows its focus mark from the
    // start: Cancel where confirming destroys or ends something, so a stray
    // Enter keeps it.
    dialog->defaultButton()->setFocus(Qt::TabFocusReason);
    return dialog;
}

QCoro::Task<bool> showConfirmDialog(const QWidget *context, ConfirmOptions options) {
    ConfirmDialog *dialog = openConfirmDialog(context, std::move(options));
    if (!dialog)
        co_return false;
    // The layer's destructor completes the slot with an invalid value if it is torn down
    // unfinished, so this wait always ends; an invalid value reads as false.
    const QVariant result = co_await waitFor(dialog->result());
    co_return result.toBool();
}

DialogAnswer dialogAnswer(const QVariant &result) {
    if (!result.isValid())
        return DialogAnswer::none;
    if (result.typeId() == QMetaType::Bool)
        return result.toBool() ? DialogAnswer::confirm : DialogAnswer::cancel;
    // Int results map straight onto the enum, as with the alternative button's
    // int(DialogAnswer::alternative).
    return DialogAnswer(result.toInt());
}

QCoro::Task<DialogAnswer> askDialog(const QWidget *context, ConfirmOptions options) {
    ConfirmDialog *dialog = openConfirmDialog(context, std::move(options));
    if (!dialog)
        co_return DialogAnswer::none;
    co_return dialogAnswer(co_await waitFor(dialog->result()));
}
