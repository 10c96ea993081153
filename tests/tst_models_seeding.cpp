/*
 * Tests how built-in vocabulary and idiom entries are seeded into the database through
 * VocabService::seedVocab and IdiomService::seedIdioms. Each test builds an AppFixture and opens
 * the database. It then seeds from BuiltInEntry maps made by small helpers, reads every row back
 * through the getAll calls and compares fields. Seeding is wrapped in AppClock::set calls so
 * creation stamps can be compared, and the clock function is cleared right after. The tests check
 * four things: a reseed keeps user state while refreshing content, rows that share an originalId
 * are collapsed to one, wrong-typed values are read leniently or fail, and one bad entry leaves
 * the whole batch unwritten.
 */
#include "core/base/clock.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QTest>

namespace {

// A minimal vocabulary entry. "_id" becomes the row's originalId, which rows are ordered by. The
// "Persian" text is built from the id, so each row's expected text can be predicted.
BuiltInEntry wordEntry(int id, const QString &word) {
    return BuiltInEntry{{"_id", id}, {"Word", word}, {"Persian", QStringLiteral("فارسی %1").arg(id)}};
}

// The meaning has a default so a reseed can pass a different one and show content being refreshed.
BuiltInEntry idiomEntry(int id, const QString &meaning = QStringLiteral("easy")) {
    return BuiltInEntry{{"_id", id}, {"Idiom", QStringLiteral("idiom %1").arg(id)}, {"Meaning", meaning}};
}

// waitTask blocks on the coroutine so test bodies can read rows synchronously. Tests index the
// result by position, which depends on the ordering by originalId that the first test checks.
std::vector<VocabModel> allVocab() { return waitTask(VocabService::getAllVocab()); }
std::vector<IdiomModel> allIdioms() { return waitTask(IdiomService::getAllIdioms()); }
} // namespace

class TestSeeding : public QObject {
    Q_OBJECT

private slots:
    // The bare entry has no Persian text, and its "Meanings" is a string rather than a list. It is
    // still stored, with an empty Persian field and no meanings, so a wrong-typed top-level list
    // is read as empty rather than failing the batch.
    void vocabFirstSeedMapsEntries() {
        AppFixture fx;
        AppFixture::openDatabase();
        BuiltInEntry full = wordEntry(2, "mitigate");
        // The second meaning has an explicit null "Pos" and no "Definition". Both map to
        // std::nullopt, as the meanings comparison below expects.
        full["Meanings"] = QVariantList{QVariantMap{{"Pos", "verb"}, {"Definition", "to lessen"}},
                                        QVariantMap{{"Example", "It mitigates."}, {"Pos", QVariant()}}};
        full["Variants"] = QVariantList{QVariantMap{{"Form", "mitigation"}, {"Pos", "noun"}, {"Note", "formal"}}};
        full["Examples"] = QVariantList{QVariantMap{{"Skill", "Writing"}, {"Scenario", "Task 2"}, {"Text", "t"}}};
        // The second QnA has no "Answers" key, so its answers become an empty list while its tip
        // is kept.
        full["SpeakingQnA"] = QVariantList{QVariantMap{{"Part", "1"}, {"Question", "q"}, {"Answers", QVariantList{"a", "b"}}},
                                           QVariantMap{{"Tip", "no answers"}}};
        BuiltInEntry bare{{"_id", 1}, {"Word", "abate"}, {"Meanings", "not a list"}};

        // New rows are stamped with the app's clock.
        const QDateTime pinned(QDate(2031, 3, 4), QTime(5, 6, 7, 8), Qt::LocalTime);
        // The clock is replaced only around the seed call, so every new row gets this exact
        // timestamp in createdAt.
        AppClock::set([pinned] { return pinned; });
        waitTask(VocabService::seedVocab({full, bare}));
        AppClock::set({});
        const auto rows = allVocab();
        QCOMPARE(rows.size(), 2);
        // Sorted by originalId, whatever the list order.
        QCOMPARE(rows[0].originalId, 1);
        QCOMPARE(rows[0].word, QStringLiteral("abate"));
        QCOMPARE(rows[0].persian, QStringLiteral(""));
        QVERIFY(rows[0].meanings.empty());

        const VocabModel &w = rows[1];
        QCOMPARE(w.persian, QStringLiteral("فارسی 2"));
        QVERIFY(w.meanings == (QList<VocabMeaning>{{"verb", "to lessen", std::nullopt},
                                                         {std::nullopt, std::nullopt, "It mitigates."}}));
        QVERIFY(w.variants == (QList<VocabVariant>{{"mitigation", "noun", "formal"}}));
        QVERIFY(w.examples == (QList<VocabExample>{{"Writing", "Task 2", "t"}}));
        QCOMPARE(w.speakingQnA.size(), 2);
        QCOMPARE(w.speakingQnA[0].answers, (QStringList{"a", "b"}));
        QCOMPARE(w.speakingQnA[1].answers, QStringList());
        QCOMPARE(w.speakingQnA[1].tip, std::optional<QString>("no answers"));
        // Freshly seeded rows carry no user state: not favourite, status none, and no review date.
        for (const auto &r : rows) {
            QCOMPARE(r.isFavorite, false);
            QCOMPARE(r.learningStatus, LearningStatus::none);
            QVERIFY(!r.nextReviewDate);
            QCOMPARE(r.createdAt, pinned);
        }
    }

    // User state is written straight into row 1. A reseed then changes its word and meanings and
    // adds id 3, and the row must keep its database id and all four user fields while taking the
    // new content.
    void vocabReseedKeepsUserStateAndRefreshesContent() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        waitTask(VocabService::seedVocab({wordEntry(1, "old"), wordEntry(2, "two")}));
        auto rows = allVocab();
        rows[0].isFavorite = true;
        rows[0].learningStatus = LearningStatus::learning;
        rows[0].nextReviewDate = AppClock::now().addDays(3);
        rows[0].createdAt = AppClock::now().addDays(-30);
        // Writing through a write transaction, rather than the services, stands in for edits the
        // user made.
        db.writeTxn([&] { db.vocabModels().put(rows[0]); });

        BuiltInEntry changed = wordEntry(1, "new");
        changed["Meanings"] = QVariantList{QVariantMap{{"Definition", "corrected"}}};
        waitTask(VocabService::seedVocab({changed, wordEntry(2, "two"), wordEntry(3, "three")}));
        const auto after = allVocab();
        QCOMPARE(after.size(), 3);
        // An unchanged database id shows the row was updated in place, not deleted and inserted
        // again.
        QCOMPARE(after[0].id, rows[0].id);
        QCOMPARE(after[0].word, QStringLiteral("new"));
        QCOMPARE(after[0].meanings.at(0).definition, std::optional<QString>("corrected"));
        QCOMPARE(after[0].isFavorite, true);
        QCOMPARE(after[0].learningStatus, LearningStatus::learning);
        QCOMPARE(after[0].nextReviewDate, rows[0].nextReviewDate);
        QCOMPARE(after[0].createdAt, rows[0].createdAt);
        QCOMPARE(after[1].id, rows[1].id);
    }

    // Two rows per originalId are put directly, then an empty seed must collapse them. By the
    // expected results, favourite and a status other than none weigh 2 each and a review date 1.
    // So "studied" (2+1=3) beats "favourite" (2), and on a tie ("first" 2 against "second" 2) the
    // row put first stays.
    void duplicatesKeepTheRowWithTheMostState() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        auto vocab = [](std::int64_t id, bool fav, LearningStatus s, bool due, const char *word) {
            VocabModel m;
            m.originalId = id;
            m.word = word;
            m.isFavorite = fav;
            m.learningStatus = s;
            if (due)
                m.nextReviewDate = AppClock::now();
            m.createdAt = AppClock::now();
            return m;
        };
        std::vector<VocabModel> words = {
            vocab(7, true, LearningStatus::none, false, "favourite"),    // score 2
            vocab(7, false, LearningStatus::learning, true, "studied"),  // score 3: stays
            vocab(8, true, LearningStatus::none, false, "first"),        // tie: the first stays
            vocab(8, false, LearningStatus::learned, false, "second"),
        };
        db.writeTxn([&] { db.vocabModels().putAll(words); });
        // The seed list is empty, so the only thing that can remove rows here is the duplicate
        // pass.
        waitTask(VocabService::seedVocab({}));
        QStringList kept;
        for (const auto &r : allVocab())
            kept << r.word;
        // Survivors come back ordered by originalId: 7 ("studied"), then 8 ("first").
        QCOMPARE(kept, (QStringList{"studied", "first"}));

        auto idiom = [](std::int64_t id, bool fav, LearningStatus s, const char *text) {
            IdiomModel m;
            m.originalId = id;
            m.idiom = text;
            m.isFavorite = fav;
            m.learningStatus = s;
            return m;
        };
        std::vector<IdiomModel> idioms = {
            idiom(1, true, LearningStatus::none, "fav"),            // score 2
            idiom(1, true, LearningStatus::learning, "both"),       // score 4: stays
            idiom(2, false, LearningStatus::learning, "learning"),  // tie: the first stays
            idiom(2, true, LearningStatus::none, "fav too"),
        };
        db.writeTxn([&] { db.idiomModels().putAll(idioms); });
        // Idioms follow the same rule without a review date. "both" (2+2=4) beats "fav" (2), and
        // "learning" ties "fav too" at 2 and stays because it was put first.
        waitTask(IdiomService::seedIdioms({}));
        kept.clear();
        for (const auto &r : allIdioms())
            kept << r.idiom;
        QCOMPARE(kept, (QStringList{"both", "learning"}));
    }

    // Each batch holds at least one malformed entry. failureOf must return non-empty text, and
    // nothing from the batch is stored, not even the valid entry next to it.
    void badEntryWritesNothing() {
        AppFixture fx;
        AppFixture::openDatabase();
        // "Word" is an int where a string is needed.
        BuiltInEntry badWord{{"_id", 2}, {"Word", 5}};
        QVERIFY(!failureOf(VocabService::seedVocab({wordEntry(1, "fine"), badWord})).isEmpty());
        QVERIFY(allVocab().empty());

        BuiltInEntry badElement = wordEntry(3, "x");
        // Unlike a top-level non-list value, which is read as empty, a list element that is not a
        // map fails the seed.
        badElement["Variants"] = QVariantList{"not a map"};
        QVERIFY(!failureOf(VocabService::seedVocab({badElement})).isEmpty());

        BuiltInEntry badIdiom = idiomEntry(1);
        // The examples list holds numbers, not strings.
        badIdiom["Examples"] = QVariantList{1, 2};
        QVERIFY(!failureOf(IdiomService::seedIdioms({idiomEntry(2), badIdiom})).isEmpty());
        QVERIFY(allIdioms().empty());
    }

    // Checks the idiom mapping first. Examples and related idioms become string lists, origin is
    // optional, and IELTS example maps with missing keys give nullopt fields. Then a reseed must
    // replace content but keep the favourite flag, learning status and creation time.
    void idiomSeedMapsEntriesAndKeepsUserState() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        BuiltInEntry full = idiomEntry(1);
        full["Examples"] = QVariantList{"e1", "e2"};
        full["Origin"] = "baking";
        full["IeltsExamples"] = QVariantList{QVariantMap{{"Topic", "Food"}, {"Question", "q"}, {"Answer", "a"}},
                                             QVariantMap{{"Question", "only q"}}};
        full["RelatedIdioms"] = QVariantList{"easy as pie"};
        BuiltInEntry single = idiomEntry(2);
        // A single map not wrapped in a list is not taken as one example; the row gets none.
        single["IeltsExamples"] = QVariantMap{{"Topic", "not in a list"}};
        const QDateTime pinned(QDate(2031, 3, 4), QTime(5, 6, 7, 8), Qt::LocalTime);
        AppClock::set([pinned] { return pinned; });
        waitTask(IdiomService::seedIdioms({full, single}));
        AppClock::set({});

        auto rows = allIdioms();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].createdAt, pinned);
        QCOMPARE(rows[0].examples, (QStringList{"e1", "e2"}));
        QCOMPARE(rows[0].origin, std::optional<QString>("baking"));
        QVERIFY(rows[0].ieltsExamples == (QList<IeltsExample>{{"Food", "q", "a"}, {std::nullopt, "only q", std::nullopt}}));
        QCOMPARE(rows[0].relatedIdioms, QStringList{"easy as pie"});
        QVERIFY(rows[1].ieltsExamples.empty());
        QVERIFY(!rows[1].origin.has_value());
        QVERIFY(rows[1].examples.isEmpty() && rows[1].relatedIdioms.isEmpty());

        rows[0].isFavorite = true;
        rows[0].learningStatus = LearningStatus::learned;
        db.writeTxn([&] { db.idiomModels().put(rows[0]); });
        // The new entry for id 1 has no examples, so the stored examples are cleared: content is
        // replaced wholesale, not merged.
        waitTask(IdiomService::seedIdioms({idiomEntry(1, "changed"), single}));
        const auto after = allIdioms();
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0].meaning, QStringLiteral("changed"));
        QVERIFY(after[0].examples.isEmpty());
        QCOMPARE(after[0].isFavorite, true);
        QCOMPARE(after[0].learningStatus, LearningStatus::learned);
        QCOMPARE(after[0].createdAt, rows[0].createdAt);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestSeeding)
#include "tst_models_seeding.moc"
