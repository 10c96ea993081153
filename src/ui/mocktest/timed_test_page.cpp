/*
 * Provides the frame shared by timed mock-test pages: a navy app bar with title and subtitle, the
 * clock chip, the Submit and abort buttons, a 3 px progress line, the body set by a subclass, and
 * an optional bottom tab bar. A TimedTestSession holds the clock and the running state. Each tick
 * refreshes the chip and the progress line, and the session's ended signal starts leave, which
 * awaits the subclass's wrapUp and then pops the page after an abort or replaces it with the
 * result page. Submit and abort dialogs go through openQuestion, which asks the session first and
 * opens nothing when it refuses.
 */
#include "ui/mocktest/timed_test_page.h"

#include "core/base/detach.h"
#include "ui/mocktest/submit_test_button.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/icon_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/contrast.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kBarHeight = 56;

// The navy bar the title column and the actions stand on.
class TestAppBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), PracticeTheme(this).practiceAppBar());
    }
};

// The remaining time on a pill in the clock's colour; the figures keep their
// place as they change.
class ClockChip : public QWidget {
public:
    explicit ClockChip(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("testClock"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void show(const QString &text, const QColor &color, std::optional<Icons::Glyph> icon) {
        // The chip's width depends only on the font and on whether there is an icon, so the layout
        // is asked again only when the icon appears or disappears.
        const bool resize = icon.has_value() != m_icon.has_value();
        m_text = text;
        m_color = color;
        m_icon = icon;
        setAccessibleName(QStringLiteral("Time left ") + text);
        if (resize)
            updateGeometry();
        update();
    }
    QString text() const { return m_text; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        // As wide as the widest time, so the chip never jitters.
        const int text = fm.horizontalAdvance(QStringLiteral("00:00")) + 2;
        const int icon = m_icon ? kIconPx + 6 : 0;
        // The chip has 10 px padding on each side, 16 + 6 px for an icon, and a height of the
        // taller of the icon and the font plus 12.
        return {10 + icon + text + 10, std::max(kIconPx, fm.height()) + 12};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        // The pill is the clock colour at alpha 38, so the navy bar shows through.
        const QColor fill = withAlpha(m_color, 38);
        // The time in a lighter tone of the clock's hue, readable on the tinted pill over the navy bar.
        const QColor ink = readableOn(m_color, composite(fill, PracticeTheme(this).practiceAppBar()));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // The radius is half the height for round ends, but never more than 20 px.
        p.drawRoundedRect(r, std::min(20.0, r.height() / 2), std::min(20.0, r.height() / 2));
        double x = 10;
        if (m_icon) {
            Icons::paint(p, QRectF(x, (height() - kIconPx) / 2.0, kIconPx, kIconPx), *m_icon, ink);
            x += kIconPx + 6;
        }
        p.setPen(ink);
        p.setFont(font());
        p.drawText(QRectF(x, 0, width() - x - 10, height()), Qt::AlignCenter, m_text);
    }
    void changeEvent(QEvent *e) override {
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        QWidget::changeEvent(e);
    }

private:
    static constexpr int kIconPx = 16;
    QString m_text;
    QColor m_color;
    std::optional<Icons::Glyph> m_icon;
};

// The 3 px bar of the time used, on the neutral track.
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("testProgress"));
        setFixedHeight(3);
    }
    void show(double value, const QColor &color) {
        m_value = value;
        m_color = color;
        update();
    }
    double value() const { return m_value; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), AppThemeColors(this).neutralFill());
        // The bar fills width × value: a value of 0.25 on a 400 px line fills 100 px.
        p.fillRect(QRectF(0, 0, width() * m_value, height()), m_color);
    }

private:
    double m_value = 0;
    QColor m_color;
};

QLabel *barLabel(const FontRole &font, const QColor &color, QWidget *parent) {
    auto *label = new QLabel(parent);
    // Plain text, so a title containing angle brackets is shown as written rather than read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    setThemeFont(label, font);
    setTextColor(label, color);
    return label;
}
} // namespace

TimedTestPage::TimedTestPage(int limitSeconds, Texts texts, QWidget *parent)
    : QWidget(parent), m_session(limitSeconds), m_texts(std::move(texts)), m_bar(new TestAppBar(this)),
      m_layout(new QVBoxLayout(this)), m_tabs(new BottomTabBar(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_bar->setObjectName(QStringLiteral("testAppBar"));
    m_bar->setMinimumHeight(kBarHeight);
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(16, 6, 4, 6);
    row->setSpacing(4);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_title = barLabel(FontRole(17, QFont::Bold), Qt::white, m_bar);
    m_title->setObjectName(QStringLiteral("testTitle"));
    // White at alpha 179, about 70% opacity, sets the subtitle below the title.
    m_subtitle = barLabel(FontRole(12), QColor(255, 255, 255, 179), m_bar);
    m_subtitle->setObjectName(QStringLiteral("testSubtitle"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    row->addLayout(titles, 1);
    auto *chip = new ClockChip(m_bar);
    setThemeFont(chip, FontRole(14, QFont::Bold));
    m_chip = chip;
    row->addWidget(chip, 0, Qt::AlignVCenter);
    m_submit = new SubmitTestButton([this] { requestSubmit(); }, m_bar);
    row->addWidget(m_submit, 0, Qt::AlignVCenter);
    auto *abort = new IconButton(Icons::Close, QStringLiteral("Abort test"), m_bar);
    abort->setObjectName(QStringLiteral("abortTestButton"));
    abort->setColor(MockTestColors::warm());
    abort->setFocusRingColor(Qt::white);
    connect(abort, &QAbstractButton::clicked, this, &TimedTestPage::requestAbort);
    m_abort = abort;
    row->addWidget(abort, 0, Qt::AlignVCenter);
    m_layout->addWidget(m_bar);
    m_progress = new ProgressLine(this);
    m_layout->addWidget(m_progress);
    // Slot order is bar 0, progress 1, this stretch 2, tabs 3. setBody takes out slot 2 for the
    // first body.
    m_layout->addStretch(1);
    m_tabs->setSelectedColor(MockTestColors::accent());
    // The tab bar stays hidden until the chrome is visible and it has tabs.
    m_tabs->hide();
    m_layout->addWidget(m_tabs);

    connect(&m_session.clock(), &TestClock::ticked, this, &TimedTestPage::refreshClock);
    connect(&m_session, &TimedTestSession::questionClosed, this, [this] {
        // A time-up or other close of the question finishes any dialog still open.
        if (m_question)
            m_question->finish();
    });
    connect(&m_session, &TimedTestSession::ended, this,
            [this](TimedTestSession::State state) { detach(leave(this, state)); });
    // The chip's colours are read when it is told: tell it again on a theme change.
    connect(&AppTheme::instance(), &AppTheme::changed, this, &TimedTestPage::refreshClock);
    // Shows the starting time before the session has started.
    refreshClock();
}

QString TimedTestPage::title() const { return m_title->text(); }
QString TimedTestPage::subtitle() const { return m_subtitle->text(); }

void TimedTestPage::setTitle(const QString &title, const QString &subtitle) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // An empty subtitle is hidden so the title stays alone in the bar.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void TimedTestPage::setBody(QWidget *body) {
    if (m_body) {
        m_layout->removeWidget(m_body);
        // The old body is deleted once control returns to the event loop, not at once.
        m_body->deleteLater();
    } else {
        // The stretch that held the place.
        delete m_layout->takeAt(2);
    }
    m_body = body;
    m_layout->insertWidget(2, body, 1);
    // Visibility is applied again so tabs added while building the body appear. The focus order is
    // redone so the tab bar stays the last Tab stop.
    setChromeVisible(m_chromeVisible);
    placeTabsLast();
}

void TimedTestPage::setChromeVisible(bool visible) {
    m_chromeVisible = visible;
    m_bar->setVisible(visible);
    m_progress->setVisible(visible);
    // The tab bar shows only when the chrome is visible and there is at least one tab.
    m_tabs->setVisible(visible && m_tabs->count() > 0);
}

void TimedTestPage::hideClockAndSubmit() {
    m_chip->hide();
    m_submit->hide();
}

void TimedTestPage::start() {
    setChromeVisible(m_chromeVisible);
    placeTabsLast();
    // The session starts only after the chrome and focus order are set, and the clock is refreshed
    // so the chip shows the running time at once.
    m_session.start();
    refreshClock();
}

QColor TimedTestPage::clockColor() const {
    return m_session.clock().warning() ? MockTestColors::warm() : MockTestColors::accent();
}

void TimedTestPage::refreshClock() {
    static_cast<ClockChip *>(m_chip)->show(m_session.clock().remainingText(), clockColor(), clockIcon());
    static_cast<ProgressLine *>(m_progress)->show(progressValue(), progressColor());
}

void TimedTestPage::requestSubmit() {
    // Presses after the session stops running are ignored.
    if (m_session.running())
        detach(askSubmit(this), QStringLiteral("Submitting failed"));
}

void TimedTestPage::submitNow() { m_session.submit(); }

void TimedTestPage::requestAbort() {
    if (m_session.running())
        detach(askAbort(this, false), QStringLiteral("Aborting failed"));
}

bool TimedTestPage::backRequested() {
    // Still loading (or already handing over): back closes the page.
    if (!m_session.running())
        return false;
    requestAbort();
    return true;
}

bool TimedTestPage::closeRequested() {
    if (!m_session.running())
        return false;
    // A question already open stays the one on screen (openQuestion).
    detach(askAbort(this, true), QStringLiteral("Aborting failed"));
    return true;
}

QCoro::Task<> TimedTestPage::askSubmit(QPointer<TimedTestPage> self) {
    ConfirmDialog *dialog = self->openQuestion(submitConfirmOptions(self->submitMessage()));
    if (!dialog)
        co_return;
    // The page may be destroyed while the dialog is open, so self is checked before the session is
    // touched.
    const bool confirmed = (co_await waitFor(dialog->result())).toBool();
    if (self && confirmed)
        self->m_session.submit();
}

QCoro::Task<> TimedTestPage::askAbort(QPointer<TimedTestPage> self, bool closeWindow) {
    ConfirmOptions options;
    options.title = QStringLiteral("Abort the test?");
    options.message = self->m_texts.abortMessage;
    options.cancelLabel = self->m_texts.keepGoing;
    // Closing the window quits the app too: the button says so.
    options.confirmLabel = closeWindow ? QStringLiteral("Abort and close") : QStringLiteral("Abort test");
    options.confirmColor = MockTestColors::warm();
    options.cancelByDefault = true;
    ConfirmDialog *dialog = self->openQuestion(std::move(options));
    if (!dialog)
        co_return;
    const bool confirmed = (co_await waitFor(dialog->result())).toBool();
    if (self && confirmed) {
        // Remembered for leave, which closes the window only if this abort came from closing it.
        self->m_closeWindowOnLeave = closeWindow;
        self->m_session.abort();
    }
}

ConfirmDialog *TimedTestPage::openQuestion(ConfirmOptions options) {
    // When the session refuses to ask, no dialog opens and the caller gets null.
    if (!m_session.ask())
        return nullptr;
    ConfirmDialog *dialog = openConfirmDialog(this, std::move(options));
    m_question = dialog;
    if (!dialog) {
        // The session is told the question is over, so it does not stay waiting on a dialog that
        // never opened.
        m_session.dismissed();
        return nullptr;
    }
    // The question is over as the dialog starts to close, so Submit pressed
    // again at once asks again; the answer still counts when it comes.
    connect(dialog, &OverlayLayer::closing, this, [this] { m_session.dismissed(); });
    return dialog;
}

// By default there is nothing to finish before leaving.
QCoro::Task<> TimedTestPage::wrapUp(TimedTestSession::State) { co_return; }

QCoro::Task<> TimedTestPage::leave(QPointer<TimedTestPage> self, TimedTestSession::State state) {
    if (state == TimedTestSession::State::timeUp) {
        // Keys typed in the last second may still wait in the queue; the
        // answers are read once the fields have them.
        QCoreApplication::processEvents();
        if (!self)
            co_return;
        showSnackbar(self, QString(), self->m_texts.timeUp);
    }
    // The window is taken before the await, because the page may be gone afterwards. It stays null
    // unless closing was asked for.
    const QPointer<QWidget> window = self->m_closeWindowOnLeave ? self->window() : nullptr;
    co_await self->wrapUp(state);
    if (self)
        self->finishLeaving(state);
    // The sitting is over, so the page no longer keeps the window open.
    if (window)
        window->close();
}

void TimedTestPage::finishLeaving(TimedTestSession::State state) {
    // A page not hosted in an overlay host has nowhere to go.
    OverlayHost *host = OverlayHost::of(this);
    if (!host)
        return;
    if (state == TimedTestSession::State::aborted) {
        // Nothing is graded or kept.
        if (host->topPage() == this)
            host->pop();
        return;
    }
    // The result page takes this page's place in the host's stack.
    host->replace(this, resultPage());
}

void TimedTestPage::placeTabsLast() {
    QWidget *last = nullptr;
    // Walks the focus chain for the last Tab-reachable descendant outside the tab bar, so Tab
    // reaches the tab bar last.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w != m_tabs && !m_tabs->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    if (last)
        QWidget::setTabOrder(last, m_tabs);
}

void TimedTestPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}

void TimedTestPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Widgets added to the body before showing may have joined the focus chain after the tab bar,
    // so the order is set again.
    placeTabsLast();
}
