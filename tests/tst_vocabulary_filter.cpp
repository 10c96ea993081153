/*
 * Tests the vocabulary search and chip filter, the list model built on it, and the planner that
 * groups cards into rows. chipsAndSearch checks that applyVocabFilter and VocabListModel show the
 * same ids for each query, both at once and after the model has folded its fields over later
 * event-loop turns; changedTextIsSearchedAgain checks that those folded fields follow a word's new
 * text. rows feeds planCardRows through plan, a compact string notation, and rowKeysAndChanges
 * checks that row keys stay stable and that in-place changes raise dataChanged instead of a reset.
 */
#include "core/content/vocab_translations.h"
#include "core/vocabulary/vocab_filter.h"
#include "core/vocabulary/vocab_list_model.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
VocabModel make(std::int64_t id, const QString &word, LearningStatus status = LearningStatus::none,
                bool favourite = false) {
    // Only the id, headword, status and favourite flag are set; the text fields stay empty unless
    // a caller fills them.
    VocabModel w;
    w.originalId = id;
    w.word = word;
    w.learningStatus = status;
    w.isFavorite = favourite;
    return w;
}

// Word 3 of the built-in table under another headword, so only its glosses can match.
std::vector<VocabModel> sampleWords() {
    // Id 3 keeps the built-in glosses, while the headword Alpha contains neither of them, so a
    // gloss query can only match through vocabTranslation.
    VocabModel glossed = make(3, "Alpha");
    glossed.persian = QStringLiteral("آلفا");
    // Florist has something in every section, so the "not:" rows can show which of its fields the
    // search skips.
    VocabModel florist = make(900, "Florist", LearningStatus::learning, true);
    florist.persian = QStringLiteral("گل‌فروش");
    florist.meanings = {{QStringLiteral("noun (informal)"), QStringLiteral("A person who sells cut flowers"),
                         QStringLiteral("She wrapped the roses")}};
    florist.variants = {{QStringLiteral("floristry"), QStringLiteral("uncountable"), QStringLiteral("the trade")}};
    florist.examples = {{QStringLiteral("Writing"), QStringLiteral("Task 2"), QStringLiteral("Independent shops struggle")}};
    florist.speakingQnA = {{QStringLiteral("Part 1"), QStringLiteral("Do you buy bouquets?"), {QStringLiteral("Yes")}, {}}};
    VocabModel catering = make(901, "Catering", LearningStatus::learned);
    // Catering's meaning has an example but no part of speech and no definition.
    catering.meanings = {{std::nullopt, std::nullopt, QStringLiteral("Food for weddings")}};
    return {glossed, florist, catering};
}

// The sample words and two Persian glosses written in different ways.
std::vector<VocabModel> searchWords() {
    std::vector<VocabModel> words = sampleWords();
    // Stored with the Arabic kaf and yeh, as text pasted from elsewhere may be.
    VocabModel book = make(902, "Book");
    book.persian = QStringLiteral("\u0643\u062A\u0627\u0628 \u0639\u0644\u0645\u064A");
    VocabModel optimistic = make(903, "Optimistic");
    optimistic.persian = QStringLiteral("\u062E\u0648\u0634\u200C\u0628\u06CC\u0646"); // with ZWNJ and Farsi yeh
    words.push_back(book);
    words.push_back(optimistic);
    return words;
}

// Maps the indexes returned by applyVocabFilter back to original ids, in the order that the filter
// returned them.
QList<std::int64_t> idsOf(const std::vector<VocabModel> &words, const std::vector<int> &indexes) {
    QList<std::int64_t> out;
    for (int i : indexes)
        out << words[size_t(i)].originalId;
    return out;
}

// "ab*c": items a, b, c with b open; rows come back as "a", "b", "cd".
QStringList plan(const QString &items, bool twoColumns) {
    std::vector<QChar> list;
    QSet<QChar> open;
    for (int i = 0; i < items.size(); ++i) {
        // A '*' marks the item just before it as open and does not itself become an item.
        if (items[i] == QLatin1Char('*'))
            open.insert(items[i - 1]);
        else
            list.push_back(items[i]);
    }
    QStringList out;
    // The planner asks the predicate whether each item is open, which here is a lookup in the set
    // built above.
    for (const auto &row : planCardRows(list, [&open](QChar c) { return open.contains(c); }, twoColumns)) {
        QString r;
        for (QChar c : row)
            r += c;
        out << r;
    }
    return out;
}
} // namespace

class TestVocabFilter : public QObject {
    Q_OBJECT
private slots:
    void chipsAndSearch_data() {
        QTest::addColumn<VocabFilter>("filter");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<std::int64_t>>("shown");
        // The expected order is the input order, so the filter keeps the list's order.
        const QList<std::int64_t> all{3, 900, 901, 902, 903};
        // Read from the translation table at run time; the check at the top of chipsAndSearch
        // keeps the gloss rows from passing on empty text.
        const QString german = vocabTranslation(3, "de");
        const QString arabic = vocabTranslation(3, "ar");
        QTest::newRow("nothing typed") << VocabFilter::all << "" << all;
        QTest::newRow("blanks only") << VocabFilter::all << "   " << all;
        // Leading and trailing blanks are dropped and case is ignored, so "  FLOR " finds Florist.
        QTest::newRow("headword, trimmed and case-blind") << VocabFilter::all << "  FLOR " << QList<std::int64_t>{900};
        QTest::newRow("German gloss") << VocabFilter::all << german.toUpper() << QList<std::int64_t>{3};
        QTest::newRow("Arabic gloss") << VocabFilter::all << arabic << QList<std::int64_t>{3};
        QTest::newRow("Persian of the row") << VocabFilter::all << QStringLiteral("گل‌فروش") << QList<std::int64_t>{900};
        // Persian typed without the zero-width non-joiner, or with one where the text has none.
        QTest::newRow("Persian without ZWNJ") << VocabFilter::all << QStringLiteral("\u062E\u0648\u0634\u0628\u06CC\u0646")
                                              << QList<std::int64_t>{903};
        QTest::newRow("Persian with a stray ZWNJ")
            << VocabFilter::all << QStringLiteral("\u06A9\u062A\u200C\u0627\u0628") << QList<std::int64_t>{902};
        // The Arabic yeh and kaf find the Farsi yeh and keheh, and the other way round.
        QTest::newRow("Arabic yeh typed") << VocabFilter::all << QStringLiteral("\u062E\u0648\u0634\u0628\u064A\u0646")
                                          << QList<std::int64_t>{903};
        QTest::newRow("Persian letters, Arabic text")
            << VocabFilter::all << QStringLiteral("\u06A9\u062A\u0627\u0628 \u0639\u0644\u0645\u06CC") << QList<std::int64_t>{902};
        QTest::newRow("definition") << VocabFilter::all << "CUT FLOWERS" << QList<std::int64_t>{900};
        QTest::newRow("word form") << VocabFilter::all << "floristry" << QList<std::int64_t>{900};
        // Each "not:" row names a field that the search skips: meaning examples, parts of speech,
        // form notes, exam examples and speaking questions.
        QTest::newRow("not: meaning example") << VocabFilter::all << "roses" << QList<std::int64_t>{};
        QTest::newRow("not: meaning without definition") << VocabFilter::all << "weddings" << QList<std::int64_t>{};
        QTest::newRow("not: part of speech") << VocabFilter::all << "informal" << QList<std::int64_t>{};
        QTest::newRow("not: form's part of speech") << VocabFilter::all << "uncountable" << QList<std::int64_t>{};
        QTest::newRow("not: form's note") << VocabFilter::all << "the trade" << QList<std::int64_t>{};
        QTest::newRow("not: exam example") << VocabFilter::all << "independent" << QList<std::int64_t>{};
        QTest::newRow("not: speaking question") << VocabFilter::all << "bouquets" << QList<std::int64_t>{};
        QTest::newRow("favourites") << VocabFilter::favorite << "" << QList<std::int64_t>{900};
        QTest::newRow("learning") << VocabFilter::learning << "" << QList<std::int64_t>{900};
        QTest::newRow("learned") << VocabFilter::learned << "" << QList<std::int64_t>{901};
        // The chip and the query must both hold: "flor" matches only Florist, which is in
        // learning, so the learned chip shows nothing.
        QTest::newRow("learned and a search") << VocabFilter::learned << "flor" << QList<std::int64_t>{};
    }
    void chipsAndSearch() {
        QFETCH(VocabFilter, filter);
        QFETCH(QString, query);
        QFETCH(QList<std::int64_t>, shown);
        QVERIFY(!vocabTranslation(3, "de").isEmpty() && !vocabTranslation(3, "ar").isEmpty());
        const auto words = searchWords();
        QCOMPARE(idsOf(words, applyVocabFilter(words, filter, query)), shown);
        // The list model keeps the same words.
        VocabListModel model;
        model.setWords(words);
        model.setFilter(filter);
        model.setQuery(query);
        QCOMPARE(model.shownIds(), shown);
        // The same once the fields have been folded on the turns after.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        model.setQuery(QString());
        model.setQuery(query);
        QCOMPARE(model.shownIds(), shown);
    }

    // A word whose text changed is searched by its new text, whether its
    // fields were folded before the change or not.
    void changedTextIsSearchedAgain() {
        // Both orders are run: a word changed before its fields were folded and one changed after.
        for (const bool foldedBefore : {false, true}) {
            VocabListModel model;
            auto words = searchWords();
            model.setWords(words);
            if (foldedBefore)
                for (int turn = 0; turn < 5; ++turn)
                    QCoreApplication::processEvents();
            const std::int64_t id = words[1].originalId;
            words[1].word = QStringLiteral("Quagmire");
            // The same id with a new headword must reach the search and not the cached fold of
            // "Florist".
            model.setWords(words);
            model.setQuery(QStringLiteral("quagmire"));
            QCOMPARE(model.shownIds(), QList<std::int64_t>{id});
        }
    }

    void rows_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one column: one per row") << "ab*c" << false << QStringList{"a", "b", "c"};
        // In two columns "ab*cde" gives a alone, because the open b needs a row of its own, then
        // b, then the pair cd, then e left over.
        QTest::newRow("an open card alone, pairs around it")
            << "ab*cde" << true << QStringList{"a", "b", "cd", "e"};
        QTest::newRow("all closed") << "abcde" << true << QStringList{"ab", "cd", "e"};
        QTest::newRow("open first") << "a*bc" << true << QStringList{"a", "bc"};
        QTest::newRow("two open") << "a*b*" << true << QStringList{"a", "b"};
        // Pairs run from the start, so with only the last item open "abc*" still gives "ab" and
        // then "c".
        QTest::newRow("open after a pair") << "abc*" << true << QStringList{"ab", "c"};
        QTest::newRow("nothing") << "" << true << QStringList{};
    }
    void rows() {
        QFETCH(QString, items);
        QFETCH(bool, twoColumns);
        QFETCH(QStringList, rows);
        QCOMPARE(plan(items, twoColumns), rows);
    }

    void columnsByWidth() {
        // Two columns start at a width of 700; 699 and anything below gives one.
        QVERIFY(!vocabTwoColumns(0));
        QVERIFY(!vocabTwoColumns(699));
        QVERIFY(vocabTwoColumns(700));
        QVERIFY(vocabTwoColumns(1600));
    }

    // The card list keeps a row's measured height under its key: a row must
    // keep its key while it shows the same cards, and be signalled whenever
    // its cards change in place.
    void rowKeysAndChanges() {
        VocabListModel model;
        model.setTwoColumns(true);
        auto words = sampleWords();
        // Two columns with no card open: Alpha and Florist share row 0 and Catering is alone on
        // row 1.
        model.setWords(words);
        QCOMPARE(model.rowCount(), 2);
        const qint64 pairKey = model.rowKey(0), aloneKey = model.rowKey(1);

        model.setQuery("flor");
        QCOMPARE(model.rowCount(), 1);
        // Florist alone is another set of cards, so it gets another key, and its measured height
        // is not reused.
        QVERIFY(model.rowKey(0) != pairKey); // Florist alone at half width
        model.setQuery("");
        // Clearing the query restores the same two rows, and each gets its old key back.
        QCOMPARE(model.rowKey(0), pairKey);
        QCOMPARE(model.rowKey(1), aloneKey);

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // Catering sits alone on row 1, so marking it a favourite changes that row in place.
        words[2].isFavorite = true;
        model.setWords(words);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), 1);

        // One column: opening a card keeps its row, which is measured again.
        model.setTwoColumns(false);
        resets.clear();
        changes.clear();
        model.setExpanded({900});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        // Two columns: the open card leaves its pair.
        model.setTwoColumns(true);
        // Opening Florist in two columns splits the list into Alpha, Florist at full width, and
        // Catering.
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(model.row(1).fullWidth);
        QCOMPARE(model.rowOf(900), 1);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestVocabFilter)
#include "tst_vocabulary_filter.moc"
