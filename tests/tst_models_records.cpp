/*
 * Tests the vocabulary, idiom and notebook record types against their collections, each test in a
 * freshly opened database. Records are saved through put, which wraps the collection's put in a
 * write transaction and fills in the record's id. They are read back through only, which insists
 * on exactly one row. Raw SQL writes rows the way other writers might, so the tests can check how
 * absent columns, reformatted JSON and out-of-range values are read. The remaining tests cover
 * property lookup by numeric id, the query builders and translation lookup.
 */
#include "core/base/clock.h"
#include "core/content/vocab_translations.h"
#include "core/models/database_service.h"
#include "core/models/idiom_model.h"
#include "core/models/notebook_entry.h"
#include "core/models/vocab_model.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QTest>

using storage::kNoneMarker;

namespace {
// Takes the record by reference so the id assigned on insert reaches the caller. A record that
// already has an id is replaced rather than added, as the second put in the vocabulary test shows.
template <typename Model>
void put(Collection<Model> &c, Model &m) {
    DatabaseService::handle().writeTxn([&] { c.put(m); });
}

// Throwing AppError rather than returning the first row makes a test fail when a save added a
// duplicate or nothing at all.
template <typename Model>
Model only(Collection<Model> &c) {
    auto rows = c.all();
    if (rows.size() != 1)
        throw AppError(QStringLiteral("expected one row, got %1").arg(rows.size()));
    return rows.front();
}

// A row as an older version wrote it: only its key.
void insertBareRow(const QString &table) {
    // DEFAULT VALUES supplies only the key, so every other column takes its default; the notebook
    // test relies on createdAt being NULL here. The table name is quoted so it is used exactly as
    // given.
    DatabaseService::handle().sql().exec(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table));
}

// The ISO text carries no offset, so the result is a local time with its milliseconds kept.
QDateTime at(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

// Collects original ids in result order so that query order can be compared directly.
std::vector<std::int64_t> originalIds(const std::vector<VocabModel> &rows) {
    std::vector<std::int64_t> out;
    for (const auto &r : rows)
        out.push_back(r.originalId);
    return out;
}

// A minimal word with the text w<id>, createdAt set to now and an optional due date; with no due
// date given, nextReviewDate stays none.
VocabModel word(std::int64_t originalId, std::optional<QDateTime> due = std::nullopt) {
    VocabModel m;
    m.originalId = originalId;
    m.word = QStringLiteral("w%1").arg(originalId);
    m.createdAt = AppClock::now();
    m.nextReviewDate = due;
    return m;
}
} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    // Rowids in sqlite_master follow creation order, so sorting by rowid gives the order in which
    // the collections were opened. Internal sqlite_ tables are excluded.
    void collectionsOpenInTheirOrder() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        auto st = db.sql().prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
        QStringList tables;
        while (st.step())
            tables << st.text(0);
        QCOMPARE(tables, (QStringList{"SentenceModel", "IdiomModel", "NotebookEntry", "VocabModel"}));
    }

    // Fills every vocabulary field, mixing set values, none and empty text inside the embedded
    // lists, and checks that each comes back equal. A default record holds kNoneMarker as its id
    // until it is saved.
    void vocabRoundTripsEveryField() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        VocabModel m;
        QCOMPARE(m.id, kNoneMarker);
        m.originalId = 42;
        m.word = QStringLiteral("mitigate");
        m.persian = QStringLiteral("کاهش دادن");
        m.meanings = {{QStringLiteral("verb"), QStringLiteral("to make less severe"), std::nullopt},
                      {std::nullopt, std::nullopt, QStringLiteral("")}};
        m.variants = {{QStringLiteral("mitigation"), QStringLiteral("noun"), std::nullopt}};
        m.examples = {{QStringLiteral("Writing"), std::nullopt, QStringLiteral("Trees mitigate heat.")}};
        // A null QString answer must read back as empty, and the default-built second entry has no
        // part.
        m.speakingQnA = {{QStringLiteral("Part 3"), QStringLiteral("How?"), {QStringLiteral("By x"), QString()},
                          std::nullopt},
                         {}};
        m.isFavorite = true;
        m.learningStatus = LearningStatus::learned;
        // Both times carry milliseconds. Equality after the read shows they survive to the
        // millisecond and come back in local time.
        m.nextReviewDate = at("2031-05-06T09:00:00.123");
        m.createdAt = at("1969-12-31T23:59:59.999");
        put(db.vocabModels(), m);
        QVERIFY(m.id != kNoneMarker);

        const VocabModel r = only(db.vocabModels());
        QCOMPARE(r.id, m.id);
        QCOMPARE(r.originalId, 42);
        QCOMPARE(r.word, m.word);
        QCOMPARE(r.persian, m.persian);
        QVERIFY(r.meanings == m.meanings);
        QVERIFY(r.variants == m.variants);
        QVERIFY(r.examples == m.examples);
        QVERIFY(r.speakingQnA == m.speakingQnA);
        QVERIFY(r.speakingQnA[0].answers[1].isEmpty());
        QVERIFY(!r.speakingQnA[1].part.has_value());
        QCOMPARE(r.isFavorite, true);
        QCOMPARE(r.learningStatus, LearningStatus::learned);
        QCOMPARE(r.nextReviewDate, m.nextReviewDate);
        QCOMPARE(r.nextReviewDate->timeSpec(), Qt::LocalTime);
        QCOMPARE(r.createdAt, m.createdAt);

        // Stored forms of the byte enumeration and the derived index.
        auto &c = db.vocabModels();
        // Property ids 4 and 5 both read 2, the value learningStatusIndex gives for learned. Id 2
        // reads 2 with the favourite flag on, and id 7 holds the due date in microseconds.
        QCOMPARE(std::get<std::int64_t>(c.property(m.id, 4)), 2);
        QCOMPARE(std::get<std::int64_t>(c.property(m.id, 5)), 2);
        QCOMPARE(std::get<std::int64_t>(c.property(m.id, 2)), 2); // favoriteIndex
        QCOMPARE(std::get<std::int64_t>(c.property(m.id, 7)), storage::toMicros(*m.nextReviewDate));

        // Saving again replaces the row instead of adding one.
        m.nextReviewDate.reset();
        m.learningStatus = LearningStatus::none;
        put(db.vocabModels(), m);
        QCOMPARE(db.vocabModels().count(), 1);
        QCOMPARE(std::get<std::int64_t>(c.property(m.id, 7)), kNoneMarker);
        QVERIFY(!only(db.vocabModels()).nextReviewDate.has_value());
    }

    // The same round trip for idioms, including a null QString inside examples and an
    // ieltsExamples entry whose topic and answer are none.
    void idiomRoundTripsEveryField() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        IdiomModel m;
        m.originalId = 3;
        m.idiom = QStringLiteral("a piece of cake");
        m.meaning = QStringLiteral("very easy");
        m.examples = {QStringLiteral("It was a piece of cake."), QString()};
        m.origin = QStringLiteral("");
        m.ieltsExamples = {{QStringLiteral("Study"), QStringLiteral("Was it hard?"), QStringLiteral("No.")},
                           {std::nullopt, QStringLiteral("Q"), std::nullopt}};
        m.relatedIdioms = {QStringLiteral("a walk in the park")};
        m.isFavorite = false;
        m.learningStatus = LearningStatus::learning;
        m.createdAt = at("2025-01-02T03:04:05.006");
        put(db.idiomModels(), m);

        const IdiomModel r = only(db.idiomModels());
        QCOMPARE(r.id, m.id);
        QCOMPARE(r.originalId, 3);
        QCOMPARE(r.idiom, m.idiom);
        QCOMPARE(r.meaning, m.meaning);
        QCOMPARE(r.examples, m.examples);
        // An empty origin stays an empty text, not none.
        QCOMPARE(r.origin, std::optional<QString>(QString()));
        QVERIFY(r.ieltsExamples == m.ieltsExamples);
        QVERIFY(!r.ieltsExamples[1].topic.has_value());
        QCOMPARE(r.relatedIdioms, m.relatedIdioms);
        QCOMPARE(r.isFavorite, false);
        QCOMPARE(r.learningStatus, LearningStatus::learning);
        QCOMPARE(r.createdAt, m.createdAt);
        // With status learning and favourite off, property ids 6 and 7 both read 1.
        QCOMPARE(std::get<std::int64_t>(db.idiomModels().property(m.id, 6)), 1);
        QCOMPARE(std::get<std::int64_t>(db.idiomModels().property(m.id, 7)), 1);

        // Resetting origin and saving again turns the stored empty text into none.
        m.origin.reset();
        put(db.idiomModels(), m);
        QVERIFY(!only(db.idiomModels()).origin.has_value());
    }

    void notebookRoundTripsEveryField() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        NotebookEntry e;
        // A new entry starts with an empty, not null, description.
        QCOMPARE(e.description, QStringLiteral(""));
        e.headword = QStringLiteral("cogent");
        e.examples = {QStringLiteral("a cogent argument")};
        e.relatedWords = {QStringLiteral("convincing"), QStringLiteral("compelling")};
        e.createdAt = at("2026-03-01T10:00:00.000");
        put(db.notebookEntries(), e);

        NotebookEntry r = only(db.notebookEntries());
        QCOMPARE(r.id, e.id);
        QCOMPARE(r.headword, e.headword);
        QCOMPARE(r.description, QStringLiteral(""));
        QCOMPARE(r.examples, e.examples);
        QCOMPARE(r.relatedWords, e.relatedWords);
        QVERIFY(!r.sourceSentenceId.has_value());
        // An unset source sentence is stored as kNoneMarker in property 5. The 0 set below reads
        // back as 0, so a zero id stays distinct from none.
        QCOMPARE(std::get<std::int64_t>(db.notebookEntries().property(e.id, 5)), kNoneMarker);
        QCOMPARE(r.createdAt, e.createdAt);
        QVERIFY(!r.updatedAt.has_value());

        e.sourceSentenceId = 0;
        e.description = QStringLiteral("clear and logical");
        e.updatedAt = at("2026-03-02T11:00:00.000");
        // Saving the same entry again updates its description and updatedAt in place.
        put(db.notebookEntries(), e);
        r = only(db.notebookEntries());
        QCOMPARE(r.sourceSentenceId, std::optional<std::int64_t>(0));
        QCOMPARE(r.description, e.description);
        QCOMPARE(r.updatedAt, e.updatedAt);
    }

    // Bare rows stand for rows written before these columns existed, and each field must read back
    // by its storage rule. Strings read as empty and non-null, lists as empty, status as none,
    // optionals as none, originalId as kNoneMarker and createdAt as the epoch in local time.
    void absentValuesReadByTheStorageRules() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        for (const char *table : {"VocabModel", "IdiomModel", "NotebookEntry"})
            insertBareRow(QLatin1String(table));
        const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);

        const VocabModel v = only(db.vocabModels());
        // The first row inserted into the empty table gets key 1.
        QCOMPARE(v.id, 1);
        QCOMPARE(v.originalId, kNoneMarker);
        QCOMPARE(v.word, QStringLiteral(""));
        QVERIFY(!v.word.isNull());
        QCOMPARE(v.persian, QStringLiteral(""));
        QVERIFY(v.meanings.empty() && v.variants.empty() && v.examples.empty() && v.speakingQnA.empty());
        QCOMPARE(v.isFavorite, false);
        QCOMPARE(v.learningStatus, LearningStatus::none);
        QVERIFY(!v.nextReviewDate.has_value());
        QCOMPARE(v.createdAt, epoch);

        const IdiomModel i = only(db.idiomModels());
        QCOMPARE(i.idiom, QStringLiteral(""));
        QCOMPARE(i.meaning, QStringLiteral(""));
        QVERIFY(!i.origin.has_value());
        QVERIFY(i.examples.isEmpty() && i.relatedIdioms.isEmpty() && i.ieltsExamples.empty());
        QCOMPARE(i.learningStatus, LearningStatus::none);
        QCOMPARE(i.originalId, kNoneMarker);
        QCOMPARE(i.createdAt, epoch);

        const NotebookEntry n = only(db.notebookEntries());
        QCOMPARE(n.headword, QStringLiteral(""));
        QCOMPARE(n.description, QStringLiteral(""));
        QVERIFY(n.examples.isEmpty() && n.relatedWords.isEmpty());
        QVERIFY(!n.sourceSentenceId.has_value());
        QVERIFY(!n.updatedAt.has_value());
        QCOMPARE(n.createdAt, epoch);
    }

    // A word's examples and speaking questions are read as stored and made
    // into records when first used: compared, copied, written back and set
    // again, they are the records that were saved.
    void storedListsReadWhenUsed() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        VocabModel m = word(1);
        m.examples = {{QStringLiteral("Writing"), QStringLiteral("Task 2"), QStringLiteral("Caf\u00e9s \"thrive\".")},
                      {QStringLiteral("Speaking"), std::nullopt, QStringLiteral("\u2014 a dash")}};
        m.speakingQnA = {{QStringLiteral("Part 1"), QStringLiteral("Why?"), {QStringLiteral("One"), QStringLiteral("Two")},
                          QStringLiteral("tip")}};
        put(db.vocabModels(), m);
        // The lists as saved are kept so that each later read can be compared against them.
        const QList<VocabExample> examples = m.examples.list();
        const QList<VocabSpeaking> speaking = m.speakingQnA.list();

        // Two reads: equal before either is used, and after one is.
        const VocabModel a = only(db.vocabModels());
        const VocabModel b = only(db.vocabModels());
        QVERIFY(a == b);
        QCOMPARE(a.examples.size(), 2);
        QVERIFY(a == b && b == a);
        QVERIFY(a.examples == examples && a.speakingQnA == speaking);
        QCOMPARE(b.examples[1].text, std::optional<QString>(QStringLiteral("\u2014 a dash")));
        QCOMPARE(b.speakingQnA.first().answers, (QStringList{"One", "Two"}));
        // A copy of a row whose list has already been used still compares equal to the saved
        // records.
        VocabModel copy = b;
        QVERIFY(copy.examples == examples);

        // Stored in other spacing and order: other bytes, the same records.
        db.sql().exec(QStringLiteral("UPDATE VocabModel SET examples = '[ {\"text\": \"Caf\\u00e9s \\\"thrive\\\".\", "
                                     "\"skill\": \"Writing\", \"scenario\": \"Task 2\"}, {\"skill\":\"Speaking\","
                                     "\"text\":\"\u2014 a dash\"} ]'"));
        const VocabModel spaced = only(db.vocabModels());
        QVERIFY(spaced == db.vocabModels().select(QStringLiteral("id > ?"), {storage::integer(0)}, QString()).front());
        QVERIFY(spaced.examples == a.examples);

        // A row written back unused keeps its lists; a list set again replaces them.
        VocabModel unused = only(db.vocabModels());
        unused.learningStatus = LearningStatus::learning;
        put(db.vocabModels(), unused);
        QVERIFY(only(db.vocabModels()).examples == examples);
        unused.examples = {};
        put(db.vocabModels(), unused);
        const VocabModel cleared = only(db.vocabModels());
        QVERIFY(cleared.examples.empty());
        QVERIFY(cleared.speakingQnA == speaking);
        QVERIFY(!(cleared == a));
    }

    void oddStoredValuesReadSafely() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        VocabModel v = word(1);
        v.learningStatus = LearningStatus::learning;
        // Rows are first saved normally and then altered by raw updates, and every read afterwards
        // must succeed.
        put(db.vocabModels(), v);
        IdiomModel i;
        i.learningStatus = LearningStatus::learned;
        put(db.idiomModels(), i);
        // Unknown enumeration bytes, a negative one, embedded lists that are not
        // lists or hold odd elements.
        db.sql().exec(QStringLiteral(
            "UPDATE VocabModel SET learningStatus = 3, meanings = '{\"a\":1}', "
            "variants = '[7, {\"form\": 5, \"note\": \"n\"}]', speakingQnA = '[{\"answers\": [null, \"b\"]}]'"));
        db.sql().exec(QStringLiteral("UPDATE IdiomModel SET learningStatus = -1, ieltsExamples = 'not json'"));

        // Odd values are handled element by element. An unknown status reads as none and a
        // non-list reads as empty. A non-object element keeps its place with all fields none, and
        // a wrongly typed field becomes none while its neighbours are kept. A null answer becomes
        // empty text, a missing tip stays none, and JSON that does not parse reads as empty.
        const VocabModel rv = only(db.vocabModels());
        QCOMPARE(rv.learningStatus, LearningStatus::none);
        QVERIFY(rv.meanings.empty());
        QCOMPARE(rv.variants.size(), 2);
        QVERIFY(!rv.variants[0].form && !rv.variants[0].note);
        QVERIFY(!rv.variants[1].form);
        QCOMPARE(rv.variants[1].note, std::optional<QString>(QStringLiteral("n")));
        QCOMPARE(rv.speakingQnA.at(0).answers, (QStringList{"", "b"}));
        QVERIFY(!rv.speakingQnA.at(0).tip.has_value());

        const IdiomModel ri = only(db.idiomModels());
        QCOMPARE(ri.learningStatus, LearningStatus::none);
        QVERIFY(ri.ieltsExamples.empty());
        // The unknown byte counts as none for the filter too.
        QCOMPARE(IdiomQuery(db.idiomModels()).learningStatusEqualTo(LearningStatus::none).count(), 1);
    }

    // Property lookup rejects ids the collection does not define with a DatabaseError that names
    // the id; -1 is rejected like any other unknown id.
    void unknownPropertyIdFails() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        VocabModel v = word(1);
        put(db.vocabModels(), v);
        try {
            db.vocabModels().property(v.id, 13);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unknown property with id 13"));
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.idiomModels().property(1, 12));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.notebookEntries().property(1, 7));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.notebookEntries().property(1, -1));
    }

    void vocabFiltersAndSort() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        const QDateTime now = AppClock::now();
        // Five words with due dates around now, saved in one transaction in the order listed.
        std::vector<VocabModel> rows = {
            word(30, now.addSecs(3600)), // later
            word(10, now.addDays(-2)),   // passed
            word(20),                    // not scheduled
            word(40, now),               // due exactly now
            word(5, now.addMSecs(-1)),   // just passed
        };
        db.writeTxn([&] { db.vocabModels().putAll(rows); });

        // Database order without a sort is the order of first saving.
        QCOMPARE(originalIds(VocabQuery(db.vocabModels()).findAll()), (std::vector<std::int64_t>{30, 10, 20, 40, 5}));
        QCOMPARE(originalIds(VocabQuery(db.vocabModels()).sortByOriginalId().findAll()),
                 (std::vector<std::int64_t>{5, 10, 20, 30, 40}));
        // The raw less-than filter also matches 20, which has no date. Row 40, due exactly now, is
        // left out, and row 5, one millisecond earlier, is kept.
        QCOMPARE(originalIds(VocabQuery(db.vocabModels()).nextReviewDateLessThan(now).sortByOriginalId().findAll()),
                 (std::vector<std::int64_t>{5, 10, 20}));
        // Adding the not-null filter drops 20, leaving 10 and 5.
        QCOMPARE(VocabQuery(db.vocabModels()).nextReviewDateIsNotNull().nextReviewDateLessThan(now).count(), 2);
        auto found = VocabQuery(db.vocabModels()).originalIdEqualTo(20).findFirst();
        QVERIFY(found && found->word == QStringLiteral("w20"));
        // findFirst gives an empty result for an unknown id rather than throwing.
        QVERIFY(!VocabQuery(db.vocabModels()).originalIdEqualTo(99).findFirst());
    }

    void idiomFiltersAndSort() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        // Original ids are given out of order, so the sorted results depend on the sort and not on
        // save order.
        const std::vector<std::pair<std::int64_t, LearningStatus>> given = {
            {3, LearningStatus::learning}, {1, LearningStatus::learned}, {2, LearningStatus::learning},
            {4, LearningStatus::none}};
        std::vector<IdiomModel> rows;
        for (auto [id, status] : given) {
            IdiomModel m;
            m.originalId = id;
            m.learningStatus = status;
            rows.push_back(m);
        }
        db.writeTxn([&] { db.idiomModels().putAll(rows); });

        std::vector<std::int64_t> ids;
        // Only 3 and 2 are learning; sorting by original id gives 2 then 3.
        for (const auto &m : IdiomQuery(db.idiomModels()).learningStatusEqualTo(LearningStatus::learning)
                                 .sortByOriginalId()
                                 .findAll())
            ids.push_back(m.originalId);
        QCOMPARE(ids, (std::vector<std::int64_t>{2, 3}));
        QCOMPARE(IdiomQuery(db.idiomModels()).learningStatusEqualTo(LearningStatus::learning).count(), 2);
        QCOMPARE(IdiomQuery(db.idiomModels()).learningStatusEqualTo(LearningStatus::learned).count(), 1);
        QCOMPARE(IdiomQuery(db.idiomModels()).originalIdEqualTo(4).findFirst()->learningStatus, LearningStatus::none);
        ids.clear();
        for (const auto &m : IdiomQuery(db.idiomModels()).sortByOriginalId().findAll())
            ids.push_back(m.originalId);
        QCOMPARE(ids, (std::vector<std::int64_t>{1, 2, 3, 4}));
    }

    void notebookNewestFirst() {
        AppFixture fx;
        auto &db = AppFixture::openDatabase();
        const QDateTime base = at("2026-01-01T12:00:00.000");
        // Entries are saved out of time order, and two of them share the same createdAt.
        std::vector<NotebookEntry> rows(4);
        rows[0].headword = "middle";
        rows[0].createdAt = base;
        rows[1].headword = "newest";
        rows[1].createdAt = base.addDays(1);
        rows[2].headword = "oldest";
        rows[2].createdAt = base.addDays(-1);
        rows[3].headword = "middle, saved later";
        rows[3].createdAt = base;
        db.writeTxn([&] { db.notebookEntries().putAll(rows); });
        insertBareRow("NotebookEntry"); // no createdAt: reads as 1970
        // The bare row is the only one with a NULL createdAt, so this update names just that row.
        db.sql().exec("UPDATE NotebookEntry SET headword = 'undated' WHERE createdAt IS NULL");

        QStringList order;
        for (const auto &e : NotebookQuery(db.notebookEntries()).sortByCreatedAtDesc().findAll())
            order << e.headword;
        // Newest comes first. Of the two entries with the same time, the one saved later comes
        // first, and the undated row, read as the epoch, comes last.
        QCOMPARE(order, (QStringList{"newest", "middle, saved later", "middle", "oldest", "undated"}));
    }

    void translationIn() {
        VocabModel m = word(1);
        m.persian = QStringLiteral("ساده");
        // translationIn picks a source by language: none gives empty text, and persian returns the
        // field itself.
        QCOMPARE(m.translationIn(VocabLanguage::none), QString());
        QCOMPARE(m.translationIn(VocabLanguage::persian), m.persian);
        // The other languages come from the built-in table, by the word's id.
        QCOMPARE(m.translationIn(VocabLanguage::german), vocabTranslation(1, QStringLiteral("de")));
        QVERIFY(!m.translationIn(VocabLanguage::german).isEmpty());
        m.originalId = 0;
        // With original id 0, the table lookup gives empty text.
        QCOMPARE(m.translationIn(VocabLanguage::german), QString());
        m.persian = QString();
        QCOMPARE(m.translationIn(VocabLanguage::persian), QString());
        // learningStatusIndex gives a status's stored number, and learningStatusText gives its
        // text form.
        QCOMPARE(learningStatusIndex(LearningStatus::learned), 2);
        QCOMPARE(learningStatusText(LearningStatus::learning), QStringLiteral("LearningStatus.learning"));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestRecords)
#include "tst_models_records.moc"
