/*
 * Tests the sentence practice model from session start through summary. Covered: the card mode
 * picked per sentence and its fallbacks, cloze blank counts, chunk shuffling, the distractor pool,
 * where repeated cards land, how grades become stored reviews and results, recovery from a
 * read-only database, card audio and its download fallback, answer checks, display strings and
 * summary buckets. Each test runs on a fresh fixture, a local HTTP server used as storage that
 * answers 404 to any unrouted request, a scripted audio backend and an initialized database, all
 * set up by init. Sessions come from startedModel, which sets the mode and waits for _startSession
 * before the test reads the queue.
 */
#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/sentences/answer_checks.h"
#include "core/sentences/sentence_practice_model.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/scripted_audio_backend.h"
#include "support/sentence_rows.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

using Model = SentencePracticeModel;
using Mode = SentencePracticeModel::Mode;
// Registering Mode lets the data-driven tests use it as a column type for QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Mode)

namespace {
// Sentences that offer every exercise kind.
const QStringList kRich = {
    "The government should invest more money in public transport.",
    "Many students prefer studying abroad because it broadens their horizons.",
    "Regular exercise improves both physical health and mental wellbeing.",
    "Online shopping has changed the habits of modern consumers.",
    "Tourism brings economic benefits but also damages fragile environments.",
    "Children usually learn languages faster than adults.",
    "Renewable energy sources will gradually replace fossil fuels.",
};

// n distinct content words as one sentence.
QString sentenceOfRuns(int n) {
    // There are 24 words, so mid(0, n) caps the sentence at 24 words; every n the tests use is 22
    // or less.
    static const QStringList words = {
        "Careful",  "planning", "reduces", "traffic", "problems", "around",  "crowded", "cities",
        "during",   "morning",  "journeys", "between", "suburbs", "central", "offices", "through",
        "several",  "narrow",   "bridges", "across",  "wide",    "rivers",  "every",   "weekday"};
    // For example, n = 3 gives "Careful planning reduces." with the period attached to the last
    // word.
    return QStringList(words.mid(0, n)).join(' ') + '.';
}

// Ids are 1-based list positions, so storedSentence(1) later reads back texts[0]; each entry
// carries only an English field.
void addSentences(const QStringList &texts) {
    QList<BuiltInEntry> list;
    for (int i = 0; i < texts.size(); ++i)
        list << sentenceEntry(i + 1, {{"English", texts[i]}});
    // Waiting here ensures the rows exist before any session queries for due sentences.
    waitTask(DatabaseService::addSentences(list));
}

// Flattens a queue into its card modes in queue order, so a whole queue can be compared with one
// QCOMPARE.
QList<Mode> modesOf(const QList<Model::CardPtr> &cards) {
    QList<Mode> out;
    for (const auto &c : cards)
        out << c->mode;
    return out;
}
} // namespace

class TestSentencePracticeModel : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<HttpTestServer> server;
    // Replaced in every init; the tests read its recorded commands, such as "load ..." and "play",
    // to see what reached the player.
    ScriptedAudioBackend *backend = nullptr;

    // Builds the exact load command the backend records for a file in the fixture's documents
    // folder, as a file URL.
    QString loadOf(const QString &file) { return "load " + QUrl::fromLocalFile(fx->documents() + "/" + file).toString(); }

    // A model whose session has started; every card revealed by the caller.
    std::unique_ptr<Model> startedModel(PracticeMode mode = PracticeMode::recall) {
        auto m = std::make_unique<Model>();
        m->setMode(mode);
        // Blocking until the session is built means phase(), queue() and currentCard() are settled
        // when the model is returned.
        waitTask(m->_startSession());
        return m;
    }

    // Reveal comes first because a grade on an unrevealed card is ignored and stores nothing, as
    // gradeRecordsTheAnswerCheck shows.
    void revealAndGrade(Model &m, ReviewGrade grade) {
        m.reveal();
        waitTask(m._grade(grade));
    }

private slots:
    // The server must start before useAsStorage points media requests at it, and the 404 fallback
    // makes any unrouted media file count as missing. The database is initialized last, on the
    // fresh fixture.
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        server->setFallback([](const HttpTestServer::Request &) { return HttpTestServer::status(404); });
        useAsStorage(*server);
        backend = installScriptedAudioPlayer();
        waitTask(DatabaseService::initialize());
    }
    // The server is destroyed before the fixture; init builds both again for the next test.
    void cleanup() {
        server.reset();
        fx.reset();
    }

    void mixedModeRotatesThroughEveryKind() {
        addSentences(kRich);
        auto m = startedModel(PracticeMode::mixed);
        QCOMPARE(m->phase(), Model::Phase::session);
        // Seven sentences give seven cards: the six kinds in a fixed rotation, then recall again
        // for the seventh.
        QCOMPARE(modesOf(m->queue()), (QList<Mode>{Mode::recall, Mode::cloze, Mode::unscramble, Mode::mcq,
                                                   Mode::dictation, Mode::speaking, Mode::recall}));
        // Each card holds what its kind needs; chunks are shuffled out of sentence order.
        const auto &unscramble = *m->queue()[2];
        // Joining the chunks with spaces would rebuild the sentence if they were still in order,
        // so inequality shows they were shuffled.
        QVERIFY(unscramble.chunks->join(' ') != unscramble.sentence.english);
        // The other six sentences supply the distractors, so the multiple-choice card has at least
        // three options.
        QVERIFY(m->queue()[3]->mcq->options.size() >= 3);
        // A recall card holds the whole sentence as its only part.
        QCOMPARE(m->queue()[6]->parts, QStringList{kRich[6]});
    }

    void fallbacksWhenABuilderGivesNone_data() {
        QTest::addColumn<PracticeMode>("mode");
        QTest::addColumn<QString>("english");
        QTest::addColumn<Mode>("used");
        // Alone in the queue a sentence has no distractors: mcq falls back to cloze.
        QTest::newRow("mcq without options") << PracticeMode::mcq << kRich[0] << Mode::cloze;
        // This sentence has no word that can be blanked, so multiple choice drops straight to
        // recall rather than to cloze.
        QTest::newRow("mcq without a blank") << PracticeMode::mcq << "I like it a lot." << Mode::recall;
        QTest::newRow("cloze without a blank") << PracticeMode::cloze << "I like it a lot." << Mode::recall;
        // Three tokens are too few to scramble, so the card becomes recall.
        QTest::newRow("unscramble of three tokens") << PracticeMode::unscramble << "Education matters greatly."
                                                    << Mode::recall;
        // No word is long enough to dictate, so the card becomes recall.
        QTest::newRow("dictation without a long word") << PracticeMode::dictation << "Dogs bark at cats."
                                                       << Mode::recall;
        // Speaking is kept even for a one-word sentence.
        QTest::newRow("speaking always") << PracticeMode::speaking << "Hi." << Mode::speaking;
    }
    void fallbacksWhenABuilderGivesNone() {
        QFETCH(PracticeMode, mode);
        QFETCH(QString, english);
        QFETCH(Mode, used);
        addSentences({english});
        // One sentence gives one card, so the queue must be exactly the fallback mode.
        QCOMPARE(modesOf(startedModel(mode)->queue()), QList<Mode>{used});
    }

    void blanksFollowTheNumberOfWordRuns_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("blanks");
        // The rows sit on both sides of the steps at 12 and 22 word runs, where one more run adds
        // one more blank.
        QTest::newRow("11") << 11 << 1;
        QTest::newRow("12") << 12 << 2;
        QTest::newRow("21") << 21 << 2;
        QTest::newRow("22") << 22 << 3;
    }
    void blanksFollowTheNumberOfWordRuns() {
        QFETCH(int, runs);
        QFETCH(int, blanks);
        addSentences({sentenceOfRuns(runs)});
        auto m = startedModel(PracticeMode::cloze);
        QCOMPARE(m->queue()[0]->cloze->answers.size(), blanks);
        // The model keeps one input field per blank.
        QCOMPARE(m->inputs().size(), blanks);
    }

    void shuffledChunksLeaveSentenceOrder() {
        const QStringList chunks = {"The government", "should invest more money in public", "transport."};
        // For every seed from 1 to 200, the shuffle must move at least one chunk and still return
        // exactly the same chunks.
        for (quint32 seed = 1; seed <= 200; ++seed) {
            QRandomGenerator rng(seed);
            const QStringList out = *Model::_shuffleChunks(chunks, &rng);
            QVERIFY2(out != chunks, qPrintable(QString::number(seed)));
            QCOMPARE(QSet<QString>(out.begin(), out.end()), QSet<QString>(chunks.begin(), chunks.end()));
        }
        // Chunks of equal text cannot leave their order: all tries are spent and the order stays.
        QRandomGenerator rng(1);
        QCOMPARE(*Model::_shuffleChunks(QStringList{"so so", "so so", "so so"}, &rng),
                 QStringList({"so so", "so so", "so so"}));
        // An empty optional in gives an empty optional out.
        QVERIFY(!Model::_shuffleChunks(std::nullopt));
    }

    void vocabularyComesFirstInThePool() {
        // The stored word " Invest " has spaces and a capital letter, yet it matches "invest" in
        // the sentence.
        waitTask(VocabService::seedVocab({{{"_id", 2}, {"Word", " Invest "}}, {{"_id", 1}, {"Word", "Zebra"}}}));
        addSentences({kRich[0]});
        auto m = startedModel(PracticeMode::cloze);
        // "invest" is a vocabulary word, so it is the blank.
        QCOMPARE(m->queue()[0]->cloze->answers, QStringList{"invest"});
        // Vocabulary words come first, in the order given, then the sentence's content words.
        // "invest" is not listed a second time, words such as "The", "should", "more" and "in" are
        // left out, and the duplicate sentence adds nothing new.
        QCOMPARE(Model::distractorPool({"zebra", "invest"}, {storedSentence(1), storedSentence(1)}),
                 QStringList({"zebra", "invest", "government", "money", "public", "transport"}));
    }

    void repeatComesBackThreeCardsLater() {
        addSentences({"One.", "Two.", "Three.", "Four.", "Five."});
        auto m = startedModel();
        const auto first = m->queue()[0];
        revealAndGrade(*m, ReviewGrade::again);
        // Grading "again" inserts the same card again: the queue grows from 5 to 6 and the session
        // moves to index 1.
        QCOMPARE(m->queue().size(), 6);
        QCOMPARE(m->index(), 1);
        // The repeat lands three positions after the graded card's own position 0.
        QCOMPARE(m->queue()[3], first);
        // The next card starts hidden even though the previous one was revealed.
        QVERIFY(!m->revealed());
        // On the last card a repeat makes it the very next one.
        for (int i = 0; i < 4; ++i)
            revealAndGrade(*m, ReviewGrade::good);
        // Four good grades from index 1 reach index 5, the last of the six cards.
        QCOMPARE(m->index(), 5);
        const auto last = m->queue()[5];
        revealAndGrade(*m, ReviewGrade::again);
        QCOMPARE(m->queue().size(), 7);
        // With no room three places ahead, the repeat is appended right after the last card, and
        // the session stays open for it.
        QCOMPARE(m->queue()[6], last);
        QCOMPARE(m->phase(), Model::Phase::session);
    }

    void repeatsCountAsLapsesOfOneResult() {
        addSentences({"Only one."});
        auto m = startedModel(PracticeMode::speaking);
        revealAndGrade(*m, ReviewGrade::again);
        revealAndGrade(*m, ReviewGrade::again);
        revealAndGrade(*m, ReviewGrade::good);
        // After the final good grade the queue is used up, so the model moves to the summary.
        QCOMPARE(m->phase(), Model::Phase::summary);
        QCOMPARE(m->results().size(), 1u);
        const auto &r = m->results().front();
        QCOMPARE(r.grade, ReviewGrade::good);
        // Each "again" adds a lapse to the single result, while the final grade is the one kept.
        QCOMPARE(r.lapses, 2);
        // Every grade is written to the database, so one sentence graded three times has three
        // reviews.
        QCOMPARE(storedSentence(1).numOfReviews, 3);
        // The mode survives going back to the setup screen.
        waitTask(m->_loadSetup());
        QCOMPARE(m->phase(), Model::Phase::setup);
        QCOMPARE(m->mode(), PracticeMode::speaking);
    }

    void gradeRecordsTheAnswerCheck() {
        addSentences({kRich[0]});
        auto m = startedModel(PracticeMode::cloze);
        m->setInput(0, "govermnent");
        // Grading needs the card revealed; a grade before that is ignored.
        waitTask(m->_grade(ReviewGrade::easy));
        // The early grade left the stored sentence untouched.
        QCOMPARE(storedSentence(1).numOfReviews, 0);
        revealAndGrade(*m, ReviewGrade::easy);
        const auto &r = m->results().front();
        QVERIFY(r.objective);
        QVERIFY(!r.correct);
        // Cloze is checked objectively, so a wrong answer puts the result in the struggled bucket
        // even when graded easy.
        QCOMPARE(Model::bucketOf(r), Model::Bucket::struggled);
        QCOMPARE(Model::reasonOf(r), "Answered wrong");
        // Inputs after the reveal change nothing.
        QVERIFY(m->inputs().isEmpty());
    }

    void nothingDueGoesStraightToTheSummary() {
        waitTask(DatabaseService::addSentences(
            {sentenceEntry(1, {{"nextReviewDate", AppClock::now().addDays(2)}})}));
        auto m = startedModel();
        QCOMPARE(m->phase(), Model::Phase::summary);
        // With nothing due, the session is skipped and no results exist.
        QVERIFY(m->queue().isEmpty());
        QVERIFY(m->results().empty());
        // Another lap takes the study queue anyway.
        waitTask(m->_startSession(true));
        QCOMPARE(m->phase(), Model::Phase::session);
        // The extra lap takes the sentence that was not due.
        QCOMPARE(m->queue().size(), 1);
    }

    void databaseErrorReturnsToSetup() {
        addSentences({"One.", "Two."});
        auto m = startedModel();
        QSignalSpy failed(m.get(), &Model::failed);
        LogCapture log;
        // query_only turns the connection read-only, so the next grade cannot be written.
        DatabaseService::handle().sql().exec("PRAGMA query_only=1");
        revealAndGrade(*m, ReviewGrade::good);
        // The failure is reported once, and the message names the database path.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), "Your answer could not be saved. The database " +
                                                        DatabaseService::databasePath() + " is read-only, so changes cannot be saved.");
        // The model drops the session: it goes back to setup, clears its results and is no longer
        // grading.
        QCOMPARE(m->phase(), Model::Phase::setup);
        QVERIFY(m->results().empty());
        QVERIFY(!m->grading());
        QCOMPARE(log.lines().size(), 1);
        // chopped(4) drops the last four characters of the colored prefix, so it can match the
        // start of a longer logged line.
        QVERIFY(log.lines().first().startsWith(LogCapture::red("Practice grade could not be stored: ").chopped(4)));
        // Writes are turned back on before reading, to show that nothing was stored.
        DatabaseService::handle().sql().exec("PRAGMA query_only=0");
        QCOMPARE(storedSentence(1).numOfReviews, 0);
        QVERIFY(!storedSentence(1).nextReviewDate);
        // Starting again works once the database does.
        waitTask(m->_startSession());
        QCOMPARE(m->phase(), Model::Phase::session);
    }

    void cardsStartTheirOwnAudio_data() {
        QTest::addColumn<PracticeMode>("mode");
        QTest::addColumn<QString>("played");
        QTest::newRow("recall") << PracticeMode::recall << "STC.T.1.mp3";
        QTest::newRow("speaking") << PracticeMode::speaking << "STC.T.1.mp3";
        // Dictation plays the vocabulary audio of the sentence's first dictated word, not the
        // sentence audio.
        QTest::newRow("dictation: its first word") << PracticeMode::dictation << "vocab_government.mp3";
        QTest::newRow("cloze") << PracticeMode::cloze << "";
        QTest::newRow("unscramble") << PracticeMode::unscramble << "";
        QTest::newRow("mcq") << PracticeMode::mcq << "";
    }
    void cardsStartTheirOwnAudio() {
        QFETCH(PracticeMode, mode);
        QFETCH(QString, played);
        // The audio files already exist locally, so any playback must come from them without a
        // download.
        QVERIFY(writeFile(fx->documents() + "/STC.T.1.mp3", "sentence"));
        QVERIFY(writeFile(fx->documents() + "/vocab_government.mp3", "word"));
        addSentences({kRich[0], kRich[1], kRich[2]});
        auto m = startedModel(mode);
        // A stored file is handed to the player at once.
        QCOMPARE(backend->commands.filter("load "), played.isEmpty() ? QStringList() : QStringList{loadOf(played)});
        // No request reaches the server, so stored files are used as they are.
        QCOMPARE(server->requestCount(), 0);
    }

    void wordAudioFallsBackToTheSentence_data() {
        QTest::addColumn<int>("wordStatus");
        QTest::addColumn<int>("sentenceStatus");
        QTest::addColumn<QString>("played");
        QTest::newRow("word downloaded") << 200 << 200 << "vocab_government.mp3";
        QTest::newRow("word missing") << 404 << 200 << "STC.T.1.mp3";
        QTest::newRow("nothing at all") << 404 << 404 << "";
    }
    void wordAudioFallsBackToTheSentence() {
        QFETCH(int, wordStatus);
        QFETCH(int, sentenceStatus);
        QFETCH(QString, played);
        // A 200 status serves a small MP3 clip built from the body; any other status answers with
        // that status and the raw body.
        const auto answer = [](int status, const QByteArray &body) {
            return status == 200 ? HttpTestServer::ok(mp3Clip(body), "audio/mpeg") : HttpTestServer::status(status, body);
        };
        server->route("GET", "/media/Vocabulary/government.mp3", answer(wordStatus, "word"));
        server->route("GET", "/media/Sentences/STC.T.1.mp3", answer(sentenceStatus, "sentence"));
        addSentences({kRich[0]});
        // Multiple-choice cards play nothing by themselves.
        auto m = startedModel(PracticeMode::mcq);
        const SentenceModel sentence = m->currentCard()->sentence;
        // The word is passed with a leading space and a capital letter, yet it still resolves to
        // government.mp3.
        waitTask(m->_playWord(" Government", sentence));
        if (played.isEmpty()) {
            QVERIFY(backend->commands.filter("load ").isEmpty());
            // With both downloads refused, nothing is loaded and no sentence file is saved.
            QVERIFY(!QFile::exists(fx->documents() + "/STC.T.1.mp3"));
            return;
        }
        QCOMPARE(backend->commands.filter("load "), QStringList{loadOf(played)});
        QVERIFY(backend->commands.contains("play"));
        const bool word = played.startsWith("vocab_");
        // The source tag records the album by kind and the title as given: the word exactly as
        // passed, or the sentence text.
        const auto &tag = appAudioPlayer().source()->tag;
        QCOMPARE(tag.album, word ? "Vocabulary" : "Sentences");
        QCOMPARE(tag.title, word ? " Government" : kRich[0]);
        // The downloaded clip is saved under the played name, byte for byte.
        QCOMPARE(readFile(fx->documents() + "/" + played), mp3Clip(word ? "word" : "sentence"));
        // The stored file plays next time without fetching it again.
        server->clearRequests();
        waitTask(m->_playWord("government", sentence));
        // No request goes out for the file already stored.
        QCOMPARE(server->requestCount(word ? "/media/Vocabulary/government.mp3" : "/media/Sentences/STC.T.1.mp3"), 0);
    }

    void slowWordAudioIsDroppedOnTheNextCard() {
        auto slow = HttpTestServer::ok(mp3Clip("word"));
        // The 200 ms delay keeps the download pending until after the grade has moved on.
        slow.delayMs = 200;
        server->route("GET", "/media/Vocabulary/government.mp3", slow);
        addSentences({kRich[0], "Hi."});
        auto m = startedModel(PracticeMode::dictation);
        m->reveal();
        // Grading runs to the next card before the download can answer.
        auto grading = m->_grade(ReviewGrade::good);
        // The index is already 1 before the grade task has finished, so the move to the next card
        // happens before the wait.
        QCOMPARE(m->index(), 1);
        waitTask(std::move(grading));
        // The late download is still saved; QTRY_VERIFY polls until the file appears.
        QTRY_VERIFY(QFile::exists(fx->documents() + "/vocab_government.mp3"));
        // The download finished after its card was left, so its audio was never loaded.
        QVERIFY(!backend->commands.contains(loadOf("vocab_government.mp3")));
    }

    void answerChecks() {
        // Normalizing lowercases the text, collapses runs of spaces and strips punctuation, while
        // keeping apostrophes inside words.
        QCOMPARE(AnswerChecks::_norm("The  government, should!"), "the government should");
        // The dash between words becomes a space, and the inverted exclamation mark is removed.
        QCOMPARE(AnswerChecks::_norm(" ¡Don't STOP—now! "), "don't stop now");
        const QStringList answers = {"government"};
        // Blanks are compared after trimming and without regard to case; a typo, a space inside
        // the word or missing input all fail.
        QVERIFY(AnswerChecks::_allBlanksCorrect({" Government "}, answers));
        QVERIFY(!AnswerChecks::_allBlanksCorrect({"govermnent"}, answers));
        QVERIFY(!AnswerChecks::_allBlanksCorrect({"govern ment"}, answers));
        QVERIFY(!AnswerChecks::_allBlanksCorrect({}, answers));
        const QStringList chunks = {"transport.", "The government", "should invest more money in public"};
        const QString english = "The government should invest more money in public transport.";
        // The order lists chunk indices; placing chunks 1, 2, 0 rebuilds the sentence, while a
        // partial or empty order fails.
        QVERIFY(AnswerChecks::_scrambleCorrect(chunks, {1, 2, 0}, english));
        QVERIFY(!AnswerChecks::_scrambleCorrect(chunks, {1, 2}, english));
        QVERIFY(!AnswerChecks::_scrambleCorrect(chunks, {}, english));
        // Duplicate chunks and trailing commas still pass, because the joined text is compared
        // after normalizing.
        QVERIFY(AnswerChecks::_scrambleCorrect({"no,", "no,", "Yes"}, {2, 1, 0}, "Yes no no"));
        QVERIFY(AnswerChecks::_mcqCorrect(QString("Invest"), "invest"));
        // No choice made counts as wrong.
        QVERIFY(!AnswerChecks::_mcqCorrect(std::nullopt, "invest"));
        QVERIFY(AnswerChecks::_dictationCorrect({"Students ", "studying"}, {"students", "studying"}));
        // Dictation needs one input per word; inputs are trimmed and compared without regard to
        // case.
        QVERIFY(!AnswerChecks::_dictationCorrect({"students"}, {"students", "studying"}));
    }

    void cardTexts() {
        // A lone blank marker becomes four bars without a number.
        QCOMPARE(Model::_maskedDisplay({"The \u27e60\u27e7 should invest.", {"government"}}),
                 "The \u2015\u2015\u2015\u2015 should invest.");
        // With several blanks, each set of bars is preceded by a circled number counted from zero,
        // so marker 0 shows circled 1.
        QCOMPARE(Model::_maskedDisplay({"\u27e60\u27e7 a \u27e61\u27e7 b \u27e62\u27e7", {"x", "y", "z"}}),
                 "\u2460 \u2015\u2015\u2015\u2015 a \u2461 \u2015\u2015\u2015\u2015 b \u2462 \u2015\u2015\u2015\u2015");
        QCOMPARE(Model::_circled(4), "\u2464");
        // Index 4 maps to circled 5, and so does any index above it.
        QCOMPARE(Model::_circled(9), "\u2464");
        // The due banner and the podcast subtitle use the singular only for a count of one.
        QCOMPARE(Model::dueBannerText(1), "1 sentence is due for review");
        QCOMPARE(Model::dueBannerText(3), "3 sentences are due for review");
        QCOMPARE(Model::podcastSubtitle(1), "Listen to 1 sentence hands-free");
        QCOMPARE(Model::podcastSubtitle(12), "Listen to 12 sentences hands-free");
        QCOMPARE(Model::totalText(1), "1 sentences total");
        QCOMPARE(Model::reviewedText(1), "1 sentence reviewed");
    }

    void summaryBucketsAndReasons_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("lapses");
        QTest::addColumn<bool>("objective");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("bucket");
        QTest::addColumn<QString>("reason");
        using G = ReviewGrade;
        using B = Model::Bucket;
        // Only an objective, correct, good grade without lapses lands in the good bucket.
        QTest::newRow("good at once") << int(G::good) << 0 << true << true << int(B::good) << "";
        QTest::newRow("easy") << int(G::easy) << 0 << false << true << int(B::easy) << "";
        // A hard grade alone is enough to be listed as struggled.
        QTest::newRow("hard") << int(G::hard) << 0 << false << true << int(B::struggled) << "Rated hard";
        // A wrong objective answer outweighs an easy grade.
        QTest::newRow("wrong but easy") << int(G::easy) << 0 << true << false << int(B::struggled) << "Answered wrong";
        // Lapses alone mark a struggle, and the reason reports the repeat count.
        QTest::newRow("repeated twice") << int(G::good) << 2 << true << true << int(B::struggled) << "Repeated 2\u00d7";
        // When an answer was both wrong and repeated, the wrong answer is the reason given.
        QTest::newRow("repeated and wrong") << int(G::good) << 2 << true << false << int(B::struggled)
                                            << "Answered wrong";
    }
    void summaryBucketsAndReasons() {
        QFETCH(int, grade);
        QFETCH(int, lapses);
        QFETCH(bool, objective);
        QFETCH(bool, correct);
        QFETCH(int, bucket);
        QFETCH(QString, reason);
        // Fields in order: sentence, grade, lapses, objective, correct. The grade and bucket
        // columns hold ints and are cast to and from the enums.
        const Model::Result r{SentenceModel{}, ReviewGrade(grade), lapses, objective, correct};
        QCOMPARE(int(Model::bucketOf(r)), bucket);
        // needsWork holds exactly for the rows that expect a reason.
        QCOMPARE(Model::_needsWork(r), !reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(Model::reasonOf(r), reason);
    }
};

// Expands to the test program's main for this class; the moc include that follows is needed
// because the Q_OBJECT class is defined in this .cpp file.
QUILLET_GUILESS_TEST_MAIN(TestSentencePracticeModel)
#include "tst_sentences_practice_model.moc"
