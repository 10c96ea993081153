/*
 * Runs a timed listening test whose screen, banners and clock hold are decided by a
 * ListeningSitting and shown by refresh(). The constructor builds a loading screen (a busy form
 * and a failure form) and the paper (four banners over a stack of part views). It then starts
 * startAudio, which loads the recording on the shared player, switches to the paper, starts the
 * session and plays. Player state reports and playback failures are passed to the sitting, and
 * each is followed by refresh(). A report that the recording finished opens a question about
 * submitting. A function-local QPointer records which page owns the player, so only that page
 * stops it, in wrapUp or in its destructor.
 */
#include "ui/mocktest/listening/listening_test_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/mocktest/listening/listening_sitting.h"
#include "core/mocktest/listening/listening_test_service.h"
#include "ui/mocktest/listening/listening_result_page.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/listening/part_view.h"
#include "ui/mocktest/writing/writing_label.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
TimedTestPage::Texts listeningTexts() {
    // Only the abort message is set; the other texts keep their default-constructed values.
    TimedTestPage::Texts texts;
    texts.abortMessage = QStringLiteral("The recording cannot be paused or restarted. If you abort now, this attempt is "
                                        "discarded and your answers are lost.");
    return texts;
}

// writingLabel takes a function from AppThemeColors to a colour; these three pick the heading,
// body and muted text colours.
QColor heading(const AppThemeColors &c) { return c.headingText(); }
QColor body(const AppThemeColors &c) { return c.bodyText(); }
QColor muted(const AppThemeColors &c) { return c.mutedText(); }

QLabel *centred(QLabel *label) {
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// One line above the part: an icon and a sentence on the banner's colour.
QWidget *banner(Icons::Glyph icon, const QColor &color, const QString &text) {
    // The tint is the banner colour at alpha 31. Every banner starts hidden, and refresh() shows
    // the ones the sitting lists.
    auto *box = new TintedBox(withAlpha(color, 31), QColor(), 0);
    box->setObjectName(QStringLiteral("banner"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    row->addWidget(new GlyphView(icon, 18, color, false, box), 0, Qt::AlignVCenter);
    auto *label = writingLabel(text, FontRole(13), body, box);
    label->setObjectName(QStringLiteral("bannerText"));
    row->addWidget(label, 1);
    box->hide();
    return box;
}
// The page whose recording is on the shared player. A page that goes stops
// only its own: a closed page is deleted later, maybe after the next one has
// started loading.
QPointer<ListeningTestPage> &playerOwner() {
    // Being a function-local static, one owner is shared by every page and starts null.
    static QPointer<ListeningTestPage> owner;
    return owner;
}
} // namespace

ListeningTestPage::ListeningTestPage(const ListeningTest &test, QWidget *parent)
    : TimedTestPage(int(test.duration.count()), listeningTexts(), parent),
      m_sitting(std::make_unique<ListeningSitting>(test)), m_screens(new QStackedWidget), m_loading(new QWidget),
      m_paper(new QWidget), m_parts(new QStackedWidget) {
    setObjectName(QStringLiteral("listeningTestPage"));

    // The loading screen, and its failure form.
    m_loading->setObjectName(QStringLiteral("loadingScreen"));
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(24, 24, 24, 24);
    loadingColumn->addStretch(1);
    auto *busy = new QWidget(m_loading);
    busy->setObjectName(QStringLiteral("busy"));
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->setSpacing(12);
    auto *spinner = new BusyIndicator(36, busy);
    spinner->setColor(MockTestColors::accent());
    busyColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    busyColumn->addWidget(centred(writingLabel(QStringLiteral("Loading the recording…"), FontRole(18, QFont::Bold),
                                               heading, busy)));
    auto *note = centred(writingLabel(m_sitting->loadingNote(), FontRole(14), muted, busy));
    note->setObjectName(QStringLiteral("loadingNote"));
    busyColumn->addWidget(note);
    // Cancel pops the page while loading; the destructor then stops the player only if this page
    // still owns it.
    auto *cancel = new PracticeOutlinedButton(QStringLiteral("Cancel"), std::nullopt, [this] { Navigator::pop(this); },
                                              PracticeOutlinedButton::Look::text, busy);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    busyColumn->addWidget(cancel, 0, Qt::AlignHCenter);
    loadingColumn->addWidget(busy);

    auto *failed = new QWidget(m_loading);
    failed->setObjectName(QStringLiteral("failed"));
    auto *failedColumn = new QVBoxLayout(failed);
    failedColumn->setSpacing(12);
    failedColumn->addWidget(new GlyphView(Icons::CloudOff, 48, MockTestColors::warm(), false, failed), 0,
                            Qt::AlignHCenter);
    failedColumn->addWidget(
        centred(writingLabel(QStringLiteral("Recording unavailable"), FontRole(18, QFont::Bold), heading, failed)));
    // The error label starts empty and is set from the sitting's load error on every refresh().
    auto *error = centred(writingLabel(QString(), FontRole(14), muted, failed));
    error->setObjectName(QStringLiteral("loadError"));
    failedColumn->addWidget(error);
    failedColumn->addSpacing(8);
    // The button calls retry(), which acts only on the failure screen, so a press at any other
    // time cannot start a second load.
    auto *retry = new PracticePrimaryButton(QStringLiteral("Try again"), Icons::Refresh, [this] { this->retry(); }, failed);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setColor(MockTestColors::accent());
    failedColumn->addWidget(retry);
    auto *without = new PracticeOutlinedButton(QStringLiteral("Sit the paper without audio"), std::nullopt,
                                               [this] { continueWithoutAudio(); }, PracticeOutlinedButton::Look::text,
                                               failed);
    without->setObjectName(QStringLiteral("withoutAudioButton"));
    failedColumn->addWidget(without, 0, Qt::AlignHCenter);
    auto *back = new PracticeOutlinedButton(QStringLiteral("Back"), std::nullopt, [this] { Navigator::pop(this); },
                                            PracticeOutlinedButton::Look::text, failed);
    back->setObjectName(QStringLiteral("backButton"));
    failedColumn->addWidget(back, 0, Qt::AlignHCenter);
    failed->hide();
    loadingColumn->addWidget(failed);
    loadingColumn->addStretch(1);
    // The loading screen is index 0 of m_screens and the paper is index 1; refresh() relies on
    // that order.
    m_screens->addWidget(practiceScroll(m_loading, QMargins(), 480));

    // The paper: the banners over the part on screen. A part is made the first
    // time it is shown, in place, and kept alive; the tabs' counts come from
    // the answers, so they are right for parts not yet made.
    auto *paperColumn = new QVBoxLayout(m_paper);
    paperColumn->setContentsMargins(0, 0, 0, 0);
    paperColumn->setSpacing(0);
    using Banner = ListeningSitting::Banner;
    // refresh() turns each index i into Banner(i), so the order here must match the enum's values.
    // Reordering either side would show the wrong text.
    m_banners << banner(Icons::VolumeOff, MockTestColors::warm(), ListeningSitting::bannerText(Banner::noRecording))
              << banner(Icons::VolumeOff, MockTestColors::warm(), ListeningSitting::bannerText(Banner::soundLost))
              << banner(Icons::CloudDownload, MockTestColors::warm(), ListeningSitting::bannerText(Banner::buffering))
              << banner(Icons::CheckCircle, MockTestColors::reading(),
                        ListeningSitting::bannerText(Banner::recordingDone));
    for (QWidget *b : m_banners)
        paperColumn->addWidget(b);
    paperColumn->addWidget(m_parts, 1);
    m_screens->addWidget(m_paper);
    setBody(m_screens);
    // One null slot and one empty list per part let partArea and blockViews index by part before
    // any view exists.
    m_partViews.assign(size_t(m_sitting->partCount()), nullptr);
    for (int i = 0; i < m_sitting->partCount(); ++i) {
        m_views << QList<QuestionBlockView *>();
        tabBar()->addTab(m_sitting->partTitle(i), QString::number(m_sitting->part(i).number));
    }
    connect(tabBar(), &BottomTabBar::currentChanged, this, &ListeningTestPage::showPart);
    // Showing part 0 and refreshing put up the loading screen before the recording is requested.
    // The audio task is handed to detach with a message for its failure.
    showPart(0);
    refresh();
    detach(startAudio(this), QStringLiteral("The recording could not be started"));
}

ListeningTestPage::~ListeningTestPage() {
    // The state connection is dropped first, so no player report reaches a page being destroyed.
    QObject::disconnect(m_watch);
    // The recording ends with the page, however it goes.
    if (playerOwner() == this && appAudioPlayerCreated())
        detach(appAudioPlayer().stop());
}

QScrollArea *ListeningTestPage::partArea(int index) {
    // The lambda builds this part's block views on first use. They edit the sitting's own answers
    // and gap texts rather than copies.
    QScrollArea *&area = m_partViews[size_t(index)];
    if (!area)
        area = partView(m_sitting->part(index), true, [this](const ContentBlock &block, QWidget *card) {
            // Each answer edit calls answersChanged(), so the title and every tab badge follow the
            // sitting's counts.
            return new QuestionBlockView(block, m_sitting->answers(), m_sitting->gapTexts(), [this] { answersChanged(); },
                                         std::nullopt, true, card);
        }, m_views[index], m_parts);
    return area;
}

void ListeningTestPage::showPart(int index) {
    // The sitting may adjust the index it is given, so the stack, the tab and the title all read
    // partIndex() back instead of using index.
    m_sitting->setPartIndex(index);
    m_parts->setCurrentWidget(partArea(m_sitting->partIndex()));
    tabBar()->setCurrentIndex(m_sitting->partIndex());
    setTitle(m_sitting->partTitle(m_sitting->partIndex()), m_sitting->answeredLine(m_sitting->partIndex()));
}

void ListeningTestPage::retry() {
    // Loading starts again only from the failure screen, so retry() cannot run a second startAudio
    // alongside one in progress.
    if (m_sitting->screen() == ListeningSitting::Screen::failed)
        detach(startAudio(this), QStringLiteral("The recording could not be started"));
}

void ListeningTestPage::continueWithoutAudio() {
    // On the paper this does nothing. From the loading or failure screen, it switches the sitting
    // to no audio, shows the paper and calls start().
    if (m_sitting->screen() == ListeningSitting::Screen::paper)
        return;
    m_sitting->continueWithoutAudio();
    refresh();
    start();
}

QWidget *ListeningTestPage::loadingScreen() const { return m_loading; }

QStringList ListeningTestPage::bannerTexts() const {
    QStringList texts;
    // isHidden() is used rather than isVisible(), so the answer does not depend on whether the
    // page itself is on screen. The text is found by the "bannerText" name set in banner().
    for (QWidget *b : m_banners)
        if (!b->isHidden())
            texts << b->findChild<QLabel *>(QStringLiteral("bannerText"))->text();
    return texts;
}

QList<QuestionBlockView *> ListeningTestPage::blockViews(int part) {
    if (part < 0 || part >= m_sitting->partCount())
        return {};
    partArea(part);
    return m_views[part];
}

QColor ListeningTestPage::clockColor() const {
    // The clock turns warm with a stop icon once the recording is done; before that it is the
    // accent with headphones.
    return m_sitting->recordingDone() ? MockTestColors::warm() : MockTestColors::accent();
}

std::optional<Icons::Glyph> ListeningTestPage::clockIcon() const {
    return m_sitting->recordingDone() ? Icons::StopCircle : Icons::Headphones;
}

QColor ListeningTestPage::progressColor() const { return MockTestColors::accent(); }

QString ListeningTestPage::submitMessage() const { return m_sitting->submitMessage(); }

QWidget *ListeningTestPage::resultPage() {
    const ListeningTest &test = m_sitting->test();
    // The answers are graded now, and the result page receives them with the test. It keeps its
    // own copy of the parts, so it can outlive this page.
    return new ListeningResultPage(test, m_sitting->answers(), ListeningTestService::grade(test, m_sitting->answers()));
}

QCoro::Task<> ListeningTestPage::wrapUp(TimedTestSession::State state) {
    // On time-up the sitting is told first, so refresh() shows its final state before the player
    // is stopped.
    if (state == TimedTestSession::State::timeUp) {
        m_sitting->timeUp();
        refresh();
    }
    QObject::disconnect(m_watch);
    // Only the owning page stops the player. Clearing the owner before awaiting stop() keeps the
    // destructor from stopping it a second time.
    if (playerOwner() != this)
        co_return;
    playerOwner() = nullptr;
    co_await appAudioPlayer().stop();
}

QCoro::Task<> ListeningTestPage::startAudio(QPointer<ListeningTestPage> self) {
    // The coroutine runs up to its first co_await before returning to the caller, so self is valid
    // here. After each co_await it must be checked again.
    ListeningSitting &sitting = *self->m_sitting;
    sitting.loadStarted();
    self->refresh();
    AudioPlayer &player = appAudioPlayer();
    // Ownership is claimed before loading, so a page closed during the load stops the player in
    // its destructor.
    playerOwner() = self;
    QString failure;
    AudioFailure kind = AudioFailure::Other;
    bool interrupted = false;
    try {
        // The outcome is kept in locals and handled after the try, where a deleted page is checked
        // first.
        co_await player.setSource(sitting.audioSource());
    } catch (const AudioLoadInterrupted &) {
        // The page went, or another source took the player.
        interrupted = true;
    } catch (const AudioLoadError &e) {
        failure = e.message();
        kind = e.failure();
    }
    // An interrupted load or a deleted page ends the task quietly, with no failure shown.
    if (!self || interrupted)
        co_return;
    // A non-empty message means the load failed. It is logged and the sitting moves to the failure
    // screen, where retry() can run this coroutine again.
    if (!failure.isEmpty()) {
        self->logFailure(failure);
        self->m_sitting->loadFailed(failure, kind);
        self->refresh();
        co_return;
    }
    // Any earlier watch is dropped so a retried load does not leave two connections. The page is
    // the connection's context object, so Qt removes the connection when the page is deleted.
    QObject::disconnect(self->m_watch);
    self->m_watch = connect(&player, &AudioPlayer::stateChanged, self.data(),
                            [page = self.data()](PlayerState state) { page->onPlayerState(state); });
    self->m_sitting->loaded();
    self->refresh();
    // The session is started before play() is awaited, so the clock and the recording begin
    // together.
    self->start();
    co_await player.play();
    // Playback stopped: the recording's end, the sitting's end, or a failure.
    if (!self || self->session().isOver() || self->m_sitting->recordingDone() ||
        player.processingState() == ProcessingState::Completed)
        co_return;
    // Reaching here means playback stopped for none of the reasons just checked. An empty
    // lastError() is reported as "playback stopped".
    const QString error = player.lastError();
    self->onPlayFailed(error.isEmpty() ? QStringLiteral("playback stopped") : error, player.lastFailure());
}

void ListeningTestPage::onPlayerState(const PlayerState &state) {
    // Reports after the session ends are ignored, so a late state change cannot alter the banners
    // or open the finished question.
    if (session().isOver())
        return;
    // A true result from playerReport opens the "Recording finished" question after the screen is
    // refreshed.
    const bool finished = m_sitting->playerReport(state.processingState);
    refresh();
    if (finished)
        detach(askFinished(this), QStringLiteral("The recording finished"));
}

void ListeningTestPage::onPlayFailed(const QString &failure, AudioFailure kind) {
    logFailure(failure);
    // The watch is dropped so later player states cannot override the failure. The sitting is told
    // whether the failure came from the sound system.
    QObject::disconnect(m_watch);
    m_sitting->playFailed(kind == AudioFailure::SoundSystem);
    refresh();
}

void ListeningTestPage::logFailure(const QString &failure) const {
    // The log line names the test's audio entry along with the failure message.
    logWarning(QStringLiteral("Listening audio failed to load (") + m_sitting->test().audio + QStringLiteral("): ") +
               failure);
}

QCoro::Task<> ListeningTestPage::askFinished(QPointer<ListeningTestPage> self) {
    ConfirmOptions options;
    options.title = QStringLiteral("Recording finished");
    // The remaining time is read before the first co_await, while the page is known to exist.
    options.message = ListeningSitting::finishedMessage(self->session().clock().remainingText());
    options.cancelLabel = QStringLiteral("Keep checking");
    options.confirmLabel = QStringLiteral("Submit now");
    options.confirmColor = MockTestColors::accent();
    // It opens while the candidate may still be typing in a gap.
    options.cancelByDefault = true;
    ConfirmDialog *dialog = self->openQuestion(std::move(options));
    // A null dialog means no question was opened, so nothing is submitted.
    if (!dialog)
        co_return;
    const bool submit = (co_await waitFor(dialog->result())).toBool();
    // The page may have been deleted while the dialog was open, so self is checked before
    // submitting.
    if (self && submit)
        self->submitNow();
}

void ListeningTestPage::refresh() {
    using Screen = ListeningSitting::Screen;
    const Screen screen = m_sitting->screen();
    // The busy form shows only while loading and the failure form only on failure; on the paper
    // both are hidden.
    m_loading->findChild<QWidget *>(QStringLiteral("busy"))->setVisible(screen == Screen::loading);
    m_loading->findChild<QWidget *>(QStringLiteral("failed"))->setVisible(screen == Screen::failed);
    m_loading->findChild<QLabel *>(QStringLiteral("loadError"))->setText(m_sitting->loadError());
    // Both loading and failure use index 0 and the paper uses index 1. The timed page's chrome
    // shows only with the paper.
    m_screens->setCurrentIndex(screen == Screen::paper ? 1 : 0);
    setChromeVisible(screen == Screen::paper);
    const auto shown = m_sitting->banners();
    for (int i = 0; i < m_banners.size(); ++i)
        m_banners[i]->setVisible(std::find(shown.begin(), shown.end(), ListeningSitting::Banner(i)) != shown.end());
    // The clock's hold is taken from the sitting on every refresh, and refreshClock() redraws the
    // clock.
    session().clock().setHeld(m_sitting->clockHeld());
    refreshClock();
}

void ListeningTestPage::answersChanged() {
    const int index = m_sitting->partIndex();
    setTitle(m_sitting->partTitle(index), m_sitting->answeredLine(index));
    // Every part's badge is recomputed from the sitting's counts, including parts whose views are
    // not built yet. No number is shown when nothing is answered; the badge is green when complete
    // and the incomplete colour otherwise.
    for (int i = 0; i < m_sitting->partCount(); ++i) {
        const int answered = m_sitting->answeredIn(i);
        tabBar()->setBadge(i, answered > 0 ? QString::number(answered) : QString(),
                           m_sitting->completeIn(i) ? MockTestColors::right() : MockTestColors::incomplete());
    }
}
