/*
 * Base for practice pages: an app bar above a stacked widget that shows one screen at a time.
 * showPhase() builds a fresh screen with buildScreen() for each phase and discards the old one.
 * The session-screen helpers let a subclass swap the header, card or bar in place. The keyboard
 * focus moves in three steps. cardFocus() records, before a swap, whether the focus should follow
 * and with what reason. focusCardControl() or focusFirstControl() then picks a target. focusFor()
 * gives that target the focus or refreshes its keyboardFocus mark. Replaced widgets are disabled,
 * hidden and deleted later, because they may still be inside their own click handler.
 */
#include "ui/page/practice_page.h"

#include "core/audio/audio_player.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/practice_header.h"
#include "ui/theme/practice_theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {
class SwallowDoubleClick : public QObject {
public:
    using QObject::QObject;
    // Only the double-click event is eaten. Qt sends it in place of the second press, so the
    // button never acts on it; ordinary presses pass through.
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::MouseButtonDblClick; }
};

// Focus follows the screens: moved when it was inside the page, nowhere, or
// left on a page that is hidden now (the one this page was pushed over).
bool focusWasIn(const QWidget *area, QWidget *focus) {
    // A focus widget that is hidden counts as inside, e.g. one left on the page this page was
    // pushed over.
    return !focus || focus == area || area->isAncestorOf(focus) || !focus->isVisible();
}
} // namespace

PracticePage::PracticePage(const QString &title, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(title, true, this);
    m_appBar->setTitleCentered(true);
    layout->addWidget(m_appBar);
    m_stack = new QStackedWidget;
    layout->addWidget(new PracticeFrame(m_stack), 1);
}

QWidget *PracticePage::firstFocusable(QWidget *root) {
    // Walks the focus chain from just after root and stops on null or on wrapping back to root.
    // isVisibleTo lets this work before root itself is shown.
    for (QWidget *w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(root) &&
            !qobject_cast<QAbstractScrollArea *>(w))
            return w;
    return nullptr;
}

QCoro::Task<> PracticePage::openAfterStopping(const QWidget *context, std::function<QWidget *()> make) {
    // Held in a QPointer because the context widget may be deleted while the player stops.
    QPointer<QWidget> anchor(const_cast<QWidget *>(context));
    co_await appAudioPlayer().stop();
    // If the context is gone, no page is made or pushed.
    if (!anchor)
        co_return;
    // make() runs only after the audio has stopped.
    co_await Navigator::pushAndWait(anchor, make());
}

// Navigator::pop asks no BackHandler, unlike the back arrow.
void PracticePage::close() { Navigator::pop(this); }

void PracticePage::showFailure(const QString &message) { showSnackbar(this, QStringLiteral("Error"), message); }

void PracticePage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceBg());
}

QWidget *PracticePage::loadingScreen() {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("practiceLoading"));
    auto *l = new QVBoxLayout(box);
    l->addWidget(new BusyIndicator(36), 0, Qt::AlignCenter);
    return box;
}

void PracticePage::showPhase() {
    QWidget *old = m_screen;
    // The part pointers are cleared before buildScreen(), so a screen that is not a session screen
    // leaves none pointing at old widgets; sessionScreen() sets them again.
    m_header = nullptr;
    m_card = nullptr;
    m_bar = nullptr;
    m_cardHost = m_barHost = nullptr;
    m_screen = buildScreen();
    QWidget *focus = QApplication::focusWidget();
    // Decided before the swap, while the focus still reflects the old screen.
    const bool moveFocus = focusWasIn(this, focus) || (old && old->isAncestorOf(focus));
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    if (old) {
        m_stack->removeWidget(old);
        // Disabled and hidden at once but deleted later, since the old screen may be running the
        // handler that changed the phase.
        old->setEnabled(false);
        old->hide();
        old->deleteLater();
    }
    if (moveFocus)
        focusFirstControl();
}

namespace {
// Gives w the focus for that reason. Where it has the focus already (the
// page stack handed it on when the screen changed) no focus event comes, so
// its focus mark is set to follow the reason here.
void focusFor(QWidget *w, Qt::FocusReason reason) {
    // A widget without the focus gets a focus event carrying the reason, which sets its own mark.
    if (!w->hasFocus()) {
        w->setFocus(reason);
        return;
    }
    if (w->property("keyboardFocus").isValid()) {
        // Only widgets that carry a keyboardFocus property get it; it is true only for Tab, and
        // update() repaints the mark.
        w->setProperty("keyboardFocus", reason == Qt::TabFocusReason);
        w->update();
    }
}
} // namespace

void PracticePage::focusFirstControl() {
    // A hidden page does nothing here; showEvent tries again once the page is shown.
    if (!isVisible())
        return;
    // sessionFocus() is asked only when a card exists, that is, on a session screen.
    QWidget *target = m_card ? sessionFocus() : nullptr;
    if (!target)
        target = firstFocusable(m_screen);
    if (target)
        focusFor(target, keyboardAwareReason());
}

void PracticePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The page stack hands focus to the page itself once it is shown; the
    // first control of the screen takes it from there.
    QTimer::singleShot(0, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == this || !focus->isVisible())
            focusFirstControl();
    });
}

QWidget *PracticePage::sessionScreen(PracticeHeader *header, QWidget *card, QWidget *bar, int barBottom) {
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("practiceSession"));
    auto *col = new QVBoxLayout(screen);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_header = header;
    col->addWidget(m_header);
    auto *cardHost = new QWidget;
    m_cardHost = new QVBoxLayout(cardHost);
    m_cardHost->setContentsMargins(0, 0, 0, 0);
    m_card = card;
    m_cardHost->addWidget(m_card);
    m_cardHost->addStretch(1);
    // The card scrolls inside 16 px margins; the bar is outside the scroll area, so it stays
    // pinned at the bottom.
    col->addWidget(practiceScroll(cardHost, QMargins(16, 16, 16, 16)), 1);
    auto *barHost = new QWidget;
    m_barHost = new QVBoxLayout(barHost);
    m_barHost->setContentsMargins(0, 0, 0, 0);
    m_bar = bar;
    m_barHost->addWidget(m_bar);
    col->addWidget(practiceColumn(barHost, QMargins(16, 8, 16, barBottom)));
    return screen;
}

QWidget *PracticePage::gradeButton() const {
    // Found by the object name that addGradeButtons sets ("grade" plus the label).
    return m_bar ? m_bar->findChild<PracticeGradeButton *>(QStringLiteral("gradeGood")) : nullptr;
}

PracticePage::CardFocus PracticePage::cardFocus() const {
    QWidget *focus = QApplication::focusWidget();
    // A card answered or graded from the keyboard hands on a visible focus mark.
    const bool keyboard = (focus && focus->property("keyboardFocus").toBool()) || keyboardInUse();
    return {focusWasIn(this, focus), keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason};
}

void PracticePage::replaceInLayout(QLayout *layout, QWidget *old, QWidget *replacement, bool disableOld) {
    // Deleting the item leaves the old widget alive for the deleteLater below.
    delete layout->replaceWidget(old, replacement); // the layout hands its old item over
    // Shown explicitly, since it joins a layout that is already visible.
    replacement->show();
    if (disableOld)
        old->setEnabled(false);
    old->hide();
    old->deleteLater();
}

void PracticePage::replaceHeader(PracticeHeader *header) {
    replaceInLayout(m_screen->layout(), m_header, header, false);
    m_header = header;
}

void PracticePage::replaceCard(QWidget *card) {
    replaceInLayout(m_cardHost, m_card, card, true);
    m_card = card;
}

void PracticePage::replaceBar(QWidget *bar) {
    replaceInLayout(m_barHost, m_bar, bar, true);
    m_bar = bar;
}

void PracticePage::scrollToTop() {
    // The first scroll area in the screen, which on a session screen is the card's.
    if (auto *scroll = m_screen->findChild<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(0);
}

void PracticePage::focusCardControl(const CardFocus &focus, QWidget *target) {
    if (!focus.follows || !isVisible())
        return;
    // Fallback order: the given target, then the bar's first control, then the card's.
    if (!target)
        target = firstFocusable(m_bar);
    if (!target)
        target = firstFocusable(m_card);
    if (target)
        focusFor(target, focus.reason);
}

void PracticePage::addGradeButtons(QBoxLayout *row, std::function<void(int)> onGrade) {
    const PracticeTheme t(this);
    // The order fixes the index handed on: 0 Repeat to 3 Easy, matching the grade values checked
    // in the header.
    const QList<std::pair<QString, QColor>> grades = {
        {QStringLiteral("Repeat"), t.practiceError()},
        {QStringLiteral("Hard"), t.practiceWarning()},
        {QStringLiteral("Good"), t.practiceSuccess()},
        {QStringLiteral("Easy"), t.practiceInfo()},
    };
    for (int i = 0; i < grades.size(); ++i) {
        // i is captured by value, so each button hands on its own index.
        auto *b = new PracticeGradeButton(grades[i].first, grades[i].second, [onGrade, i] { onGrade(i); });
        b->setObjectName(QStringLiteral("grade") + grades[i].first);
        ignoreDoubleClick(b);
        row->addWidget(b);
    }
}

// The filter is parented to the button and goes with it.
void PracticePage::ignoreDoubleClick(QWidget *button) { button->installEventFilter(new SwallowDoubleClick(button)); }
