/*
 * Tests the idiom practice service against a new database for each case, with the clock pinned and
 * the service's random source pointed at a generator that is reseeded before every case, so each
 * shuffle and draw repeats from run to run. The helpers build idiom models and store pools in
 * which statuses[i] becomes the status of idiom i + 1. The cases check which ids the practice
 * queues pick (order is compared only where shuffling is the point), the progress and learning
 * counts, the status each grade moves to, the building of multiple-choice questions, and the
 * gapping of examples. init must run before each case so that the database exists and randomness
 * is fixed; cleanup detaches the generator before the fixture goes.
 */
#include "core/base/clock.h"
#include "core/idioms/idiom_practice_service.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <algorithm>
#include <set>

namespace {
using Ids = std::vector<std::int64_t>;
using Status = LearningStatus;

// Builds an unsaved idiom. A null meaning, the default, becomes "meaning <id>", so distinct ids
// give distinct meanings. An explicitly passed blank or padded meaning is kept as it is, which the
// question tests depend on. createdAt comes from the pinned clock, so rows built in one case
// compare equal.
IdiomModel idiom(std::int64_t id, const QString &text, const QString &meaning = QString(),
                 const QStringList &examples = {}) {
    IdiomModel m;
    m.originalId = id;
    m.idiom = text;
    m.meaning = meaning.isNull() ? QStringLiteral("meaning %1").arg(id) : meaning;
    m.examples = examples;
    m.createdAt = AppClock::now();
    return m;
}

// Stores idioms 1..n; statuses[i] belongs to idiom i + 1. Written in reverse so that the
// pool's originalId order is not the order of the row keys.
void storePool(const std::vector<Status> &statuses) {
    std::vector<IdiomModel> rows;
    // The `i-- > 0` form counts down to zero without unsigned wrap-around: three statuses are
    // pushed as ids 3, 2, 1.
    for (std::size_t i = statuses.size(); i-- > 0;) {
        auto m = idiom(std::int64_t(i + 1), QStringLiteral("idiom %1").arg(i + 1));
        m.learningStatus = statuses[i];
        rows.push_back(m);
    }
    auto &db = DatabaseService::handle();
    // All rows go in with one putAll inside a single write transaction.
    db.writeTxn([&] { db.idiomModels().putAll(rows); });
}

// Expands (count, status) runs in order: {{2, learning}, {3, none}} gives idioms 1–2 learning and
// 3–5 new.
std::vector<Status> statuses(std::initializer_list<std::pair<int, Status>> runs) {
    std::vector<Status> out;
    for (auto [count, status] : runs)
        out.insert(out.end(), count, status);
    return out;
}

Ids idsOf(const std::vector<IdiomModel> &rows) {
    Ids out;
    for (const auto &r : rows)
        out.push_back(r.originalId);
    return out;
}

// Inclusive at both ends: range(27, 30) is 27, 28, 29, 30. If from is greater than to, the result
// is empty.
Ids range(std::int64_t from, std::int64_t to) {
    Ids out;
    for (auto i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

// Takes its argument by value, so the caller's vector keeps its order.
Ids sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

Ids join(Ids a, const Ids &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

Q_DECLARE_METATYPE(LearningStatus)
Q_DECLARE_METATYPE(IdiomGrade)
Q_DECLARE_METATYPE(std::vector<LearningStatus>)
Q_DECLARE_METATYPE(std::vector<IdiomModel>)
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestIdiomPracticeService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // The service draws from this generator through the pointer given in init. Reseeding in init
    // makes each case start from the same sequence, whichever cases ran before.
    QRandomGenerator seeded{20240611};

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppFixture::openDatabase();
        const QDateTime pinned(QDate(2030, 5, 6), QTime(9, 0), Qt::LocalTime);
        AppClock::set([pinned] { return pinned; });
        seeded.seed(20240611);
        // The service keeps this pointer beyond the call, so cleanup sets it back to null.
        IdiomPracticeService::setRandom(&seeded);
    }
    void cleanup() {
        IdiomPracticeService::setRandom(nullptr);
        fx.reset();
    }

    // Learning, then new, then learned, each cut in originalId order; the session order is random.
    void normalQueue_data() {
        QTest::addColumn<std::vector<Status>>("pool");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("empty") << std::vector<Status>{} << Ids{};
        // Fewer than twelve idioms in all: every one is queued.
        QTest::newRow("5: 2 learning, 3 new: all of them")
            << statuses({{2, Status::learning}, {3, Status::none}}) << range(1, 5);
        // Ids 1–26 are new and 27–30 are learning. The four learning idioms come first, then the
        // lowest eight new ones fill the dozen: 1–8 plus 27–30.
        QTest::newRow("30: 4 learning, 26 new")
            << statuses({{26, Status::none}, {4, Status::learning}}) << join(range(1, 8), range(27, 30));
        // Twelve is the cap: with 30 learned and nothing else, ids 1–12 are taken.
        QTest::newRow("30 learned: the lowest 12") << statuses({{30, Status::learned}}) << range(1, 12);
        // Ids 11–13 are new and 14–15 learning, five in all. Learned ids 1–10 and 16–30 fill the
        // remaining seven slots from the lowest id: 1–7.
        QTest::newRow("learned fill up after learning and new")
            << statuses({{10, Status::learned}, {3, Status::none}, {2, Status::learning}, {15, Status::learned}})
            << join(range(1, 7), range(11, 15));
    }
    void normalQueue() {
        QFETCH(std::vector<Status>, pool);
        QFETCH(Ids, expected);
        storePool(pool);
        // Passing false asks for the normal queue. Both sides are sorted because the session order
        // is random.
        const Ids queue = idsOf(waitTask(IdiomPracticeService::buildQueue(false)));
        QCOMPARE(sorted(queue), sorted(expected));
    }

    void queueOrderIsShuffled() {
        storePool(statuses({{30, Status::none}}));
        // Seeded: each run is the same, and this seed does not keep the stored order.
        const Ids queue = idsOf(waitTask(IdiomPracticeService::buildQueue(false)));
        // With 30 new idioms the contents are the normal dozen; only the order may differ.
        QCOMPARE(sorted(queue), range(1, 12));
        QVERIFY(queue != range(1, 12));
    }

    void freshLapIsARandomDozen() {
        // Passing true asks for a fresh lap. With only five idioms all five are taken.
        storePool(statuses({{5, Status::learning}}));
        QCOMPARE(sorted(idsOf(waitTask(IdiomPracticeService::buildQueue(true)))), range(1, 5));

        // A new fixture and an empty database, so the second pool does not mix with the first.
        fx.reset();
        fx = std::make_unique<AppFixture>();
        AppFixture::openDatabase();
        storePool(statuses({{30, Status::learned}}));
        const Ids lap = idsOf(waitTask(IdiomPracticeService::buildQueue(true)));
        QCOMPARE(lap.size(), 12u);
        // Twelve entries and twelve distinct ids: the random draw does not repeat an idiom.
        QCOMPARE(std::set<std::int64_t>(lap.begin(), lap.end()).size(), 12u);
        // Regardless of state and id: not the normal queue's lowest dozen.
        QVERIFY(sorted(lap) != range(1, 12));
    }

    void progressAndLearningCount() {
        // On an empty database, progress is a default-constructed value and the learning count is
        // zero.
        QCOMPARE(waitTask(IdiomPracticeService::progress()), IdiomProgress{});
        QCOMPARE(waitTask(IdiomPracticeService::learningCount()), 0);
        storePool(statuses({{3, Status::learned}, {2, Status::learning}, {4, Status::none}}));
        // The expected value lists 9, then 3, 2 and 4: the size of the pool, then the sizes of its
        // learned, learning and new runs.
        QCOMPARE(waitTask(IdiomPracticeService::progress()), (IdiomProgress{9, 3, 2, 4}));
        // Only the two learning idioms count; learned and new ones do not.
        QCOMPARE(waitTask(IdiomPracticeService::learningCount()), 2);
    }

    void grade_data() {
        QTest::addColumn<Status>("from");
        QTest::addColumn<IdiomGrade>("grade");
        QTest::addColumn<Status>("to");
        // Across these rows, easy always ends at learned, and again, hard and good end at
        // learning, even on an idiom already learned.
        QTest::newRow("again on new") << Status::none << IdiomGrade::again << Status::learning;
        QTest::newRow("good on new") << Status::none << IdiomGrade::good << Status::learning;
        QTest::newRow("hard on learned goes back") << Status::learned << IdiomGrade::hard << Status::learning;
        QTest::newRow("good on learned goes back") << Status::learned << IdiomGrade::good << Status::learning;
        QTest::newRow("easy on learning") << Status::learning << IdiomGrade::easy << Status::learned;
        QTest::newRow("easy on new") << Status::none << IdiomGrade::easy << Status::learned;
    }
    void grade() {
        QFETCH(Status, from);
        QFETCH(IdiomGrade, grade);
        QFETCH(Status, to);
        // The other idiom stays new, so the check below also shows that grading touches one row
        // only.
        storePool({Status::none, from});
        const auto before = waitTask(IdiomService::getAllIdioms());
        // grade takes the whole model as read from the database.
        waitTask(IdiomPracticeService::grade(before[1], grade));
        auto expected = before;
        expected[1].learningStatus = to;
        // Only the status moves: no dates, no favourite, no other idiom.
        QVERIFY(waitTask(IdiomService::getAllIdioms()) == expected);
    }

    void gradeOfAGoneIdiomDoesNothing() {
        storePool({Status::none});
        const auto before = waitTask(IdiomService::getAllIdioms());
        // Id 99 was never stored. Grading it must neither insert a row nor change the stored one.
        waitTask(IdiomPracticeService::grade(idiom(99, "gone"), IdiomGrade::easy));
        QVERIFY(waitTask(IdiomService::getAllIdioms()) == before);
    }

    void meaningQuestion() {
        // The card has padding in both fields, so the test can check which values are trimmed.
        const IdiomModel card = idiom(1, "  Bite the bullet ", "  to face it  ");
        // Idiom 4's meaning equals the answer once trimmed, and idiom 5's is blank: neither
        // becomes an option. The second row with id 1 is skipped because its id is the card's.
        const std::vector<IdiomModel> pool = {card,
                                              idiom(2, "b", "shared"),
                                              idiom(3, "c", "shared"),
                                              idiom(4, "d", " to face it"),
                                              idiom(5, "e", "   "),
                                              idiom(6, "f", "Shared"),
                                              idiom(1, "same id", "own row")};
        // Option picks are random, so the same expectations are checked over twenty draws.
        for (int run = 0; run < 20; ++run) {
            const auto q = IdiomPracticeService::meaningMcq(card, pool);
            QVERIFY(q);
            QCOMPARE(q->prompt, card.idiom); // as stored, not trimmed
            // The answer is the card's meaning trimmed.
            QCOMPARE(q->answer, QStringLiteral("to face it"));
            // Meanings compare exactly: "Shared" is another option, the repeated "shared" is offered once.
            QCOMPARE(sortedList(q->options), (QStringList{"Shared", "shared", "to face it"}));
        }
    }

    void idiomQuestion() {
        // Only idiom 1 has an explicit meaning. The others get "meaning N", so the prompt comes
        // from the card alone.
        const IdiomModel card = idiom(1, "Bite the bullet ", " to face it ");
        // "bite The Bullet" matches the answer when case is ignored and is left out. The blank
        // idiom 6 is left out as well. That leaves the answer plus two distractors.
        const std::vector<IdiomModel> pool = {card, idiom(2, "bite The Bullet"), idiom(3, "Hit the roof"),
                                              idiom(4, "hit the roof "), idiom(5, "See red"), idiom(6, "  ")};
        for (int run = 0; run < 20; ++run) {
            const auto q = IdiomPracticeService::idiomMcq(card, pool);
            QVERIFY(q);
            QCOMPARE(q->prompt, QStringLiteral("to face it"));
            QCOMPARE(q->answer, QStringLiteral("Bite the bullet"));
            // Idiom texts compare regardless of case: one of the two "hit the roof" only.
            QCOMPARE(q->options.size(), 3);
            QCOMPARE(q->options.filter(QStringLiteral("hit the roof"), Qt::CaseInsensitive).size(), 1);
            QVERIFY(q->options.contains("See red") && q->options.contains("Bite the bullet"));
        }
        // An optional third argument replaces the prompt, which otherwise is the trimmed meaning.
        const auto withPrompt = IdiomPracticeService::idiomMcq(card, pool, QStringLiteral("We had to ______ ."));
        QCOMPARE(withPrompt->prompt, QStringLiteral("We had to ______ ."));
    }

    void optionsAreShuffledAndCapped() {
        std::vector<IdiomModel> pool;
        // Ten idioms with meanings "meaning 1" to "meaning 10", all distinct.
        for (int i = 1; i <= 10; ++i)
            pool.push_back(idiom(i, QStringLiteral("idiom %1").arg(i)));
        QSet<QString> first, distractors;
        for (int run = 0; run < 40; ++run) {
            const auto q = IdiomPracticeService::meaningMcq(pool[0], pool);
            // Nine candidates are available, but options stop at four: the answer and three
            // distractors.
            QCOMPARE(q->options.size(), 4);
            QCOMPARE(QSet<QString>(q->options.begin(), q->options.end()).size(), 4);
            first.insert(q->options.first());
            for (const QString &o : q->options)
                distractors.insert(o);
        }
        // Seeded, so fixed: the answer is not always first and distractors come from the whole pool.
        QVERIFY(first.size() > 1);
        // Over forty draws more than four distinct options appear, so the distractors are not a
        // fixed set.
        QVERIFY(distractors.size() > 4);
    }

    // In each pool at most one distinct distractor survives filtering. idiomQuestion shows two are
    // enough, so one alone yields no question.
    void tooFewDistractors_data() {
        QTest::addColumn<bool>("byMeaning");
        QTest::addColumn<std::vector<IdiomModel>>("pool");
        const IdiomModel card = idiom(1, "Card", "card meaning");
        QTest::newRow("meaning: one other idiom") << true << std::vector<IdiomModel>{card, idiom(2, "b")};
        // Idioms 2 and 5 share "x" and so count as one. Idiom 3 is blank and idiom 4 equals the
        // answer once trimmed.
        QTest::newRow("meaning: others blank or equal")
            << true
            << std::vector<IdiomModel>{card, idiom(2, "b", "x"), idiom(3, "c", " "), idiom(4, "d", "card meaning "),
                                       idiom(5, "e", "x")};
        // "CARD" and "card " equal "Card" when trimmed and compared without case, which leaves
        // only "b".
        QTest::newRow("idiom: others equal ignoring case")
            << false << std::vector<IdiomModel>{card, idiom(2, "b"), idiom(3, "CARD"), idiom(4, "card ")};
        // Every other row has the card's id, so no distractor is left at all.
        QTest::newRow("idiom: same id only") << false << std::vector<IdiomModel>{card, idiom(1, "x"), idiom(1, "y")};
    }
    void tooFewDistractors() {
        QFETCH(bool, byMeaning);
        QFETCH(std::vector<IdiomModel>, pool);
        const IdiomModel &card = pool[0];
        const auto q = byMeaning ? IdiomPracticeService::meaningMcq(card, pool) : IdiomPracticeService::idiomMcq(card, pool);
        QVERIFY(!q);
    }

    // Five idioms with distinct meanings would give enough distractors, so the missing question is
    // caused only by the blank answer.
    void blankAnswerGivesNoQuestion() {
        std::vector<IdiomModel> pool;
        for (int i = 1; i <= 5; ++i)
            pool.push_back(idiom(i, QStringLiteral("idiom %1").arg(i)));
        QVERIFY(!IdiomPracticeService::meaningMcq(idiom(9, "Card", "  "), pool));
        QVERIFY(!IdiomPracticeService::idiomMcq(idiom(9, " "), pool));
    }

    void gapsAndExamples_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("examples");
        QTest::addColumn<std::optional<QString>>("gapped");
        QTest::addColumn<std::optional<QString>>("containing");
        const std::optional<QString> none;
        // The match ignores letter case and takes the first sentence that contains the idiom. The
        // gap replaces exactly the matched span, and the rest of the sentence is kept.
        QTest::newRow("any letter case, first matching sentence")
            << "bite the bullet" << QStringList{"He bit the bullet.", "We had to Bite The Bullet and pay."}
            << std::optional<QString>("We had to ______ and pay.")
            << std::optional<QString>("We had to Bite The Bullet and pay.");
        // The idiom is trimmed to "run", and only its first occurrence is gapped.
        QTest::newRow("trimmed idiom, first match only")
            << "  run  " << QStringList{"Run, run, run!"} << std::optional<QString>("______, run, run!")
            << std::optional<QString>("Run, run, run!");
        // The text is matched literally: "axb (c)" does not match "a.b (c)", and "a.b c" lacks the
        // brackets.
        QTest::newRow("full stop and brackets match themselves")
            << "a.b (c)" << QStringList{"axb (c) here.", "a.b c there.", "Then a.b (c) again."}
            << std::optional<QString>("Then ______ again.") << std::optional<QString>("Then a.b (c) again.");
        // There is no word-boundary check, so the gap may fall inside a word.
        QTest::newRow("inside a longer word") << "cat" << QStringList{"Concatenate them."}
                                              << std::optional<QString>("Con______enate them.")
                                              << std::optional<QString>("Concatenate them.");
        // When no sentence holds the idiom there is no gap, but exampleContaining falls back to
        // the first example.
        QTest::newRow("no sentence holds it") << "lose the plot" << QStringList{"He lost the plot.", "Losing it."}
                                              << none << std::optional<QString>("He lost the plot.");
        QTest::newRow("no examples") << "bite the bullet" << QStringList{} << none << none;
        // A blank idiom never gives a gap, yet the first example is still returned.
        QTest::newRow("blank idiom") << "   " << QStringList{"Anything at all."} << none
                                     << std::optional<QString>("Anything at all.");
    }
    void gapsAndExamples() {
        QFETCH(QString, text);
        QFETCH(QStringList, examples);
        QFETCH(std::optional<QString>, gapped);
        QFETCH(std::optional<QString>, containing);
        const IdiomModel m = idiom(1, text, "meaning", examples);
        QCOMPARE(IdiomPracticeService::gappedExample(m), gapped);
        QCOMPARE(IdiomPracticeService::exampleContaining(m), containing);
    }

private:
    // Sorts a copy, so the question's option order is left as drawn.
    static QStringList sortedList(QStringList l) {
        l.sort();
        return l;
    }
};

QUILLET_GUILESS_TEST_MAIN(TestIdiomPracticeService)
#include "tst_idioms_practice_service.moc"
