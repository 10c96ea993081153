/*
 * Tests the notebook: entries saved through NotebookService, loaded into NotebookController's
 * entries list newest first, then edited, deleted or refused by a failing database, plus
 * NotebookDraft's conversion between the editor's texts and an entry. Each test gets a fresh
 * AppFixture, an AppClock that returns the member now, and an initialized database, and the test
 * itself registers the controller with Services::put. The controller's entries and stored(), which
 * reads straight from the database, are compared so that both the in-memory list and the persisted
 * rows are checked.
 */
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notebook/notebook_draft.h"
#include "core/notebook/notebook_service.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QSignalSpy>
#include <QtTest>

using Ids = QList<std::int64_t>;

namespace {
// Parses an ISO 8601 time without offset; a string that does not parse gives an invalid QDateTime.
QDateTime at(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Builds an entry that was never saved, with updatedAt equal to created so that later edits can be
// told apart by updatedAt.
NotebookEntry made(const QString &headword, const QDateTime &created, std::optional<std::int64_t> source = {}) {
    NotebookEntry e;
    e.headword = headword;
    e.createdAt = created;
    e.updatedAt = created;
    e.sourceSentenceId = source;
    return e;
}

// Arguments follow the editor's fields: headword, description, the examples text and the
// related-words text.
NotebookDraft draft(const QString &headword, const QString &description = {}, const QString &examples = {},
                    const QString &related = {}) {
    return NotebookDraft{headword, description, examples, related};
}

Ids idsOf(const std::vector<NotebookEntry> &rows) {
    Ids out;
    for (const auto &e : rows)
        out << e.id;
    return out;
}

QStringList headwords(const std::vector<NotebookEntry> &rows) {
    QStringList out;
    for (const auto &e : rows)
        out << e.headword;
    return out;
}

// Makes every write to the notebook table fail, as a full disk would.
void failNotebookWrites() {
    // The trigger fires before each INSERT on NotebookEntry and aborts it, so the failing test
    // saves a new entry rather than editing one.
    DatabaseService::handle().sql().exec(QStringLiteral(
        "CREATE TRIGGER no_writes BEFORE INSERT ON NotebookEntry BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
}
} // namespace

class TestNotebookService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QDateTime now;

    NotebookController &controller() { return Services::get<NotebookController>(); }
    // Reads from the database rather than the controller's list, to check what was persisted.
    std::vector<NotebookEntry> stored() { return waitTask(NotebookService::getAll()); }

private slots:
    // The fixture comes first, then the clock, then the database, so the database is initialized
    // with the fixed time in place.
    void init() {
        fx = std::make_unique<AppFixture>();
        now = at("2026-03-02T10:00:00");
        AppClock::set([this] { return now; });
        waitTask(DatabaseService::initialize());
    }
    void cleanup() { fx.reset(); }

    // No load() is called: the controller fills its list by itself, and QTRY_COMPARE spins the
    // event loop until it does. "newer" (09:00) comes before "older" (08:00) because the list is
    // newest first.
    void firstLoadFillsEntriesWithoutAnyView() {
        waitTask(NotebookService::save(made("older", at("2026-03-01T08:00:00"))));
        waitTask(NotebookService::save(made("newer", at("2026-03-01T09:00:00"))));
        auto &c = Services::put(std::make_unique<NotebookController>());
        QTRY_COMPARE(headwords(c.entries()), (QStringList{"newer", "older"}));
    }

    void newEntryComesFirstWithItsKey() {
        waitTask(NotebookService::save(made("first", at("2026-03-01T08:00:00"))));
        auto &c = Services::put(std::make_unique<NotebookController>());
        waitTask(c.load());
        // With no existing entry the draft takes source 7 and now as its creation time, and the id
        // stays kAutoIncrement until the entry is saved.
        NotebookEntry fresh = *draft(QStringLiteral("invest")).toEntry(std::nullopt, 7, now);
        QCOMPARE(fresh.id, storage::kAutoIncrement);
        // Saving gives the entry a positive key, and since it was created at 10:00 it goes in
        // front of "first" (08:00).
        waitTask(c.save(fresh));
        QCOMPARE(headwords(c.entries()), (QStringList{"invest", "first"}));
        const NotebookEntry &saved = c.entries().front();
        QVERIFY(saved.id > 0);
        QCOMPARE(saved.sourceSentenceId, std::optional<std::int64_t>(7));
        QCOMPARE(saved.createdAt, now);
        QCOMPARE(c.entryById(saved.id)->headword, "invest");
    }

    void editKeepsItsKeyPlaceCreationAndSource() {
        auto &c = Services::put(std::make_unique<NotebookController>());
        waitTask(c.save(made("from a sentence", at("2026-03-01T08:00:00"), 7)));
        waitTask(c.save(made("later", at("2026-03-01T09:00:00"))));
        // back() is the oldest entry ("from a sentence", 08:00), because the list is newest first.
        const NotebookEntry before = c.entries().back();
        // Moves time 10 minutes ahead so the edit's updatedAt is later than the stored one.
        now = now.addSecs(600);
        NotebookDraft d = NotebookDraft::from(before);
        d.description = QStringLiteral("  a note  ");
        // Passing the old entry and no source keeps its id, createdAt and source sentence 7, and
        // the description is trimmed to "a note".
        waitTask(c.save(*d.toEntry(before, std::nullopt, now)));

        QCOMPARE(c.entries().size(), size_t(2));
        const NotebookEntry after = c.entries().back();
        QCOMPARE(after.id, before.id);
        QCOMPARE(after.description, "a note");
        QCOMPARE(after.createdAt, before.createdAt);
        QCOMPARE(after.sourceSentenceId, std::optional<std::int64_t>(7));
        QVERIFY(*after.updatedAt > *before.updatedAt);
        // Order still follows createdAt, not updatedAt: the edited entry stays last even though it
        // changed most recently.
        QCOMPARE(headwords(stored()), (QStringList{"later", "from a sentence"}));
    }

    void deleteRemovesOnlyThatKeyAndAMissingKeyChangesNothing() {
        auto &c = Services::put(std::make_unique<NotebookController>());
        waitTask(c.save(made("a", at("2026-03-01T08:00:00"))));
        waitTask(c.save(made("b", at("2026-03-01T09:00:00"))));
        const Ids before = idsOf(c.entries());
        QSignalSpy changes(c.entries.notifier(), &ChangeNotifier::changed);
        waitTask(c.deleteEntry(before.front() + before.back() + 100));
        QCOMPARE(idsOf(c.entries()), before);
        // The reload still ends with one change, so a view waiting for it goes on.
        QCOMPARE(changes.count(), 1);
        // Deletes "a", the older entry, leaving only "b".
        waitTask(c.deleteEntry(before.back()));
        QCOMPARE(idsOf(c.entries()), Ids{before.front()});
        QCOMPARE(changes.count(), 2);
    }

    void textIsStoredExactlyAsTyped() {
        auto &c = Services::put(std::make_unique<NotebookController>());
        // Quotes, SQL keywords, placeholder-like tokens (?1 :name @x $y), non-ASCII letters and
        // the LIKE wildcards % and _ must all come back unchanged.
        NotebookEntry e = made(QStringLiteral("it's \"x\"'); DROP TABLE NotebookEntry; --"), now);
        e.description = QStringLiteral("Ünïcode — «quotes» ?1 :name @x $y");
        // A comma and a line break inside items, the very characters the draft splits on, must
        // survive storage as list items.
        e.examples = {QStringLiteral("a, with comma"), QStringLiteral("line\nbreak")};
        e.relatedWords = {QStringLiteral("%"), QStringLiteral("_")};
        waitTask(c.save(e));
        const NotebookEntry back = stored().front();
        QCOMPARE(back.headword, e.headword);
        QCOMPARE(back.description, e.description);
        QCOMPARE(back.examples, e.examples);
        QCOMPARE(back.relatedWords, e.relatedWords);
    }

    void failedSaveLeavesEntriesAsTheyWere() {
        auto &c = Services::put(std::make_unique<NotebookController>());
        waitTask(c.save(made("kept", now)));
        failNotebookWrites();
        QSignalSpy changes(c.entries.notifier(), &ChangeNotifier::changed);
        // The save task fails with a non-empty message; neither the list nor the database gains
        // "lost", and no change is announced.
        QVERIFY(!failureOf(c.save(made("lost", now.addSecs(5)))).isEmpty());
        QCOMPARE(headwords(c.entries()), QStringList{"kept"});
        QCOMPARE(changes.count(), 0);
        QCOMPARE(headwords(stored()), QStringList{"kept"});
    }

    // ------------------------------------------------------------ the editor's texts

    void draftSplitsAndTrims_data() {
        // Examples are split on line breaks and related words on commas, with each item trimmed
        // and blank items dropped.
        QTest::addColumn<QString>("examples");
        QTest::addColumn<QString>("related");
        QTest::addColumn<QStringList>("exampleList");
        QTest::addColumn<QStringList>("relatedList");
        QTest::newRow("blank lines and blanks around lines")
            << "  a  \n\n b \n" << "" << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("a blank word and a trailing comma") << "" << "a, ,b," << QStringList{} << QStringList{"a", "b"};
        QTest::newRow("Windows line ends") << "a\r\nb\r\n" << "" << QStringList{"a", "b"} << QStringList{};
        // Each field splits only on its own separator, so "x\ny, z" yields "x\ny" and "z".
        QTest::newRow("commas stay inside an example, lines inside related words")
            << "first, second" << "x\ny, z" << QStringList{"first, second"} << QStringList{"x\ny", "z"};
        QTest::newRow("only blanks") << " \n \n" << " , ," << QStringList{} << QStringList{};
    }
    void draftSplitsAndTrims() {
        QFETCH(QString, examples);
        QFETCH(QString, related);
        QFETCH(QStringList, exampleList);
        QFETCH(QStringList, relatedList);
        const auto e = draft(QStringLiteral("word"), QString(), examples, related).toEntry(std::nullopt, {}, now);
        QVERIFY(e);
        QCOMPARE(e->examples, exampleList);
        QCOMPARE(e->relatedWords, relatedList);
        // Reopened, the texts read back joined, and saving them unchanged keeps the lists.
        const NotebookDraft again = NotebookDraft::from(*e);
        QCOMPARE(again.examples, exampleList.join("\n"));
        QCOMPARE(again.related, relatedList.join(", "));
        QCOMPARE(again.toEntry(*e, {}, now)->examples, exampleList);
        QCOMPARE(again.toEntry(*e, {}, now)->relatedWords, relatedList);
    }

    void draftOfAnEntryReadsItsLists() {
        NotebookEntry e = made("word", now);
        e.examples = {"a", "b"};
        e.relatedWords = {"a", "b"};
        // When an entry is given, the second argument is ignored; it serves as the headword only
        // when there is no entry.
        const NotebookDraft d = NotebookDraft::from(e, QStringLiteral("ignored"));
        QCOMPARE(d.headword, "word");
        QCOMPARE(d.examples, "a\nb");
        QCOMPARE(d.related, "a, b");
        QCOMPARE(NotebookDraft::from(std::nullopt, QStringLiteral("invest")).headword, "invest");
        QCOMPARE(NotebookDraft::from(std::nullopt).headword, "");
    }

    void blankHeadwordMakesNoEntry_data() {
        QTest::addColumn<QString>("headword");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("line breaks and tabs") << " \n\t\n ";
    }
    void blankHeadwordMakesNoEntry() {
        QFETCH(QString, headword);
        // A headword that is blank after trimming yields no entry, whether the draft is new or
        // edits an existing one, and whatever the other fields hold.
        QVERIFY(!draft(headword, "note", "ex", "rel").toEntry(std::nullopt, 7, now));
        QVERIFY(!draft(headword).toEntry(made("old", now), {}, now));
    }

    void sourceSentenceFollowsTheOpener_data() {
        QTest::addColumn<bool>("editing");
        // stored is the existing entry's source, given is the source passed by whoever opened the
        // editor, and saved is the expected result.
        QTest::addColumn<std::optional<std::int64_t>>("stored");
        QTest::addColumn<std::optional<std::int64_t>>("given");
        QTest::addColumn<std::optional<std::int64_t>>("saved");
        using S = std::optional<std::int64_t>;
        QTest::newRow("new, none given") << false << S() << S() << S();
        QTest::newRow("new from sentence 7") << false << S() << S(7) << S(7);
        QTest::newRow("edit keeps 7") << true << S(7) << S() << S(7);
        // Source 0 is kept, because only whether the optional is set matters, not its value.
        QTest::newRow("edit keeps sentence 0") << true << S(0) << S() << S(0);
        QTest::newRow("edit keeps none") << true << S() << S() << S();
        // A given source overrides the stored one.
        QTest::newRow("given replaces") << true << S(7) << S(9) << S(9);
    }
    void sourceSentenceFollowsTheOpener() {
        QFETCH(bool, editing);
        QFETCH(std::optional<std::int64_t>, stored);
        QFETCH(std::optional<std::int64_t>, given);
        QFETCH(std::optional<std::int64_t>, saved);
        std::optional<NotebookEntry> existing;
        if (editing)
            existing = made("old", at("2026-01-01T00:00:00"), stored);
        // " new " is trimmed to "new"; createdAt comes from the existing entry when editing and
        // from now otherwise, while updatedAt is always now.
        const auto e = draft(QStringLiteral(" new ")).toEntry(existing, given, now);
        QCOMPARE(e->sourceSentenceId, saved);
        QCOMPARE(e->headword, "new");
        QCOMPARE(e->createdAt, existing ? existing->createdAt : now);
        QCOMPARE(e->updatedAt, std::optional<QDateTime>(now));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestNotebookService)
#include "tst_notebook_service.moc"
