/*
 * Builds a throw-away vocabulary database with some history and drives the vocab practice page to
 * one named screen. prepare points the app's folders at a static temporary directory, aims both
 * storage endpoints at port 9 on the local machine, registers a settings store holding the chosen
 * language, seeds the built-in words and sets due dates, learning status and struggled flags for
 * the first forty. show pushes a VocabPracticePage and, by state, stops on setup, picks the
 * struggled pool, pushes every word into the future, grades a mixed session, or grades its way to
 * the first card of the wanted kind. The hint and details states then add their extra step.
 */
#include "ui/dev/vocab_practice_demo.h"

#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/content/app_vocab.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "core/vocabulary/vocab_service.h"
#include "ui/overlay/overlay_host.h"
#include "ui/vocabulary/vocab_practice_page.h"

#include <QPointer>
#include <QTemporaryDir>

namespace VocabPracticeDemo {
namespace {
using Mode = VocabPracticeModel::Mode;

// "hint" and "details" reuse enToFa and flashcard; show then adds the hint or details step for
// them.
std::optional<VocabMode> modeFor(const QString &state) {
    static const QHash<QString, VocabMode> modes = {
        {QStringLiteral("flashcard"), VocabMode::flashcard},   {QStringLiteral("enToFa"), VocabMode::enToFa},
        {QStringLiteral("reverse"), VocabMode::reverse},       {QStringLiteral("meaningMcq"), VocabMode::meaningMcq},
        {QStringLiteral("wordMcq"), VocabMode::wordMcq},       {QStringLiteral("spelling"), VocabMode::spelling},
        {QStringLiteral("hint"), VocabMode::enToFa},           {QStringLiteral("details"), VocabMode::flashcard},
    };
    if (modes.contains(state))
        return modes.value(state);
    return std::nullopt;
}

// A wrong answer on the current card, as a learner might give.
void answerWrong(VocabPracticeModel &m) {
    const auto *card = m.currentCard();
    switch (card->mode) {
    case Mode::meaningMcq:
    case Mode::wordMcq:
        for (const QString &o : card->mcq->options)
            if (o != card->mcq->answer) {
                m.pick(o);
                return;
            }
        break;
    case Mode::spelling: {
        // Lower-cased with the second and third letters swapped, so "climate" becomes "cilmate";
        // words of three letters or fewer come out right.
        QString w = card->word.word.toLower();
        if (w.size() > 3)
            std::swap(w[1], w[2]);
        m.setAnswer(w);
        break;
    }
    default: break;
    }
    m.reveal();
}

// Picks the answer on a choice card or types the word for spelling, then reveals for every kind.
void answerRight(VocabPracticeModel &m) {
    const auto *card = m.currentCard();
    if (card->mcq)
        m.pick(card->mcq->answer);
    else if (card->mode == Mode::spelling)
        m.setAnswer(card->word.word);
    m.reveal();
}
} // namespace

QStringList states() {
    return {QStringLiteral("setup"),      QStringLiteral("struggled"), QStringLiteral("flashcard"),
            QStringLiteral("enToFa"),     QStringLiteral("reverse"),   QStringLiteral("meaningMcq"),
            QStringLiteral("wordMcq"),    QStringLiteral("spelling"),  QStringLiteral("hint"),
            QStringLiteral("details"),    QStringLiteral("summary"),   QStringLiteral("empty")};
}

QCoro::Task<> prepare(QString languageCode) {
    static QTemporaryDir root;
    AppPaths::overrideRoot(root.path());
    Endpoints::set(Endpoint::StorageFirst, QStringLiteral("http://127.0.0.1:9"));
    Endpoints::set(Endpoint::StorageSecond, QStringLiteral("http://127.0.0.1:9"));
    // The settings live in a JSON file inside the same temporary root.
    auto &store = Services::put(KeyValueStore::open(root.path() + QStringLiteral("/settings.json")));
    auto &settings = Services::put(std::make_unique<SettingsService>(store));
    // "none" selects VocabLanguage::none; any other code goes through fromCode.
    settings.vocabLanguage.set(languageCode == QStringLiteral("none") ? VocabLanguage(VocabLanguage::none)
                                                                      : VocabLanguage::fromCode(languageCode));
    co_await DatabaseService::initialize();
    co_await VocabService::seedVocab(appVocab());
    // Some history: a few due, learning and learned words, a few struggled.
    const QDateTime now = AppClock::now();
    // Ids 1 to 3 were due yesterday; the rest fall due in id % 5 + 1 days, so id 7 in 3 days and
    // id 10 in 1. Multiples of 3 are learned, the others learning.
    for (int id = 1; id <= 40; ++id) {
        if (id <= 3)
            co_await VocabService::setNextReviewDate(id, now.addDays(-1));
        else
            co_await VocabService::setNextReviewDate(id, now.addDays(id % 5 + 1));
        co_await VocabService::setLearningStatus(id, id % 3 == 0 ? LearningStatus::learned : LearningStatus::learning);
    }
    // These five ids make up the struggled pool used by the struggled state.
    for (int id : {12, 7, 25, 31, 4})
        co_await VocabPracticeService::setStruggled(id, true);
}

QCoro::Task<> show(const QWidget *context, QString state, bool reveal) {
    QPointer<VocabPracticePage> page = new VocabPracticePage();
    Navigator::push(context, page);
    VocabPracticeModel *m = page->model();
    co_await m->_loadSetup();
    if (!page || state == QStringLiteral("setup"))
        co_return;
    if (state == QStringLiteral("struggled")) {
        // Stops on setup with the struggled pool chosen and setSelected(7, false) applied; 7 is
        // one of the ids marked struggled in prepare.
        m->setPool(VocabPool::struggled);
        m->setSelected(7, false);
        co_return;
    }
    if (state == QStringLiteral("empty")) {
        const QDateTime later = AppClock::now().addDays(3);
        // Every word gets a review date three days ahead and learning status before the session
        // starts.
        for (const auto &w : m->allWords()) {
            co_await VocabService::setNextReviewDate(w.originalId, later);
            co_await VocabService::setLearningStatus(w.originalId, LearningStatus::learning);
        }
        co_await m->_startSession();
        co_return;
    }
    if (state == QStringLiteral("summary")) {
        m->setMode(VocabMode::mixed);
        co_await m->_startSession();
        const VocabGrade pattern[] = {VocabGrade::good, VocabGrade::again, VocabGrade::easy, VocabGrade::hard,
                                      VocabGrade::good, VocabGrade::easy};
        for (int i = 0; page && m->phase() == VocabPracticeModel::Phase::session && i < 40; ++i) {
            // The fifth card is answered wrong, so the summary includes a mistake.
            if (i == 4)
                answerWrong(*m);
            else
                answerRight(*m);
            co_await m->_grade(i < 8 ? pattern[i % 6] : VocabGrade::good);
        }
        co_return;
    }
    const auto mode = modeFor(state);
    if (!mode)
        co_return;
    m->setMode(*mode);
    m->setPool(VocabPool::random);
    co_await m->_startSession();
    // The kind planned for the first card, given the mode and the current language; cards are
    // graded good, at most 20 times, until one of that kind is current.
    const Mode wanted = VocabPracticeModel::plannedMode(*mode, 0, VocabPracticeModel::_language());
    for (int i = 0; page && m->currentCard() && m->currentCard()->mode != wanted && i < 20; ++i) {
        m->reveal();
        co_await m->_grade(VocabGrade::good);
    }
    if (!page || !m->currentCard())
        co_return;
    if (state == QStringLiteral("hint")) {
        // Builds the hint choices; with reveal, picks the first whose id differs from the current
        // word, a wrong hint.
        m->_buildHint();
        if (reveal && m->hintOptions()) {
            for (const auto &w : *m->hintOptions())
                if (w.originalId != m->currentCard()->word.originalId) {
                    m->pickHint(w.originalId);
                    break;
                }
        }
        co_return;
    }
    if (state == QStringLiteral("details")) {
        // Reveals the card, then opens the details of its word.
        m->reveal();
        page->_showDetails(m->currentCard()->word);
        co_return;
    }
    // The other card kinds: with reveal, a wrong answer as answerWrong gives it.
    if (reveal)
        answerWrong(*m);
}

} // namespace VocabPracticeDemo
