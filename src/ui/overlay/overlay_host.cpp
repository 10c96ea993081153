/*
 * OverlayHost keeps a stack of pages in a QStackedWidget, with index 0 as the base page and pushed
 * pages above it, and a list of OverlayLayers over them, with the snackbar raised above both. Each
 * layer opens and closes with one animation whose value is m_shown. When the closing run ends, the
 * layer leaves the host, completes its result slot, emits closed and deletes itself. One
 * application-wide event filter turns Escape, Alt+Left and the mouse back button into handleBack,
 * which dismisses the top open layer or else asks the top page and pops it. Focus is held inside
 * the top layer and handed back on close. Navigator's functions find a context widget's host,
 * falling back to the root host.
 */
#include "ui/overlay/overlay_host.h"

#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/focus_scope.h"
#include "ui/shared/ink.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVariantAnimation>

// ----------------------------------------------------------------- OverlayLayer

OverlayLayer::OverlayLayer(OverlayHost *host, bool dismissible)
    : QWidget(host), m_host(host), m_anim(new QVariantAnimation(this)), m_dismissible(dismissible) {
    // The layer paints its own translucent scrim in paintEvent, so no background is filled before
    // it and the page below shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    FocusScope::mark(this);
    // Each step stores the 0..1 progress, re-lays the panel, whose size and place depend on it,
    // and repaints the scrim.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toDouble();
        layoutPanel();
        update();
    });
    // finished fires after the opening run too, and only a closing run tears the layer down. The
    // layer leaves the host first, while it still exists, then waiters get the pending result,
    // then it is deleted later.
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        if (!m_closing)
            return;
        if (m_host)
            m_host->removeLayer(this);
        hide();
        const QVariant result = m_pendingResult;
        m_result->complete(result);
        emit closed(result);
        deleteLater();
    });
}

OverlayLayer::~OverlayLayer() {
    // Torn down with its host before it closed: waiters still get an answer.
    m_result->complete(QVariant());
}


void OverlayLayer::open(int durationMs) {
    // Only focus in the host's own window is remembered as the widget to return to.
    if (QWidget *focus = QApplication::focusWidget(); focus && m_host && focus->window() == m_host->window())
        m_returnFocus = focus;
    if (m_host) {
        // Covers the whole host, so the scrim and outside taps span the window.
        setGeometry(m_host->rect());
        m_host->addLayer(this);
    }
    show();
    raise();
    // The layer takes the focus so Escape and Enter reach it before anything beneath.
    setFocus(Qt::OtherFocusReason);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(durationMs);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    // Laid out at shown 0 before the first frame, so the panel starts at its small size.
    layoutPanel();
    m_anim->start();
}

void OverlayLayer::finish(QVariant result) {
    // A second call is ignored, so the first result wins.
    if (m_closing)
        return;
    m_closing = true;
    m_pendingResult = std::move(result);
    m_anim->stop();
    m_anim->setStartValue(m_shown);
    m_anim->setEndValue(0.0);
    // Shortened by how far the layer is shown: 120 ms at shown 0.5 gives 60 ms. The 1 ms floor
    // means even a layer closed before it appeared still runs the finished handler.
    m_anim->setDuration(std::max(1, int(m_closeMs * m_shown)));
    m_anim->setEasingCurve(QEasingCurve::InCubic);
    // While it fades out, clicks pass through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_anim->start();
    // Focus is handed back now rather than at the end of the fade; topLayer already skips this
    // closing layer.
    if (m_host)
        m_host->returnFocusFrom(this);
    emit closing();
}

void OverlayLayer::dismiss() {
    // A non-dismissible layer ignores Escape, outside taps and back; only finish closes it.
    if (m_dismissible)
        finish(QVariant());
}

void OverlayLayer::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Black at alpha up to 138, fading with m_shown: 69 at half shown.
    p.fillRect(rect(), QColor(0, 0, 0, int(138 * m_shown)));
}

void OverlayLayer::mousePressEvent(QMouseEvent *e) {
    // Only a left press outside the panel dismisses, and every press is accepted so none reaches
    // the page beneath.
    if (!panelRect().contains(e->position().toPoint()) && e->button() == Qt::LeftButton)
        dismiss();
    e->accept();
}

void OverlayLayer::resizeEvent(QResizeEvent *) { layoutPanel(); }

void OverlayLayer::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool OverlayLayer::focusNextPrevChild(bool next) {
    // The end of the layer's controls leads back to its first, never to the page beneath.
    FocusScope::step(this, next);
    return true;
}

// ------------------------------------------------------------------ OverlayHost

namespace {
QPointer<OverlayHost> &rootHost() {
    // A QPointer turns null when the root host is destroyed, so root() then returns null.
    static QPointer<OverlayHost> host;
    return host;
}
} // namespace

OverlayHost::OverlayHost(QWidget *parent) : QWidget(parent), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("overlayHost"));
    // An application-wide filter sees back keys whichever widget has the focus; the destructor
    // removes it.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &OverlayHost::keepFocusInTopLayer);
    // A page with a tab bar of its own, or one without, came on top.
    connect(this, &OverlayHost::pagesChanged, this, [this] {
        if (m_snackbar)
            m_snackbar->place();
    });
}

OverlayHost::~OverlayHost() {
    qApp->removeEventFilter(this);
    // ~QWidget still moves the focus; by then this is no OverlayHost to call.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Anyone still waiting on a pushed page gets an invalid result.
    for (auto &slot : m_pageResults)
        slot->complete(QVariant());
}

OverlayHost *OverlayHost::root() { return rootHost(); }
void OverlayHost::setRoot(OverlayHost *host) { rootHost() = host; }

OverlayHost *OverlayHost::of(const QWidget *context) {
    // The nearest enclosing host, else the root, which may be null.
    if (OverlayHost *host = enclosingWidget<OverlayHost>(context))
        return host;
    return root();
}

void OverlayHost::setBasePage(QWidget *page) {
    // The old base page is deleted later and the new one takes index 0. It becomes current only
    // when it is the sole page, so any pushed page stays on top.
    if (m_pages->count() > 0) {
        QWidget *old = m_pages->widget(0);
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    m_pages->insertWidget(0, page);
    if (m_pages->count() == 1)
        m_pages->setCurrentIndex(0);
    emit pagesChanged();
}

QWidget *OverlayHost::basePage() const { return m_pages->count() ? m_pages->widget(0) : nullptr; }

void OverlayHost::push(QWidget *page) {
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    // A short fade and slide in from the right.
    auto *fade = new QGraphicsOpacityEffect(page);
    fade->setOpacity(0.0);
    page->setGraphicsEffect(fade);
    auto *anim = new QVariantAnimation(page);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(180);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<QWidget> target(page);
    connect(anim, &QVariantAnimation::valueChanged, page, [target, fade](const QVariant &v) {
        fade->setOpacity(v.toDouble());
        // Opacity goes 0→1 while the page slides from 24 px right to 0; at 0.5 it sits 12 px right
        // at half opacity.
        target->move(int(24 * (1.0 - v.toDouble())), 0);
    });
    connect(anim, &QVariantAnimation::finished, page, [target] {
        // The effect and offset are removed at the end, so the page draws normally from then on.
        target->setGraphicsEffect(nullptr);
        target->move(0, 0);
    });
    // Deletes itself when done; being a child of the page, it also goes if the page is deleted
    // first.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    page->setFocus(Qt::OtherFocusReason);
    if (m_snackbar)
        m_snackbar->raise();
    emit pagesChanged();
}

std::shared_ptr<ResultSlot> OverlayHost::pushForResult(QWidget *page) {
    auto slot = std::make_shared<ResultSlot>();
    // The slot is keyed by page and completed when removeTop takes that page off, or with an
    // invalid value when the host is destroyed.
    m_pageResults.insert(page, slot);
    push(page);
    return slot;
}

bool OverlayHost::pop(QVariant result) {
    // The base page is never popped; with only it left, nothing happens and false is returned.
    if (m_pages->count() <= 1)
        return false;
    removeTop(std::move(result));
    m_pages->setCurrentIndex(m_pages->count() - 1);
    emit pagesChanged();
    return true;
}

void OverlayHost::removeTop(QVariant result) {
    QWidget *page = m_pages->widget(m_pages->count() - 1);
    m_pages->removeWidget(page);
    // take removes the slot, so it is completed only once.
    if (auto slot = m_pageResults.take(page))
        slot->complete(std::move(result));
    page->hide();
    // Deleted later, so a page that pops itself from one of its own handlers is not destroyed
    // while that handler runs.
    page->deleteLater();
}

bool OverlayHost::maybePop() {
    if (m_pages->count() <= 1)
        return false;
    // A top page that is a BackHandler can handle back itself; when backRequested returns true,
    // nothing is popped.
    if (auto *handler = dynamic_cast<BackHandler *>(topPage()); handler && handler->backRequested())
        return true;
    return pop();
}

bool OverlayHost::replace(QWidget *page, QWidget *replacement) {
    const int index = page ? m_pages->indexOf(page) : -1;
    // Rejects a null page, a page not on the stack and the base page; the replacement, already
    // handed over, is deleted.
    if (index < 1) {
        delete replacement;
        return false;
    }
    // Pages above the replaced one go first, each with an invalid result.
    while (m_pages->count() - 1 > index)
        removeTop({});
    // The slot moves to the replacement, so whoever awaited the old page gets the replacement's
    // result.
    auto slot = m_pageResults.take(page);
    // Shown before the old page goes, so the page below never shows between them.
    push(replacement);
    if (slot)
        m_pageResults.insert(replacement, slot);
    m_pages->removeWidget(page);
    page->hide();
    page->deleteLater();
    emit pagesChanged();
    return true;
}

QWidget *OverlayHost::topPage() const { return m_pages->currentWidget(); }
int OverlayHost::depth() const { return m_pages->count(); }

QWidget *OverlayHost::pageOf(const QWidget *w) const {
    // Walks up the parents to the widget that is a direct child of the stacked widget.
    for (; w; w = w->parentWidget())
        if (w->parentWidget() == m_pages)
            return const_cast<QWidget *>(w);
    return nullptr;
}

void OverlayHost::addLayer(OverlayLayer *layer) {
    // A layer added twice is listed only once, but is still resized and raised.
    if (!m_layers.contains(layer))
        m_layers << layer;
    layer->setGeometry(rect());
    layer->raise();
    // The snackbar stays readable over sheets and dialogs.
    if (m_snackbar)
        m_snackbar->raise();
}

void OverlayHost::removeLayer(OverlayLayer *layer) {
    // After finish has already moved the focus out, this call finds it outside the layer and
    // returns at once.
    returnFocusFrom(layer);
    m_layers.removeAll(layer);
}

void OverlayHost::returnFocusFrom(OverlayLayer *layer) {
    QWidget *focus = QApplication::focusWidget();
    // Only the focus the layer holds moves: another layer may have taken it already.
    if (focus && focus != layer && !layer->isAncestorOf(focus))
        return;
    OverlayLayer *top = topLayer();
    // The closing layer itself doesn't count; the next open layer below it, if any, gets the
    // focus.
    if (top == layer)
        top = nullptr;
    QWidget *target = layer->returnFocus();
    // The remembered widget is used only if it is visible, enabled and outside the closing layer.
    // It must also be inside the next open layer, or outside every layer when none is open.
    const bool usable = target && target->isVisible() && target->isEnabled() && !layer->isAncestorOf(target) &&
                        (top ? top->isAncestorOf(target) : !enclosingWidget<OverlayLayer>(target));
    if (!usable)
        target = top ? static_cast<QWidget *>(top) : topPage();
    if (target)
        restoreFocus(target);
}

void OverlayHost::keepFocusInTopLayer(QWidget *old, QWidget *now) {
    OverlayLayer *top = topLayer();
    // Acts only when the focus moves to a widget inside the host but outside the top open layer.
    if (!top || !now || now == top || top->isAncestorOf(now) || !isAncestorOf(now))
        return;
    // The snackbar sits above layers and may keep the focus.
    if (m_snackbar && m_snackbar->isAncestorOf(now))
        return;
    // Something under the layer took the focus (a page setting it, a walk
    // that left the layer): it goes back to where it was in the layer.
    restoreFocus(old && top->isAncestorOf(old) && old->isVisible() ? old : static_cast<QWidget *>(top));
}

OverlayLayer *OverlayHost::topLayer() const {
    for (auto it = m_layers.crbegin(); it != m_layers.crend(); ++it)
        if (*it && !(*it)->isClosing())
            return *it;
    return nullptr;
}

void OverlayHost::setSnackbar(Snackbar *bar) {
    // A different new snackbar replaces the old one, which is removed at once.
    if (bar && m_snackbar && m_snackbar != bar)
        m_snackbar->dismissNow();
    m_snackbar = bar;
    if (m_snackbar)
        m_snackbar->place();
}

Snackbar *OverlayHost::snackbar() const { return m_snackbar; }

int OverlayHost::bottomBarHeight() const {
    const QWidget *page = topPage();
    if (!page)
        return 0;
    // The shell and the test pages hold their tab bar as a child at their foot.
    int height = 0;
    // Only direct children visible within the page count, the tallest wins, and with none the
    // height is 0.
    for (const BottomTabBar *bar : page->findChildren<BottomTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(page))
            height = std::max(height, bar->height());
    return height;
}

bool OverlayHost::handleBack() {
    if (OverlayLayer *layer = topLayer()) {
        // Back counts as handled even when the layer is not dismissible and stays open.
        layer->dismiss();
        return true;
    }
    return maybePop();
}

bool OverlayHost::closeRequested() {
    // From the top page down to the base; the first handler that returns true stops the close.
    for (int i = m_pages->count() - 1; i >= 0; --i)
        if (auto *handler = dynamic_cast<CloseHandler *>(m_pages->widget(i)); handler && handler->closeRequested())
            return true;
    return false;
}

void OverlayHost::resizeEvent(QResizeEvent *) {
    // Pages and every layer always track the host's full size.
    m_pages->setGeometry(rect());
    for (const auto &layer : m_layers)
        if (layer)
            layer->setGeometry(rect());
    if (m_snackbar)
        m_snackbar->place();
}

bool OverlayHost::eventFilter(QObject *o, QEvent *e) {
    const bool key = e->type() == QEvent::KeyPress;
    const bool mouse = e->type() == QEvent::MouseButtonPress;
    if (!key && !mouse)
        return false;
    auto *w = qobject_cast<QWidget *>(o);
    // Only events for widgets in this host's window, while the host is visible; everything else
    // passes.
    if (!w || w->window() != window() || !isVisible())
        return false;
    if (key) {
        const auto *ke = static_cast<QKeyEvent *>(e);
        const bool altLeft = ke->key() == Qt::Key_Left && ke->modifiers() == Qt::AltModifier;
        if (ke->key() == Qt::Key_Escape || altLeft)
            return handleBack();
    }
    if (mouse && static_cast<QMouseEvent *>(e)->button() == Qt::BackButton)
        return handleBack();
    return false;
}

// -------------------------------------------------------------------- Navigator

namespace Navigator {
void push(const QWidget *context, QWidget *page) {
    if (OverlayHost *host = OverlayHost::of(context))
        host->push(page);
}

QCoro::Task<QVariant> pushAndWait(const QWidget *context, QWidget *page) {
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        // With no host the page is deleted, and the waiter gets an invalid result.
        delete page;
        co_return QVariant();
    }
    co_return co_await waitFor(host->pushForResult(page));
}

bool pop(const QWidget *context, QVariant result) {
    OverlayHost *host = OverlayHost::of(context);
    // False with no host, or when only the base page is left.
    return host && host->pop(std::move(result));
}

bool maybePop(const QWidget *context) {
    OverlayHost *host = OverlayHost::of(context);
    return host && host->maybePop();
}

bool replace(const QWidget *context, QWidget *replacement) {
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        delete replacement;
        return false;
    }
    // Replaces the page holding the context; a context outside every page gives null, which makes
    // replace delete the replacement and return false.
    return host->replace(host->pageOf(context), replacement);
}
} // namespace Navigator
