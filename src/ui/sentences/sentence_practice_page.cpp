/*
 * Runs one sentence practice session as a page, showing a screen for each model phase: loading,
 * setup, session and summary. During a session, the model's cardChanged signal rebuilds header,
 * card and bottom bar, while answerChanged rebuilds only card and bar. Focus is carried across
 * each rebuild. The page keeps the sentence list for the setup count and for the podcast, which
 * opens through a supplied or default opener after the player stops. Destroying the page stops
 * playback.
 */
#include "ui/sentences/sentence_practice_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "ui/sentences/bedtime_podcast_page.h"
#include "ui/sentences/exercise_card_view.h"
#include "ui/sentences/practice_setup_view.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>

using Mode = SentencePracticeModel::Mode;
using Phase = SentencePracticeModel::Phase;

SentencePracticePage::SentencePracticePage(std::vector<SentenceModel> sentences, PodcastOpener openPodcast,
                                           QWidget *parent)
    : PracticePage(QStringLiteral("Practice"), parent), m_model(new SentencePracticeModel(this)),
      m_sentences(std::move(sentences)), m_openPodcast(std::move(openPodcast)) {
    // With no opener given, the bedtime podcast page is opened over this page, with any failure
    // reported as "Opening the podcast failed".
    if (!m_openPodcast)
        m_openPodcast = [](QWidget *context, std::vector<SentenceModel> list) {
            detach(BedtimePodcastPage::open(context, std::move(list)), QStringLiteral("Opening the podcast failed"));
        };
    setObjectName(QStringLiteral("sentencePracticePage"));
    connect(m_model, &SentencePracticeModel::cardChanged, this, [this] { rebuildCard(true); });
    connect(m_model, &SentencePracticeModel::answerChanged, this, [this] { rebuildCard(false); });
    follow(m_model, QStringLiteral("Practice setup failed"));
}

SentencePracticePage::~SentencePracticePage() {
    // Leaving the page ends the session and its sound.
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop(), QStringLiteral("Stopping the player failed"));
}

QCoro::Task<> SentencePracticePage::open(const QWidget *context, std::vector<SentenceModel> sentences,
                                         PodcastOpener openPodcast) {
    // The page is made only inside openAfterStopping's factory; the lambda is mutable so the
    // captured list and opener can be moved into it.
    return openAfterStopping(context, [sentences = std::move(sentences), openPodcast = std::move(openPodcast)]() mutable {
        return new SentencePracticePage(std::move(sentences), std::move(openPodcast));
    });
}

// The page may be closed while the player stops, so the QPointer is checked after the await before
// anything is used.
QCoro::Task<> SentencePracticePage::openPodcast(QPointer<SentencePracticePage> self) {
    co_await appAudioPlayer().stop();
    if (!self || !self->m_openPodcast)
        co_return;
    // The podcast page is pushed over this one; nothing waits for it to close.
    self->m_openPodcast(self, self->m_sentences);
}

ExerciseCardView *SentencePracticePage::cardView() const { return static_cast<ExerciseCardView *>(card()); }

QWidget *SentencePracticePage::buildScreen() {
    switch (m_model->phase()) {
    case Phase::loading: return loadingScreen();
    case Phase::setup:
        return new PracticeSetupView(m_model, int(m_sentences.size()),
                                     [this] { detach(openPodcast(this), QStringLiteral("Opening the podcast failed")); });
    case Phase::session: {
        const auto *card = m_model->currentCard();
        // Without a current card the header shows the recall badge.
        auto *header = new PracticeHeader(ExerciseCardView::_modeBadge(card ? card->mode : Mode::recall, this),
                                          m_model->index(), int(m_model->queue().size()));
        return sessionScreen(header, new ExerciseCardView(m_model), buildBottomBar());
    }
    case Phase::summary: return buildSummary();
    }
    // Reached only for a phase value outside the listed ones.
    return loadingScreen();
}

QWidget *SentencePracticePage::sessionFocus() const { return cardView()->firstControl(); }

QWidget *SentencePracticePage::buildBottomBar() {
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("practiceBottomBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    SentencePracticeModel *model = m_model;
    const auto *card = model->currentCard();
    // No card leaves an empty bar.
    if (!card)
        return bar;
    if (model->revealed()) {
        // Once the answer is shown, the bar holds only the grade buttons, and grading goes through
        // the model.
        addGradeButtons<ReviewGrade>(row, [model](ReviewGrade grade) {
            detach(model->_grade(grade), QStringLiteral("Grading failed"));
        });
        return bar;
    }
    QString label;
    Icons::Glyph icon = Icons::Visibility;
    // Reveal is the default action; the speaking mode may replace it below.
    std::function<void()> action = [model] { model->reveal(); };
    switch (card->mode) {
    case Mode::recall: label = QStringLiteral("Reveal"); break;
    case Mode::cloze: label = QStringLiteral("Check answer"); break;
    case Mode::unscramble:
    case Mode::dictation: label = QStringLiteral("Check"); break;
    case Mode::speaking:
        // Speaking steps through parts first: with 3 parts, parts 0 and 1 show "Next sentence",
        // and part 2 shows "Rate myself", which reveals.
        if (model->part() < card->parts.size() - 1) {
            label = QStringLiteral("Next sentence");
            icon = Icons::ArrowForward;
            action = [model] { model->nextPart(); };
        } else {
            label = QStringLiteral("Rate myself");
            icon = Icons::Grading;
        }
        break;
    case Mode::mcq: return bar; // choosing an option reveals the card
    }
    auto *button = new PracticePrimaryButton(label, icon, action);
    button->setObjectName(QStringLiteral("revealButton"));
    ignoreDoubleClick(button);
    row->addWidget(button);
    return bar;
}

QWidget *SentencePracticePage::buildSummary() {
    SentencePracticeModel *model = m_model;
    PracticeSummaryView::Look look;
    look.trophySize = 64;
    look.legendPx = 13;
    look.headingPx = 17;
    look.rowRadius = 14;
    look.rowPadding = 14;
    look.rowIcon = 22;
    look.rowIconTop = true;
    look.itemPx = 14;
    look.itemWeight = QFont::Medium;
    look.reasonPx = 12;
    look.emptyPadding = QMargins(24, 24, 24, 24);
    // No results means the session had nothing due. The empty view offers another lap via
    // _startSession(true) or going back.
    if (model->results().empty()) {
        PracticeSummaryView::NothingToPractise empty;
        empty.icon = Icons::CheckCircleOutline;
        empty.title = QStringLiteral("All caught up!");
        empty.message = QStringLiteral("Nothing is due for review right now. Do another lap to keep practising, or come "
                                       "back later.");
        empty.lap = QStringLiteral("Do another lap");
        empty.lapName = QStringLiteral("anotherLap");
        empty.onLap = [model] { detach(model->_startSession(true), QStringLiteral("Practice session failed")); };
        empty.back = QStringLiteral("Back to sentences");
        empty.backName = QStringLiteral("backToSentences");
        empty.onBack = [this] { close(); };
        return new PracticeSummaryView(empty, look);
    }
    const PracticeTheme t(nullptr);
    const auto counts = model->summaryCounts();
    PracticeSummaryView::Session session;
    session.reviewed = SentencePracticeModel::reviewedText(int(model->results().size()));
    session.classes = {
        {QStringLiteral("Struggled"), counts.struggled, t.practiceWarning()},
        {QStringLiteral("Good"), counts.good, t.practiceSuccess()},
        {QStringLiteral("Easy"), counts.easy, t.practiceAccent()},
    };
    session.unit = QStringLiteral("sentence");
    session.units = QStringLiteral("sentences");
    // Only results that _needsWork selects are listed, each with its English text and reason.
    for (const auto &r : model->results())
        if (SentencePracticeModel::_needsWork(r))
            session.needsWork.append({r.sentence.english, SentencePracticeModel::reasonOf(r)});
    session.itemName = QStringLiteral("needsWorkSentence");
    session.onDone = [this] { close(); };
    // Practising again returns to setup rather than starting a session right away.
    session.onAgain = [model] { detach(model->_loadSetup(), QStringLiteral("Practice setup failed")); };
    return new PracticeSummaryView(session, look);
}

// Runs only during a session with a card on screen. The focus state and spot are read before the
// old card is replaced, since replacing it destroys them. A new card also gets a new header, and
// if it is not yet revealed the page scrolls to the top.
void SentencePracticePage::rebuildCard(bool newCard) {
    if (m_model->phase() != Phase::session || !card())
        return;
    const CardFocus focus = cardFocus();
    const ExerciseCardView::FocusSpot spot = cardView()->focusSpot();
    if (newCard) {
        const auto *card = m_model->currentCard();
        replaceHeader(new PracticeHeader(ExerciseCardView::_modeBadge(card->mode, this), m_model->index(),
                                         int(m_model->queue().size())));
    }
    replaceCard(new ExerciseCardView(m_model));
    replaceBar(buildBottomBar());
    if (newCard && !m_model->revealed())
        scrollToTop();

    // Focus is moved only if it followed the card and the page is visible. The old spot is
    // restored first. Failing that, the grade button is chosen when revealed, or the first control
    // of a new card. Otherwise focusCardControl gets a null target.
    if (!focus.follows || !isVisible())
        return;
    if (cardView()->restoreFocus(spot, focus.reason))
        return;
    QWidget *target = nullptr;
    if (m_model->revealed())
        target = gradeButton();
    else if (newCard)
        target = cardView()->firstControl();
    focusCardControl(focus, target);
}
