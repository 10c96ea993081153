/*
 * Builds a throw-away database of the built-in sentences and drives the sentence practice page to
 * one named screen. prepare points the app's folders at a static temporary directory, aims both
 * storage endpoints at port 9 on the local machine and adds the sentences. show loads all
 * sentences into a new page and then, by state, stops on setup, pushes every review into the
 * future, grades a whole mixed session, or grades its way to the first card of the requested kind.
 * answerPartly and answerRight fill in the current card through the model's per-kind methods.
 */
#include "ui/dev/sentence_practice_demo.h"

#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/content/app_sentences.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/sentences/sentence_practice_model.h"
#include "ui/overlay/overlay_host.h"
#include "ui/sentences/sentence_practice_page.h"

#include <QPointer>
#include <QTemporaryDir>

namespace SentencePracticeDemo {
namespace {
using Mode = SentencePracticeModel::Mode;

// Maps a state name to the PracticeMode of the same name; other states give nullopt and show
// stops.
std::optional<PracticeMode> modeFor(const QString &state) {
    static const QHash<QString, PracticeMode> modes = {
        {QStringLiteral("recall"), PracticeMode::recall},       {QStringLiteral("cloze"), PracticeMode::cloze},
        {QStringLiteral("mcq"), PracticeMode::mcq},             {QStringLiteral("unscramble"), PracticeMode::unscramble},
        {QStringLiteral("dictation"), PracticeMode::dictation}, {QStringLiteral("speaking"), PracticeMode::speaking},
    };
    if (modes.contains(state))
        return modes.value(state);
    return std::nullopt;
}

// Answers of the current card: some right, some wrong, as a learner would.
void answerPartly(SentencePracticeModel &m) {
    const auto *card = m.currentCard();
    switch (card->mode) {
    case Mode::cloze:
        for (int i = 0; i < card->cloze->answers.size(); ++i)
            m.setInput(i, i == 0 ? card->cloze->answers[i].toUpper() : QString());
        break;
    case Mode::dictation:
        for (int i = 0; i < card->dictation->size(); ++i) {
            QString w = card->dictation->at(i);
            // The second word has its second and third letters swapped ("every" becomes "evrey");
            // words of three letters or fewer stay correct.
            if (i == 1 && w.size() > 3)
                std::swap(w[1], w[2]);
            // The third word is left empty.
            m.setInput(i, i == 2 ? QString() : w);
        }
        break;
    case Mode::unscramble:
        // Places every chunk but the last, in their stored order.
        for (int j = 0; j < card->chunks->size() - 1; ++j)
            m.placeChunk(j);
        break;
    case Mode::mcq:
        // Chooses the first option that differs from the answer, compared case-sensitively.
        for (const QString &o : card->mcq->options)
            if (o != card->mcq->answer) {
                m.choose(o);
                break;
            }
        break;
    case Mode::speaking:
        // Steps through to the last part of the speaking card.
        while (m.part() < card->parts.size() - 1)
            m.nextPart();
        break;
    case Mode::recall: break;
    }
}
// Answers of the current card, all right.
void answerRight(SentencePracticeModel &m) {
    const auto *card = m.currentCard();
    switch (card->mode) {
    case Mode::cloze:
        for (int i = 0; i < card->cloze->answers.size(); ++i)
            m.setInput(i, card->cloze->answers[i]);
        break;
    case Mode::dictation:
        for (int i = 0; i < card->dictation->size(); ++i)
            m.setInput(i, card->dictation->at(i));
        break;
    case Mode::unscramble: {
        // Chunks back in sentence order: the one found earliest in the sentence first.
        QList<int> left;
        for (int j = 0; j < card->chunks->size(); ++j)
            left << j;
        // Orders chunk indices by where each chunk first occurs in the English sentence: for "she
        // went home" with chunks ["home", "she went"], positions 9 and 0 give the order [1, 0]. A
        // chunk not found gives -1 and sorts first.
        std::sort(left.begin(), left.end(), [&](int a, int b) {
            return card->sentence.english.indexOf(card->chunks->at(a)) < card->sentence.english.indexOf(card->chunks->at(b));
        });
        for (int j : left)
            m.placeChunk(j);
        break;
    }
    case Mode::mcq: m.choose(card->mcq->answer); break;
    case Mode::speaking:
    // Speaking and recall have nothing to fill in.
    case Mode::recall: break;
    }
}
} // namespace

QStringList states() {
    return {QStringLiteral("setup"),      QStringLiteral("recall"),    QStringLiteral("cloze"),
            QStringLiteral("mcq"),        QStringLiteral("unscramble"), QStringLiteral("dictation"),
            QStringLiteral("speaking"),   QStringLiteral("summary"),   QStringLiteral("empty")};
}

QCoro::Task<> prepare() {
    static QTemporaryDir root;
    AppPaths::overrideRoot(root.path());
    // Both storage endpoints point at port 9 on the local machine.
    Endpoints::set(Endpoint::StorageFirst, QStringLiteral("http://127.0.0.1:9"));
    Endpoints::set(Endpoint::StorageSecond, QStringLiteral("http://127.0.0.1:9"));
    co_await DatabaseService::initialize();
    co_await DatabaseService::addSentences(appSentences());
}

QCoro::Task<> show(const QWidget *context, QString state, bool reveal) {
    // The page gets the whole list; the empty state reuses this same list.
    auto sentences = co_await DatabaseService::getAllSentences();
    QPointer<SentencePracticePage> page = new SentencePracticePage(sentences);
    Navigator::push(context, page);
    SentencePracticeModel *m = page->model();
    co_await m->_loadSetup();
    if (!page || state == QStringLiteral("setup"))
        co_return;
    if (state == QStringLiteral("empty")) {
        // Everything scheduled for later: nothing is due.
        for (auto s : sentences) {
            s.nextReviewDate = AppClock::now().addDays(3);
            co_await DatabaseService::updateSentence(s);
        }
        co_await m->_startSession();
        co_return;
    }
    if (state == QStringLiteral("summary")) {
        // Mixed, so the summary covers several card kinds.
        m->setMode(PracticeMode::mixed);
        co_await m->_startSession();
        const ReviewGrade pattern[] = {ReviewGrade::good, ReviewGrade::again, ReviewGrade::easy, ReviewGrade::hard,
                                       ReviewGrade::good, ReviewGrade::easy};
        for (int i = 0; page && m->phase() == SentencePracticeModel::Phase::session && i < 40; ++i) {
            // The second card is answered partly, so the summary shows some mistakes.
            if (i == 1)
                answerPartly(*m);
            else
                answerRight(*m);
            // Each card is revealed before grading, as a learner checks before grading.
            m->reveal();
            // The first eight grades follow pattern[i % 6]; i = 6 and 7 give good and again, and
            // later cards get good.
            co_await m->_grade(i < 8 ? pattern[i % 6] : ReviewGrade::good);
        }
        co_return;
    }
    const auto mode = modeFor(state);
    if (!mode)
        co_return;
    m->setMode(*mode);
    co_await m->_startSession();
    // The first card of the asked kind (sentences too short for it fall back
    // to recall); for speaking one of several sentences.
    const Mode wanted = SentencePracticeModel::requestedMode(*mode, 0);
    auto fits = [&] {
        const auto *c = m->currentCard();
        // A speaking card only counts if it has more than one part.
        return c->mode == wanted && (wanted != Mode::speaking || c->parts.size() > 1);
    };
    // Grades cards good to move forward, at most 20 times, until one fits, the page closes or the
    // cards run out.
    for (int i = 0; page && m->currentCard() && !fits() && i < 20; ++i) {
        m->reveal();
        co_await m->_grade(ReviewGrade::good);
    }
    if (!page || !m->currentCard())
        co_return;
    if (reveal) {
        answerPartly(*m);
        m->reveal();
    }
}

} // namespace SentencePracticeDemo
