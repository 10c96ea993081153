/*
 * Tests VocabService against the database that AppFixture opens before each test, with AppClock
 * fixed to the member now so creation times and due dates are predictable. Helpers build built-in
 * entries as variant maps (wordEntry, fullWord, editElement) and write rows straight through
 * DatabaseService inside a write transaction. They read rows back through getAllVocab. Tests
 * compare rows through snapshot strings or contentOf copies, and count writes as the difference in
 * SQLite's total-change counter across one call.
 */
#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/storage/sqlite.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <functional>

namespace {
BuiltInEntry wordEntry(qint64 id, const QString &word, const QVariantMap &extra = {}) {
    BuiltInEntry e{{"_id", id}, {"Word", word}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

// Builds a row as the learner's database holds it, without setting id. createdAt is a fixed time
// long before the pinned clock, so it can be told apart from a time stamped during the test.
VocabModel storedWord(std::int64_t originalId, const QString &word, bool favourite = false,
                      LearningStatus status = LearningStatus::none, std::optional<QDateTime> review = {}) {
    VocabModel m;
    m.originalId = originalId;
    m.word = word;
    m.isFavorite = favourite;
    m.learningStatus = status;
    m.nextReviewDate = review;
    m.createdAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4), Qt::LocalTime);
    return m;
}

// Writes rows directly, bypassing VocabService, so a test can set up states that seeding would not
// produce, such as two rows with the same originalId.
void store(std::vector<VocabModel> rows) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.vocabModels().putAll(rows); });
}

// Tests index these rows by position, so they rely on getAllVocab returning them in the order they
// were stored.
std::vector<VocabModel> allRows() { return waitTask(VocabService::getAllVocab()); }
// SQLite counts every row inserted, updated or deleted on this connection. A mark of 10 before a
// call and 11 after it means that call wrote exactly one row.
std::int64_t changes() { return DatabaseService::handle().sql().totalChanges(); }

// A word with every list filled, as the built-in ones have them.
BuiltInEntry fullWord(qint64 id) {
    // The id is woven into the word and the first definition, so each base word has distinct
    // content. Every list is filled, so an edit to any of them can be detected.
    return wordEntry(
        id, QStringLiteral("word%1").arg(id),
        {{"Persian", "واژه"},
         {"Meanings", QVariantList{QVariantMap{{"Pos", "noun"}, {"Definition", QStringLiteral("sense of %1").arg(id)},
                                               {"Example", "An \"example\" in quotes."}},
                                   QVariantMap{{"Pos", "verb"}, {"Definition", "second sense"}}}},
         {"Variants", QVariantList{QVariantMap{{"Form", "words"}, {"Pos", "noun"}, {"Note", "plural"}}}},
         {"Examples", QVariantList{QVariantMap{{"Skill", "Writing"}, {"Scenario", "Task 2"}, {"Text", "A text."}}}},
         {"SpeakingQnA", QVariantList{QVariantMap{
                             {"Part", "1"}, {"Question", "q"}, {"Answers", QVariantList{"first", "second"}}, {"Tip", "tip"}}}}});
}

// Changes one value of the first element of a nested list of an entry.
void editElement(BuiltInEntry &e, const QString &list, int index, const QString &key, const QVariant &value) {
    // The list and its element are copied out, edited and written back, because value() and
    // toList() return copies rather than references into the entry.
    QVariantList items = e.value(list).toList();
    QVariantMap item = items[index].toMap();
    item[key] = value;
    items[index] = item;
    e[list] = items;
}

// The built-in content of a row alone, without its key, the learner's state or creation time.
VocabModel contentOf(VocabModel m) {
    // Starting from a default VocabModel leaves id, favourite, status, review date and createdAt
    // at their defaults on both sides, so only the content fields decide equality.
    VocabModel c;
    c.originalId = m.originalId;
    c.word = m.word;
    c.persian = m.persian;
    c.meanings = m.meanings;
    c.variants = m.variants;
    c.examples = m.examples;
    c.speakingQnA = m.speakingQnA;
    return c;
}

// Everything a row holds, for before-and-after comparisons.
QStringList snapshot() {
    QStringList out;
    // The row's key is part of each string, so deleting a duplicate or reordering rows changes the
    // snapshot even when the content stays the same.
    for (const auto &r : allRows())
        out << QStringLiteral("%1 #%2 %3 fav=%4 status=%5 review=%6 persian=%7 meanings=%8")
                   .arg(r.id)
                   .arg(r.originalId)
                   .arg(r.word)
                   .arg(r.isFavorite)
                   .arg(int(r.learningStatus))
                   .arg(r.nextReviewDate ? r.nextReviewDate->toString(Qt::ISODateWithMs) : QStringLiteral("-"),
                        r.persian)
                   .arg(r.meanings.size());
    return out;
}
} // namespace

class TestVocabService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // This is the instant AppClock returns during a test. It has a non-zero millisecond part,
    // which the ISODateWithMs snapshot keeps.
    const QDateTime now = QDateTime(QDate(2026, 6, 10), QTime(14, 5, 0, 250), Qt::LocalTime);

private slots:
    // Each test gets a new fixture and opens the database before the clock is set. The clock
    // closure captures this, so it always returns the member now.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppFixture::openDatabase();
        AppClock::set([this] { return now; });
    }
    void cleanup() { fx.reset(); }

    // Missing, null and wrongly kinded values that the mapping tolerates.
    void entriesMapTolerantly() {
        // Each case gives the extra keys for one entry and the content its row must hold. All
        // entries are seeded in one call and matched back by position.
        struct Case {
            const char *name;
            QVariantMap extra;
            QString persian;
            QList<VocabMeaning> meanings;
            QList<VocabVariant> variants;
            QList<VocabExample> examples;
            QList<VocabSpeaking> speaking;
        };
        const QVariant null;
        // The last case shows several mappings. Missing or null element keys become std::nullopt,
        // a null Answers becomes an empty list, and elements keep their input order whatever their
        // Pos.
        const std::vector<Case> cases = {
            {"only the two required keys", {}, "", {}, {}, {}, {}},
            {"null Persian and lists", {{"Persian", null}, {"Meanings", null}, {"SpeakingQnA", null}}, "", {}, {}, {}, {}},
            {"lists of another kind",
             {{"Meanings", "a text"}, {"Variants", QVariantMap{{"Form", "f"}}}, {"Examples", 5}, {"SpeakingQnA", true}},
             "", {}, {}, {}, {}},
            {"element keys missing or null, order kept",
             {{"Persian", "کاهش"},
              {"Meanings", QVariantList{QVariantMap{{"Definition", "second"}, {"Pos", null}},
                                        QVariantMap{{"Pos", "noun"}, {"Definition", "first"}, {"Example", "e"}}}},
              {"Variants", QVariantList{QVariantMap{{"Note", "n"}}}},
              {"Examples", QVariantList{QVariantMap{{"Skill", "Writing"}, {"Text", "t"}}}},
              {"SpeakingQnA", QVariantList{QVariantMap{{"Question", "q"}},
                                           QVariantMap{{"Answers", null}, {"Tip", "tip"}},
                                           QVariantMap{{"Part", "2"}, {"Answers", QVariantList{"b", "a"}}}}}},
             "کاهش",
             {{std::nullopt, "second", std::nullopt}, {"noun", "first", "e"}},
             {{std::nullopt, std::nullopt, "n"}},
             {{"Writing", std::nullopt, "t"}},
             {{std::nullopt, "q", {}, std::nullopt}, {std::nullopt, std::nullopt, {}, "tip"}, {"2", std::nullopt, {"b", "a"}, std::nullopt}}},
        };
        QList<BuiltInEntry> entries;
        // Ids start at 1 and words at word0, so case i becomes row i.
        for (std::size_t i = 0; i < cases.size(); ++i)
            entries << wordEntry(qint64(i + 1), QStringLiteral("word%1").arg(i), cases[i].extra);
        waitTask(VocabService::seedVocab(entries));

        const auto rows = allRows();
        // One row per case, so no tolerated entry is dropped.
        QCOMPARE(rows.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case &c = cases[i];
            const VocabModel &r = rows[i];
            QVERIFY2(r.persian == c.persian, c.name);
            QVERIFY2(r.meanings == c.meanings, c.name);
            QVERIFY2(r.variants == c.variants, c.name);
            QVERIFY2(r.examples == c.examples, c.name);
            QVERIFY2(r.speakingQnA == c.speaking, c.name);
        }
    }

    // A bad entry anywhere in the list leaves every row as it was: no new
    // word, no refreshed content, and not even the duplicate folding.
    void badEntryLeavesRowsUnchanged_data() {
        // Each data row is one entry that must make the whole seeding fail. It has a wrong kind
        // for a required key, for Persian, for a list element, for an element value or for a
        // speaking answer; a numeric text or a fractional _id counts as wrong too.
        QTest::addColumn<QVariantMap>("bad");
        const QVariant null;
        QTest::newRow("_id is a text") << QVariantMap{{"_id", "4"}, {"Word", "w"}};
        QTest::newRow("_id is fractional") << QVariantMap{{"_id", 4.5}, {"Word", "w"}};
        QTest::newRow("_id is missing") << QVariantMap{{"Word", "w"}};
        QTest::newRow("Word is a number") << QVariantMap{{"_id", 4}, {"Word", 7}};
        QTest::newRow("Word is null") << QVariantMap{{"_id", 4}, {"Word", null}};
        QTest::newRow("Persian is a number") << QVariantMap{{"_id", 4}, {"Word", "w"}, {"Persian", 1}};
        QTest::newRow("element is not a map") << QVariantMap{{"_id", 4}, {"Word", "w"}, {"Meanings", QVariantList{"d"}}};
        QTest::newRow("element value is not a text")
            << QVariantMap{{"_id", 4}, {"Word", "w"}, {"Examples", QVariantList{QVariantMap{{"Text", 5}}}}};
        QTest::newRow("answers are not a list")
            << QVariantMap{{"_id", 4}, {"Word", "w"}, {"SpeakingQnA", QVariantList{QVariantMap{{"Answers", "a"}}}}};
        QTest::newRow("an answer is not a text")
            << QVariantMap{{"_id", 4}, {"Word", "w"}, {"SpeakingQnA", QVariantList{QVariantMap{{"Answers", QVariantList{1}}}}}};
    }
    void badEntryLeavesRowsUnchanged() {
        QFETCH(QVariantMap, bad);
        // Two rows share originalId 1, and only the second has learner state; id 2 is stored once.
        // A completed seeding would fold the copies, rename word two and add word three, so any
        // partial effect shows in the snapshot.
        store({storedWord(1, "first copy", true), storedWord(1, "second copy", false, LearningStatus::learning, now),
               storedWord(2, "two")});
        const QStringList before = snapshot();

        const QList<BuiltInEntry> good = {wordEntry(1, "one", {{"Persian", "یک"}}), wordEntry(2, "two changed"),
                                          wordEntry(3, "three")};
        // The bad entry is placed after three good ones, and the check requires a non-empty
        // failure text.
        QVERIFY(!failureOf(VocabService::seedVocab(good + QList<BuiltInEntry>{bad})).isEmpty());
        QCOMPARE(snapshot(), before);

        // The failure left no transaction open: the same list without the bad entry seeds.
        waitTask(VocabService::seedVocab(good));
        QStringList words;
        for (const auto &r : allRows())
            words << r.word;
        // Three rows remain because the two copies of id 1 were folded into one, and the content
        // comes from the list.
        QCOMPARE(words, (QStringList{"one", "two changed", "three"}));
        // The folded row of id 1 keeps the learning status of the second copy, although the first
        // copy was stored before it.
        QCOMPARE(waitTask(VocabService::getByOriginalId(1))->learningStatus, LearningStatus::learning);
    }

    // A later start writes only the rows whose content the list changes (and
    // deletes duplicates), and ends with what rewriting every row gives: each
    // listed word with the content of its last entry, as a fresh seeding maps
    // it, and the learner's state and creation time as stored. A start that
    // changes nothing opens no write transaction, so another process holding
    // the write lock does not hold it up.
    void laterStartWritesOnlyWhatChanged() {
        using List = QList<BuiltInEntry>;
        // editList turns the base list into the list for the later start, and editRows alters the
        // stored rows before it. writes is the exact number of rows the later seeding must change,
        // and rows is the row count afterwards.
        struct Case {
            const char *name;
            std::function<void(List &)> editList;
            std::function<void()> editRows;
            int writes;
            int rows;
        };
        const auto unchanged = [](List &) {};
        const auto noRows = [] {};
        // A copy of a stored word, stored again after it with the given state.
        const auto duplicate = [this](std::int64_t originalId, bool favourite, LearningStatus status, bool review) {
            return [=, this] {
                VocabModel copy = *waitTask(VocabService::getByOriginalId(originalId));
                // kAutoIncrement makes storing insert a second row rather than overwrite the row
                // that was read.
                copy.id = storage::kAutoIncrement;
                copy.isFavorite = favourite;
                copy.learningStatus = status;
                copy.nextReviewDate = review ? std::optional<QDateTime>(now.addDays(-1)) : std::nullopt;
                store({copy});
            };
        };
        // Two cases show the counts. "a word left out" writes 0 rows and keeps 3, so an unlisted
        // word is not deleted. Each duplicate case writes exactly one change and keeps 3 rows. An
        // empty example where none existed counts as a change, so an empty text differs from an
        // absent one.
        const std::vector<Case> cases = {
            {"nothing changed", unchanged, noRows, 0, 3},
            {"a definition", [](List &l) { editElement(l[1], "Meanings", 0, "Definition", "corrected"); }, noRows, 1, 3},
            {"a speaking answer",
             [](List &l) { editElement(l[2], "SpeakingQnA", 0, "Answers", QVariantList{"first", "other"}); }, noRows, 1, 3},
            {"an empty example where there was none",
             [](List &l) { editElement(l[0], "Meanings", 1, "Example", ""); }, noRows, 1, 3},
            {"a key dropped", [](List &l) { l[0].remove("Persian"); }, noRows, 1, 3},
            {"two senses swapped",
             [](List &l) {
                 QVariantList m = l[1].value("Meanings").toList();
                 std::swap(m[0], m[1]);
                 l[1]["Meanings"] = m;
             },
             noRows, 1, 3},
            {"a headword", [](List &l) { l[2]["Word"] = "renamed"; }, noRows, 1, 3},
            {"a new word", [](List &l) { l << fullWord(4); }, noRows, 1, 4},
            {"a word left out", [](List &l) { l.removeAt(1); }, noRows, 0, 3},
            {"listed twice, the later entry as stored",
             [](List &l) {
                 BuiltInEntry earlier = l[1];
                 earlier["Word"] = "earlier";
                 l.prepend(earlier);
             },
             noRows, 2, 3},
            {"a duplicate with less state", unchanged, duplicate(3, false, LearningStatus::none, false), 1, 3},
            {"a duplicate with more state", unchanged, duplicate(1, false, LearningStatus::learning, true), 1, 3},
            {"a word no longer listed, stored twice", [](List &l) { l.removeAt(1); },
             duplicate(2, true, LearningStatus::learning, false), 1, 3},
        };
        // The base list is seeded first; each case's list is derived from a copy of it.
        const List base = {fullWord(1), fullWord(2), fullWord(3)};

        for (const Case &c : cases) {
            List list = base;
            c.editList(list);

            // What each listed word holds after a fresh seeding of its last entry.
            QHash<std::int64_t, VocabModel> expected;
            {
                List lastEntries;
                // Walking backwards and prepending only ids not yet taken keeps the last entry of
                // each id, in list order. For example [2', 1, 2, 3] gives [1, 2, 3], with the
                // later 2.
                for (auto it = list.crbegin(); it != list.crend(); ++it)
                    if (std::none_of(lastEntries.cbegin(), lastEntries.cend(),
                                     [&](const BuiltInEntry &e) { return e.value("_id") == it->value("_id"); }))
                        lastEntries.prepend(*it);
                // A separate fresh database yields the reference content, so the mapping rules are
                // not restated in the test. The database is replaced right after.
                fx.reset();
                fx = std::make_unique<AppFixture>();
                AppFixture::openDatabase();
                waitTask(VocabService::seedVocab(lastEntries));
                for (const auto &r : allRows())
                    expected.insert(r.originalId, contentOf(r));
            }

            // The real run begins with a new database seeded ten days before now, so the createdAt
            // of seeded rows differs from the time a later insert would get.
            fx.reset();
            fx = std::make_unique<AppFixture>();
            AppFixture::openDatabase();
            const QDateTime firstStart = now.addDays(-10);
            AppClock::set([firstStart] { return firstStart; });
            waitTask(VocabService::seedVocab(base));
            // Learner state is then set through the service at the normal clock. Id 1 becomes a
            // favourite, and id 2 is learned with a review three days ahead.
            AppClock::set([this] { return now; });
            waitTask(VocabService::toggleFavorite(1));
            waitTask(VocabService::setLearningStatus(2, LearningStatus::learned));
            waitTask(VocabService::setNextReviewDate(2, now.addDays(3)));
            c.editRows();
            // The rows are keyed by id, so each row after seeding is compared with the same row
            // before it.
            QHash<std::int64_t, VocabModel> before;
            for (const auto &r : allRows())
                before.insert(r.id, r);

            const std::int64_t mark = changes();
            std::optional<SqliteDb> other;
            // This applies only to cases that expect no write. A second connection takes the write
            // lock with BEGIN IMMEDIATE, and seeding could not write while that lock is held, so
            // the seeding finishing shows it opened no write transaction.
            if (c.writes == 0) {
                other.emplace(DatabaseService::databasePath());
                other->exec("BEGIN IMMEDIATE");
            }
            waitTask(VocabService::seedVocab(list));
            // The second connection is destroyed before the counts are checked.
            other.reset();

            QVERIFY2(changes() - mark == c.writes, qPrintable(QStringLiteral("%1: %2 writes").arg(c.name).arg(changes() - mark)));
            const auto after = allRows();
            QVERIFY2(int(after.size()) == c.rows, c.name);
            for (const auto &r : after) {
                const auto stored = before.constFind(r.id);
                // A row of a listed id must hold that id's reference content. A row whose id is
                // not listed keeps its stored content.
                QVERIFY2(contentOf(r) == expected.value(r.originalId, stored != before.cend() ? contentOf(*stored) : VocabModel()),
                         qPrintable(QStringLiteral("%1: content of %2").arg(c.name).arg(r.originalId)));
                // A row that did not exist before takes its state from a default model whose
                // createdAt is now, the pinned clock.
                VocabModel state = stored != before.cend() ? *stored : VocabModel();
                if (stored == before.cend())
                    state.createdAt = now;
                QVERIFY2(r.isFavorite == state.isFavorite && r.learningStatus == state.learningStatus
                             && r.nextReviewDate == state.nextReviewDate && r.createdAt == state.createdAt,
                         qPrintable(QStringLiteral("%1: state of %2").arg(c.name).arg(r.originalId)));
            }
        }
    }

    void updatesChangeOneFieldOfOneWord() {
        store({storedWord(1, "one"), storedWord(2, "two", false, LearningStatus::learned), storedWord(3, "three")});
        const QStringList before = snapshot();
        // Services take the originalId, not the row key. Id 99 has no row, so the look-up gives an
        // empty optional.
        const VocabModel original = *waitTask(VocabService::getByOriginalId(2));
        QCOMPARE(original.word, QStringLiteral("two"));
        QVERIFY(!waitTask(VocabService::getByOriginalId(99)));

        const QDateTime review = now.addDays(2);
        waitTask(VocabService::setLearningStatus(2, LearningStatus::learning));
        waitTask(VocabService::setNextReviewDate(2, review));
        waitTask(VocabService::toggleFavorite(2));
        VocabModel expected = original;
        expected.learningStatus = LearningStatus::learning;
        expected.nextReviewDate = review;
        expected.isFavorite = true;
        const VocabModel changed = *waitTask(VocabService::getByOriginalId(2));
        // Checked field by field, the key, creation time and word stay as they were, and only the
        // three set fields change.
        QCOMPARE(changed.id, expected.id);
        QCOMPARE(changed.learningStatus, expected.learningStatus);
        QCOMPARE(changed.nextReviewDate, expected.nextReviewDate);
        QCOMPARE(changed.isFavorite, expected.isFavorite);
        QCOMPARE(changed.createdAt, expected.createdAt);
        QCOMPARE(changed.word, expected.word);

        // Clearing the date and toggling back restore the stored row exactly.
        waitTask(VocabService::setLearningStatus(2, LearningStatus::learned));
        waitTask(VocabService::setNextReviewDate(2, std::nullopt));
        waitTask(VocabService::toggleFavorite(2));
        // Setting the old status, clearing the date and toggling again return every row to its
        // earlier snapshot.
        QCOMPARE(snapshot(), before);

        // A word without a row: nothing written, nothing reported.
        waitTask(VocabService::setLearningStatus(99, LearningStatus::learned));
        waitTask(VocabService::setNextReviewDate(99, review));
        waitTask(VocabService::toggleFavorite(99));
        QCOMPARE(snapshot(), before);
    }

    void dueCountTakesSetDatesStrictlyBeforeNow() {
        QCOMPARE(waitTask(VocabService::dueCount()), 0);
        // Only id 1 is due. A date equal to now is not before it, a date an hour ahead is not due,
        // and a row without a date never is; a learned status does not stop id 1 counting.
        store({storedWord(1, "a minute ago", false, LearningStatus::learned, now.addSecs(-60)),
               storedWord(2, "in an hour", false, LearningStatus::learning, now.addSecs(3600)),
               storedWord(3, "never"), storedWord(4, "exactly now", false, LearningStatus::learning, now)});
        QCOMPARE(waitTask(VocabService::dueCount()), 1);
    }

    // Several rows may share an id (seeding folds them), so the look-up index is not unique.
    void originalIdHasAPlainIndex() {
        // This joins each index of the table with its columns. The first index row found on
        // originalId must report unique as 0, and step() fails if no index covers it.
        auto st = DatabaseService::handle().sql().prepare(
            "SELECT il.\"unique\" FROM pragma_index_list('VocabModel') il, pragma_index_info(il.name) ii "
            "WHERE ii.name = 'originalId'");
        QVERIFY(st.step());
        QCOMPARE(st.int64(0), 0);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestVocabService)
#include "tst_vocabulary_service.moc"
