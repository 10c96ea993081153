// Shape of the built-in idiom list: a text edit must not break ids, headwords, keys, list
// counts, related-idiom links, the gap exercise, lengths, endings or the character set unnoticed.

#include "core/content/app_idioms.h"
#include "core/idioms/idiom_practice_service.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
// Ids start at 1, so 0 names no entry; relatedIdiomLinks looks items up with kOther as the
// default, so an item that matches no headword compares equal to kOther.
constexpr int kOther = 0; // a related idiom that the list does not hold

// One row per entry, read as expected().at(id - 1), so rows must stay in id order with no gaps;
// the usage pattern is matched case-insensitively against every example and every speaking answer.
struct Expected {
    int id;
    const char *idiom;
    // Number of maps in the entry's IeltsExamples list.
    int ieltsExamples;
    // Positional: the i-th RelatedIdioms item is checked against related[i], so the vector's
    // length must equal the item count and its order must follow the items.
    std::vector<int> related; // ids of the list idioms named, kOther for the rest
    // Every example and answer must use the idiom in some form (case-blind).
    const char *usage;
};

// Built on the first call as a function-local static and reused by every test that reads it.
const std::vector<Expected> &expected() {
    static const std::vector<Expected> rows = {
        {1, "On a sticky wicket", 3, {2, 3}, R"(sticky wicket)"},
        {2, "In hot water", 1, {1, 3}, R"(in hot water)"},
        {3, "In a tight spot", 1, {2, 1}, R"(in a tight spot)"},
        {4, "Bite the bullet", 1, {kOther}, R"(\b(bite|bit|bites|biting) the bullet)"},
        {5, "Once in a blue moon", 1, {}, R"(once in a blue moon)"},
        {6, "The ball is in your court", 1, {}, R"(the ball is in [\w' ]+court)"},
        {7, "Lose the plot", 2, {9}, R"(\b(lose|lost|loses|losing) the plot)"},
        {8, "The world is your oyster", 2, {kOther}, R"(the world is \w+ oyster)"},
        {9, "Be part of the solution", 2, {7, 6}, R"(part of the solution)"},
        {10, "Put it on my tab", 2, {11, kOther}, R"(put it on my tab)"},
        {11, "Let's go Dutch", 2, {10, kOther}, R"(\b(go|goes|went|going) Dutch)"},
        {12, "An eye for detail", 3, {13, 14}, R"(eye for detail)"},
        {13, "Leave no stone unturned", 3, {14, 12}, R"(\b(leave|left|leaving) no stone unturned)"},
        {14, "With a fine-tooth comb", 3, {13, 12}, R"(with a fine-tooth comb)"},
        {15, "Take something for granted", 3, {kOther, kOther}, R"(\b(take|took|takes|taking|taken) .+ for granted)"},
        {16, "Thrilled to bits", 3, {kOther, kOther}, R"(thrilled to bits)"},
        {17, "Bored stiff", 3, {kOther, kOther}, R"(bored stiff)"},
        {18, "Fly off the handle", 3, {19, kOther}, R"(\b(fly|flew|flies|flying) off the handle)"},
        {19, "Lose your rag", 3, {18, kOther}, R"(\b(lose|lost|losing) \w+ rag\b)"},
        {20, "Taken aback", 3, {kOther, kOther}, R"(taken aback)"},
        {21, "It comes down to", 3, {24, kOther}, R"(\bcomes? down to\b)"},
        {22, "Strike a balance", 3, {kOther, 27}, R"(\bstrike (a|the right) balance)"},
        {23, "In the long run", 3, {24, kOther}, R"(in the long run)"},
        {24, "At the end of the day", 2, {21, kOther}, R"(at the end of the day)"},
        {25, "In two minds", 3, {kOther, 26}, R"(in two minds)"},
        {26, "Keep an open mind", 3, {25, 29}, R"(\b(keep|keeping|kept) an open mind)"},
        {27, "Go hand in hand", 3, {22, kOther}, R"(\b(go|goes|went|going) hand in hand)"},
        {28, "Get carried away", 3, {kOther, kOther}, R"(\b(get|gets|got|getting) carried away)"},
        {29, "Step out of your comfort zone", 3, {26, 30}, R"(\bstep out of \w+ comfort zone)"},
        {30, "Get the hang of something", 3, {kOther, 29}, R"(\b(get|gets|got|getting) the hang of)"},
    };
    return rows;
}

// No example holds the headword itself, only another form of it.
const QSet<int> kHeadwordNotInExamples = {7, 11, 12, 15, 30};
// The meanings that close with a usage pattern.
const QSet<int> kWithStructure = {21, 22, 23, 24, 25, 26, 27, 28, 30};

// U+2014 EM DASH, the one non-ASCII character the list allows beyond the ellipsis.
constexpr QChar kEmDash(0x2014);
// U+2026 HORIZONTAL ELLIPSIS, allowed only once, in entry 21's meaning.
constexpr QChar kEllipsis(0x2026);

// A missing key gives an invalid QVariant, which converts to an empty string, so a dropped key
// shows up as an empty-text failure here and as a key-set mismatch in idsKeysAndKinds.
QString text(const BuiltInEntry &e, const char *key) { return e.value(QLatin1String(key)).toString(); }
QStringList texts(const BuiltInEntry &e, const char *key) { return e.value(QLatin1String(key)).toStringList(); }
// Converts each list element to a map; an element that is not a map would come out empty, which is
// why idsKeysAndKinds checks the element types separately.
QList<QVariantMap> ielts(const BuiltInEntry &e) {
    QList<QVariantMap> out;
    for (const QVariant &v : e.value(QStringLiteral("IeltsExamples")).toList())
        out << v.toMap();
    return out;
}
// A missing or non-numeric _id yields 0, which matches no row of expected().
int idOf(const BuiltInEntry &e) { return e.value(QStringLiteral("_id")).toInt(); }

// Both bounds inclusive: within(m, 59, 228) accepts lengths 59 through 228.
bool within(const QString &s, int from, int to) { return s.size() >= from && s.size() <= to; }

// The record the seeding makes of an entry, as far as the practice reads it.
IdiomModel modelOf(const BuiltInEntry &e) {
    // Only the id, headword, meaning and examples are filled; every other field keeps its default.
    IdiomModel m;
    m.originalId = idOf(e);
    m.idiom = text(e, "Idiom");
    m.meaning = text(e, "Meaning");
    m.examples = texts(e, "Examples");
    return m;
}

// On failure the message names the entry and the condition's source text, e.g. "entry 7: holds !=
// kHeadwordNotInExamples.contains(id)".
#define AT(id, cond) QVERIFY2((cond), qPrintable(QStringLiteral("entry %1: %2").arg(id).arg(#cond)))
} // namespace

class TestAppIdioms : public QObject {
    Q_OBJECT

private slots:
    // appIdioms() must hand back the same list object on every call, and that list must not be
    // rebuilt or detached between reads.
    void listIsBuiltOnceAndKept() {
        const QList<BuiltInEntry> *first = &appIdioms();
        QCOMPARE(first, &appIdioms());
        QCOMPARE(first->size(), 30);
        // Equal data pointers show that the second read shares the first read's storage rather
        // than a fresh copy.
        QCOMPARE(appIdioms().constData(), first->constData());
    }

    void idsKeysAndKinds() {
        // Both key lists are sorted before comparing, so only the set of keys matters, not the
        // order in which the entry holds them.
        QStringList sortedKeys = {"_id", "Idiom", "Meaning", "Examples", "Origin", "IeltsExamples", "RelatedIdioms"};
        sortedKeys.sort();
        int expectedId = 1;
        for (const BuiltInEntry &e : appIdioms()) {
            // Ids must run 1, 2, 3... in list order; the counter, not the stored id, is used in
            // failure messages.
            const int id = expectedId++;
            const QVariant rawId = e.value(QStringLiteral("_id"));
            // The type must be exactly Int: a string "1" or a 64-bit integer fails even though
            // toInt() would still give 1.
            AT(id, rawId.typeId() == QMetaType::Int && rawId.toInt() == id);
            QStringList actual = e.keys();
            actual.sort();
            QCOMPARE(actual, sortedKeys);
            for (const char *key : {"Idiom", "Meaning", "Origin"})
                AT(id, e.value(QLatin1String(key)).typeId() == QMetaType::QString);
            for (const char *key : {"Examples", "RelatedIdioms"})
                AT(id, e.value(QLatin1String(key)).typeId() == QMetaType::QStringList);
            AT(id, e.value(QStringLiteral("IeltsExamples")).typeId() == QMetaType::QVariantList);
            for (const QVariant &v : e.value(QStringLiteral("IeltsExamples")).toList()) {
                AT(id, v.typeId() == QMetaType::QVariantMap);
                QStringList mapKeys = v.toMap().keys();
                mapKeys.sort();
                // Each speaking example holds exactly these three keys, all strings.
                AT(id, mapKeys == (QStringList{"Answer", "Question", "Topic"}));
                for (const QVariant &field : v.toMap())
                    AT(id, field.typeId() == QMetaType::QString);
            }
        }
        // The counter ends one past the last id, so 31 confirms that 30 entries were walked.
        QCOMPARE(expectedId, 31);
    }

    void headwordsAndCounts() {
        int examples = 0, speaking = 0, related = 0;
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            // Indexing by id relies on ids being 1 to 30, which idsKeysAndKinds checks.
            const Expected &x = expected().at(id - 1);
            QCOMPARE(text(e, "Idiom"), QString::fromUtf8(x.idiom));
            // Entries 1 to 11 have two examples and entries 12 to 30 have three: 11 × 2 + 19 × 3 =
            // 79, the total checked below.
            AT(id, texts(e, "Examples").size() == (id <= 11 ? 2 : 3));
            AT(id, ielts(e).size() == x.ieltsExamples);
            AT(id, texts(e, "RelatedIdioms").size() == int(x.related.size()));
            examples += texts(e, "Examples").size();
            speaking += ielts(e).size();
            related += texts(e, "RelatedIdioms").size();
        }
        // The totals repeat the per-entry counts as a cross-check, so a change to the expected()
        // table also needs a change here.
        QCOMPARE(examples, 79);
        // Sum of the ieltsExamples column: 18 for entries 1 to 11, 36 for 12 to 23, 2 for 24, and
        // 18 for 25 to 30, which gives 74.
        QCOMPARE(speaking, 74);
        // Related counts: 15 for entries 1 to 11 plus 2 for each of the 19 remaining entries gives
        // 53.
        QCOMPARE(related, 53);
    }

    void headwordsAndMeaningsAreDistinct() {
        QSet<QString> headwords, meanings;
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            const QString h = text(e, "Idiom");
            // Headwords start with a capital and end with a letter, so they carry no trailing
            // punctuation.
            AT(id, h.at(0).isUpper() && h.back().isLetter());
            // Headwords are compared after lowercasing, so two differing only in case count as
            // duplicates; meanings are compared exactly.
            AT(id, !headwords.contains(h.toLower()));
            AT(id, !meanings.contains(text(e, "Meaning")));
            headwords.insert(h.toLower());
            meanings.insert(text(e, "Meaning"));
        }
    }

    // A link equals its target headword ignoring case but never exactly; an item for an idiom the
    // list lacks matches no headword at all.
    void relatedIdiomLinks() {
        // Lowercased headword to id, used to resolve each related item case-blind.
        QHash<QString, int> byHeadword;
        for (const BuiltInEntry &e : appIdioms())
            byHeadword.insert(text(e, "Idiom").toLower(), idOf(e));
        int links = 0;
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            const QStringList items = texts(e, "RelatedIdioms");
            for (int i = 0; i < items.size(); ++i) {
                const QString &item = items[i];
                // The expected target is taken by position, so items must appear in the same order
                // as the expected() row lists them.
                const int target = expected().at(id - 1).related.at(i);
                // Items start in lower case while headwords start with a capital, so an item can
                // match its headword only case-blind.
                AT(id, item.at(0).isLower());
                // An unknown item yields kOther from the default value, so a row listing kOther
                // requires the item to match no headword, and a row listing an id requires it to
                // match that headword.
                AT(id, byHeadword.value(item.toLower(), kOther) == target);
                if (target != kOther) {
                    // target - 1 indexes the list directly, which holds only because ids equal
                    // positions plus one.
                    AT(id, item != text(appIdioms().at(target - 1), "Idiom"));
                    ++links;
                }
            }
        }
        // Thirty is the number of non-kOther values across all related vectors in expected().
        QCOMPARE(links, 30);
    }

    // The gap exercise needs the headword itself in an example; five entries only have other forms.
    void headwordInExamplesAndGaps() {
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            const QString h = text(e, "Idiom");
            bool holds = false;
            for (const QString &s : texts(e, "Examples"))
                holds = holds || s.contains(h, Qt::CaseInsensitive);
            // The inequality acts as exclusive-or: holds must be false for exactly the five listed
            // ids and true for all the others.
            AT(id, holds != kHeadwordNotInExamples.contains(id));
            // The practice must produce a gapped example exactly when some example holds the
            // headword; if it does, the result must carry the practice's blank marker.
            const auto gapped = IdiomPracticeService::gappedExample(modelOf(e));
            AT(id, gapped.has_value() != kHeadwordNotInExamples.contains(id));
            if (gapped)
                AT(id, gapped->contains(IdiomPracticeService::blank()));
        }
    }

    void examplesAndAnswersUseTheIdiom() {
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            // The pattern's alternations and \w+ slots admit the verb forms and pronouns that
            // appear in the texts, e.g. "lost your rag" for entry 19.
            const QRegularExpression usage(QString::fromUtf8(expected().at(id - 1).usage),
                                           QRegularExpression::CaseInsensitiveOption);
            // An invalid pattern would match nothing, so it is caught here first rather than
            // reported as every sentence failing.
            QVERIFY(usage.isValid());
            for (const QString &s : texts(e, "Examples"))
                QVERIFY2(usage.match(s).hasMatch(), qPrintable(QStringLiteral("entry %1: %2").arg(id).arg(s)));
            for (const QVariantMap &m : ielts(e))
                QVERIFY2(usage.match(m.value("Answer").toString()).hasMatch(),
                         qPrintable(QStringLiteral("entry %1: %2").arg(id).arg(m.value("Answer").toString())));
        }
    }

    void meanings() {
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            const QString m = text(e, "Meaning");
            AT(id, within(m, 59, 228));
            // Entry 21 is the one meaning that ends with a full stop followed by a closing
            // quotation mark.
            AT(id, m.endsWith(id == 21 ? QStringLiteral(".\"") : QStringLiteral(".")));
            // Entry 26 introduces more than one pattern, so its label is plural.
            const QString label = id == 26 ? QStringLiteral(" Structures: \"") : QStringLiteral(" Structure: \"");
            // Searching for " Structure" finds both the singular and the plural label, because
            // "Structures" begins with "Structure".
            const qsizetype at = m.indexOf(QStringLiteral(" Structure"));
            AT(id, (at >= 0) == kWithStructure.contains(id));
            if (at >= 0) {
                AT(id, m.mid(at).startsWith(label));
                // An even count of quotation marks means every quoted pattern is closed.
                AT(id, m.count(QLatin1Char('"')) % 2 == 0);
            }
            // Quotation marks only set off the patterns.
            AT(id, !m.left(at >= 0 ? at : m.size()).contains(QLatin1Char('"')));
        }
    }

    void examplesAndOrigins() {
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            for (const QString &s : texts(e, "Examples"))
                AT(id, within(s, 36, 96) && s.endsWith(QLatin1Char('.')));
            const QString o = text(e, "Origin");
            // Origins are 119 to 377 characters long and each ends with a full stop.
            AT(id, within(o, 119, 377) && o.endsWith(QLatin1Char('.')));
        }
    }

    void speakingExamples() {
        // Joining words that a title-case topic may keep in lower case.
        static const QSet<QString> smallWords = {"and", "of", "the", "in", "to", "for", "at"};
        QHash<QString, int> topics;
        int describe = 0;
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            for (const QVariantMap &m : ielts(e)) {
                const QString topic = m.value("Topic").toString();
                // Split on single spaces, so a double space yields an empty word, which the check
                // below rejects.
                const QStringList words = topic.split(QLatin1Char(' '));
                AT(id, words.size() >= 1 && words.size() <= 4);
                for (const QString &w : words)
                    AT(id, !w.isEmpty() && (w.at(0).isUpper() || smallWords.contains(w)));
                // Counts how often each exact topic appears across all entries.
                ++topics[topic];

                const QString q = m.value("Question").toString();
                AT(id, within(q, 24, 79));
                // "Describe" prompts are instructions and end with a full stop; every other
                // question must end with a question mark.
                if (q.startsWith(QStringLiteral("Describe"))) {
                    ++describe;
                    AT(id, q.endsWith(QLatin1Char('.')));
                } else {
                    AT(id, q.endsWith(QLatin1Char('?')));
                }
                const QString a = m.value("Answer").toString();
                AT(id, within(a, 122, 208));
            }
        }
        QCOMPARE(describe, 2);
        // The six repeated topics cover 6+4+3+3+2+2 = 20 of the 74 speaking examples; the other 54
        // each have their own topic, so 6 + 54 = 60 distinct topics.
        QCOMPARE(topics.size(), 60);
        const QHash<QString, int> repeated = {{"Education", 6}, {"Work", 4}, {"Environment", 3},
                                              {"Technology", 3}, {"Sport", 2}, {"Food", 2}};
        for (auto it = topics.cbegin(); it != topics.cend(); ++it)
            QVERIFY2(it.value() == repeated.value(it.key(), 1), qPrintable(it.key()));
    }

    // ASCII throughout except the em dash (spaced, never in headwords, topics, questions or related
    // idioms, in one meaning only) and the one ellipsis of entry 21's pattern.
    void characterSet() {
        int dashes = 0, ellipses = 0;
        for (const BuiltInEntry &e : appIdioms()) {
            const int id = idOf(e);
            // Every text field of the entry, including all three fields of each speaking example,
            // goes through the shared character checks below.
            QStringList all = {text(e, "Idiom"), text(e, "Meaning"), text(e, "Origin")};
            all << texts(e, "Examples") << texts(e, "RelatedIdioms");
            for (const QVariantMap &m : ielts(e)) {
                all << m.value("Topic").toString() << m.value("Question").toString() << m.value("Answer").toString();
                AT(id, !m.value("Topic").toString().contains(kEmDash));
                AT(id, !m.value("Question").toString().contains(kEmDash));
            }
            AT(id, !text(e, "Idiom").contains(kEmDash));
            AT(id, !texts(e, "RelatedIdioms").join(' ').contains(kEmDash));
            // Entry 15's meaning holds exactly one dash; no other meaning holds any.
            AT(id, text(e, "Meaning").count(kEmDash) == (id == 15 ? 1 : 0));
            AT(id, text(e, "Meaning").count(kEllipsis) == (id == 21 ? 1 : 0));
            for (const QString &s : all) {
                // No empty text, no leading or trailing whitespace, and no double space.
                AT(id, !s.isEmpty() && s == s.trimmed() && !s.contains(QStringLiteral("  ")));
                for (qsizetype i = 0; i < s.size(); ++i) {
                    const QChar c = s.at(i);
                    // 0x20 to 0x7E is printable ASCII, so tabs and line feeds are rejected along
                    // with everything outside ASCII.
                    AT(id, (c.unicode() >= 0x20 && c.unicode() < 0x7f) || c == kEmDash || c == kEllipsis);
                    if (c == kEmDash)
                        AT(id, i > 0 && i + 1 < s.size() && s.at(i - 1) == ' ' && s.at(i + 1) == ' ');
                }
                dashes += s.count(kEmDash);
                ellipses += s.count(kEllipsis);
            }
        }
        // One dash is entry 15's meaning; the other 40 can only be in origins, examples or
        // answers, since every other field is checked dash-free above.
        QCOMPARE(dashes, 41);
        QCOMPARE(ellipses, 1);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestAppIdioms)
#include "tst_content_app_idioms.moc"
