#pragma once

#include "ui/overlay/result_slot.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QVariantAnimation;
class Snackbar;

// A pushed page that wants a say when the user goes back: Escape, the mouse
// Back button, Alt+Left, or a back request from code (Navigator::maybePop, as
// the app bar's back arrow makes). It can refuse and ask first; a test page
// opens its abort dialog and, once that is confirmed, closes itself with
// Navigator::pop, which asks nobody.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    // True when the page handled it itself and must stay.
    virtual bool backRequested() = 0;
};

// A pushed page that the window must not close over unasked (a running
// test). It is asked when the learner closes the window: true when it asks a
// question of its own, and the window stays open until the answer lets it go
// (the page closes the window again itself).
class CloseHandler {
public:
    virtual ~CloseHandler() = default;
    virtual bool closeRequested() = 0;
};

class OverlayHost;

// The nearest widget of type T on the parent chain of w, w itself included.
template <class T>
T *enclosingWidget(const QWidget *w) {
    for (; w; w = w->parentWidget())
        if (auto *found = qobject_cast<T *>(const_cast<QWidget *>(w)))
            return found;
    return nullptr;
}

// A modal layer over the whole host: a scrim and a panel. Closing it fills its
// result, which showModal... functions await. While it is the top layer it
// holds the keyboard focus: it takes the focus when it opens, Tab and
// Shift+Tab cycle through its own controls and never reach the page or a
// layer beneath, and when it closes the focus returns to where it was.
class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    OverlayLayer(OverlayHost *host, bool dismissible);
    ~OverlayLayer() override;

    std::shared_ptr<ResultSlot> result() const { return m_result; }
    bool isClosing() const { return m_closing; }
    bool dismissible() const { return m_dismissible; }
    // Closes with a result (animated); later calls do nothing.
    void finish(QVariant result = {});
    // The user asked to close (scrim tap, Escape, back): closes with no result
    // when the layer allows it.
    void dismiss();
    OverlayHost *host() const { return m_host; }
    // Puts the layer over its host and animates it in.
    void open(int durationMs);
    // The widget that had the focus when the layer opened (none once it is gone).
    QWidget *returnFocus() const { return m_returnFocus; }

signals:
    // Closing has begun (the animation out starts); closed() follows at its end.
    void closing();
    void closed(const QVariant &result);

protected:
    // Panel geometry for the host size and the current animation value.
    virtual void layoutPanel() = 0;
    virtual QRect panelRect() const = 0;
    // 0: hidden, 1: fully shown.
    double shown() const { return m_shown; }
    void setCloseDuration(int ms) { m_closeMs = ms; }
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPointer<OverlayHost> m_host;
    QPointer<QWidget> m_returnFocus;
    std::shared_ptr<ResultSlot> m_result = std::make_shared<ResultSlot>();
    QVariantAnimation *m_anim;
    double m_shown = 0.0;
    bool m_dismissible;
    bool m_closing = false;
    int m_closeMs = 180;
    QVariant m_pendingResult;
};

// The window's root surface: the page stack (the tab shell at the bottom,
// pushed pages on top), modal layers over it, and the snackbar over them,
// which lives here so that it stays when the page below it changes.
class OverlayHost : public QWidget {
    Q_OBJECT
public:
    explicit OverlayHost(QWidget *parent = nullptr);
    ~OverlayHost() override;

    static OverlayHost *root();
    static void setRoot(OverlayHost *host);
    // The host that holds a widget, else the root host.
    static OverlayHost *of(const QWidget *context);

    void setBasePage(QWidget *page);
    QWidget *basePage() const;

    // Pages pushed over the base page; popping deletes the page.
    void push(QWidget *page);
    std::shared_ptr<ResultSlot> pushForResult(QWidget *page);
    bool pop(QVariant result = {});
    // A back request for the top page: pops it unless it refuses
    // (BackHandler). False when there is no page to go back from.
    bool maybePop();
    // The replacement takes a pushed page's place (a test page gives way to
    // its results, so back from them returns to the list); pages above it go
    // as well. Whoever awaits the page's result awaits the replacement's. The
    // host owns the replacement either way; false when page is not pushed here.
    bool replace(QWidget *page, QWidget *replacement);
    QWidget *topPage() const;
    int depth() const;
    // The page of the stack that holds w (the base page included), else none.
    QWidget *pageOf(const QWidget *w) const;

    void addLayer(OverlayLayer *layer);
    void removeLayer(OverlayLayer *layer);
    // The top layer that is not closing.
    OverlayLayer *topLayer() const;

    // The snackbar floats over the pages and layers; nothing under it moves.
    // It stands above the top page's bottom tab bar, which stays in sight and
    // takes its clicks, whatever page comes and goes under it.
    void setSnackbar(Snackbar *bar);
    Snackbar *snackbar() const;
    // The height of the tab bar along the bottom of the top page; 0 when it has none.
    int bottomBarHeight() const;

    // Escape, the mouse Back button or Alt+Left: closes the top layer, else
    // asks and pops the top page. False when there was nothing to go back from.
    bool handleBack();
    // The window is closing: true when a pushed page (CloseHandler), asked top
    // first, keeps it open for now.
    bool closeRequested();

signals:
    void pagesChanged();

protected:
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Takes the top page off the stack and deletes it later.
    void removeTop(QVariant result);
    // A layer began to close: the focus it holds goes back to where it was
    // before it opened, else to the layer now on top, else to the top page.
    void returnFocusFrom(OverlayLayer *layer);
    // The focus went somewhere under the top layer: it goes back into the layer.
    void keepFocusInTopLayer(QWidget *old, QWidget *now);
    friend class OverlayLayer;

    QStackedWidget *m_pages;
    QList<QPointer<OverlayLayer>> m_layers;
    QPointer<Snackbar> m_snackbar;
    QHash<QWidget *, std::shared_ptr<ResultSlot>> m_pageResults;
};

namespace Navigator {
void push(const QWidget *context, QWidget *page);
// Resumes when the page is popped, with the value given to pop().
QCoro::Task<QVariant> pushAndWait(const QWidget *context, QWidget *page);
// Closes the top page, asking nobody.
bool pop(const QWidget *context, QVariant result = {});
// Goes back as the back key does: the top page may refuse (BackHandler).
bool maybePop(const QWidget *context);
// The page that holds context gives way to replacement (OverlayHost::replace).
bool replace(const QWidget *context, QWidget *replacement);
} // namespace Navigator
