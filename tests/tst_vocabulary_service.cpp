#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/wait_task.h"

#include <QtTest>

namespace {
BuiltInEntry wordEntry(qint64 id, const QString &word, const QVariantMap &extra = {}) {
    BuiltInEntry e{{"_id", id}, {"Word", word}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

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

void store(std::vector<VocabModel> rows) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.vocabModels().putAll(rows); });
}

std::vector<VocabModel> allRows() { return waitTask(VocabService::getAllVocab()); }

// Everything a row holds, for before-and-after comparisons.
QStringList snapshot() {
    QStringList out;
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
    const QDateTime now = QDateTime(QDate(2026, 6, 10), QTime(14, 5, 0, 250), Qt::LocalTime);

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppFixture::openDatabase();
        AppClock::set([this] { return now; });
    }
    void cleanup() { fx.reset(); }

    // Missing, null and wrongly kinded values that the mapping tolerates.
    void entriesMapTolerantly() {
        struct Case {
            const char *name;
            QVariantMap extra;
            QString persian;
            std::vector<VocabMeaning> meanings;
            std::vector<VocabVariant> variants;
            std::vector<VocabExample> examples;
            std::vector<VocabSpeaking> speaking;
        };
        const QVariant null;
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
        for (std::size_t i = 0; i < cases.size(); ++i)
            entries << wordEntry(qint64(i + 1), QStringLiteral("word%1").arg(i), cases[i].extra);
        waitTask(VocabService::seedVocab(entries));

        const auto rows = allRows();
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
        store({storedWord(1, "first copy", true), storedWord(1, "second copy", false, LearningStatus::learning, now),
               storedWord(2, "two")});
        const QStringList before = snapshot();

        const QList<BuiltInEntry> good = {wordEntry(1, "one", {{"Persian", "یک"}}), wordEntry(2, "two changed"),
                                          wordEntry(3, "three")};
        QVERIFY(!failureOf(VocabService::seedVocab(good + QList<BuiltInEntry>{bad})).isEmpty());
        QCOMPARE(snapshot(), before);

        // The failure left no transaction open: the same list without the bad entry seeds.
        waitTask(VocabService::seedVocab(good));
        QStringList words;
        for (const auto &r : allRows())
            words << r.word;
        QCOMPARE(words, (QStringList{"one", "two changed", "three"}));
        QCOMPARE(waitTask(VocabService::getByOriginalId(1))->learningStatus, LearningStatus::learning);
    }

    void updatesChangeOneFieldOfOneWord() {
        store({storedWord(1, "one"), storedWord(2, "two", false, LearningStatus::learned), storedWord(3, "three")});
        const QStringList before = snapshot();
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
        QCOMPARE(snapshot(), before);

        // A word without a row: nothing written, nothing reported.
        waitTask(VocabService::setLearningStatus(99, LearningStatus::learned));
        waitTask(VocabService::setNextReviewDate(99, review));
        waitTask(VocabService::toggleFavorite(99));
        QCOMPARE(snapshot(), before);
    }

    void dueCountTakesSetDatesStrictlyBeforeNow() {
        QCOMPARE(waitTask(VocabService::dueCount()), 0);
        store({storedWord(1, "a minute ago", false, LearningStatus::learned, now.addSecs(-60)),
               storedWord(2, "in an hour", false, LearningStatus::learning, now.addSecs(3600)),
               storedWord(3, "never"), storedWord(4, "exactly now", false, LearningStatus::learning, now)});
        QCOMPARE(waitTask(VocabService::dueCount()), 1);
    }

    // Several rows may share an id (seeding folds them), so the look-up index is not unique.
    void originalIdHasAPlainIndex() {
        auto st = DatabaseService::handle().sql().prepare(
            "SELECT il.\"unique\" FROM pragma_index_list('VocabModel') il, pragma_index_info(il.name) ii "
            "WHERE ii.name = 'originalId'");
        QVERIFY(st.step());
        QCOMPARE(st.int64(0), 0);
    }
};

QTEST_GUILESS_MAIN(TestVocabService)
#include "tst_vocabulary_service.moc"
