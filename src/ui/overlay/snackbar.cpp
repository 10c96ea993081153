/*
 * A transient message widget on an OverlayHost. The constructor starts it transparent, starts an
 * optional auto-dismiss timer and fades it in. Each animation step sets the opacity and also calls
 * place(), so the bar slides into position as it fades. dismiss() runs the same animation back to
 * zero. When that fade ends with m_leaving set, dismissNow() hides the bar, clears it from the
 * host if it is still the host's bar, emits dismissed() and deletes it later. The height comes
 * from the title and the message wrapped to the given width.
 */
#include "ui/overlay/snackbar.h"

#include "ui/overlay/overlay_host.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

namespace {
// kPadH and kPadV are the inner padding around the text; kGap separates title and message only
// when both are present.
constexpr int kPadH = 16, kPadV = 14, kGap = 2;
// Space around it: the sides of a narrow window, and below it.
constexpr int kSide = 16, kBelow = 12;

TextParagraph titleBlock(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(14, QFont::Bold);
    b.lineHeight = 1.3;
    return b;
}

TextParagraph messageBlock(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(13.5);
    b.lineHeight = 1.35;
    return b;
}
} // namespace

Snackbar::Snackbar(OverlayHost *host, const QString &title, const QString &message, int durationMs)
    : QWidget(host), m_host(host), m_title(title), m_message(message), m_opacity(new QGraphicsOpacityEffect(this)),
      m_fade(new QVariantAnimation(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("snackbar"));
    setCursor(Qt::PointingHandCursor);
    // The bar must be transparent before the effect is attached, so its first frame is not drawn
    // at full opacity.
    m_opacity->setOpacity(0.0);
    setGraphicsEffect(m_opacity);
    m_fade->setDuration(180);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity->setOpacity(v.toDouble());
        place();
    });
    // One animation serves both the fade in and the fade out; only m_leaving tells them apart, so
    // the end of the fade in does nothing.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_leaving)
            dismissNow();
    });
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Snackbar::dismiss);
    // A duration of zero or less starts no timer: the bar stays until it is tapped or dismissed
    // from code.
    if (durationMs > 0)
        m_timer->start(durationMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    // Placed before show() so the first frame already has its geometry: at opacity 0 it sits 12 px
    // below its resting place.
    place();
    show();
    raise();
    m_fade->start();
}

int Snackbar::heightForWidth(int w) const {
    // Clamped so a very narrow width still wraps: w = 20 gives 20 - 32 = -12, which becomes 1.
    const double inner = std::max(1, w - 2 * kPadH);
    double h = 2 * kPadV;
    if (!m_title.isEmpty())
        h += titleBlock(m_title).heightForWidth(inner);
    if (!m_message.isEmpty())
        h += (m_title.isEmpty() ? 0 : kGap) + messageBlock(m_message).heightForWidth(inner);
    return int(std::ceil(h));
}

QSize Snackbar::sizeHint() const { return {maxWidth, heightForWidth(maxWidth)}; }

void Snackbar::place() {
    if (!m_host)
        return;
    const int w = std::min(maxWidth, m_host->width() - 2 * kSide);
    const int h = heightForWidth(w);
    // Rises 12 px while it fades in; over the page, above its tab bar.
    const int lift = int(kBelow * (1.0 - m_opacity->opacity()));
    // Example: an 800 px host with a 56 px tab bar gives bottom = 732; a 60 px bar that is fully
    // shown has its top at y 672.
    const int bottom = m_host->height() - m_host->bottomBarHeight() - kBelow;
    setGeometry((m_host->width() - w) / 2, bottom - h + lift, w, h);
}

void Snackbar::dismiss() {
    if (m_leaving)
        return;
    m_leaving = true;
    m_timer->stop();
    m_fade->stop();
    // The fade out starts from the current opacity, so a dismiss during the fade in reverses
    // without a jump to full opacity.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void Snackbar::dismissNow() {
    m_leaving = true;
    m_timer->stop();
    m_fade->stop();
    hide();
    // The host is cleared only if it still points here; a newer bar that took this one's place
    // stays registered.
    if (m_host && m_host->snackbar() == this)
        m_host->setSnackbar(nullptr);
    emit dismissed();
    // Deleted later because this can run inside this widget's own animation slot.
    deleteLater();
}

void Snackbar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &s = AppTheme::instance().scheme(isDarkContext(this));
    p.setPen(Qt::NoPen);
    p.setBrush(s.inverseSurface);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    const double inner = width() - 2 * kPadH;
    double y = kPadV;
    if (!m_title.isEmpty()) {
        TextParagraph t = titleBlock(m_title);
        t.color = s.onInverseSurface;
        const double h = t.heightForWidth(inner);
        t.paint(p, QRectF(kPadH, y, inner, h));
        y += h + kGap;
    }
    if (!m_message.isEmpty()) {
        TextParagraph m = messageBlock(m_message);
        QColor c = s.onInverseSurface;
        // The message is dimmed to 85% under a title and drawn at full strength when it stands
        // alone.
        c.setAlphaF(m_title.isEmpty() ? 1.0f : 0.85f);
        m.color = c;
        m.paint(p, QRectF(kPadH, y, inner, m.heightForWidth(inner)));
    }
}

void Snackbar::mousePressEvent(QMouseEvent *) { dismiss(); }

Snackbar *showSnackbar(const QWidget *context, const QString &title, const QString &message, int durationMs) {
    OverlayHost *host = OverlayHost::of(context);
    // OverlayHost::of falls back to the root host; when it finds no host at all, nothing is shown
    // and the result is null.
    if (!host)
        return nullptr;
    auto *bar = new Snackbar(host, title, message, durationMs);
    host->setSnackbar(bar);
    return bar;
}

Snackbar *showSnackbar(const QString &title, const QString &message, int durationMs) {
    // A null context makes OverlayHost::of pick the root host.
    return showSnackbar(nullptr, title, message, durationMs);
}
