/*
 * Tests VocabPracticeModel against a real database, a scripted audio backend, a local HTTP server
 * and a fixed clock. Each test stores words with store(), builds a model through setUpModel() or
 * started(), then reveals, picks and grades cards. It checks phases, card order, stored review
 * data and the struggled set. init() rebuilds all of these services before each test and pins
 * AppClock to the member now, so review dates come out the same on every run. Data-driven tests
 * pair a _data() table with a body that reads its columns through QFETCH.
 */
#include "core/audio/audio_player.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <set>

using Model = VocabPracticeModel;
using Mode = VocabPracticeModel::Mode;
using Phase = VocabPracticeModel::Phase;
// Registering these enums lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(VocabMode)
Q_DECLARE_METATYPE(VocabLanguage)

namespace {
// Parses an ISO-8601 local time; a string that does not parse yields an invalid QDateTime.
QDateTime at(const QString &local) { return QDateTime::fromString(local, Qt::ISODate); }

// Compact description of one stored word; trailing fields have defaults, so Word{4, "delta",
// "fourth letter"} has the default Persian text, status none and no review date.
struct Word {
    std::int64_t id;
    QString headword;
    QString definition; // "" leaves the word without one
    // The default is non-blank, so translation cards can be built; passing "" or blanks gives a
    // word whose Persian is empty or blank, as the fallback and hint tests need.
    QString persian = QStringLiteral("\u0645\u0639\u0646\u06cc");
    LearningStatus status = LearningStatus::none;
    // Empty means no review date is stored; a past date makes the word due, a future one keeps it
    // out of a due-only session.
    std::optional<QDateTime> review = {};
};

} // namespace
// The macro has to sit at global scope, so it follows the closing of the anonymous namespace that
// holds Word.
Q_DECLARE_METATYPE(Word)
Q_DECLARE_METATYPE(VocabPracticeModel::Class)
namespace {

// Maps a Word to the stored VocabModel with one "noun" meaning; createdAt is fixed so stored rows
// do not depend on the clock.
VocabModel row(const Word &w) {
    VocabModel m;
    m.originalId = w.id;
    m.word = w.headword;
    m.persian = w.persian;
    // An empty definition becomes a definition of blanks with no example, which the fallback test
    // expects to count as a word without a definition.
    if (!w.definition.isEmpty())
        m.meanings.push_back({QStringLiteral("noun"), w.definition, QStringLiteral("An example.")});
    else
        m.meanings.push_back({QStringLiteral("noun"), QStringLiteral("   "), std::nullopt});
    m.learningStatus = w.status;
    m.nextReviewDate = w.review;
    m.createdAt = at("2026-01-01T08:00:00");
    return m;
}

// Converts every word first and then writes all rows with one putAll inside a single write
// transaction.
void store(const QList<Word> &words) {
    std::vector<VocabModel> rows;
    for (const Word &w : words)
        rows.push_back(row(w));
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.vocabModels().putAll(rows); });
}

// n plain words with distinct definitions, ids from first.
QList<Word> plainWords(int n, int first = 1) {
    QList<Word> out;
    for (int i = 0; i < n; ++i) {
        const int id = first + i;
        // Word 7 becomes headword "word7" with definition "meaning number 7 of the list";
        // mixedRotation and the distractor test rebuild these strings to check prompts and
        // options.
        out << Word{id, QStringLiteral("word%1").arg(id), QStringLiteral("meaning number %1 of the list").arg(id)};
    }
    return out;
}

// Reads the row back from the database by originalId and dereferences the result, so the word must
// exist.
VocabModel stored(std::int64_t id) { return *waitTask(VocabService::getByOriginalId(id)); }

// Keeps card order and duplicates, so a repeated card shows up twice.
QList<Mode> modesOf(const QList<Model::CardPtr> &cards) {
    QList<Mode> out;
    for (const auto &c : cards)
        out << c->mode;
    return out;
}

// Collapses cards to a set of ids, so comparisons ignore order and repeats.
std::set<std::int64_t> idsOf(const QList<Model::CardPtr> &cards) {
    std::set<std::int64_t> out;
    for (const auto &c : cards)
        out.insert(c->word.originalId);
    return out;
}
} // namespace

class TestVocabPracticeModel : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Serves audio downloads; anything not routed gets a 404 from the fallback set in init().
    std::unique_ptr<HttpTestServer> server;
    // Not owned; installScriptedAudioPlayer() returns it, and tests read the commands the player
    // sent to it.
    ScriptedAudioBackend *backend = nullptr;
    // Points into the service registered with Services in init().
    SettingsService *settings = nullptr;
    // The fixed time that AppClock returns; the clock lambda reads this member on each call.
    QDateTime now;

    // Builds the exact command the backend should record when a file from the documents folder is
    // loaded, e.g. "load " followed by the file URL of vocab_receive.mp3.
    QString loadOf(const QString &file) { return "load " + QUrl::fromLocalFile(fx->documents() + "/" + file).toString(); }

    // Waits for the setup data (progress counts, pools) to load, then sets the mode. The model
    // stays in the setup phase until _startSession runs.
    std::unique_ptr<Model> setUpModel(VocabMode mode = VocabMode::flashcard) {
        auto m = std::make_unique<Model>();
        waitTask(m->_loadSetup());
        m->setMode(mode);
        return m;
    }
    // Same as setUpModel, then waits for the session to start.
    std::unique_ptr<Model> started(VocabMode mode = VocabMode::flashcard) {
        auto m = setUpModel(mode);
        waitTask(m->_startSession());
        return m;
    }
    // Reveals before grading, because a grade sent to an unrevealed card is ignored
    // (choiceAndFlashcardResults checks this).
    void revealAndGrade(Model &m, VocabGrade grade) {
        m.reveal();
        waitTask(m._grade(grade));
    }
    void setLanguage(VocabLanguage language) { settings->vocabLanguage.set(language); }

private slots:
    // Runs before every test function and every data row, so the database, settings, server and
    // clock never leak from one test into the next.
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        // Any request without a route gets 404, which stands for audio that the server does not
        // have.
        server->setFallback([](const HttpTestServer::Request &) { return HttpTestServer::status(404); });
        useAsStorage(*server);
        backend = installScriptedAudioPlayer();
        AppFixture::openDatabase();
        // Settings persist to a JSON file under the fixture root; the store is registered before
        // SettingsService, which is constructed on top of it.
        auto &kv = Services::put(KeyValueStore::open(fx->root() + "/settings.json"));
        settings = &Services::put(std::make_unique<SettingsService>(kv));
        now = at("2026-06-10T14:03:00");
        // The lambda captures this and returns now on each call, so all model timing is computed
        // from 2026-06-10 14:03.
        AppClock::set([this] { return now; });
    }
    // Stops the server before the fixture is destroyed.
    void cleanup() {
        server.reset();
        fx.reset();
    }

    // With German, seven cards run through all six kinds and the seventh wraps to flashcard.
    // Without a language, reverse and enToFa are skipped, so four kinds repeat.
    void mixedRotation_data() {
        QTest::addColumn<VocabLanguage>("language");
        QTest::addColumn<QList<Mode>>("modes");
        QTest::newRow("german") << VocabLanguage(VocabLanguage::german)
                                << QList<Mode>{Mode::flashcard, Mode::meaningMcq, Mode::reverse, Mode::enToFa,
                                               Mode::wordMcq, Mode::spelling, Mode::flashcard};
        QTest::newRow("none") << VocabLanguage(VocabLanguage::none)
                              << QList<Mode>{Mode::flashcard, Mode::meaningMcq, Mode::wordMcq, Mode::spelling,
                                             Mode::flashcard, Mode::meaningMcq, Mode::wordMcq};
    }
    // Seven plain words fill one card of each position in the rotation.
    void mixedRotation() {
        QFETCH(VocabLanguage, language);
        QFETCH(QList<Mode>, modes);
        setLanguage(language);
        store(plainWords(7));
        auto m = started(VocabMode::mixed);
        QCOMPARE(m->phase(), Phase::session);
        QCOMPARE(modesOf(m->cards()), modes);
        // Every choice card carries its question, the rest none.
        for (const auto &c : m->cards())
            QCOMPARE(c->mcq.has_value(), c->mode == Mode::meaningMcq || c->mode == Mode::wordMcq);
        // The first word-choice card sits at index 2 in the four-kind rotation and at index 4 in
        // the six-kind one.
        const auto &wordCard = *m->cards()[language == VocabLanguage::none ? 2 : 4];
        QCOMPARE(wordCard.mcq->answer, wordCard.word.word);
        // A word question shows the definition as its prompt and expects the headword as the
        // answer.
        QCOMPARE(wordCard.mcq->prompt, "meaning number " + QString::number(wordCard.word.originalId) + " of the list");
    }

    // enToFa is requested with no language set. Neither translation mode is among the shown modes,
    // and starting the session switches the mode to mixed, giving the four-kind rotation.
    void translationModesNeedALanguage() {
        setLanguage(VocabLanguage::none);
        store(plainWords(5));
        auto m = setUpModel(VocabMode::enToFa);
        QVERIFY(!Model::shownModes(VocabLanguage::none).contains(VocabMode::enToFa));
        QVERIFY(!Model::shownModes(VocabLanguage::none).contains(VocabMode::reverse));
        waitTask(m->_startSession());
        QCOMPARE(m->mode(), VocabMode::mixed);
        QCOMPARE(modesOf(m->cards()).mid(0, 5),
                 (QList<Mode>{Mode::flashcard, Mode::meaningMcq, Mode::wordMcq, Mode::spelling, Mode::flashcard}));
    }

    // A kind whose data the word lacks falls back to a flashcard.
    void fallbacks_data() {
        QTest::addColumn<VocabMode>("mode");
        QTest::addColumn<VocabLanguage>("language");
        QTest::addColumn<Word>("odd");
        QTest::addColumn<Mode>("kind");
        QTest::addColumn<Mode>("oddKind");
        // Brace initialization fills id, headword, definition, then persian, so these rows differ
        // only in definition or Persian: empty, empty, blank.
        const Word noDefinition{99, "vague", ""};
        const Word noPersian{99, "vague", "not clearly expressed", ""};
        const Word blankPersian{99, "vague", "not clearly expressed", "  "};
        // Id 1000 is beyond the plain word ids and keeps the default Persian; under German its row
        // expects a flashcard.
        const Word untranslated{1000, "vague", "not clearly expressed"};
        QTest::newRow("meaning question without definition")
            << VocabMode::meaningMcq << VocabLanguage(VocabLanguage::persian) << noDefinition << Mode::meaningMcq
            << Mode::flashcard;
        QTest::newRow("word question without definition")
            << VocabMode::wordMcq << VocabLanguage(VocabLanguage::persian) << noDefinition << Mode::wordMcq
            << Mode::flashcard;
        QTest::newRow("english to persian without persian")
            << VocabMode::enToFa << VocabLanguage(VocabLanguage::persian) << noPersian << Mode::enToFa << Mode::flashcard;
        QTest::newRow("reverse with blank persian")
            << VocabMode::reverse << VocabLanguage(VocabLanguage::persian) << blankPersian << Mode::reverse
            << Mode::flashcard;
        QTest::newRow("german outside the table")
            << VocabMode::enToFa << VocabLanguage(VocabLanguage::german) << untranslated << Mode::enToFa
            << Mode::flashcard;
        // Spelling needs only the headword, so even a word without a definition and no language
        // stays a spelling card.
        QTest::newRow("spelling always") << VocabMode::spelling << VocabLanguage(VocabLanguage::none) << noDefinition
                                         << Mode::spelling << Mode::spelling;
    }
    // Five plain words plus the odd one give six cards. Every card should have the requested kind,
    // except the odd word's card, which should have oddKind.
    void fallbacks() {
        QFETCH(VocabMode, mode);
        QFETCH(VocabLanguage, language);
        QFETCH(Word, odd);
        QFETCH(Mode, kind);
        QFETCH(Mode, oddKind);
        setLanguage(language);
        store(plainWords(5) << odd);
        auto m = started(mode);
        QCOMPARE(m->cards().size(), 6);
        for (const auto &c : m->cards())
            QCOMPARE(c->mode, c->word.originalId == odd.id ? oddKind : kind);
    }

    // Twenty words produce a 15-card session, and each card's four options must come from
    // definitions inside that session.
    void distractorsComeFromTheSessionOrAllWords() {
        store(plainWords(20));
        std::set<QString> sessionDefinitions;
        auto m = setUpModel(VocabMode::meaningMcq);
        waitTask(m->_startSession());
        QCOMPARE(m->cards().size(), 15);
        for (const auto &c : m->cards())
            sessionDefinitions.insert(c->word.meanings[0].definition.value());
        for (const auto &c : m->cards()) {
            QCOMPARE(c->mcq->options.size(), 4);
            for (const QString &o : c->mcq->options)
                QVERIFY2(sessionDefinitions.count(o), qPrintable(o));
        }

        // Three struggled words: their questions draw on all twenty.
        for (int id : {3, 9, 17})
            waitTask(VocabPracticeService::setStruggled(id, true));
        auto small = setUpModel(VocabMode::meaningMcq);
        small->setPool(VocabPool::struggled);
        waitTask(small->_startSession());
        QCOMPARE(idsOf(small->cards()), (std::set<std::int64_t>{3, 9, 17}));
        std::set<QString> outside;
        for (const auto &c : small->cards()) {
            QCOMPARE(c->mcq->options.size(), 4);
            for (const QString &o : c->mcq->options)
                if (!QStringList({"meaning number 3 of the list", "meaning number 9 of the list",
                                  "meaning number 17 of the list"}).contains(o))
                    outside.insert(o);
        }
        QVERIFY(!outside.empty());
    }

    // Alpha is learning, beta learned, gamma new but due yesterday, delta new. That gives due 1
    // and "New (2)" for the two words with status none, and an empty struggled pool.
    void poolsOnTheSetupScreen() {
        store({Word{1, "alpha", "first letter", {}, LearningStatus::learning},
               Word{2, "beta", "second letter", {}, LearningStatus::learned},
               Word{3, "gamma", "third letter", {}, LearningStatus::none, now.addDays(-1)},
               Word{4, "delta", "fourth letter"}});
        auto m = setUpModel();
        QCOMPARE(m->progress()->due, 1);
        QCOMPARE(Model::poolChipLabel(VocabPool::smart, m->progress()), "Due & new");
        QCOMPARE(Model::poolChipLabel(VocabPool::fresh, m->progress()), "New (2)");
        QCOMPARE(Model::poolChipLabel(VocabPool::struggled, m->progress()), "Struggled (0)");
        // With no progress passed, the label carries no count.
        QCOMPARE(Model::poolChipLabel(VocabPool::learning, std::nullopt), "Learning");
        // A pool with no words cannot be chosen; the two without a count always can.
        QVERIFY(!m->poolEnabled(VocabPool::struggled));
        m->setPool(VocabPool::struggled);
        QCOMPARE(m->pool(), VocabPool::smart);
        m->setPool(VocabPool::random);
        QCOMPARE(m->pool(), VocabPool::random);
        m->setPool(VocabPool::learning);
        QCOMPARE(m->pool(), VocabPool::learning);
        waitTask(m->_startSession());
        // Only alpha has status learning, so the learning pool holds one card.
        QCOMPARE(idsOf(m->cards()), (std::set<std::int64_t>{1}));
        // Learning that word makes the pool empty: the next setup falls back.
        m->reveal();
        waitTask(m->_grade(VocabGrade::easy));
        waitTask(m->_loadSetup());
        QCOMPARE(m->progress()->learning, 0);
        QCOMPARE(m->pool(), VocabPool::smart);
    }

    // The words are marked in scrambled order, but the list is sorted by headword, so word1 comes
    // first.
    void struggledSelection() {
        store(plainWords(7));
        for (int id : {7, 2, 5, 1, 3, 6, 4})
            waitTask(VocabPracticeService::setStruggled(id, true));
        auto m = setUpModel();
        // A count of 60 is set on purpose: the struggled session must take exactly the ticked
        // words, not this count.
        m->setCount(60);
        m->setPool(VocabPool::struggled);
        // Every struggled word starts ticked, listed by headword.
        QCOMPARE(m->struggledWords().size(), 7u);
        QCOMPARE(m->struggledWords().front().word, "word1");
        QCOMPARE(m->selectedIds().size(), 7);
        QVERIFY(m->allSelected());
        // All seven were ticked, so toggling clears every tick and leaves nothing to start with.
        m->toggleSelectAll();
        QCOMPARE(Model::selectedText(int(m->selectedIds().size()), 7), "0 of 7 selected");
        QVERIFY(!m->canStart());
        for (int id : {2, 5, 6})
            m->setSelected(id, true);
        QVERIFY(m->canStart());
        QVERIFY(!m->allSelected());
        waitTask(m->_startSession());
        // The ticked words only, whatever the number of words says.
        QCOMPARE(idsOf(m->cards()), (std::set<std::int64_t>{2, 5, 6}));
    }

    // Checks singular and plural wording, language names in titles, and that a typed spelling is
    // trimmed before it is quoted; a blank answer leaves only the right word.
    void setupTexts() {
        QCOMPARE(Model::dueBannerText(1), "1 word is due for review");
        QCOMPARE(Model::dueBannerText(3), "3 words are due for review");
        QCOMPARE(Model::totalText(303), "303 words total");
        QCOMPARE(Model::reviewedText(1), "1 word reviewed");
        QCOMPARE(Model::reviewedText(10), "10 words reviewed");
        const VocabLanguage german(VocabLanguage::german);
        QCOMPARE(Model::modeTitle(VocabMode::enToFa, german), "English \u2192 German");
        QCOMPARE(Model::modeTitle(VocabMode::reverse, german), "German \u2192 English");
        QCOMPARE(Model::modeSubtitle(VocabMode::enToFa, german), "Recall the German meaning of the word");
        QCOMPARE(Model::badgeLabel(Mode::reverse, german), "German \u2192 English");
        QCOMPARE(Model::spellingResultText("receive", " Recieve ", false), "receive  (you wrote \"Recieve\")");
        QCOMPARE(Model::spellingResultText("receive", "  ", false), "receive");
    }

    // Grading card 1 "again" inserts the same card three places later, at index 4 of an 11-card
    // list. The model moves on to index 2 and hides the answer again.
    void repeatComesBackThreeCardsLater() {
        store(plainWords(10));
        auto m = started();
        revealAndGrade(*m, VocabGrade::good);
        const auto second = m->cards()[1];
        revealAndGrade(*m, VocabGrade::again);
        QCOMPARE(m->cards().size(), 11);
        QCOMPARE(m->cards()[4], second);
        QCOMPARE(m->index(), 2);
        QVERIFY(!m->revealed());
        // Grades through to index 10, the last card of the 11-card list, including the repeated
        // copy at index 4.
        while (m->index() < 10)
            revealAndGrade(*m, VocabGrade::good);
        // The last card of the grown session, repeated, becomes card 12.
        QCOMPARE(m->cards().size(), 11);
        const auto last = m->cards()[10];
        // Three places after index 10 is past the end, so the repeat is appended as the twelfth
        // card and the session goes on.
        revealAndGrade(*m, VocabGrade::again);
        QCOMPARE(m->cards().size(), 12);
        QCOMPARE(m->cards()[11], last);
        QCOMPARE(m->phase(), Phase::session);
    }

    // An "again" on card 9 of 10 appends the card at index 10, which becomes the current card.
    void repeatOnTheLastCardComesBackAsTheNext() {
        store(plainWords(10));
        auto m = started();
        while (m->index() < 9)
            revealAndGrade(*m, VocabGrade::good);
        const auto last = m->cards()[9];
        revealAndGrade(*m, VocabGrade::again);
        QCOMPARE(m->cards().size(), 11);
        QCOMPARE(m->cards()[10], last);
        QCOMPARE(m->index(), 10);
    }

    // One word graded "again" is due ten minutes later (14:03 becomes 14:13) and marked learning.
    // Its repeat graded "easy" ends the session with a single result that counts one repeat.
    void repeatThenEasyIsOneResult() {
        store(plainWords(1));
        auto m = started();
        revealAndGrade(*m, VocabGrade::again);
        QCOMPARE(stored(1).nextReviewDate, at("2026-06-10T14:13:00"));
        QCOMPARE(stored(1).learningStatus, LearningStatus::learning);
        revealAndGrade(*m, VocabGrade::easy);
        QCOMPARE(m->phase(), Phase::summary);
        QCOMPARE(m->results().size(), 1u);
        const auto &r = m->results().front();
        QCOMPARE(r.grade, VocabGrade::easy);
        QCOMPARE(r.repeats, 1);
        // Easy sets the next review seven days later at 09:00 and marks the word learned, but the
        // repeat keeps it struggled.
        QCOMPARE(stored(1).nextReviewDate, at("2026-06-17T09:00:00"));
        QCOMPARE(stored(1).learningStatus, LearningStatus::learned);
        QCOMPARE(VocabPracticeService::struggledIds(), QList<std::int64_t>{1});
        QCOMPARE(Model::reasonOf(r), "Repeated 1\u00d7");
        // Mode and count stay for "Practice again".
        m->setCount(45);
        waitTask(m->_loadSetup());
        QCOMPARE(m->phase(), Phase::setup);
        QCOMPARE(m->mode(), VocabMode::flashcard);
        QCOMPARE(m->count(), 45);
    }

    // Spelling matches case-insensitively after trimming, and an empty answer counts as wrong.
    void spellingCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("misspelt") << "Recieve" << false;
        QTest::newRow("other case, blanks around") << "  Receive " << true;
        QTest::newRow("left empty") << "" << false;
    }
    void spellingCheck() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        store({Word{1, "receive", "to get something"}});
        // The word starts in the struggled set only in the rows where the answer will be wrong.
        waitTask(VocabPracticeService::setStruggled(1, !right));
        auto m = started(VocabMode::spelling);
        m->setAnswer(typed);
        // Revealing fixes the verdict from the answer typed so far; the later setAnswer must not
        // change _cardCorrect.
        m->reveal();
        // Typing after the check changes nothing.
        m->setAnswer("receive");
        QCOMPARE(m->_cardCorrect(*m->currentCard()), right);
        waitTask(m->_grade(VocabGrade::easy));
        const auto &r = m->results().front();
        QVERIFY(r.tested);
        QCOMPARE(r.correct, right);
        // A wrong answer keeps the word struggled even after "Easy"; a right one clears it.
        QCOMPARE(VocabPracticeService::struggledIds().contains(1), !right);
    }

    void choiceAndFlashcardResults() {
        store(plainWords(4));
        waitTask(VocabPracticeService::setStruggled(1, true));
        waitTask(VocabPracticeService::setStruggled(2, true));
        auto m = started(VocabMode::meaningMcq);
        // Keeps a reference to the first card's question; wrong ends up as the last option that is
        // not the answer.
        const auto &mcq = *m->currentCard()->mcq;
        QString wrong;
        for (const QString &o : mcq.options)
            if (o != mcq.answer)
                wrong = o;
        // The card is not revealed yet, so this grade leaves no result.
        waitTask(m->_grade(VocabGrade::good)); // not revealed yet: ignored
        QVERIFY(m->results().empty());
        m->pick(wrong);
        QVERIFY(m->revealed());
        m->pick(mcq.answer); // the first pick counts
        QCOMPARE(*m->picked(), wrong);
        // The id is read before grading, because grading moves to the next card.
        const std::int64_t first = m->currentCard()->word.originalId;
        waitTask(m->_grade(VocabGrade::easy));
        const auto &r = m->results().front();
        QVERIFY(r.tested);
        QVERIFY(!r.correct);
        QCOMPARE(Model::classOf(r), Model::Class::struggled);
        QCOMPARE(Model::reasonOf(r), "Answered wrong");
        QVERIFY(VocabPracticeService::struggledIds().contains(first));

        // A flashcard graded "Good": nothing tested, and the word leaves the set.
        auto f = setUpModel(VocabMode::flashcard);
        f->setPool(VocabPool::random);
        waitTask(f->_startSession());
        for (int i = 0; i < 4; ++i)
            revealAndGrade(*f, VocabGrade::good);
        for (const auto &fr : f->results()) {
            QVERIFY(!fr.tested);
            QVERIFY(fr.correct);
        }
        QVERIFY(VocabPracticeService::struggledIds().isEmpty());
    }

    // Word 1 and four words of close meaning; words 3 and 4 have empty or blank Persian, so an
    // English-to-Persian hint can offer only words 1, 2 and 5.
    void hintOptions() {
        setLanguage(VocabLanguage::persian);
        // The card word and four others of close meaning, two without Persian.
        store({Word{1, "reluctant", "unwilling to do something"},
               Word{2, "hesitant", "unwilling to act quickly", "\u0645\u0631\u062f\u062f"},
               Word{3, "unwilling", "not wanting to do something", ""},
               Word{4, "averse", "strongly unwilling", " "},
               Word{5, "loath", "unwilling and reluctant", "\u0628\u06cc\u0632\u0627\u0631"}});
        auto m = setUpModel(VocabMode::enToFa);
        m->setPool(VocabPool::random);
        waitTask(m->_startSession());
        // Grades cards until word 1 is current, because the random pool sets the order.
        while (m->currentCard()->word.originalId != 1)
            revealAndGrade(*m, VocabGrade::good);
        QCOMPARE(m->currentCard()->mode, Mode::enToFa);
        m->_buildHint();
        std::set<std::int64_t> shown;
        for (const auto &w : *m->hintOptions())
            shown.insert(w.originalId);
        QCOMPARE(shown, (std::set<std::int64_t>{1, 2, 5}));
        // Picking the card's own word reveals it and records a tested, correct answer.
        m->pickHint(1);
        QVERIFY(m->revealed());
        waitTask(m->_grade(VocabGrade::good));
        QCOMPARE(m->results().back().tested, true);
        QCOMPARE(m->results().back().correct, true);

        // Reverse cards offer headwords, so every similar word can be one.
        auto r = setUpModel(VocabMode::reverse);
        r->setPool(VocabPool::random);
        waitTask(r->_startSession());
        while (r->currentCard()->word.originalId != 2)
            revealAndGrade(*r, VocabGrade::good);
        r->_buildHint();
        QCOMPARE(r->hintOptions()->size(), 5u);
        r->pickHint(5); // wrong
        waitTask(r->_grade(VocabGrade::good));
        const auto &res = r->results().back();
        QVERIFY(res.tested);
        QVERIFY(!res.correct);
        QVERIFY(VocabPracticeService::struggledIds().contains(2));
    }

    // A second grade starts before the first one finishes and has no effect: one result with grade
    // good, index 1. No word ends up learned.
    void doubleGradeGradesOnce() {
        store(plainWords(3));
        auto m = started();
        m->reveal();
        auto first = m->_grade(VocabGrade::good);
        auto second = m->_grade(VocabGrade::easy);
        waitTask(std::move(first));
        waitTask(std::move(second));
        QCOMPARE(m->index(), 1);
        QCOMPARE(m->results().size(), 1u);
        QCOMPARE(m->results().front().grade, VocabGrade::good);
        int learned = 0;
        for (int id = 1; id <= 3; ++id)
            learned += stored(id).learningStatus == LearningStatus::learned;
        QCOMPARE(learned, 0);
    }

    void failuresKeepThePhase() {
        store(plainWords(2));
        auto m = started();
        QSignalSpy failed(m.get(), &Model::failed);
        LogCapture log;
        DatabaseService::handle().sql().exec("PRAGMA query_only=1");
        revealAndGrade(*m, VocabGrade::good);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), "Your answer could not be saved. The database " +
                                                        DatabaseService::databasePath() + " is read-only, so changes cannot be saved.");
        QCOMPARE(m->phase(), Phase::session);
        QCOMPARE(m->index(), 0);
        QVERIFY(m->revealed());
        QVERIFY(m->results().empty());
        QVERIFY(!m->grading());
        QCOMPARE(log.lines().size(), 1);
        // chopped(4) drops the last four characters of the colored prefix, so only its opening
        // part is matched.
        QVERIFY(log.lines().first().startsWith(LogCapture::red("Vocabulary grade could not be stored: ").chopped(4)));

        // Practice again with a broken database: the summary stays.
        DatabaseService::handle().sql().exec("PRAGMA query_only=0");
        waitTask(m->_grade(VocabGrade::good));
        revealAndGrade(*m, VocabGrade::good);
        QCOMPARE(m->phase(), Phase::summary);
        // With the database closed, both reloading the setup and restarting emit failed, and the
        // summary stays on screen.
        DatabaseService::close();
        waitTask(m->_loadSetup());
        QCOMPARE(failed.size(), 2);
        QCOMPARE(m->phase(), Phase::summary);
        waitTask(m->_startSession(true));
        QCOMPARE(failed.size(), 3);
        QCOMPARE(m->phase(), Phase::summary);
    }

    // All three words are learning with reviews two days ahead, so a mixed session has nothing due
    // and opens straight on an empty summary.
    void nothingDueGivesTheEmptySummary() {
        QList<Word> words = plainWords(3);
        for (Word &w : words) {
            w.status = LearningStatus::learning;
            w.review = now.addDays(2);
        }
        store(words);
        auto m = started(VocabMode::mixed);
        QCOMPARE(m->phase(), Phase::summary);
        QVERIFY(m->cards().isEmpty());
        QVERIFY(m->results().empty());
        // Restarting with true brings in the words that are not yet due, so all three are
        // practiced.
        waitTask(m->_startSession(true));
        QCOMPARE(m->phase(), Phase::session);
        QCOMPARE(idsOf(m->cards()), (std::set<std::int64_t>{1, 2, 3}));
    }

    // Only kinds that show the headword play its audio; reverse and both choice kinds play
    // nothing.
    void cardsPlayTheirWord_data() {
        QTest::addColumn<VocabMode>("mode");
        QTest::addColumn<bool>("plays");
        QTest::newRow("flashcard") << VocabMode::flashcard << true;
        QTest::newRow("english to translation") << VocabMode::enToFa << true;
        QTest::newRow("spelling") << VocabMode::spelling << true;
        QTest::newRow("reverse") << VocabMode::reverse << false;
        QTest::newRow("choose the meaning") << VocabMode::meaningMcq << false;
        QTest::newRow("choose the word") << VocabMode::wordMcq << false;
    }
    void cardsPlayTheirWord() {
        QFETCH(VocabMode, mode);
        QFETCH(bool, plays);
        // Word 1's headword has blanks around it; the audio file name uses the trimmed,
        // lower-cased headword, e.g. vocab_receive.mp3.
        store({Word{1, " Receive ", "to get something"}, Word{2, "Reach", "to arrive somewhere"},
               Word{3, "Refuse", "to say no"}});
        // The files exist before the session starts, so playback must use them and make no server
        // request.
        for (const QString w : {"receive", "reach", "refuse"})
            QVERIFY(writeFile(fx->documents() + "/vocab_" + w + ".mp3", "mp3"));
        auto m = started(mode);
        const QString key = m->currentCard()->word.word.trimmed().toLower();
        if (!plays) {
            QVERIFY(backend->commands.filter("load ").isEmpty());
            return;
        }
        // Loading happens asynchronously, so QTRY polls until the single load command shows up.
        QTRY_COMPARE(backend->commands.filter("load "), QStringList{loadOf("vocab_" + key + ".mp3")});
        QTRY_VERIFY(backend->commands.contains("play"));
        QCOMPARE(appAudioPlayer().source()->tag.album, "Vocabulary");
        QCOMPARE(appAudioPlayer().source()->tag.title, m->currentCard()->word.word);
        QCOMPARE(server->requestCount(), 0);
    }

    // Reverse cards do not play on their own. Each explicit play requests the file again after a
    // 404, and nothing is saved or loaded.
    void missingAudioIsFetchedEachTime() {
        store({Word{1, "Receive", "to get something"}});
        auto m = started(VocabMode::reverse);
        const VocabModel word = m->currentCard()->word;
        waitTask(m->_playWord(word));
        waitTask(m->_playWord(word));
        QCOMPARE(server->requestCount("/media/Vocabulary/receive.mp3"), 2);
        QVERIFY(backend->commands.filter("load ").isEmpty());
        QVERIFY(!QFile::exists(fx->documents() + "/vocab_receive.mp3"));
        // Once the server has it, it is stored and played.
        server->route("GET", "/media/Vocabulary/receive.mp3", HttpTestServer::ok(mp3Clip("mp3")));
        waitTask(m->_playWord(word));
        QCOMPARE(readFile(fx->documents() + "/vocab_receive.mp3"), mp3Clip("mp3"));
        QCOMPARE(backend->commands.filter("load "), QStringList{loadOf("vocab_receive.mp3")});
    }

    // A headword that could name a path outside the documents folder is neither fetched nor played.
    void unsafeHeadwordPlaysNothing() {
        store({Word{1, "Receive", "to get something"}});
        auto m = started(VocabMode::reverse);
        VocabModel word = m->currentCard()->word;
        // Only this copy gets a path-like headword; the stored word is unchanged.
        word.word = "../receive";
        waitTask(m->_playWord(word));
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(backend->commands.filter("load ").isEmpty());
    }

    // Held responses keep each audio request open, so the first card's download is still pending
    // when the second card starts.
    void slowAudioNeverPlaysOverTheNextCard() {
        auto slow = HttpTestServer::ok(mp3Clip("mp3"));
        slow.held = true;
        store({Word{1, "receive", "to get something"}, Word{2, "reach", "to arrive somewhere"}});
        server->route("GET", "/media/Vocabulary/receive.mp3", slow);
        server->route("GET", "/media/Vocabulary/reach.mp3", slow);
        auto m = started(VocabMode::flashcard);
        QTRY_COMPARE(server->heldCount(), 1);
        const QString first = m->currentCard()->word.word;
        revealAndGrade(*m, VocabGrade::good);
        const QString second = m->currentCard()->word.word;
        QTRY_COMPARE(server->heldCount(), 2);
        // Both answers come now, the first card's first: its file is kept, but
        // only the current card's word plays.
        server->releaseHeld();
        QTRY_VERIFY(QFile::exists(fx->documents() + "/vocab_" + first + ".mp3"));
        QTRY_COMPARE(backend->commands.filter("load "), QStringList{loadOf("vocab_" + second + ".mp3")});
    }

    // Class and reason come from grade, repeats and correctness together. A wrong answer makes any
    // grade struggled with "Answered wrong", ahead of repeats. Repeats alone give "Repeated N×",
    // "hard" gives "Rated hard", and good or easy need no reason.
    void summaryClassesAndReasons_data() {
        QTest::addColumn<VocabGrade>("grade");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("tested");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<Model::Class>("cls");
        QTest::addColumn<QString>("reason");
        using C = Model::Class;
        QTest::newRow("good after reveal") << VocabGrade::good << 0 << false << true << C::good << "";
        QTest::newRow("easy") << VocabGrade::easy << 0 << true << true << C::easy << "";
        QTest::newRow("hard flashcard") << VocabGrade::hard << 0 << false << true << C::hard << "Rated hard";
        QTest::newRow("wrong choice rated easy") << VocabGrade::easy << 0 << true << false << C::struggled
                                                 << "Answered wrong";
        QTest::newRow("repeated twice then good") << VocabGrade::good << 2 << false << true << C::struggled
                                                  << "Repeated 2\u00d7";
        QTest::newRow("repeated, then spelt wrong") << VocabGrade::hard << 1 << true << false << C::struggled
                                                    << "Answered wrong";
    }
    void summaryClassesAndReasons() {
        QFETCH(VocabGrade, grade);
        QFETCH(int, repeats);
        QFETCH(bool, tested);
        QFETCH(bool, correct);
        QFETCH(Model::Class, cls);
        QFETCH(QString, reason);
        // Aggregate order is word, grade, repeats, tested, correct; an empty word is enough
        // because only the other fields decide the class.
        const Model::Result r{VocabModel{}, grade, repeats, tested, correct};
        QCOMPARE(Model::classOf(r), cls);
        // Only results with a reason need work.
        QCOMPARE(Model::_needsWork(r), !reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(Model::reasonOf(r), reason);
    }
};

// Entry point for this test class; the moc include after it is needed because the Q_OBJECT class
// is defined in this source file.
QUILLET_GUILESS_TEST_MAIN(TestVocabPracticeModel)
#include "tst_vocabulary_practice_model.moc"
