// Shape of the built-in sentence list: a text edit must not break ids, keys, categories,
// question forms, lengths, paragraph layout or the character set unnoticed.

#include "core/content/app_sentences.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
// Expands inclusive ranges into a set, e.g. {{18, 20}, {22, 22}} gives {18, 19, 20, 22}; a range
// with from greater than to adds nothing.
QSet<int> ids(std::initializer_list<std::pair<int, int>> ranges) {
    QSet<int> out;
    for (auto [from, to] : ranges)
        for (int i = from; i <= to; ++i)
            out.insert(i);
    return out;
}

// 1 + 1 + 3 + 19 = 24 entries carry a Question key, the total questionForms checks.
const QSet<int> kWithQuestion = ids({{8, 8}, {12, 12}, {18, 20}, {22, 40}});
// Questions that are a single line; the other entries with questions are 19, which has two lines,
// and 20, 23, 24 and 37, which are cue cards.
const QSet<int> kOneLineQuestion = ids({{8, 8}, {12, 12}, {18, 18}, {22, 22}, {25, 36}, {38, 40}});
// Entries whose English text uses the right single quotation mark as its apostrophe instead of the
// ASCII one.
const QSet<int> kTypographicApostrophes = ids({{4, 4}, {11, 12}, {18, 20}, {22, 22}});
// Entries in which every line feed is preceded by exactly one blank.
const QSet<int> kBlankBeforeLineFeed = ids({{7, 9}, {11, 18}});

// Paragraph counts for entries 7 to 40, grouped by count and inverted into an id-to-count table;
// an id the table lacks yields -1, which no line count can equal.
int paragraphsOf(int id) {
    static const QHash<int, int> table = [] {
        QHash<int, int> t;
        const QList<std::pair<int, QSet<int>>> rows = {
            {1, ids({{10, 10}, {21, 22}})},
            {2, ids({{7, 7}, {11, 11}, {16, 18}, {33, 34}, {36, 36}, {38, 38}})},
            {3, ids({{8, 8}, {12, 15}, {19, 20}, {25, 32}, {35, 35}, {39, 40}})},
            {4, ids({{9, 9}, {23, 23}, {37, 37}})},
            {5, ids({{24, 24}})},
        };
        // QHash::insert replaces, so an id listed under two counts keeps the later one; unlike
        // categoryOf, nothing here flags that.
        for (const auto &[count, set] : rows)
            for (int i : set)
                t.insert(i, count);
        return t;
    }();
    // Entries 1 to 6 and 41 to 48 are absent from the table; paragraphsAndLineFeeds expects one
    // line for them itself.
    return table.value(id, -1);
}

// Exact category string per id; an id in no row yields an empty string, so the comparison in
// categories fails for it.
QString categoryOf(int id) {
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        const QList<std::pair<QString, QSet<int>>> rows = {
            {"Speaking", ids({{2, 2}, {8, 8}, {12, 12}, {19, 20}, {22, 25}, {27, 28}, {30, 35}, {37, 37},
                              {40, 40}, {44, 44}, {47, 48}})},
            {"Speaking, Writing", ids({{10, 10}, {18, 18}, {26, 26}, {29, 29}, {36, 36}, {38, 39}, {43, 43},
                                       {45, 46}})},
            {"Listening, Speaking", ids({{13, 17}})},
            {"Writing", ids({{5, 7}, {11, 11}})},
            {"Writing, Reading", ids({{3, 3}, {9, 9}, {42, 42}})},
            {"Writing, Speaking", ids({{1, 1}, {41, 41}})},
            {"Reading, Listening", ids({{4, 4}})},
            {"Reading", ids({{21, 21}})},
        };
        for (const auto &[category, set] : rows)
            for (int i : set) {
                // Guards an id listed under two categories; Q_ASSERT is compiled out in release
                // builds.
                Q_ASSERT(!t.contains(i));
                t.insert(i, category);
            }
        return t;
    }();
    return table.value(id);
}

QString text(const BuiltInEntry &e, const char *key) { return e.value(QLatin1String(key)).toString(); }

// 0x20 to 0x7E inclusive: space through tilde, with no control characters.
bool isPrintableAscii(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; }

// A sentence end inside the text: a full stop, question or exclamation mark followed by a blank.
bool holdsOneSentence(const QString &s) {
    // Matches a terminator followed by whitespace, so a final terminator at the very end of the
    // text still passes: "It works. Then" fails while "It works." passes.
    static const QRegularExpression end(QStringLiteral("[.?!]\\s"));
    return !s.contains(end) && !s.contains(QLatin1Char('\n'));
}

int idOf(const BuiltInEntry &e) { return e.value(QStringLiteral("_id")).toInt(); }

#define AT(id, cond) QVERIFY2((cond), qPrintable(QStringLiteral("entry %1: %2").arg(id).arg(#cond)))
} // namespace

class TestAppSentences : public QObject {
    Q_OBJECT

private slots:
    void listIsBuiltOnceAndKept() {
        const QList<BuiltInEntry> *first = &appSentences();
        QCOMPARE(first, &appSentences());
        // Forty-eight entries, which matches the 49 the id counter reaches in idsKeysAndKinds.
        QCOMPARE(first->size(), 48);
        // Shared, not copied per read: the same storage every time.
        QCOMPARE(appSentences().constData(), first->constData());
    }

    void idsTagsAndKeys() {
        int expectedId = 1;
        for (const BuiltInEntry &e : appSentences()) {
            const int id = expectedId++;
            const QVariant rawId = e.value(QStringLiteral("_id"));
            AT(id, rawId.typeId() == QMetaType::Int && rawId.toInt() == id);
            // The tag is "STC.A." followed by the id padded to four digits, e.g. id 7 gives
            // STC.A.0007.
            AT(id, text(e, "Tag") == QStringLiteral("STC.A.%1").arg(id, 4, 10, QLatin1Char('0')));

            // Keys every entry holds; only entries in kWithQuestion add Question, and sorting both
            // sides makes the comparison ignore order.
            QStringList keys = {"_id",         "Tag",          "English",        "Description",
                                "Example",     "translation",  "NumOfReviews",   "NumOfPlaybacks",
                                "LastReviewed", "Category"};
            if (kWithQuestion.contains(id))
                keys << "Question";
            keys.sort();
            QStringList actual = e.keys();
            actual.sort();
            QCOMPARE(actual, keys);

            for (const char *key : {"Tag", "English", "Description", "Example", "Category"})
                AT(id, e.value(QLatin1String(key)).typeId() == QMetaType::QString);
            AT(id, !text(e, "English").isEmpty());
            // Description and Example are present but hold empty strings.
            AT(id, text(e, "Description").isEmpty() && text(e, "Example").isEmpty());
            AT(id, e.value(QStringLiteral("translation")).typeId() == QMetaType::QStringList);
            AT(id, e.value(QStringLiteral("translation")).toStringList() == QStringList{"Persian"});
            for (const char *key : {"NumOfReviews", "NumOfPlaybacks"}) {
                const QVariant v = e.value(QLatin1String(key));
                // Both counters must be the integer 0, not merely convertible to it.
                AT(id, v.typeId() == QMetaType::Int && v.toInt() == 0);
            }
            AT(id, e.contains(QStringLiteral("LastReviewed")));
            // LastReviewed must exist and entry::isNone must report it as none.
            AT(id, entry::isNone(e, QStringLiteral("LastReviewed")));
            if (e.contains(QStringLiteral("Question")))
                AT(id, e.value(QStringLiteral("Question")).typeId() == QMetaType::QString);
        }
        QCOMPARE(expectedId, 49);
    }

    void tagsAreSafeInFileNamesAndUrls() {
        // Uppercase letters, digits and dots only, with at least one character.
        static const QRegularExpression allowed(QStringLiteral("^[A-Z0-9.]+$"));
        QSet<QString> tags;
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            AT(id, allowed.match(text(e, "Tag")).hasMatch());
            tags.insert(text(e, "Tag"));
        }
        // Forty-eight distinct tags means no two entries share one.
        QCOMPARE(tags.size(), 48);
    }

    void categories() {
        QSet<QString> skills;
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            QCOMPARE(text(e, "Category"), categoryOf(id));
            QStringList parts;
            // Categories are comma-separated skill names; trimming drops the blank after each
            // comma.
            for (const QString &p : text(e, "Category").split(QLatin1Char(',')))
                parts << p.trimmed();
            for (const QString &p : parts)
                skills.insert(p);
            // Every entry that carries a question must list Speaking among its skills.
            if (e.contains(QStringLiteral("Question")))
                AT(id, parts.contains(QStringLiteral("Speaking")));
        }
        // Together the entries use all four skills and no other name.
        QCOMPARE(skills, (QSet<QString>{"Listening", "Reading", "Speaking", "Writing"}));
    }

    void questionForms() {
        int withQuestion = 0;
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            if (!e.contains(QStringLiteral("Question")))
                continue;
            ++withQuestion;
            const QString q = text(e, "Question");
            // Question length bounds, line feeds included.
            AT(id, q.size() >= 27 && q.size() <= 214);
            AT(id, !q.contains(QLatin1Char('"')));
            for (QChar c : q)
                AT(id, isPrintableAscii(c) || c == QLatin1Char('\n'));
            const QStringList lines = q.split(QLatin1Char('\n'));
            for (const QString &line : lines)
                AT(id, !line.isEmpty() && !line.endsWith(QLatin1Char(' ')));

            // Entry 19 also has no indented lines, although it is not a single-line question.
            if (kOneLineQuestion.contains(id) || id == 19) {
                for (const QString &line : lines)
                    AT(id, !line.startsWith(QLatin1Char(' ')));
            }
            if (kOneLineQuestion.contains(id)) {
                AT(id, lines.size() == 1 && q.endsWith(QLatin1Char('?')));
            } else if (id == 19) {
                // Entry 19 holds two questions, one per line, each ending with a question mark.
                AT(id, lines.size() == 2);
                AT(id, lines[0].endsWith(QLatin1Char('?')) && lines[1].endsWith(QLatin1Char('?')));
            } else {
                // A cue card: the task, "You should say:", then one line per point.
                const bool dashes = id == 20;
                // Entry 20 lists five points and the other cue cards four, after the task line and
                // the "You should say:" line.
                AT(id, lines.size() == (dashes ? 7 : 6));
                AT(id, !lines[0].startsWith(QLatin1Char(' ')) && !lines[0].startsWith(QLatin1Char('-')));
                AT(id, lines.value(1) == QStringLiteral("You should say:"));
                // Points are indented by three spaces before the dash, except in entry 20, where
                // they start at the dash.
                const QString prefix = dashes ? QStringLiteral("- ") : QStringLiteral("   - ");
                for (const QString &point : lines.mid(2)) {
                    AT(id, point.startsWith(prefix));
                    // Exactly one blank follows the dash: a point must have text after the prefix
                    // and must not continue with a second blank.
                    AT(id, point.size() > prefix.size() && point.at(prefix.size()) != QLatin1Char(' '));
                }
                // A cue card is an instruction, so it must not close with a question mark.
                AT(id, !q.endsWith(QLatin1Char('?')));
            }
        }
        QCOMPARE(withQuestion, 24);
    }

    void englishLengthsAndSentences() {
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            const QString s = text(e, "English");
            // Entries 1 to 6 are single sentences of 69 to 95 characters with no final full stop.
            if (id <= 6) {
                AT(id, s.size() >= 69 && s.size() <= 95);
                AT(id, holdsOneSentence(s) && !s.endsWith(QLatin1Char('.')));
            } else if (id >= 41) {
                AT(id, s.size() >= 99 && s.size() <= 141);
                // chopped(1) removes the final full stop before the one-sentence test, so that
                // stop is required but no earlier terminator is allowed.
                AT(id, holdsOneSentence(s.chopped(1)) && s.endsWith(QLatin1Char('.')));
            } else {
                // Entries 7 to 40 are longer multi-sentence texts of 176 to 1343 characters.
                AT(id, s.size() >= 176 && s.size() <= 1343);
                AT(id, s.endsWith(QLatin1Char('.')));
            }
        }
    }

    // Model answers a learner may copy keep to the exam's lengths: a full
    // Writing Task 1 answer reaches 150 words, a Speaking Part 1 answer stays
    // short and natural.
    void modelAnswerLengths() {
        // Entry 9 must have 150 to 200 words; entries 8 and 12 must have 50 to 70.
        const QHash<int, std::pair<int, int>> words = {{9, {150, 200}}, {8, {50, 70}}, {12, {50, 70}}};
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            if (!words.contains(id))
                continue;
            // Words are runs of non-whitespace, so line feeds and double blanks do not add empty
            // words.
            const int n = int(text(e, "English").split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
            AT(id, n >= words[id].first && n <= words[id].second);
        }
    }

    void paragraphsAndLineFeeds() {
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            const QString s = text(e, "English");
            AT(id, !s.startsWith(QLatin1Char(' ')) && !s.endsWith(QLatin1Char(' ')));
            const QStringList lines = s.split(QLatin1Char('\n'));
            // Entries 1 to 6 and 41 to 48 are a single line; the rest take their count from
            // paragraphsOf.
            const int expected = id <= 6 || id >= 41 ? 1 : paragraphsOf(id);
            AT(id, lines.size() == expected);
            for (int i = 0; i < lines.size(); ++i) {
                QString line = lines[i];
                AT(id, !line.startsWith(QLatin1Char(' ')));
                // Only lines followed by a line feed get the trailing-blank check; the last line
                // is covered by the whole-text check above.
                if (i + 1 < lines.size()) {
                    // The character before each line feed: one blank in the older entries, none later.
                    if (kBlankBeforeLineFeed.contains(id)) {
                        AT(id, line.endsWith(QLatin1Char(' ')));
                        // Removing the one allowed blank lets the next check reject a second one.
                        line.chop(1);
                    }
                    AT(id, !line.endsWith(QLatin1Char(' ')));
                }
                // A line with nothing but blanks would be an empty paragraph.
                AT(id, !line.trimmed().isEmpty());
            }
        }
    }

    void characterSet() {
        // U+2019 RIGHT SINGLE QUOTATION MARK.
        constexpr QChar kRightQuote(0x2019);
        constexpr QChar kEmDash(0x2014);
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            const QString s = text(e, "English");
            const bool typographic = kTypographicApostrophes.contains(id);
            for (QChar c : s) {
                const bool allowed = isPrintableAscii(c) || c == QLatin1Char('\n') ||
                                     (c == kRightQuote && typographic) || (c == kEmDash && id == 10);
                // The ASCII double quotation mark is printable but still banned from English
                // texts.
                AT(id, allowed && c != QLatin1Char('"'));
            }
            // One apostrophe style per entry.
            if (typographic)
                AT(id, s.contains(kRightQuote) && !s.contains(QLatin1Char('\'')));
            // Entry 10 holds exactly one em dash.
            AT(id, s.count(kEmDash) == (id == 10 ? 1 : 0));
        }
    }

    void englishTextsAreUnique() {
        QSet<QString> seen;
        for (const BuiltInEntry &e : appSentences()) {
            const int id = idOf(e);
            // Texts are compared exactly, so texts that differ only in case or spacing count as
            // distinct.
            AT(id, !seen.contains(text(e, "English")));
            seen.insert(text(e, "English"));
        }
    }
};

QUILLET_GUILESS_TEST_MAIN(TestAppSentences)
#include "tst_content_app_sentences.moc"
