#include "core/base/clock.h"
#include "core/idioms/idiom_practice_model.h"
#include "core/models/database_service.h"
#include "support/app_fixture.h"
#include "support/idiom_rows.h"
#include "support/log_capture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QSignalSpy>
#include <QtTest>

using Model = IdiomPracticeModel;
using Mode = IdiomPracticeModel::Mode;
using Phase = IdiomPracticeModel::Phase;
using OptionState = IdiomPracticeModel::OptionState;
using Status = LearningStatus;

namespace {
// Twelve distinct texts; pool reads kNames[i], so n must stay at or below 12.
const QStringList kNames = {"break the ice", "hit the books",   "call it a day", "cut corners",
                            "on the fence",  "under the weather", "miss the boat", "spill the beans",
                            "the last straw", "in hot water",     "a piece of cake", "once in a blue moon"};

// Idioms 1..n with distinct meanings; each has a sentence holding its text
// when withGap, else only a sentence without it.
std::vector<IdiomModel> pool(int n, bool withGap = true) {
    std::vector<IdiomModel> out;
    for (int i = 0; i < n; ++i) {
        const QString text = kNames[i];
        // The first sentence never holds the idiom, so a gap question can only come from the
        // second one; questionsOfEachKind relies on that.
        const QStringList examples = withGap ? QStringList{"Nothing to see.", "Today we " + text + " again."}
                                             : QStringList{"Nothing to see."};
        // Ids run from 1 to n, matching the originalId values the tests look up with storedIdiom.
        out.push_back(idiomRow(i + 1, text, "meaning of " + text, examples));
    }
    return out;
}

// Maps card modes to the short names used in the expected lists of cardKinds_data; the empty
// result after the switch only covers an out-of-range value.
QString kindName(Mode m) {
    switch (m) {
    case Mode::flashcard: return "flashcard";
    case Mode::meaningMcq: return "meaning";
    case Mode::idiomMcq: return "idiom";
    case Mode::context: return "context";
    }
    return {};
}

// Lists card kinds in queue order, so one comparison checks both the kinds and their order.
QStringList kinds(const QList<Model::CardPtr> &cards) {
    QStringList out;
    for (const auto &c : cards)
        out << kindName(c->mode);
    return out;
}

// Concatenates the list the given number of times: the four-kind cycle repeated 3 times gives the
// 12 entries expected for mixed mode over 12 idioms.
QStringList repeated(const QStringList &list, int times) {
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << list;
    return out;
}

// Picks the right option of a choice card (or a wrong one), or turns a flashcard.
void answer(Model &m, bool right = true) {
    // Only choice cards carry an mcq; a null mcq means a flashcard, which is answered by revealing
    // it.
    const auto *card = m.currentCard();
    if (!card->mcq) {
        m.reveal();
        return;
    }
    for (const QString &o : card->mcq->options)
        if ((o == card->mcq->answer) == right) {
            m.pick(o);
            return;
        }
}
} // namespace

// Lets IdiomMode serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(IdiomMode)

class TestIdiomPracticeModel : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Created per test by open() and released in cleanup before the fixture, the reverse of the
    // order they were made in.
    std::unique_ptr<Model> model;

    Model &m() { return *model; }

    void open() {
        model = std::make_unique<Model>();
        waitTask(m()._loadSetup());
        // Setup is reached even with nothing stored, as emptySessionAndALap shows.
        QCOMPARE(m().phase(), Phase::setup);
    }

    void start(IdiomMode mode, bool freshLap = false) {
        m().setMode(mode);
        // With freshLap true the session also takes idioms already learned.
        waitTask(m()._startSession(freshLap));
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // A new database per test, so idioms stored by one test never reach the next.
        AppFixture::openDatabase();
    }
    void cleanup() {
        model.reset();
        fx.reset();
    }

    // The kind asked for, or its fallback when the question cannot be made.
    void cardKinds_data() {
        QTest::addColumn<int>("idioms");
        QTest::addColumn<bool>("withGap");
        QTest::addColumn<IdiomMode>("mode");
        QTest::addColumn<QStringList>("expected");
        const QList<std::pair<const char *, IdiomMode>> modes = {{"mixed", IdiomMode::mixed},
                                                                 {"flashcard", IdiomMode::flashcard},
                                                                 {"meaning", IdiomMode::meaningMcq},
                                                                 {"idiom", IdiomMode::idiomMcq},
                                                                 {"context", IdiomMode::context}};
        // No distractors: every mode gives a flashcard.
        for (const auto &[name, mode] : modes)
            QTest::addRow("one idiom, %s", name) << 1 << true << mode << QStringList{"flashcard"};
        // Two idioms leave one other idiom as the only possible distractor, which is too few for a
        // choice question, so even fill-the-gap falls back to flashcards.
        QTest::newRow("two idioms: one distractor is too few")
            << 2 << true << IdiomMode::context << QStringList{"flashcard", "flashcard"};
        // Mixed cycles flashcard, meaning, idiom, context in queue order; 12 idioms give three
        // full rounds.
        QTest::newRow("mixed, 12 with every question")
            << 12 << true << IdiomMode::mixed << repeated({"flashcard", "meaning", "idiom", "context"}, 3);
        // Without a sentence holding the idiom, each context slot falls back to an idiom question,
        // so the cycle reads flashcard, meaning, idiom, idiom.
        QTest::newRow("mixed, no sentence holds the idiom")
            << 8 << false << IdiomMode::mixed << repeated({"flashcard", "meaning", "idiom", "idiom"}, 2);
        QTest::newRow("fill the gap") << 3 << true << IdiomMode::context << QStringList(3, "context");
        QTest::newRow("fill the gap, no sentence holds the idiom")
            << 3 << false << IdiomMode::context << QStringList(3, "idiom");
    }
    void cardKinds() {
        QFETCH(int, idioms);
        QFETCH(bool, withGap);
        QFETCH(IdiomMode, mode);
        QFETCH(QStringList, expected);
        const auto cards = Model::buildCards(pool(idioms, withGap), mode);
        QCOMPARE(kinds(cards), expected);
        for (const auto &card : cards) {
            if (card->mode == Mode::flashcard) {
                QVERIFY(!card->mcq);
                continue;
            }
            // The queue is the distractor pool: 3 idioms give 3 options, more give 4.
            QCOMPARE(card->mcq->options.size(), std::min(idioms, 4));
            QVERIFY(card->mcq->options.contains(card->mcq->answer));
            // Only fill-the-gap cards keep the example sentence, which is shown whole once the
            // card is answered.
            QCOMPARE(card->example.has_value(), card->mode == Mode::context);
        }
    }

    void questionsOfEachKind() {
        // Four idioms in mixed mode give one card of each kind, and card i belongs to idiom i, so
        // kNames[i] is the expected text.
        const auto cards = Model::buildCards(pool(4), IdiomMode::mixed);
        const auto &meaning = *cards[1]->mcq;
        QCOMPARE(meaning.prompt, kNames[1]);
        QCOMPARE(meaning.answer, "meaning of " + kNames[1]);
        const auto &idiom = *cards[2]->mcq;
        QCOMPARE(idiom.prompt, "meaning of " + kNames[2]);
        QCOMPARE(idiom.answer, kNames[2]);
        // Fill the gap: the sentence with the idiom blanked, whole once answered.
        const auto &context = *cards[3];
        // The idiom's text inside the sentence is replaced by six underscores; the other words
        // stay as they are.
        QCOMPARE(context.mcq->prompt, "Today we ______ again.");
        QCOMPARE(context.mcq->answer, kNames[3]);
        QCOMPARE(*context.example, "Today we " + kNames[3] + " again.");
        // Without a sentence that holds it, the idiom question shows the meaning.
        const auto fallback = Model::buildCards(pool(4, false), IdiomMode::context);
        QCOMPARE(fallback[0]->mode, Mode::idiomMcq);
        QCOMPARE(fallback[0]->mcq->prompt, "meaning of " + kNames[0]);
    }

    void repeatPosition_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        // The rows fit min(index + 3, length): index 0 gives 3, while 10 and 11 both cap at 12,
        // the end of the queue.
        QTest::newRow("first of 12: after two others") << 0 << 12 << 3;
        QTest::newRow("eleventh of 12: the end") << 10 << 12 << 12;
        QTest::newRow("last of 12: at once") << 11 << 12 << 12;
    }
    void repeatPosition() {
        QFETCH(int, index);
        QFETCH(int, length);
        QFETCH(int, expected);
        QCOMPARE(Model::repeatPosition(index, length), expected);
    }

    // A wrong pick marks the options and makes the idiom a struggle, whatever grade follows.
    void wrongPick() {
        storeIdioms(pool(3));
        open();
        start(IdiomMode::meaningMcq);
        QCOMPARE(m().phase(), Phase::session);
        const auto &mcq = *m().currentCard()->mcq;
        for (const QString &o : mcq.options)
            QCOMPARE(m().optionState(o), OptionState::idle);
        QString wrong;
        for (const QString &o : mcq.options)
            if (o != mcq.answer && wrong.isEmpty())
                wrong = o;
        m().pick(wrong);
        QVERIFY(m().revealed());
        // After a wrong pick, the answer shows as correct, the pick as wrong, and every other
        // option as dimmed.
        for (const QString &o : mcq.options)
            QCOMPARE(m().optionState(o), o == mcq.answer ? OptionState::correct
                                         : o == wrong    ? OptionState::wrong
                                                         : OptionState::dimmed);
        // A second pick changes nothing.
        m().pick(mcq.answer);
        QCOMPARE(*m().picked(), wrong);
        const std::int64_t id = m().currentCard()->idiom.originalId;
        // Even an easy grade leaves the result tested and not correct, so it lands in the
        // struggled bucket, while the stored status follows the grade and becomes learned.
        waitTask(m()._grade(IdiomGrade::easy));
        const auto &r = m().results().front();
        QVERIFY(r.tested);
        QVERIFY(!r.correct);
        QCOMPARE(Model::bucketOf(r), Model::Bucket::struggled);
        QCOMPARE(Model::reasonOf(r), "Answered wrong");
        QCOMPARE(storedIdiom(id).learningStatus, Status::learned);
        // The pick is cleared once the grade moves on to the next card.
        QVERIFY(!m().picked());
    }

    void repeatsComeBackAndCount() {
        storeIdioms(pool(12));
        open();
        start(IdiomMode::flashcard);
        const auto first = m().cards()[0];
        m().reveal();
        // Again on the first of 12 inserts the same card at repeatPosition(0, 12) = 3, growing the
        // queue to 13, and moves on to index 1.
        waitTask(m()._grade(IdiomGrade::again));
        QCOMPARE(m().cards().size(), 13);
        QCOMPARE(m().cards()[3], first);
        QCOMPARE(m().index(), 1);
        // Two Good grades pass cards 1 and 2, reaching the repeat at index 3.
        for (int i = 0; i < 2; ++i) {
            m().reveal();
            waitTask(m()._grade(IdiomGrade::good));
        }
        QCOMPARE(m().currentCard(), first.get());
        m().reveal();
        waitTask(m()._grade(IdiomGrade::again));
        // The second Again from index 3 places the card at 3 + 3 = 6 in the now 14-card queue.
        QCOMPARE(m().cards()[6], first);
        while (m().currentCard() != first.get()) {
            m().reveal();
            waitTask(m()._grade(IdiomGrade::good));
        }
        m().reveal();
        waitTask(m()._grade(IdiomGrade::good));
        const auto it = std::find_if(m().results().begin(), m().results().end(),
                                     [&](const Model::Result &r) { return r.idiom.originalId == first->idiom.originalId; });
        // One result per idiom, in the place of its first grade.
        QCOMPARE(it, m().results().begin());
        // repeats counts both Again grades, and grade holds the final one.
        QCOMPARE(it->repeats, 2);
        QCOMPARE(it->grade, IdiomGrade::good);
        QCOMPARE(Model::reasonOf(*it), QString::fromUtf8("Repeated 2\u00d7"));
        // Despite the final Good, the repeated idiom is stored as learning.
        QCOMPARE(storedIdiom(first->idiom.originalId).learningStatus, Status::learning);
    }

    // Grades only count on an answered card: a tap before it, or one more after
    // it moved on, grades nothing.
    void gradesNeedAnAnsweredCard() {
        storeIdioms(pool(3));
        open();
        start(IdiomMode::flashcard);
        // Before the reveal, the grade is ignored: no result is recorded and the index stays put.
        waitTask(m()._grade(IdiomGrade::easy));
        QCOMPARE(m().index(), 0);
        QVERIFY(m().results().empty());
        m().reveal();
        // Both taps start before either is awaited; only the first is recorded, and the second
        // leaves the next card unstored (Status::none).
        auto firstTap = m()._grade(IdiomGrade::easy);
        auto secondTap = m()._grade(IdiomGrade::hard);
        waitTask(std::move(firstTap));
        waitTask(std::move(secondTap));
        QCOMPARE(m().index(), 1);
        QCOMPARE(m().results().size(), std::size_t(1));
        QCOMPARE(m().results().front().grade, IdiomGrade::easy);
        QCOMPARE(storedIdiom(m().cards()[1]->idiom.originalId).learningStatus, Status::none);
    }

    // Easy 5, Good 4, Hard 3 over 12 idioms.
    void summaryOfASession() {
        storeIdioms(pool(12));
        open();
        start(IdiomMode::mixed);
        for (int i = 0; i < 12; ++i) {
            answer(m());
            // Cards 0 to 4 are rated easy, 5 to 8 good, and 9 to 11 hard; every answer is right.
            waitTask(m()._grade(i < 5 ? IdiomGrade::easy : i < 9 ? IdiomGrade::good : IdiomGrade::hard));
        }
        QCOMPARE(m().phase(), Phase::summary);
        // The counts read struggled 0, hard 3, good 4, easy 5, matching the grades given above.
        QCOMPARE(m().summaryCounts(), (Model::SummaryCounts{0, 3, 4, 5}));
        QStringList reasons;
        for (const auto &r : m().results())
            if (Model::_needsWork(r))
                reasons << Model::reasonOf(r);
        // Only the three hard ratings need work; easy and good results with right answers do not.
        QCOMPARE(reasons, QStringList(3, "Rated hard"));
        QCOMPARE(Model::reviewedText(int(m().results().size())), "12 idioms reviewed");

        // "Practice again": the setup screen with the mode kept; the results go
        // only when the next session starts.
        waitTask(m()._loadSetup());
        QCOMPARE(m().phase(), Phase::setup);
        QCOMPARE(m().mode(), IdiomMode::mixed);
        // The 4 good and 3 hard idioms are stored as learning (7); the 5 easy ones are learned.
        QCOMPARE(m().progress()->learning, 7);
        QCOMPARE(m().results().size(), std::size_t(12));
        start(IdiomMode::mixed);
        // Starting the next session discards the previous results.
        QVERIFY(m().results().empty());
    }

    void buckets_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("tested");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("bucket");
        // reasonOf is only checked when the row has a reason.
        QTest::addColumn<QString>("reason"); // empty: not worth another look
        using B = Model::Bucket;
        QTest::newRow("easy") << int(IdiomGrade::easy) << 0 << true << true << int(B::easy) << "";
        QTest::newRow("good flashcard") << int(IdiomGrade::good) << 0 << false << true << int(B::good) << "";
        QTest::newRow("hard") << int(IdiomGrade::hard) << 0 << false << true << int(B::hard) << "Rated hard";
        // Any repeat puts the result in the struggled bucket, even with an easy grade.
        QTest::newRow("repeated, then easy") << int(IdiomGrade::easy) << 1 << false << true << int(B::struggled)
                                             << QString::fromUtf8("Repeated 1\u00d7");
        // A wrong answer gives the reason "Answered wrong", even when the result was also
        // repeated.
        QTest::newRow("wrong and repeated") << int(IdiomGrade::hard) << 2 << true << false << int(B::struggled)
                                            << "Answered wrong";
    }
    void buckets() {
        QFETCH(int, grade);
        QFETCH(int, repeats);
        QFETCH(bool, tested);
        QFETCH(bool, correct);
        QFETCH(int, bucket);
        QFETCH(QString, reason);
        // Aggregate order: idiom, grade, repeats, tested, correct.
        const Model::Result r{idiomRow(1), IdiomGrade(grade), repeats, tested, correct};
        QCOMPARE(int(Model::bucketOf(r)), bucket);
        QCOMPARE(Model::_needsWork(r), !reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(Model::reasonOf(r), reason);
    }

    void texts() {
        QCOMPARE(Model::flaggedText(1), "1 idiom is flagged for learning");
        QCOMPARE(Model::flaggedText(3), "3 idioms are flagged for learning");
        QCOMPARE(Model::reviewedText(1), "1 idiom reviewed");
        // totalText keeps the plural even for one idiom.
        QCOMPARE(Model::totalText(1), "1 idioms total");
        QCOMPARE(Model::totalText(30), "30 idioms total");
    }

    // Nothing stored: the session ends at once without results; a lap after
    // idioms arrived takes a random dozen of them.
    void emptySessionAndALap() {
        open();
        // With nothing stored, every progress count is zero.
        QCOMPARE(*m().progress(), IdiomProgress{});
        start(IdiomMode::mixed);
        // A session with no idioms goes straight to the summary.
        QCOMPARE(m().phase(), Phase::summary);
        QVERIFY(m().results().empty());
        std::vector<IdiomModel> learned = pool(12);
        for (auto &row : learned)
            row.learningStatus = Status::learned;
        storeIdioms(learned);
        // A fresh lap takes the learned idioms too; all 12 become cards.
        waitTask(m()._startSession(true));
        QCOMPARE(m().phase(), Phase::session);
        QCOMPARE(m().cards().size(), 12);
    }

    void databaseFailures() {
        storeIdioms(pool(3));
        open();
        start(IdiomMode::flashcard);
        // Each emission carries the user-facing message as its first argument.
        QSignalSpy failed(&m(), &Model::failed);
        LogCapture log;
        // A grade that is not stored keeps the card and its grade buttons.
        m().reveal();
        // query_only makes SQLite reject writes, so storing the grade fails.
        DatabaseService::handle().sql().exec("PRAGMA query_only=1");
        waitTask(m()._grade(IdiomGrade::easy));
        QCOMPARE(failed.size(), 1);
        // The learner is told why, as the log is.
        QCOMPARE(failed.front().front().toString(), "Your answer could not be saved. The database " +
                                                        DatabaseService::databasePath() + " is read-only, so changes cannot be saved.");
        QCOMPARE(m().phase(), Phase::session);
        QCOMPARE(m().index(), 0);
        QVERIFY(m().revealed());
        QVERIFY(!m().grading());
        QVERIFY(m().results().empty());
        DatabaseService::handle().sql().exec("PRAGMA query_only=0");
        // With writes allowed again, the same grade on the same card goes through.
        waitTask(m()._grade(IdiomGrade::easy));
        QCOMPARE(m().index(), 1);

        // Without the database the setup screen shows without counts, and a
        // session that cannot start leaves the learner there.
        DatabaseService::close();
        waitTask(m()._loadSetup());
        QCOMPARE(m().phase(), Phase::setup);
        // Setup still opens without the database, but progress stays empty.
        QVERIFY(!m().progress());
        waitTask(m()._startSession());
        QCOMPARE(m().phase(), Phase::setup);
        // Three failures in all: the unsaved grade, the unread progress and the session that could
        // not start; each one is also logged.
        QCOMPARE(failed.size(), 3);
        QCOMPARE(failed[1].front().toString(), "Your progress could not be read.");
        QCOMPARE(failed[2].front().toString(), "The practice session could not start.");
        QCOMPARE(log.lines().size(), 3);
    }
};

QUILLET_TEST_MAIN(TestIdiomPracticeModel)
#include "tst_idioms_practice_model.moc"
