/*
 * Checks the filtering helpers in HomeFilter on small in-memory sentence lists, with no widgets or
 * database. The category-tab test builds the tab list the way the page does: the two fixed tabs
 * followed by allCategories. The filter rows give a tab name and a search string to apply and
 * expect positions in the input vector, not the sentences' ids. The highlighting rows flatten the
 * pieces from highlight into one string with each matched piece in brackets, so a single expected
 * value covers both the text and the match bounds.
 */
#include "core/sentences/home_filter.h"
#include "support/test_main.h"

#include <QtTest>

using namespace HomeFilter;

namespace {
// Builds a SentenceModel from positional arguments. By default the question is left unset
// (nullopt), which differs from the empty question given to sentence 4 in filter().
SentenceModel s(int id, const QString &category, const QString &english, bool fav = false,
                std::optional<QString> question = std::nullopt, const QString &tag = "STC.A.0001",
                const QString &description = "", const QString &example = "") {
    SentenceModel m;
    m.originalId = id;
    m.category = category;
    m.english = english;
    m.isFavorite = fav;
    m.question = question;
    m.tag = tag;
    m.description = description;
    m.example = example;
    return m;
}

// Brackets each highlighted piece. For example, "aaa" split into a highlighted "aa" and a plain
// "a" renders as "[aa]a".
QString render(const QList<Piece> &pieces) {
    QString out;
    for (const auto &p : pieces)
        out += p.highlighted ? "[" + p.text + "]" : p.text;
    return out;
}
} // namespace

class TestHomeFilter : public QObject {
    Q_OBJECT
private slots:
    void categoryTabs() {
        // The first category string holds two names and the second has a leading space. The
        // expected tabs show the names are split on the comma, trimmed, merged and sorted.
        const std::vector<SentenceModel> all{s(1, "Writing, Speaking", "a"), s(2, " Speaking", "b")};
        const QStringList base = QStringList{allTab, favoriteTab} + SentenceModel::allCategories(all);
        QCOMPARE(base, QStringList({"All", "Favorite", "Speaking", "Writing"}));
    }

    void filter_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("expected");
        // Values are indices into the vector built in filter(). Index 1 is the only favourite, and
        // indices 0 and 2 are the two sentences whose categories include Speaking.
        QTest::newRow("all") << "All" << "" << QList<int>{0, 1, 2, 3};
        QTest::newRow("favourites") << "Favorite" << "" << QList<int>{1};
        QTest::newRow("category exact") << "Speaking" << "" << QList<int>{0, 2};
        QTest::newRow("tag ignores case") << "All" << "stc.b" << QList<int>{3};
        QTest::newRow("question") << "All" << "why" << QList<int>{2};
        QTest::newRow("description") << "All" << "notes" << QList<int>{1};
        QTest::newRow("example") << "All" << "sample" << QList<int>{0};
        // Tab and search both apply: "cat" matches only index 2, which is also in Speaking.
        QTest::newRow("search keeps tab") << "Speaking" << "cat" << QList<int>{2};
        QTest::newRow("no match") << "Favorite" << "zebra" << QList<int>{};
        // Sentence 4 holds this word only in its description, written in capitals, so the match
        // depends on case folding beyond ASCII.
        QTest::newRow("accented capitals") << "All" << QString::fromUtf8("\xc3\xa9" "cole") << QList<int>{3};
    }
    void filter() {
        QFETCH(QString, tab);
        QFETCH(QString, search);
        QFETCH(QList<int>, expected);
        const std::vector<SentenceModel> all{
            s(1, "Speaking", "Dogs bark.", false, std::nullopt, "STC.A.1", "", "a sample"),
            s(2, "Writing", "Birds sing.", true, std::nullopt, "STC.A.2", "my notes"),
            s(3, "Speaking, Writing", "Cats purr.", false, QString("Why cats?"), "STC.A.3"),
            s(4, "Reading", "Fish swim.", false, QString(""), "STC.B.4", QString::fromUtf8("Une \xc3\x89" "COLE")),
        };
        // apply returns positions into all, copied into a QList<int> to compare with the column
        // type.
        const auto got = apply(all, tab, search);
        QCOMPARE(QList<int>(got.begin(), got.end()), expected);
    }

    void highlighting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // Once a match is taken the scan goes on after it, so the second and third letters form no
        // second match.
        QTest::newRow("no overlap") << "aaa" << "aa" << "[aa]a";
        QTest::newRow("keeps original case") << "Air and AIR" << "air" << "[Air] and [AIR]";
        QTest::newRow("empty query") << "Plain" << "" << "Plain";
        QTest::newRow("no match") << "Plain" << "x" << "Plain";
        // Lower-casing the dotted capital I makes the text longer; matches stay on the right letters.
        QTest::newRow("length-changing case") << QString::fromUtf8("\xc4\xb0stanbul is big") << "big"
                                              << QString::fromUtf8("\xc4\xb0stanbul is [big]");
        // Persian typed without the zero-width non-joiner, and with the Arabic yeh:
        // the highlight covers the stored word, non-joiner included.
        QTest::newRow("Persian folded")
            << QStringLiteral("I am \u062E\u0648\u0634\u200C\u0628\u06CC\u0646 today")
            << QStringLiteral("\u062E\u0648\u0634\u0628\u064A\u0646")
            << QStringLiteral("I am [\u062E\u0648\u0634\u200C\u0628\u06CC\u0646] today");
    }
    void highlighting() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(render(highlight(text, query)), expected);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestHomeFilter)
#include "tst_sentences_home_filter.moc"
