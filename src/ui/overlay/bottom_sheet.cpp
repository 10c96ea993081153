/*
 * Shows a widget in a panel at the bottom of an overlay host. The panel is centred and has rounded
 * top corners. A plain sheet puts the content in a transparent scroll area under a drag handle,
 * and a bare one puts the content straight in the panel and hides the handle. The height is either
 * a draggable fraction of the host or the content's height capped at maxFraction. layoutPanel
 * places the panel from that height and shown(). The event filter relays the panel out when the
 * content's layout changes and turns mouse drags on the handle or panel into a new fraction. The
 * free functions open a sheet on the context's host and can wait for its result.
 */
#include "ui/overlay/bottom_sheet.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
class SheetPanel : public QWidget {
public:
    SheetPanel(bool bare, QWidget *parent) : QWidget(parent), m_bare(bare) {}

protected:
    void paintEvent(QPaintEvent *) override {
        if (m_bare)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor bg = overlaySurface(this);
        const double r = BottomSheet::cornerRadius;
        QPainterPath path;
        const QRectF rc = rect();
        // Only the top corners are rounded. The +1s reach the far edge, since QRect's right() and
        // bottom() are one pixel short of width and height.
        path.moveTo(rc.left(), rc.bottom() + 1);
        path.lineTo(rc.left(), rc.top() + r);
        path.arcTo(QRectF(rc.left(), rc.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(rc.right() + 1 - r, rc.top());
        path.arcTo(QRectF(rc.right() + 1 - 2 * r, rc.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(rc.right() + 1, rc.bottom() + 1);
        path.closeSubpath();
        p.fillPath(path, bg);
    }

private:
    bool m_bare;
};

class DragHandle : public QWidget {
public:
    DragHandle(bool visible, QWidget *parent) : QWidget(parent), m_visible(visible) {
        setFixedHeight(BottomSheet::handleHeight);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (!m_visible)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ColorScheme &s = AppTheme::instance().scheme(isDarkContext(this));
        p.setPen(Qt::NoPen);
        // The handle is a 32x4 pill, 9 pixels from the top, in the surface's variant colour at
        // alpha 102.
        p.setBrush(withAlpha(s.onSurfaceVariant, 102));
        p.drawRoundedRect(QRectF(width() / 2.0 - 16, 9, 32, 4), 2, 2);
    }

private:
    bool m_visible;
};
} // namespace

BottomSheet::BottomSheet(OverlayHost *host, QWidget *content, SheetOptions options)
    : OverlayLayer(host, options.dismissible), m_options(options), m_panel(new SheetPanel(options.bare, this)),
      m_handle(new DragHandle(options.showDragHandle, m_panel)), m_content(content) {
    // The fractions are kept in order. For example, min 0, max 0.9 and initial 1 become min 0.05,
    // max 0.9 and a fraction of 0.9.
    m_options.minFraction = std::clamp(m_options.minFraction, 0.05, 1.0);
    m_options.maxFraction = std::clamp(m_options.maxFraction, m_options.minFraction, 1.0);
    m_fraction = std::clamp(m_options.initialFraction, m_options.minFraction, m_options.maxFraction);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_handle);
    // The content is taken from its old parent before the panel or scroll area adopts it.
    content->setParent(nullptr);
    if (m_options.bare) {
        m_handle->hide();
        layout->addWidget(content, 1);
    } else {
        m_scroll = new QScrollArea(m_panel);
        layout->addWidget(m_scroll, 1);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        m_scroll->setWidget(content);
        content->setAutoFillBackground(false);
    }
    m_handle->installEventFilter(this);
    m_panel->installEventFilter(this);
    // The filter sees the content's LayoutRequest events, so a plain sheet follows its height.
    content->installEventFilter(this);
    setCloseDuration(180);
}

int BottomSheet::panelWidth() const {
    // The width is the smallest of the host width, maxWidth and maxWidthFraction of the host
    // width.
    return std::min({width(), m_options.maxWidth, int(width() * m_options.maxWidthFraction)});
}

int BottomSheet::fullHeight() const {
    const int hostH = height();
    if (m_options.draggable)
        return int(hostH * m_fraction);
    const int w = panelWidth();
    // A non-draggable sheet is sized to its content plus the handle, capped at maxFraction. For
    // example, a host 800 tall with maxFraction 0.9 caps the sheet at 720.
    const int contentH = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    return std::min(int(hostH * m_options.maxFraction), contentH + (m_options.bare ? 0 : handleHeight));
}

QRect BottomSheet::panelRect() const { return m_panel->geometry(); }

void BottomSheet::layoutPanel() {
    const int w = panelWidth();
    const int h = fullHeight();
    // The panel is centred horizontally. When shown() is 1 it sits flush with the bottom, and when
    // it is 0 its top is at the host's bottom edge.
    m_panel->setGeometry((width() - w) / 2, height() - int(h * shown()), w, h);
}

void BottomSheet::setFraction(double fraction) {
    if (!m_options.draggable)
        return;
    m_fraction = std::clamp(fraction, m_options.minFraction, m_options.maxFraction);
    layoutPanel();
}

bool BottomSheet::eventFilter(QObject *o, QEvent *e) {
    // A plain sheet follows its content's height as it settles or changes.
    if (o == m_content && e->type() == QEvent::LayoutRequest && !m_options.draggable)
        QMetaObject::invokeMethod(this, [this] { layoutPanel(); }, Qt::QueuedConnection);
    // Only a draggable sheet's handle and panel take part in dragging. All other events go to the
    // base filter.
    if (!m_options.draggable || (o != m_handle && o != m_panel))
        return OverlayLayer::eventFilter(o, e);
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return OverlayLayer::eventFilter(o, e);
    auto *me = static_cast<QMouseEvent *>(e);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (me->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        m_dragStartY = me->globalPosition().y();
        m_dragStartFraction = m_fraction;
        // The press is consumed so the drag owns the following moves.
        return true;
    case QEvent::MouseMove:
        if (!m_dragging)
            break;
        {
            const double dy = me->globalPosition().y() - m_dragStartY;
            // Moving down lowers the fraction. For example, a host 800 tall, a start of 0.6 and a
            // drag of 200 give 0.35.
            const double wanted = m_dragStartFraction - dy / std::max(1, height());
            m_fraction = std::clamp(wanted, m_options.minFraction, m_options.maxFraction);
            layoutPanel();
            // Pulled well below the smallest size: let go closes it.
            m_closeOnRelease = wanted < m_options.minFraction - 0.08;
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            break;
        m_dragging = false;
        // Closing is decided by the last move. With a minimum of 0.3, a wanted value below 0.22
        // dismisses the sheet.
        if (m_closeOnRelease)
            dismiss();
        return true;
    default:
        break;
    }
    return OverlayLayer::eventFilter(o, e);
}

BottomSheet *BottomSheet::of(const QWidget *inside) { return enclosingWidget<BottomSheet>(inside); }

// Finishes the sheet that contains the widget with the given result. Returns false when the widget
// is not inside a sheet.
bool BottomSheet::close(const QWidget *inside, QVariant result) {
    BottomSheet *sheet = of(inside);
    if (!sheet)
        return false;
    sheet->finish(std::move(result));
    return true;
}

BottomSheet *openBottomSheet(const QWidget *context, QWidget *content, SheetOptions options) {
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        // With no host, the content is deleted and null is returned, so the caller never gets the
        // content back.
        delete content;
        return nullptr;
    }
    auto *sheet = new BottomSheet(host, content, options);
    sheet->open(240);
    return sheet;
}

QCoro::Task<QVariant> showModalBottomSheet(const QWidget *context, QWidget *content, SheetOptions options) {
    BottomSheet *sheet = openBottomSheet(context, content, options);
    // When there is no host, the task gives an empty QVariant.
    if (!sheet)
        co_return QVariant();
    co_return co_await waitFor(sheet->result());
}
