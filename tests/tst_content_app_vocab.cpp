// Data test of the built-in vocabulary and its translation glosses.
//
// tests/data/vocab_plan.json fixes, for every id, the headword and the shape of its entry: how
// many senses (and the word class of each), variants (and their labels), examples (skill and
// exam part, in order), Persian meanings and marks, the speaking item. The figures of the whole
// list (totals, skill counts, the entries that break a rule) are checked on the plan at once and on
// the entries themselves once all 303 are present; until then every entry that is present must
// match its plan row and follow the writing rules. The statistics printout shows what the list
// reaches so far.

#include "core/content/app_vocab.h"
#include "core/content/vocab_files.h"
#include "core/content/vocab_translations.h"
#include "support/ordered_json.h"
#include "support/test_files.h"
#include "support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
constexpr int kListSize = 303;
// Separator with a blank on either side. scenarioKind() and the topic check in entryFollowsPlan
// cut a scenario at its first occurrence, so "Part 2 — Hobbies" splits into "Part 2" and the topic
// "Hobbies".
const QString kDash = QStringLiteral(" — ");
// Prefix of a quoted listening line, ending with the opening quotation mark. textForm() uses its
// length to tell where a closing mark may stand; it also feeds no other check.
const QString kHear = QStringLiteral("You might hear: \"");

// ---------------------------------------------------------------------------------------------
// Characters

bool isIpa(QChar c) {
    // Counts one code point range plus four single characters as phonetic. The same test drives
    // the allowed characters of English texts, the "ipa" flag of shapeOf() and the "ipa" variant
    // form, so widening it changes all three at once.
    const char16_t u = c.unicode();
    return (u >= 0x0250 && u <= 0x02FF) || u == 0x00E6 || u == 0x00F0 || u == 0x014B || u == 0x03B8;
}

// Non-ASCII marks of the English texts that only planned entries hold, with their planned number.
const QStringList kEnglishMarks = {QStringLiteral("£"), QStringLiteral("é"), QStringLiteral("→"),
                                   QStringLiteral("·"), QStringLiteral("–"), QStringLiteral("…")};

// A character an English text may hold: printable ASCII from blank to tilde, the em dash, the
// planned marks and phonetic letters. Tabs, carriage returns and line feeds fail here;
// entryTextsFollowRules skips the line feed itself and judges it by its own count rule instead.
bool isEnglishChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7f) || u == 0x2014 || kEnglishMarks.contains(QString(c)) || isIpa(c);
}

// Letters a Persian text may hold. persianFacts() reports every other non-blank character unless
// an earlier branch claims it as a parenthesis, slash, mark, Latin letter, zero width non-joiner
// or diacritic.
const QString kPersianLetters = QStringLiteral("ءآأؤإئابتثجحخدذرزسشصضطظعغفقلمنهوپچژکگی");
// persianFacts() accepts this joiner only between two letters or diacritics, so it may not start
// or end a text or stand next to a blank.
constexpr char16_t kZwnj = 0x200C;
const QString kPersianDiacritics = QStringLiteral("\u0654\u064B\u0651"); // hamza above, fathatan, shadda
// Marks a Persian text holds only where the plan says so; "/" stands for a slash without blanks.
const QStringList kPersianMarks = {QStringLiteral("،"), QStringLiteral("؛"), QStringLiteral("…"),
                                   QStringLiteral("—"), QStringLiteral("/")};

// ASCII letters only. persianFacts() records them as a fact for the plan to match, not as a
// problem, because some Persian texts name an English base form.
bool isLatinLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// The Arabic block U+0600 to U+06FF. translationTableShape uses it to decide whether a gloss is
// written in Arabic script.
bool isArabicScript(QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; }

// ---------------------------------------------------------------------------------------------
// Shapes: what the plan fixes of an entry, read alike from a plan row and from an entry.

struct PosShape {
    // For a text beginning "modal verb (" or "phrasal verb (" both words; otherwise the first word
    // as firstWord() cuts it.
    QString head; // the word class or label the text begins with
    QString form; // plain, note, dash, slash, line feed, malformed
    bool operator==(const PosShape &) const = default;
};

// Stops at a blank, an opening parenthesis or a slash, so "noun (countable)" gives "noun" and
// "adverb/adjective" gives "adverb". An empty text gives an empty word.
QString firstWord(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] != u' ' && s[i] != u'(' && s[i] != u'/')
        ++i;
    return s.left(i);
}

// Reduces a Pos text to its head and form so a plan row and an entry compare by kind, not wording.
// "modal verb (past)" gives head "modal verb" and, through the note pattern, form "note"; a plain
// "noun" gives head "noun", form "plain".
PosShape posShape(const QString &pos) {
    QString head = firstWord(pos);
    // The two-word head needs " (" right after it, so a text that is just "phrasal verb" keeps the
    // head "phrasal" from firstWord().
    for (const char *two : {"modal verb", "phrasal verb"})
        if (pos.startsWith(QLatin1String(two) + QStringLiteral(" (")))
            head = QLatin1String(two);
    // "plain" requires the whole text to be exactly one of these four classes. "preposition"
    // alone, although isClassLabel() accepts it, falls through to the patterns and, having no
    // parentheses, ends as malformed.
    static const QStringList classes = {"noun", "verb", "adjective", "adverb"};
    // One lower-case word, optionally followed by " verb", then a parenthesised note that ends the
    // text, all on one line.
    static const QRegularExpression note(QStringLiteral("^[a-z]+(?: verb)? \\([^\\n]+\\)$"));
    // One word, a note without nested parentheses, " — " and more text that must not end with ")".
    static const QRegularExpression dash(QStringLiteral("^[a-z]+ \\([^()\\n]+\\) — [^\\n]+[^)]$"));
    // One word, a note without nested parentheses, a line feed and exactly one further line.
    static const QRegularExpression lineFeed(QStringLiteral("^[a-z]+ \\([^()\\n]+\\)\\n[^\\n]+$"));
    QString form = QStringLiteral("malformed");
    // The order matters only where patterns overlap. A dash text ending in ")" fails the dash
    // pattern yet matches the note pattern, whose inside may hold anything but a line feed, so
    // "noun (a) — b (c)" counts as a note.
    if (pos == head && classes.contains(head))
        form = QStringLiteral("plain");
    else if (pos == QStringLiteral("adverb/adjective"))
        form = QStringLiteral("slash");
    else if (lineFeed.match(pos).hasMatch())
        form = QStringLiteral("line feed");
    else if (dash.match(pos).hasMatch())
        form = QStringLiteral("dash");
    else if (note.match(pos).hasMatch())
        form = QStringLiteral("note");
    return {head, form};
}

// Judges only the first word and adds "preposition" to the four classes, so "noun (don't confuse)"
// counts as a word class here. shapeOf() therefore consults kExactClassLabels before blanking such
// a label.
bool isClassLabel(const QString &pos) {
    static const QStringList classes = {"noun", "verb", "adjective", "adverb", "preposition"};
    return classes.contains(firstWord(pos));
}

// Variant labels the plan names although they begin with a word class.
const QStringList kExactClassLabels = {QStringLiteral("noun (don't confuse!)"), QStringLiteral("noun (don't confuse)")};

// "Part 2 — Hobbies" -> "Part 2 — …"; "Vocabulary in context (science)" -> "Vocabulary in context (…)".
QString scenarioKind(const QString &s) {
    // The dash is tested first, so "Vocabulary in context — x (y)" becomes "Vocabulary in context
    // — …". The parenthesis must not start the text, and a text with neither, such as "Vocabulary
    // in context", comes back unchanged.
    const qsizetype dash = s.indexOf(kDash);
    if (dash >= 0)
        return s.left(dash) + kDash + QStringLiteral("…");
    const qsizetype paren = s.indexOf(QStringLiteral(" ("));
    if (paren > 0 && s.endsWith(u')'))
        return s.left(paren) + QStringLiteral(" (…)");
    return s;
}

// Returns a kind, not the text. Texts of Speaking and Reading, and Writing texts that do not open
// with a quotation mark, give an empty string, which the whole-list count of text kinds skips.
QString textForm(const QString &skill, const QString &text) {
    if (skill == QStringLiteral("Listening")) {
        // Mentioning "You might hear" anywhere without the exact prefix counts as malformed. Only
        // lines that never use the phrase count as plain.
        if (!text.startsWith(kHear))
            return text.contains(QStringLiteral("You might hear")) ? QStringLiteral("malformed") : QStringLiteral("plain");
        // The opening mark sits at index 16 of the 17-character prefix. So close at 16 means no
        // closing mark, and close at 17 means an empty quotation, `You might hear: ""`; both are
        // malformed.
        const qsizetype close = text.lastIndexOf(u'"');
        if (close <= kHear.size())
            return QStringLiteral("malformed");
        if (close == text.size() - 1)
            return QStringLiteral("quoted");
        // Text after the closing mark must be set off by a blank: `You might hear: "x" (formal)`
        // gives quoted+comment, while `..."x"(formal)` is malformed.
        return text.mid(close + 1).startsWith(u' ') ? QStringLiteral("quoted+comment") : QStringLiteral("malformed");
    }
    if (skill == QStringLiteral("Writing") && text.startsWith(u'"'))
        return QStringLiteral("opens with a quotation mark");
    return QString();
}

// "Band 7+: Speak slowly" gives "Band 7+:". A tip that starts with "Band " but has no colon gives
// an empty kind, because indexOf returns -1 and left(0) is empty.
QString tipKind(const QString &tip) {
    if (tip.startsWith(QStringLiteral("Band ")))
        return tip.left(tip.indexOf(u':') + 1);
    return QStringLiteral("note");
}

// Facts of one Persian text. meanings, qualifier, marks and latin are compared with the plan;
// problems only feed persianFollowsScriptRules.
struct PersianFacts {
    int meanings = 0;
    bool qualifier = false;
    QSet<QString> marks;
    bool latin = false;
    QStringList problems;
};

PersianFacts persianFacts(const QString &s) {
    PersianFacts f;
    // A text with no top-level " / ", including an empty one, counts as one meaning.
    f.meanings = 1;
    // Parenthesis nesting level. It decides whether a slash joins meanings or stands as a mark
    // inside a qualifier.
    int depth = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar prev = i > 0 ? s[i - 1] : QChar();
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == u'(') {
            f.qualifier = true;
            if (++depth > 1)
                f.problems << QStringLiteral("nested parentheses");
        } else if (c == u')') {
            // An unmatched ")" leaves depth negative for the rest of the text, so the end check
            // also reports unbalanced parentheses.
            if (--depth < 0)
                f.problems << QStringLiteral("')' without '('");
        } else if (c == u'/') {
            // Traced: "x / y (a/b)" gives meanings 2 from the blank-flanked slash at depth 0, the
            // mark "/" from the bare slash inside parentheses, and qualifier yes. A slash with a
            // blank on only one side, or a bare slash at depth 0, is a problem.
            const bool blanks = prev == u' ' && next == u' ';
            if (depth == 0 && blanks)
                ++f.meanings;
            else if (depth > 0 && prev != u' ' && next != u' ')
                f.marks.insert(QStringLiteral("/"));
            else
                f.problems << QStringLiteral("a slash outside parentheses needs a blank on either side, inside none");
        } else if (kPersianMarks.contains(QString(c))) {
            f.marks.insert(QString(c));
        } else if (isLatinLetter(c)) {
            f.latin = true;
        } else if (c.unicode() == kZwnj) {
            // Letters and diacritics both count as word material, so a joiner may sit after a
            // diacritic on the letter before it.
            const auto letterLike = [](QChar x) {
                return kPersianLetters.contains(x) || kPersianDiacritics.contains(x);
            };
            if (!letterLike(prev) || !letterLike(next))
                f.problems << QStringLiteral("zero width non-joiner not inside a word");
        } else if (kPersianDiacritics.contains(c)) {
            // A diacritic may follow a letter or another diacritic, so two stacked marks on one
            // letter pass.
            if (!kPersianLetters.contains(prev) && !kPersianDiacritics.contains(prev))
                f.problems << QStringLiteral("diacritic U+%1 not on a letter").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else if (c != u' ' && !kPersianLetters.contains(c)) {
            f.problems << QStringLiteral("character U+%1 is not allowed in Persian (Arabic yeh and kaf, digits and "
                                         "other marks are not)")
                              .arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    if (depth != 0)
        f.problems << QStringLiteral("unbalanced parentheses");
    return f;
}

// In a plan row scenario and text already hold kinds as the plan writes them. From an entry they
// come through scenarioKind() and textForm(), so both sides compare kinds, never wording.
struct ExampleShape {
    QString skill, scenario, text;
    bool operator==(const ExampleShape &) const = default;
};

// Built from a plan row by plan() and from an entry by shapeOf(). Every field must be derived the
// same way on both sides, or entryFollowsPlan and the two calls of checkListFigures drift apart.
struct EntryShape {
    int id = 0;
    QString word;
    int persianMeanings = 0;
    bool persianQualifier = false;
    QSet<QString> persianMarks;
    bool persianLatin = false;
    QList<PosShape> meanings;
    int variantCount = 0;
    QStringList variantLabels; // sorted; word-class Pos texts appear as "" unless named exactly
    QSet<QString> variantForms;
    QList<ExampleShape> examples;
    // Whether the key exists. speakingPart, tip and answers describe only the first speaking item.
    bool speaking = false;
    QString speakingPart, tip;
    int answers = 0;
    bool comparison = false;
    // Count of each planned non-ASCII mark over all English texts of the entry; marks that do not
    // occur have no key.
    QMap<QString, int> englishMarks;
    bool ipa = false;
};

// ---------------------------------------------------------------------------------------------
// The plan

struct PlanRow {
    EntryShape shape;
    // Empty when the headword needs no base form. Both the Persian text and every Pos of the entry
    // must then contain it.
    QString latinBase; // the base form an inflected headword's Persian names
    // Full planned Pos texts, kept for failure messages and for counting planned pronunciations.
    QStringList meaningPos;
};

// Parsed once, on first call, through the static lambda. A missing or unparsable file gives an
// empty array and so an empty plan, which the figure checks then report.
const QList<PlanRow> &plan() {
    static const QList<PlanRow> rows = [] {
        QList<PlanRow> out;
        const QJsonArray list = QJsonDocument::fromJson(testData(QStringLiteral("vocab_plan.json"))).array();
        for (const QJsonValue &v : list) {
            const QJsonObject o = v.toObject();
            PlanRow row;
            EntryShape &s = row.shape;
            s.id = o.value(QStringLiteral("id")).toInt();
            s.word = o.value(QStringLiteral("word")).toString();
            const QJsonObject persian = o.value(QStringLiteral("persian")).toObject();
            s.persianMeanings = persian.value(QStringLiteral("meanings")).toInt();
            s.persianQualifier = persian.value(QStringLiteral("qualifier")).toBool();
            for (const QJsonValue &m : persian.value(QStringLiteral("marks")).toArray())
                s.persianMarks.insert(m.toString());
            row.latinBase = persian.value(QStringLiteral("latin")).toString();
            // Derived from the latin base rather than read as a separate flag.
            s.persianLatin = !row.latinBase.isEmpty();
            for (const QJsonValue &m : o.value(QStringLiteral("meanings")).toArray()) {
                const QString pos = m.toObject().value(QStringLiteral("pos")).toString();
                row.meaningPos << pos;
                s.meanings << posShape(pos);
            }
            const QJsonObject variants = o.value(QStringLiteral("variants")).toObject();
            s.variantCount = variants.value(QStringLiteral("count")).toInt();
            for (const QJsonValue &l : variants.value(QStringLiteral("labels")).toArray())
                s.variantLabels << l.toString();
            // The plan gives only a count of word-class labels. Each becomes an empty string,
            // matching shapeOf(), which blanks such labels.
            for (int i = 0; i < variants.value(QStringLiteral("wordClass")).toInt(); ++i)
                s.variantLabels << QString();
            // Sorting makes the comparison ignore the order of variants; empty word-class entries
            // sort first.
            s.variantLabels.sort();
            // A plan row names at most one special form, while shapeOf() may collect several.
            if (variants.contains(QStringLiteral("form")))
                s.variantForms.insert(variants.value(QStringLiteral("form")).toString());
            for (const QJsonValue &x : o.value(QStringLiteral("examples")).toArray()) {
                const QJsonObject e = x.toObject();
                s.examples << ExampleShape{e.value(QStringLiteral("skill")).toString(),
                                           e.value(QStringLiteral("scenario")).toString(),
                                           e.value(QStringLiteral("text")).toString()};
            }
            const QJsonObject speaking = o.value(QStringLiteral("speaking")).toObject();
            // An absent or empty "speaking" object means the entry has no SpeakingQnA.
            s.speaking = !speaking.isEmpty();
            s.speakingPart = speaking.value(QStringLiteral("part")).toString();
            s.answers = speaking.value(QStringLiteral("answers")).toInt();
            s.tip = speaking.value(QStringLiteral("tip")).toString();
            s.comparison = o.value(QStringLiteral("comparison")).toBool();
            const QJsonObject marks = o.value(QStringLiteral("marks")).toObject();
            for (auto it = marks.begin(); it != marks.end(); ++it)
                s.englishMarks.insert(it.key(), it.value().toInt());
            s.ipa = o.value(QStringLiteral("ipa")).toBool();
            out << row;
        }
        return out;
    }();
    return rows;
}

const PlanRow *planRow(int id) {
    // Returns null when the id lies outside 1 to the plan size, or when the row at id − 1 carries
    // another id. A plan out of order thus fails entryFollowsPlan with "no plan row" rather than
    // comparing against the wrong row.
    return id >= 1 && id <= plan().size() && plan()[id - 1].shape.id == id ? &plan()[id - 1] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The files as written

struct RawFile {
    VocabFile file;
    // Empty when parsing fails, with the reason kept in the matching error text for
    // filesAreWellFormed to print.
    std::optional<OrderedJson> entries, translations;
    QString entriesError, translationsError;
};

const QList<RawFile> &rawFiles() {
    // All files are read on the first call and kept for the rest of the run; initVocabResources()
    // runs before any read.
    static const QList<RawFile> files = [] {
        initVocabResources();
        QList<RawFile> out;
        for (const VocabFile &file : kVocabFiles) {
            RawFile raw{file, std::nullopt, std::nullopt, QString(), QString()};
            raw.entries = parseOrderedJson(readFile(QLatin1String(file.entries)), &raw.entriesError);
            raw.translations = parseOrderedJson(readFile(QLatin1String(file.translations)), &raw.translationsError);
            out << raw;
        }
        return out;
    }();
    return files;
}

// Every entry present, in list order.
QList<const OrderedJson *> rawEntries() {
    // Skips files that failed to parse or do not hold a list, and keeps kVocabFiles order and then
    // file order. The pointers point into the static storage of rawFiles(), so they stay valid.
    QList<const OrderedJson *> out;
    for (const RawFile &f : rawFiles())
        if (f.entries && f.entries->isArray())
            for (const OrderedJson &e : f.entries->items)
                out << &e;
    return out;
}

int idOf(const OrderedJson &e) {
    const OrderedJson *id = e.member(QStringLiteral("_id"));
    // Gives -1 for a missing, non-numeric or fractional id. No file range contains -1, so
    // filesAreWellFormed reports such entries.
    return id && id->kind == OrderedJson::Kind::Number && id->integral ? int(id->number) : -1;
}

// Rebuilds the pointer list on each call and returns the first match, so a second entry with the
// same id is never found here.
const OrderedJson *rawEntry(int id) {
    for (const OrderedJson *e : rawEntries())
        if (idOf(*e) == id)
            return e;
    return nullptr;
}

bool listComplete() { return rawEntries().size() == kListSize; }

// A missing key or a non-text value gives an empty text. Checks on absent keys therefore see ""
// and fail the not-empty rule, not crash.
QString str(const OrderedJson &o, const char *key) {
    const OrderedJson *v = o.member(QLatin1String(key));
    return v && v->isString() ? v->text : QString();
}

const std::vector<OrderedJson> &items(const OrderedJson &o, const char *key) {
    // Static so a reference can be returned when the key is absent or is not a list.
    static const std::vector<OrderedJson> none;
    const OrderedJson *v = o.member(QLatin1String(key));
    return v && v->isArray() ? v->items : none;
}

// Every text of an entry with where it stands, Persian excluded.
QList<std::pair<QString, QString>> englishTexts(const OrderedJson &e) {
    // Labels each text by its place with a one-based index, such as "Meanings[2].Definition".
    // Answers are numbered per question and restart at 1; kindOf() drops the index anyway.
    QList<std::pair<QString, QString>> out;
    out << std::pair{QStringLiteral("Word"), str(e, "Word")};
    const auto add = [&](const char *list, const QStringList &keys) {
        int n = 0;
        for (const OrderedJson &item : items(e, list)) {
            ++n;
            for (const QString &k : keys)
                out << std::pair{QStringLiteral("%1[%2].%3").arg(QLatin1String(list)).arg(n).arg(k),
                                 str(item, k.toLatin1().constData())};
        }
    };
    add("Meanings", {"Pos", "Definition", "Example"});
    add("Variants", {"Form", "Pos", "Note"});
    add("Examples", {"Skill", "Scenario", "Text"});
    add("SpeakingQnA", {"Part", "Question", "Tip"});
    for (const OrderedJson &q : items(e, "SpeakingQnA")) {
        int n = 0;
        for (const OrderedJson &a : items(q, "Answers"))
            out << std::pair{QStringLiteral("Answers[%1]").arg(++n), a.text};
    }
    // Comparison texts are listed only when the key exists; a Comparison lacking one of the three
    // keys adds an empty text.
    if (const OrderedJson *c = e.member(QStringLiteral("Comparison")))
        for (const char *k : {"Title", "Text", "Example"})
            out << std::pair{QStringLiteral("Comparison.%1").arg(QLatin1String(k)), str(*c, k)};
    return out;
}

// Mirrors what plan() reads from a plan row, so that an entry and its row can be compared field by
// field.
EntryShape shapeOf(const OrderedJson &e) {
    EntryShape s;
    s.id = idOf(e);
    s.word = str(e, "Word");
    const PersianFacts persian = persianFacts(str(e, "Persian"));
    s.persianMeanings = persian.meanings;
    s.persianQualifier = persian.qualifier;
    s.persianMarks = persian.marks;
    s.persianLatin = persian.latin;
    for (const OrderedJson &m : items(e, "Meanings"))
        s.meanings << posShape(str(m, "Pos"));
    QStringList forms;
    for (const OrderedJson &v : items(e, "Variants")) {
        const QString pos = str(v, "Pos");
        // Word-class labels become "" as in the plan, except the exact labels the plan names,
        // which stay as written.
        s.variantLabels << (isClassLabel(pos) && !kExactClassLabels.contains(pos) ? QString() : pos);
        const QString form = str(v, "Form");
        forms << form;
        if (form.contains(u'+'))
            s.variantForms.insert(QStringLiteral("plus"));
        if (std::any_of(form.begin(), form.end(), isIpa))
            s.variantForms.insert(QStringLiteral("ipa"));
        if (form.startsWith(u'(') && form.endsWith(u')'))
            s.variantForms.insert(QStringLiteral("parenthesised"));
    }
    // Taken before duplicates are removed, so forms ["a", "b", "a"] count 3 variants.
    s.variantCount = forms.size();
    s.variantLabels.sort();
    // removeDuplicates() returns how many were dropped. In the example above it returns 1, which
    // flags the entry as "repeated".
    if (forms.removeDuplicates() > 0)
        s.variantForms.insert(QStringLiteral("repeated"));
    for (const OrderedJson &x : items(e, "Examples")) {
        const QString skill = str(x, "Skill");
        s.examples << ExampleShape{skill, scenarioKind(str(x, "Scenario")), textForm(skill, str(x, "Text"))};
    }
    const auto &qna = items(e, "SpeakingQnA");
    // Key presence, not content, so an empty SpeakingQnA list still counts as speaking, with an
    // empty part and tip and zero answers.
    s.speaking = e.member(QStringLiteral("SpeakingQnA")) != nullptr;
    if (!qna.empty()) {
        s.speakingPart = str(qna.front(), "Part");
        s.answers = int(items(qna.front(), "Answers").size());
        s.tip = tipKind(str(qna.front(), "Tip"));
    }
    s.comparison = e.member(QStringLiteral("Comparison")) != nullptr;
    // englishTexts() leaves out Persian, so marks and phonetic letters are counted over the
    // English texts only, answers included.
    for (const auto &[where, text] : englishTexts(e)) {
        for (const QString &mark : kEnglishMarks)
            if (const int n = int(text.count(mark)))
                s.englishMarks[mark] += n;
        if (std::any_of(text.begin(), text.end(), isIpa))
            s.ipa = true;
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// Checks

class Problems {
public:
    // Collects messages instead of failing at the first mismatch, so a single run reports every
    // broken rule of an entry or of the list.
    void expect(bool ok, const QString &what) {
        if (!ok)
            _list << what;
    }
    // T needs a matching show() overload. Histograms are therefore compared as text through
    // showHistogram(), since no overload takes QMap<int, int>.
    template <typename T>
    void same(const T &actual, const T &expected, const QString &what) {
        if (!(actual == expected))
            _list << QStringLiteral("%1: %2, expected %3").arg(what, show(actual), show(expected));
    }
    bool isEmpty() const { return _list.isEmpty(); }
    QString report() const { return _list.join(QLatin1Char('\n')); }

private:
    static QString show(int v) { return QString::number(v); }
    static QString show(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }
    static QString show(const QString &v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
    static QString show(const QStringList &v) { return QLatin1Char('[') + v.join(QStringLiteral(", ")) + QLatin1Char(']'); }
    static QString show(const QList<int> &v) {
        QStringList s;
        for (int i : v)
            s << QString::number(i);
        return show(s);
    }
    static QString show(const QSet<int> &v) {
        // Sets are sorted before printing so the expected and actual values line up in the
        // message.
        QList<int> l(v.begin(), v.end());
        std::sort(l.begin(), l.end());
        return show(l);
    }
    static QString show(const QSet<QString> &v) {
        QStringList s(v.begin(), v.end());
        s.sort();
        return show(s);
    }
    static QString show(const QMap<QString, int> &v) {
        QStringList s;
        for (auto it = v.begin(); it != v.end(); ++it)
            s << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        return show(s);
    }
    QStringList _list;
};

template <typename Pred>
QList<int> idsWhere(const QList<EntryShape> &list, Pred pred) {
    QList<int> out;
    for (const EntryShape &s : list)
        if (pred(s))
            out << s.id;
    return out;
}

// Maps each value of f to the number of entries giving it; QMap keeps the values ascending.
QMap<int, int> histogram(const QList<EntryShape> &list, const std::function<int(const EntryShape &)> &f) {
    QMap<int, int> out;
    for (const EntryShape &s : list)
        ++out[f(s)];
    return out;
}

// {1: 90, 2: 116} prints as "1:90 2:116", the form the expected strings use.
QString showHistogram(const QMap<int, int> &h) {
    QStringList parts;
    for (auto it = h.begin(); it != h.end(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(' '));
}

// The figures of the whole list, true of the plan and, once complete, of the entries.
void checkListFigures(const QList<EntryShape> &list, Problems &p) {
    // Each figure is checked on its own, so a single stray entry can show up under several
    // messages.
    p.same(int(list.size()), kListSize, QStringLiteral("entries"));
    QList<int> ids;
    for (const EntryShape &s : list)
        ids << s.id;
    QList<int> oneToN;
    for (int i = 1; i <= kListSize; ++i)
        oneToN << i;
    // After this check list[i] holds entry i + 1, which the index-based checks further down rely
    // on.
    p.same(ids, oneToN, QStringLiteral("ids in list order"));

    QSet<QString> words;
    // Three to fifteen ASCII letters, upper-case first.
    static const QRegularExpression wordForm(QStringLiteral("^[A-Z][a-z]{2,14}$"));
    for (const EntryShape &s : list) {
        p.expect(wordForm.match(s.word).hasMatch(), QStringLiteral("%1: word \"%2\" is not one capitalised ASCII "
                                                                   "word of 3 to 15 letters").arg(s.id).arg(s.word));
        words.insert(s.word.toLower());
    }
    // The set of lower-cased words reaches 303 only if no two words differ just by case or repeat.
    p.same(int(words.size()), kListSize, QStringLiteral("words different when case is ignored"));

    // Keys and item counts
    p.same(int(idsWhere(list, [](auto &s) { return s.speaking; }).size()), 35, QStringLiteral("entries with SpeakingQnA"));
    // Entry 43 is the only one with a Comparison; namedEntries checks its three texts.
    p.same(idsWhere(list, [](auto &s) { return s.comparison; }), QList<int>{43}, QStringLiteral("Comparison"));
    // Sums to the sense total below: 90 + 2×116 + 3×72 + 4×22 + 5×3 = 641.
    p.same(showHistogram(histogram(list, [](auto &s) { return int(s.meanings.size()); })),
           QStringLiteral("1:90 2:116 3:72 4:22 5:3"), QStringLiteral("entries by number of senses"));
    p.same(idsWhere(list, [](auto &s) { return s.meanings.size() == 5; }), QList<int>{34, 255, 292},
           QStringLiteral("five senses"));
    // Sums to the variant total: 22 + 136 + 378 + 304 + 50 + 6 = 896.
    p.same(showHistogram(histogram(list, [](auto &s) { return s.variantCount; })),
           QStringLiteral("1:22 2:68 3:126 4:76 5:10 6:1"), QStringLiteral("entries by number of variants"));
    p.same(idsWhere(list, [](auto &s) { return s.variantCount == 6; }), QList<int>{224}, QStringLiteral("six variants"));
    // 300×3 + 3×4 = 912 examples, the total below.
    p.same(showHistogram(histogram(list, [](auto &s) { return int(s.examples.size()); })), QStringLiteral("3:300 4:3"),
           QStringLiteral("entries by number of examples"));
    p.same(idsWhere(list, [](auto &s) { return s.examples.size() == 4; }), QList<int>{22, 147, 205},
           QStringLiteral("four examples"));
    // Totals over the whole list; answers counts the first speaking item of each entry.
    int senses = 0, variants = 0, examples = 0, answers = 0;
    for (const EntryShape &s : list) {
        senses += int(s.meanings.size());
        variants += s.variantCount;
        examples += int(s.examples.size());
        answers += s.answers;
    }
    p.same(senses, 641, QStringLiteral("senses"));
    p.same(variants, 896, QStringLiteral("variants"));
    p.same(examples, 912, QStringLiteral("examples"));
    p.same(answers, 101, QStringLiteral("answers"));

    // Speaking items
    p.same(idsWhere(list, [](auto &s) { return s.speaking; }),
           QList<int>{4,   6,   8,   9,   10,  11,  28,  29,  35,  36,  51,  60,  81,  122, 124, 125, 171, 189,
                      190, 216, 219, 223, 224, 225, 239, 240, 275, 279, 283, 285, 289, 290, 294, 295, 302},
           QStringLiteral("entries with SpeakingQnA"));
    // Nine Part 3 items; with no other part allowed below, the remaining 26 of the 35 are Part 1.
    p.same(idsWhere(list, [](auto &s) { return s.speakingPart == QStringLiteral("Part 3"); }),
           QList<int>{6, 29, 35, 60, 216, 225, 240, 283, 302}, QStringLiteral("Part 3 questions"));
    p.same(idsWhere(list, [](auto &s) { return s.speaking && s.speakingPart != QStringLiteral("Part 3")
                                               && s.speakingPart != QStringLiteral("Part 1"); }),
           QList<int>{}, QStringLiteral("questions of another part"));
    // Entries 35 and 36 hold one answer each, as the next check allows, so the answers sum to 33×3
    // + 2×1 = 101.
    p.same(idsWhere(list, [](auto &s) { return s.speaking && s.answers != 3; }), QList<int>{35, 36},
           QStringLiteral("questions without three answers"));
    p.same(idsWhere(list, [](auto &s) { return s.speaking && s.answers != 3 && s.answers != 1; }), QList<int>{},
           QStringLiteral("questions with neither one nor three answers"));
    // 6 notes, 18 "Band 7+:" and 11 "Band 6.5:" tips make up all 35 speaking items.
    p.same(idsWhere(list, [](auto &s) { return s.tip == QStringLiteral("note"); }),
           QList<int>{29, 122, 124, 171, 219, 224}, QStringLiteral("tips without band label"));
    p.same(int(idsWhere(list, [](auto &s) { return s.tip == QStringLiteral("Band 7+:"); }).size()), 18,
           QStringLiteral("tips \"Band 7+:\""));
    p.same(int(idsWhere(list, [](auto &s) { return s.tip == QStringLiteral("Band 6.5:"); }).size()), 11,
           QStringLiteral("tips \"Band 6.5:\""));

    // Skills
    QMap<QString, int> skills;
    // Each entry's skills are joined in example order, for example "Writing,Speaking,Reading"; the
    // set counts distinct sequences.
    QSet<QString> orders;
    for (const EntryShape &s : list) {
        QStringList order;
        for (const ExampleShape &x : s.examples) {
            ++skills[x.skill];
            order << x.skill;
        }
        orders.insert(order.join(QLatin1Char(',')));
    }
    // 294 + 284 + 173 + 161 = 912, every example.
    p.same(skills, QMap<QString, int>{{"Writing", 294}, {"Speaking", 284}, {"Listening", 173}, {"Reading", 161}},
           QStringLiteral("examples by skill"));
    p.same(int(orders.size()), 31, QStringLiteral("different orders of skills"));
    const auto skillsOf = [](const EntryShape &s) {
        QStringList out;
        for (const ExampleShape &x : s.examples)
            out << x.skill;
        return out;
    };
    // An entry repeats a skill when its skill list is longer than the set made from it.
    p.same(idsWhere(list, [&](auto &s) { auto k = skillsOf(s); return k.size() != QSet<QString>(k.begin(), k.end()).size(); }),
           QList<int>{4, 147, 205, 241, 249, 265, 267, 279}, QStringLiteral("entries that repeat a skill"));
    p.same(idsWhere(list, [&](auto &s) { auto k = skillsOf(s); return QSet<QString>(k.begin(), k.end()).size() == 4; }),
           QList<int>{22}, QStringLiteral("entries with all four skills"));
    p.same(idsWhere(list, [&](auto &s) { return !skillsOf(s).contains(QStringLiteral("Writing")); }),
           QList<int>{17, 44, 166, 213, 220, 226, 232, 234, 243, 245, 246, 250, 261, 265},
           QStringLiteral("entries without Writing"));
    p.same(idsWhere(list, [&](auto &s) { return !skillsOf(s).contains(QStringLiteral("Speaking")); }),
           QList<int>{7, 25, 198, 204, 205, 233, 241, 247, 249, 252, 264, 267, 277, 279, 284, 285, 290, 292, 294, 300, 302},
           QStringLiteral("entries without Speaking"));
    p.same(idsWhere(list, [&](auto &s) { auto k = skillsOf(s); return !k.contains(QStringLiteral("Listening")) &&
                                                                       !k.contains(QStringLiteral("Reading")); }),
           QList<int>{4}, QStringLiteral("entries without Listening or Reading"));
    // The indices are id − 1. The size guard covers a list too short for entry 205; the
    // ids-in-order check above ensures the index meets the right entry.
    if (list.size() >= 205) {
        p.same(int(skillsOf(list[3]).count(QStringLiteral("Speaking"))), 2, QStringLiteral("Speaking examples of entry 4"));
        p.same(skillsOf(list[146]), QStringList{"Writing", "Speaking", "Listening", "Writing"},
               QStringLiteral("skills of entry 147"));
        p.same(skillsOf(list[204]), QStringList{"Writing", "Writing", "Reading", "Listening"},
               QStringLiteral("skills of entry 205"));
    }

    // Scenarios by skill; the named reading question types stand once each at their entries.
    QMap<QString, int> kinds;
    // Keyed "Skill: kind", so the same kind under two skills counts apart.
    QMap<QString, QList<int>> kindIds;
    for (const EntryShape &s : list)
        for (const ExampleShape &x : s.examples) {
            ++kinds[x.skill + QStringLiteral(": ") + x.scenario];
            kindIds[x.skill + QStringLiteral(": ") + x.scenario] << s.id;
        }
    // Per skill these add up to the skill counts: Speaking 60 + 84 + 140 = 284, Listening 173,
    // Writing 294, and Reading 148 here plus the 13 named kinds below makes 161.
    const QList<std::pair<QString, int>> expectedKinds = {
        {"Speaking: Part 1 — …", 60},
        {"Speaking: Part 2 — …", 84},
        {"Speaking: Part 3 — …", 140},
        {"Listening: Section 1 — …", 22},
        {"Listening: Section 2 — …", 32},
        {"Listening: Section 3 — …", 28},
        {"Listening: Section 4 — …", 91},
        {"Writing: Task 1 — …", 48},
        {"Writing: Task 2 — …", 243},
        {"Writing: Task 1/general — …", 1},
        {"Writing: General Training Task 1 — …", 1},
        {"Writing: Task 1/general descriptive writing", 1},
        {"Reading: Vocabulary in context", 117},
        {"Reading: Vocabulary in context — …", 15},
        {"Reading: Vocabulary in context (…)", 8},
        {"Reading: Writer's attitude question", 8},
    };
    // Each named reading kind stands exactly once, at the entry given, so kindIds must equal that
    // single id.
    const QList<std::pair<QString, int>> namedReading = {
        {"True/False/Not Given clue", 3},         {"Grammar trap in context", 183},
        {"Passage 1 — …", 220},                   {"Multiple choice — …", 257},
        {"Spotting the writer's attitude", 267},  {"Matching headings", 278},
        {"Diagram labelling", 280},               {"Matching opinions to people", 282},
        {"Identifying the writer's view", 286},   {"Identifying the writer's attitude", 288},
        {"Matching information", 292},            {"Matching people to opinions", 293},
        {"True / False / Not Given", 300},
    };
    QSet<QString> known;
    for (const auto &[kind, n] : expectedKinds) {
        p.same(kinds.value(kind), n, QStringLiteral("scenarios \"%1\"").arg(kind));
        known.insert(kind);
    }
    for (const auto &[kind, id] : namedReading) {
        const QString key = QStringLiteral("Reading: ") + kind;
        p.same(kindIds.value(key), QList<int>{id}, QStringLiteral("entries with the scenario \"%1\"").arg(kind));
        known.insert(key);
    }
    // Any kind in neither table is reported, so a new scenario wording needs an entry in one of
    // them.
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        p.expect(known.contains(it.key()), QStringLiteral("scenario of no known kind: \"%1\"").arg(it.key()));
    p.same(kindIds.value(QStringLiteral("Reading: Writer's attitude question")),
           QList<int>{9, 24, 31, 113, 155, 171, 197, 208}, QStringLiteral("writer's attitude questions"));
    p.same(kindIds.value(QStringLiteral("Reading: Vocabulary in context (…)")),
           QList<int>{22, 26, 44, 127, 142, 166, 168, 215}, QStringLiteral("vocabulary in context with parentheses"));
    p.same(kindIds.value(QStringLiteral("Writing: Task 1/general — …")), QList<int>{146}, QStringLiteral("Task 1/general"));
    p.same(kindIds.value(QStringLiteral("Writing: General Training Task 1 — …")), QList<int>{290},
           QStringLiteral("General Training Task 1"));
    p.same(kindIds.value(QStringLiteral("Writing: Task 1/general descriptive writing")), QList<int>{136},
           QStringLiteral("Task 1/general descriptive writing"));

    // Example texts
    QMap<QString, QList<int>> textForms;
    // Empty kinds are skipped. Since exactly four kinds may remain and 169 + 3 + 1 = 173 is every
    // listening example, no listening text may be malformed.
    for (const EntryShape &s : list)
        for (const ExampleShape &x : s.examples)
            if (!x.text.isEmpty())
                textForms[x.skill + QStringLiteral(": ") + x.text] << s.id;
    p.same(int(textForms.value(QStringLiteral("Listening: quoted")).size()), 169, QStringLiteral("quoted listening lines"));
    p.same(textForms.value(QStringLiteral("Listening: quoted+comment")), QList<int>{8, 252, 301},
           QStringLiteral("listening lines with a comment"));
    p.same(textForms.value(QStringLiteral("Listening: plain")), QList<int>{191},
           QStringLiteral("listening texts without the prefix"));
    p.same(int(textForms.value(QStringLiteral("Writing: opens with a quotation mark")).size()), 2,
           QStringLiteral("writing texts opening with a quotation mark"));
    p.same(int(textForms.size()), 4, QStringLiteral("kinds of example text"));

    // Word classes of the senses
    QMap<QString, int> heads, forms;
    // Ids repeat once per sense, which is why entry 258 appears four times among the modal verbs.
    QMap<QString, QList<int>> headIds, formIds;
    for (const EntryShape &s : list)
        for (const PosShape &m : s.meanings) {
            ++heads[m.head];
            ++forms[m.form];
            headIds[m.head] << s.id;
            formIds[m.form] << s.id;
        }
    // These add up to 641, every sense.
    p.same(heads, QMap<QString, int>{{"noun", 278}, {"verb", 188}, {"adjective", 155}, {"adverb", 9},
                                     {"modal verb", 4}, {"collocation", 3}, {"phrasal", 1}, {"phrasal verb", 1},
                                     {"idiom", 1}, {"phrase", 1}},
           QStringLiteral("senses by word class"));
    p.same(forms, QMap<QString, int>{{"plain", 256}, {"note", 379}, {"dash", 4}, {"slash", 1}, {"line feed", 1}},
           QStringLiteral("senses by form of Pos"));
    p.same(headIds.value(QStringLiteral("modal verb")), QList<int>{258, 258, 258, 258}, QStringLiteral("modal verbs"));
    p.same(headIds.value(QStringLiteral("collocation")), QList<int>{11, 178, 181}, QStringLiteral("collocation senses"));
    p.same(headIds.value(QStringLiteral("phrasal")), QList<int>{2}, QStringLiteral("\"phrasal\" senses"));
    p.same(headIds.value(QStringLiteral("phrasal verb")), QList<int>{291}, QStringLiteral("phrasal verb senses"));
    p.same(headIds.value(QStringLiteral("idiom")), QList<int>{261}, QStringLiteral("idiom senses"));
    p.same(headIds.value(QStringLiteral("phrase")), QList<int>{280}, QStringLiteral("phrase senses"));
    p.same(formIds.value(QStringLiteral("dash")), QList<int>{22, 35, 35, 35}, QStringLiteral("Pos going on after \" — \""));
    p.same(formIds.value(QStringLiteral("slash")), QList<int>{106}, QStringLiteral("\"adverb/adjective\""));
    p.same(formIds.value(QStringLiteral("line feed")), QList<int>{223}, QStringLiteral("Pos with a line feed"));
    // Entry 22 keeps its dash form on the third sense, and entry 223 keeps its line feed on the
    // first.
    if (list.size() >= 223) {
        p.same(list[21].meanings.value(2).form, QStringLiteral("dash"), QStringLiteral("third sense of entry 22"));
        p.same(list[222].meanings.value(0).form, QStringLiteral("line feed"), QStringLiteral("first sense of entry 223"));
    }

    // Variant labels and forms
    QMap<QString, int> labels;
    // Empty labels and labels that begin with a word class, including the exact labels the plan
    // names, count as class items and not as other labels.
    QMap<QString, QList<int>> labelIds;
    int classItems = 0;
    for (const EntryShape &s : list)
        for (const QString &l : s.variantLabels) {
            if (l.isEmpty() || isClassLabel(l)) {
                ++classItems;
                continue;
            }
            ++labels[l];
            labelIds[l] << s.id;
        }
    // 595 class items plus 301 others make the 896 variants.
    p.same(classItems, 595, QStringLiteral("variants with a word class"));
    p.same(variants - classItems, 301, QStringLiteral("variants with another label"));
    p.same(int(labels.size()), 50, QStringLiteral("different labels"));
    const QList<std::pair<QString, int>> commonest = {
        {"collocation", 156}, {"synonyms", 34}, {"phrasal verb", 10}, {"collocations", 10},
        {"idiom", 8},         {"grammar note", 8}, {"near synonym", 7}, {"collocation (figurative)", 6},
        {"opposites", 6},     {"compare", 5},   {"note", 4}};
    QSet<QString> common;
    for (const auto &[label, n] : commonest) {
        p.same(labels.value(label), n, QStringLiteral("variants labelled \"%1\"").arg(label));
        common.insert(label);
    }
    // Every label outside the commonest list may occur at most three times across the list.
    for (auto it = labels.begin(); it != labels.end(); ++it)
        if (!common.contains(it.key()))
            p.expect(it.value() <= 3, QStringLiteral("label \"%1\" occurs %2 times").arg(it.key()).arg(it.value()));
    for (const QString &l : kExactClassLabels)
        p.same(int(idsWhere(list, [&](auto &s) { return s.variantLabels.contains(l); }).size()), 1,
               QStringLiteral("entries with the variant Pos \"%1\"").arg(l));
    const QList<std::pair<QString, QList<int>>> variantForms = {
        {"plus", {241, 258, 259, 264, 268}},
        {"ipa", {263}},
        {"parenthesised", {279, 282, 292, 303}},
        {"repeated", {26, 35, 58, 116}}};
    for (const auto &[form, expected] : variantForms)
        p.same(idsWhere(list, [&](auto &s) { return s.variantForms.contains(form); }), expected,
               QStringLiteral("entries with a %1 variant form").arg(form));
    p.same(labelIds.value(QStringLiteral("note")), QList<int>{279, 282, 292, 303}, QStringLiteral("variants labelled \"note\""));

    // Persian
    p.same(showHistogram(histogram(list, [](auto &s) { return s.persianMeanings; })),
           QStringLiteral("1:62 2:182 3:57 4:2"), QStringLiteral("Persian texts by number of meanings"));
    // 62 + 182 + 57 + 2 = 303, one Persian text per entry.
    p.same(int(idsWhere(list, [](auto &s) { return s.persianQualifier; }).size()), 64,
           QStringLiteral("Persian texts with a qualifier"));
    const QList<std::pair<QString, QList<int>>> persianMarks = {
        {"،", {21, 100, 138, 142, 232}}, {"؛", {34}}, {"…", {21, 142}}, {"—", {104}}, {"/", {7, 33, 34, 35, 144}}};
    for (const auto &[mark, expected] : persianMarks)
        p.same(idsWhere(list, [&](auto &s) { return s.persianMarks.contains(mark); }), expected,
               QStringLiteral("Persian texts with \"%1\"").arg(mark));
    p.same(idsWhere(list, [](auto &s) { return s.persianLatin; }), QList<int>{102, 104, 108},
           QStringLiteral("Persian texts with Latin letters"));
    // The guard lets the check run on a short list without indexing past its end.
    for (int id : {102, 104, 108})
        if (id <= list.size())
            p.expect(list[id - 1].persianQualifier, QStringLiteral("%1: the base form stands in parentheses").arg(id));

    // Marks of the English texts
    QMap<QString, int> marks;
    // Summed over all entries and compared with the planned totals per mark.
    for (const EntryShape &s : list)
        for (auto it = s.englishMarks.begin(); it != s.englishMarks.end(); ++it)
            marks[it.key()] += it.value();
    p.same(marks, QMap<QString, int>{{"£", 1}, {"é", 2}, {"→", 2}, {"·", 3}, {"–", 3}, {"…", 10}},
           QStringLiteral("marks in the English texts"));
    p.same(idsWhere(list, [](auto &s) { return s.ipa; }), QList<int>{212, 263, 282, 292, 299, 303},
           QStringLiteral("entries with phonetic letters"));
}

// ---------------------------------------------------------------------------------------------
// Lengths

struct Range {
    // what names the text in messages and in the statistics printout; min and max are inclusive
    // character counts.
    const char *what;
    int min, max;
};

// Where each kind of text stands in an entry, keyed like englishTexts() names them.
QString kindOf(const QString &where) {
    // Strips every "[n]" index, so "Meanings[3].Pos" becomes "Meanings.Pos" and "Answers[2]"
    // becomes "Answers".
    static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
    QString k = where;
    return k.replace(index, QString());
}

// In the order of an entry's keys.
const QList<std::pair<QString, Range>> &lengthRanges() {
    // Keys match kindOf() of englishTexts() places, plus "Persian", which entryTextsFollowRules
    // adds itself. The statistics printout walks them in this order. The Comparison ranges are
    // single values, so those texts must have exactly that length.
    static const QList<std::pair<QString, Range>> ranges = {
        {"Word", {"Word", 3, 15}},
        {"Persian", {"Persian", 3, 54}},
        {"Meanings.Pos", {"Pos of a sense", 4, 46}},
        {"Meanings.Definition", {"Definition", 9, 314}},
        {"Meanings.Example", {"Example of a sense", 27, 102}},
        {"Variants.Form", {"Form", 3, 56}},
        {"Variants.Pos", {"Pos of a variant", 4, 40}},
        {"Variants.Note", {"Note", 16, 146}},
        {"Examples.Scenario", {"Scenario", 11, 55}},
        {"Examples.Text", {"Text of an example", 71, 210}},
        {"SpeakingQnA.Question", {"Question", 24, 63}},
        {"Answers", {"answer", 130, 268}},
        {"SpeakingQnA.Tip", {"Tip", 87, 162}},
        {"Comparison.Title", {"Comparison Title", 43, 43}},
        {"Comparison.Text", {"Comparison Text", 646, 646}},
        {"Comparison.Example", {"Comparison Example", 140, 140}},
    };
    return ranges;
}

// Gives null for kinds without a range, such as "Examples.Skill" and "SpeakingQnA.Part", whose
// lengths go unchecked.
const Range *lengthRange(const QString &kind) {
    for (const auto &[k, range] : lengthRanges())
        if (k == kind)
            return &range;
    return nullptr;
}

bool hasPronunciation(const QString &pos) {
    // A pair of slashes whose content starts without a blank and contains at least one of the
    // listed phonetic letters, such as "/ˈwɜːd/". A plain "a/b" does not match.
    static const QRegularExpression slashes(QStringLiteral("/[^/ ]*[ˈˌəɪʊɒɔæʌɜɑŋθðʃʒː][^/]*/"));
    return slashes.match(pos).hasMatch();
}

// The number of planned Pos texts that carry a pronunciation; the entry must carry the same
// number.
int plannedPronunciations(const PlanRow &row) {
    return int(std::count_if(row.meaningPos.begin(), row.meaningPos.end(), hasPronunciation));
}

// entryRowName(7, "Word") gives "007 Word", so data rows sort and read by id.
QString entryRowName(int id, const QString &word) { return QStringLiteral("%1 %2").arg(id, 3, 10, QLatin1Char('0')).arg(word); }

} // namespace

class TestAppVocab : public QObject {
    Q_OBJECT

    void entryRows() {
        // Rows come from the entries present, so the per-entry tests grow with the list and never
        // name ids that have no entry yet.
        QTest::addColumn<int>("id");
        for (const OrderedJson *e : rawEntries())
            QTest::newRow(qPrintable(entryRowName(idOf(*e), str(*e, "Word")))) << idOf(*e);
    }

private slots:
    // The plan itself meets every figure of the list, so entries that follow it add up.
    void planMeetsListFigures() {
        // Runs the whole-list figures on the plan, so entries that each match their row also meet
        // the figures once the list is complete.
        QList<EntryShape> shapes;
        for (const PlanRow &row : plan())
            shapes << row.shape;
        Problems p;
        checkListFigures(shapes, p);
        for (const PlanRow &row : plan()) {
            const EntryShape &s = row.shape;
            p.expect(s.persianLatin == !row.latinBase.isEmpty(), QStringLiteral("%1: Latin base form").arg(s.id));
            for (const PosShape &m : s.meanings)
                p.expect(m.form != QStringLiteral("malformed"), QStringLiteral("%1: planned Pos is malformed").arg(s.id));
            int labelled = 0;
            for (const QString &l : s.variantLabels)
                labelled += l.isEmpty() ? 0 : 1;
            p.expect(labelled <= s.variantCount, QStringLiteral("%1: more labels than variants").arg(s.id));
            for (const QString &pos : row.meaningPos)
                p.expect(pos.size() >= 4 && pos.size() <= 46, QStringLiteral("%1: planned Pos length").arg(s.id));
            const int pronounced = plannedPronunciations(row);
            // Only entry 292 may plan pronunciations, exactly two; entry 299 needs at least one;
            // every other entry none.
            p.expect(pronounced == (s.id == 292 ? 2 : 0) || (s.id == 299 && pronounced > 0),
                     QStringLiteral("%1: planned pronunciations in Pos").arg(s.id));
        }
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    // Each file parses, holds the right kind of value, and keeps its ids ascending in its range.
    void filesAreWellFormed() {
        Problems p;
        // Carried across files, so ids must ascend over the whole list and not only within each
        // file.
        int previous = 0;
        for (const RawFile &f : rawFiles()) {
            const QString name = QLatin1String(f.file.entries);
            p.expect(f.entries.has_value(), QStringLiteral("%1: %2").arg(name, f.entriesError));
            p.expect(!f.entries || f.entries->isArray(), QStringLiteral("%1 is not a list").arg(name));
            if (f.entries && f.entries->isArray())
                for (const OrderedJson &e : f.entries->items) {
                    const int id = idOf(e);
                    p.expect(e.isObject() && !e.keys().isEmpty() && e.keys().first() == QStringLiteral("_id"),
                             QStringLiteral("%1: an entry does not begin with \"_id\"").arg(name));
                    p.expect(id >= f.file.firstId && id <= f.file.lastId,
                             QStringLiteral("%1: id %2 outside %3-%4").arg(name).arg(id).arg(f.file.firstId).arg(f.file.lastId));
                    p.expect(id > previous, QStringLiteral("%1: id %2 follows %3").arg(name).arg(id).arg(previous));
                    // The maximum keeps one out-of-order id from making every later id fail as
                    // well.
                    previous = std::max(previous, id);
                }
            const QString tname = QLatin1String(f.file.translations);
            p.expect(f.translations.has_value(), QStringLiteral("%1: %2").arg(tname, f.translationsError));
            p.expect(!f.translations || f.translations->isObject(), QStringLiteral("%1 is not an object").arg(tname));
        }
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    // The program's list holds exactly the entries of the files, typed as its reader expects.
    void loaderReadsEveryEntry() {
        const QList<BuiltInEntry> &list = appVocab();
        // Both calls must return the same object and the same data, so the list is built once and
        // shared.
        QCOMPARE(&list, &appVocab());
        QCOMPARE(list.constData(), appVocab().constData());
        const QList<const OrderedJson *> raw = rawEntries();
        QCOMPARE(list.size(), raw.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const BuiltInEntry &e = list[i];
            const QVariant id = e.value(QStringLiteral("_id"));
            // Numbers may load as either integer type; anything else prints its type name.
            QVERIFY2(id.typeId() == QMetaType::LongLong || id.typeId() == QMetaType::Int, id.typeName());
            QCOMPARE(id.toInt(), idOf(*raw[i]));
            QCOMPARE(e.value(QStringLiteral("Word")).toString(), str(*raw[i], "Word"));
            QStringList rawKeys = raw[i]->keys();
            rawKeys.sort();
            // The loaded keys are compared with the raw keys sorted, so the loaded entry must list
            // its keys in sorted order.
            QCOMPARE(e.keys(), rawKeys);
            for (const char *key : {"Meanings", "Variants", "Examples"})
                for (const QVariant &item : e.value(QLatin1String(key)).toList())
                    QCOMPARE(item.typeId(), QMetaType::QVariantMap);
            for (const QVariant &q : e.value(QStringLiteral("SpeakingQnA")).toList())
                for (const QVariant &a : q.toMap().value(QStringLiteral("Answers")).toList())
                    QCOMPARE(a.typeId(), QMetaType::QString);
        }
    }

    void entryFollowsPlan_data() { entryRows(); }
    // Keys in their order, kinds of value, and the shape the plan gives the entry.
    void entryFollowsPlan() {
        QFETCH(int, id);
        // The id comes from entryRows(), that is from an entry present, so the look-up finds it.
        const OrderedJson &e = *rawEntry(id);
        const PlanRow *row = planRow(id);
        QVERIFY2(row, "no plan row for this id");
        const EntryShape &want = row->shape;
        Problems p;

        // Exact order of the top-level keys; the two optional keys follow the six fixed ones only
        // when the plan has them.
        QStringList keys = {"_id", "Word", "Persian", "Meanings", "Variants", "Examples"};
        if (want.speaking)
            keys << QStringLiteral("SpeakingQnA");
        if (want.comparison)
            keys << QStringLiteral("Comparison");
        p.same(e.keys(), keys, QStringLiteral("keys"));
        for (const char *k : {"Word", "Persian"})
            p.expect(e.member(QLatin1String(k)) && e.member(QLatin1String(k))->isString(),
                     QStringLiteral("%1 is not a text").arg(QLatin1String(k)));
        const QList<std::pair<const char *, QStringList>> lists = {
            {"Meanings", {"Pos", "Definition", "Example"}},
            {"Variants", {"Form", "Pos", "Note"}},
            {"Examples", {"Skill", "Scenario", "Text"}},
            {"SpeakingQnA", {"Part", "Question", "Answers", "Tip"}}};
        for (const auto &[list, itemKeys] : lists) {
            const OrderedJson *v = e.member(QLatin1String(list));
            if (!v)
                continue;
            // Present lists must hold items; absent optional lists are skipped by the continue
            // above.
            p.expect(v->isArray() && !v->items.empty(), QStringLiteral("%1 is not a list with items").arg(QLatin1String(list)));
            for (const OrderedJson &item : v->items) {
                p.same(item.keys(), itemKeys, QStringLiteral("keys of an item of %1").arg(QLatin1String(list)));
                for (const auto &[k, value] : item.members) {
                    if (k == QStringLiteral("Answers")) {
                        p.expect(value.isArray() && !value.items.empty(), QStringLiteral("Answers is not a list with items"));
                        for (const OrderedJson &a : value.items)
                            p.expect(a.isString(), QStringLiteral("an answer is not a text"));
                    } else {
                        p.expect(value.isString(), QStringLiteral("%1 of %2 is not a text").arg(k, QLatin1String(list)));
                    }
                }
            }
        }
        if (const OrderedJson *c = e.member(QStringLiteral("Comparison"))) {
            p.same(c->keys(), QStringList{"Title", "Text", "Example"}, QStringLiteral("keys of Comparison"));
            // The title must contain the headword with its capitalisation as written.
            p.expect(str(*c, "Title").contains(str(e, "Word")), QStringLiteral("the comparison's title names the headword"));
        }

        const EntryShape got = shapeOf(e);
        p.same(got.word, want.word, QStringLiteral("Word"));
        p.same(got.persianMeanings, want.persianMeanings, QStringLiteral("Persian meanings (joined by \" / \")"));
        p.same(got.persianQualifier, want.persianQualifier, QStringLiteral("Persian qualifier in parentheses"));
        p.same(got.persianMarks, want.persianMarks, QStringLiteral("Persian marks"));
        p.same(got.persianLatin, want.persianLatin, QStringLiteral("Latin letters in Persian"));
        // The Persian text must name the base form; each Pos is checked for it below.
        if (!row->latinBase.isEmpty())
            p.expect(str(e, "Persian").contains(row->latinBase), QStringLiteral("Persian names \"%1\"").arg(row->latinBase));

        p.same(int(got.meanings.size()), int(want.meanings.size()), QStringLiteral("senses"));
        // Only the shared leading senses are compared, because a difference in count is already
        // reported above.
        for (int i = 0; i < std::min(got.meanings.size(), want.meanings.size()); ++i) {
            p.same(got.meanings[i].head, want.meanings[i].head, QStringLiteral("word class of sense %1").arg(i + 1));
            p.same(got.meanings[i].form, want.meanings[i].form,
                   QStringLiteral("form of the Pos of sense %1 (planned \"%2\")").arg(i + 1).arg(row->meaningPos[i]));
        }
        // Inflected headwords name their base form; pronunciations stand between slashes.
        int pronounced = 0;
        for (const OrderedJson &m : items(e, "Meanings")) {
            const QString pos = str(m, "Pos");
            if (!row->latinBase.isEmpty())
                p.expect(pos.contains(QStringLiteral("(")) && pos.contains(row->latinBase),
                         QStringLiteral("Pos \"%1\" names the base form \"%2\"").arg(pos, row->latinBase));
            pronounced += hasPronunciation(pos) ? 1 : 0;
        }
        p.same(pronounced, plannedPronunciations(*row), QStringLiteral("Pos texts with a pronunciation between slashes"));

        p.same(got.variantCount, want.variantCount, QStringLiteral("variants"));
        QStringList labels = got.variantLabels, planned = want.variantLabels;
        // Empty word-class labels are shown as "<word class>" so the message is readable.
        labels.replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("<word class>"));
        planned.replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("<word class>"));
        p.same(labels, planned, QStringLiteral("Pos labels of the variants (any order)"));
        p.same(got.variantForms, want.variantForms, QStringLiteral("special variant forms"));
        QHash<QString, QStringList> posByForm;
        for (const OrderedJson &v : items(e, "Variants")) {
            posByForm[str(v, "Form")] << str(v, "Pos");
            if (str(v, "Form").startsWith(u'('))
                p.same(str(v, "Pos"), QStringLiteral("note"), QStringLiteral("Pos of a form in parentheses"));
        }
        // A form may appear at most twice, and a repeated form needs two different Pos texts.
        for (auto it = posByForm.begin(); it != posByForm.end(); ++it) {
            p.expect(it->size() <= 2, QStringLiteral("form \"%1\" occurs more than twice").arg(it.key()));
            if (it->size() == 2)
                p.expect(it->at(0) != it->at(1), QStringLiteral("repeated form \"%1\" needs a different Pos").arg(it.key()));
        }
        // When the plan marks a repeated form, exactly one form repeats: four variants with one
        // repeat leave three distinct forms.
        p.expect(!want.variantForms.contains(QStringLiteral("repeated")) || posByForm.size() == got.variantCount - 1,
                 QStringLiteral("exactly one form is repeated"));

        p.same(int(got.examples.size()), int(want.examples.size()), QStringLiteral("examples"));
        for (int i = 0; i < std::min(got.examples.size(), want.examples.size()); ++i) {
            const QString n = QString::number(i + 1);
            p.same(got.examples[i].skill, want.examples[i].skill, QStringLiteral("Skill of example ") + n);
            p.same(got.examples[i].scenario, want.examples[i].scenario, QStringLiteral("Scenario of example %1 (as kind)").arg(n));
            p.same(got.examples[i].text, want.examples[i].text, QStringLiteral("form of the Text of example ") + n);
        }
        for (const OrderedJson &x : items(e, "Examples")) {
            const QString scenario = str(x, "Scenario");
            // Only scenarios with a topic are checked. The topic is everything after the first " —
            // " and must be one to eight words with no second dash.
            const qsizetype dash = scenario.indexOf(kDash);
            if (dash < 0)
                continue;
            const QString topic = scenario.mid(dash + kDash.size());
            const qsizetype words = topic.split(u' ', Qt::SkipEmptyParts).size();
            p.expect(!topic.contains(kDash) && words >= 1 && words <= 8,
                     QStringLiteral("the topic of \"%1\" is not a few words").arg(scenario));
        }

        p.same(got.speaking, want.speaking, QStringLiteral("SpeakingQnA"));
        if (want.speaking) {
            // The item count is checked only here; shapeOf() reads just the first item.
            p.same(int(items(e, "SpeakingQnA").size()), 1, QStringLiteral("speaking items"));
            p.same(got.speakingPart, want.speakingPart, QStringLiteral("Part"));
            p.same(got.answers, want.answers, QStringLiteral("answers"));
            p.same(got.tip, want.tip, QStringLiteral("kind of Tip"));
            for (const OrderedJson &q : items(e, "SpeakingQnA"))
                p.expect(str(q, "Question").endsWith(u'?'), QStringLiteral("the question ends with \"?\""));
        }
        p.same(got.englishMarks, want.englishMarks, QStringLiteral("marks in the English texts"));
        p.same(got.ipa, want.ipa, QStringLiteral("phonetic letters"));
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    void entryTextsFollowRules_data() { entryRows(); }
    // Blanks, line feeds, characters and lengths of every text.
    void entryTextsFollowRules() {
        QFETCH(int, id);
        const OrderedJson &e = *rawEntry(id);
        Problems p;
        auto texts = englishTexts(e);
        texts << std::pair{QStringLiteral("Persian"), str(e, "Persian")};
        int lineFeeds = 0;
        // Persian is appended above, so it gets the blank, empty, line-feed and length rules but
        // skips the English character check.
        for (const auto &[where, text] : texts) {
            p.expect(!text.isEmpty(), where + QStringLiteral(" is empty"));
            p.expect(!text.startsWith(u' ') && !text.endsWith(u' ') && !text.contains(QStringLiteral("  ")) &&
                         !text.contains(u'\t') && !text.contains(u'\r'),
                     where + QStringLiteral(": blank at an end, two blanks in a row or a tab"));
            const qsizetype lf = text.count(u'\n');
            lineFeeds += int(lf);
            // The only line feed allowed in the list is in the first sense's Pos of entry 223.
            p.expect(lf == 0 || (id == 223 && where == QStringLiteral("Meanings[1].Pos") && lf == 1),
                     where + QStringLiteral(" holds a line feed"));
            if (where != QStringLiteral("Persian"))
                for (QChar c : text)
                    if (c != u'\n' && !isEnglishChar(c))
                        p.expect(false, QStringLiteral("%1: character U+%2 is not allowed (typographic quotes are not)")
                                            .arg(where)
                                            .arg(c.unicode(), 4, 16, QLatin1Char('0')));
            // Texts whose kind has no range are not length-checked.
            if (const Range *range = lengthRange(kindOf(where)))
                p.expect(text.size() >= range->min && text.size() <= range->max,
                         QStringLiteral("%1 has %2 characters, allowed %3-%4").arg(where).arg(text.size())
                             .arg(range->min).arg(range->max));
        }
        for (const OrderedJson &x : items(e, "Examples")) {
            static const QStringList skills = {"Writing", "Speaking", "Listening", "Reading"};
            p.expect(skills.contains(str(x, "Skill")), QStringLiteral("unknown skill \"%1\"").arg(str(x, "Skill")));
        }
        // Counts line feeds over all texts of the entry, so entry 223 needs exactly one and others
        // none.
        p.same(lineFeeds, id == 223 ? 1 : 0, QStringLiteral("line feeds"));
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    void persianFollowsScriptRules_data() { entryRows(); }
    // Persian letters only (Farsi yeh and keheh), marks where they belong, no digits.
    void persianFollowsScriptRules() {
        QFETCH(int, id);
        // Only the script problems matter here; the other facts are compared with the plan in
        // entryFollowsPlan.
        const PersianFacts f = persianFacts(str(*rawEntry(id), "Persian"));
        QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join(QLatin1Char('\n'))));
    }

    // Entry 43's comparison and the shared question of entries 8 and 9.
    void namedEntries() {
        if (const OrderedJson *e = rawEntry(43)) {
            const OrderedJson *c = e->member(QStringLiteral("Comparison"));
            QVERIFY(c);
            // The same lengths the Comparison ranges fix.
            QCOMPARE(str(*c, "Title").size(), 43);
            QCOMPARE(str(*c, "Text").size(), 646);
            QCOMPARE(str(*c, "Example").size(), 140);
        }
        // Entries 8 and 9 must share their question and answers but differ in their tips; the
        // check runs only when both are present.
        const OrderedJson *optimistic = rawEntry(8), *pessimistic = rawEntry(9);
        if (optimistic && pessimistic) {
            const auto &a = items(*optimistic, "SpeakingQnA"), &b = items(*pessimistic, "SpeakingQnA");
            QVERIFY(!a.empty() && !b.empty());
            QCOMPARE(str(a.front(), "Question"), str(b.front(), "Question"));
            QStringList answersA, answersB;
            for (const OrderedJson &x : items(a.front(), "Answers"))
                answersA << x.text;
            for (const OrderedJson &x : items(b.front(), "Answers"))
                answersB << x.text;
            QCOMPARE(answersA, answersB);
            QVERIFY(str(a.front(), "Tip") != str(b.front(), "Tip"));
        }
        if (const OrderedJson *e = rawEntry(191))
            for (const OrderedJson &x : items(*e, "Examples"))
                if (str(x, "Skill") == QStringLiteral("Listening"))
                    QVERIFY(!str(x, "Text").startsWith(QStringLiteral("You might hear")));
    }

    // No two words, Persian texts or definitions alike among the entries present.
    void textsAreUnique() {
        Problems p;
        QHash<QString, int> words, persian, definitions;
        for (const OrderedJson *e : rawEntries()) {
            const int id = idOf(*e);
            // Reports the earlier id that held the text, then stores the current id, so a third
            // copy names the second.
            const auto once = [&](QHash<QString, int> &seen, const QString &text, const char *what) {
                const auto it = seen.constFind(text);
                p.expect(it == seen.constEnd(), QStringLiteral("%1 and %2 share the %3 \"%4\"")
                                                    .arg(it == seen.constEnd() ? 0 : *it).arg(id)
                                                    .arg(QLatin1String(what), text));
                seen.insert(text, id);
            };
            once(words, str(*e, "Word").toLower(), "word");
            once(persian, str(*e, "Persian"), "Persian");
            for (const OrderedJson &m : items(*e, "Meanings"))
                once(definitions, str(m, "Definition"), "definition");
        }
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    // Figures of the whole list, on the entries themselves; the plan test covers them until then.
    void wholeListFigures() {
        // Until every entry is present, planMeetsListFigures stands in for these figures.
        if (!listComplete())
            QSKIP("the list is not complete yet");
        QList<EntryShape> shapes;
        for (const OrderedJson *e : rawEntries())
            shapes << shapeOf(*e);
        Problems p;
        checkListFigures(shapes, p);
        // The single line feed of the list, in entry 223, counts over English texts only.
        int lineFeeds = 0;
        for (const OrderedJson *e : rawEntries())
            for (const auto &[where, text] : englishTexts(*e))
                lineFeeds += int(text.count(u'\n'));
        p.same(lineFeeds, 1, QStringLiteral("line feeds in the list"));
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    // Five glosses per word present, in the order ar, de, tr, es, fr, of the right script and size.
    void translationTableShape() {
        Problems p;
        QSet<int> entryIds;
        for (const OrderedJson *e : rawEntries())
            entryIds.insert(idOf(*e));
        QSet<int> glossIds;
        const QStringList codes = {"ar", "de", "tr", "es", "fr"};
        for (const RawFile &f : rawFiles()) {
            if (!f.translations || !f.translations->isObject())
                continue;
            const QString name = QLatin1String(f.file.translations);
            // Unlike filesAreWellFormed, the order counter starts afresh in each file.
            int previous = 0, twoGlosses = 0;
            for (const auto &[key, word] : f.translations->members) {
                bool ok = false;
                const int id = key.toInt(&ok);
                p.expect(ok && id >= f.file.firstId && id <= f.file.lastId && id > previous,
                         QStringLiteral("%1: id \"%2\" out of range or order").arg(name, key));
                previous = std::max(previous, id);
                glossIds.insert(id);
                // Codes must appear in exactly this order for every id.
                p.same(word.keys(), codes, QStringLiteral("%1: codes of id %2").arg(name, key));
                for (const auto &[code, gloss] : word.members) {
                    const QString t = gloss.text;
                    const QString at = QStringLiteral("%1 %2 \"%3\"").arg(key, code, t);
                    p.expect(gloss.isString() && t.size() >= 3 && t.size() <= 51, at + QStringLiteral(": not 3-51 characters"));
                    p.expect(t.trimmed() == t && !t.contains(QStringLiteral("  ")), at + QStringLiteral(": blanks"));
                    // Every slash must belong to a " / ". "a / b" gives 1 and 1 and passes; "a/b"
                    // gives 1 and 0 and fails; two joins fail too.
                    const qsizetype slashes = t.count(u'/'), joined = t.count(QStringLiteral(" / "));
                    p.expect(slashes == joined && joined <= 1, at + QStringLiteral(": one or two glosses joined by \" / \""));
                    twoGlosses += joined;
                    const bool arabic = std::any_of(t.begin(), t.end(), isArabicScript);
                    // A letter below U+0250, Latin including its extended ranges, counts as Latin
                    // script.
                    const bool latin = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x0250; });
                    if (code == QStringLiteral("ar"))
                        p.expect(arabic && !latin, at + QStringLiteral(": not in Arabic script"));
                    else
                        p.expect(latin && !arabic, at + QStringLiteral(": not in Latin script"));
                }
            }
            // Each file carries its share of the 1,076 texts with two glosses once it is complete.
            const int quota = f.file.firstId == 201 ? 366 : 355;
            // The quota is checked only once the file holds one key for every id of its range.
            if (int(f.translations->members.size()) == f.file.lastId - f.file.firstId + 1)
                p.same(twoGlosses, quota, QStringLiteral("%1: texts with two glosses").arg(name));
        }
        // Every present entry needs glosses, and every gloss id needs an entry.
        p.same(glossIds, entryIds, QStringLiteral("ids with glosses equal the ids with entries"));
        QVERIFY2(p.isEmpty(), qPrintable(p.report()));
    }

    void translationLookUp_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("code");
        // 304 is one past kListSize.
        QTest::newRow("id 0") << qint64(0) << "fr";
        QTest::newRow("id past the list") << qint64(304) << "de";
        QTest::newRow("negative id") << qint64(-1) << "de";
        QTest::newRow("Persian is not in the table") << qint64(1) << "fa";
        QTest::newRow("no language") << qint64(1) << "";
        QTest::newRow("code in capitals") << qint64(1) << "DE";
        QTest::newRow("a sixth language") << qint64(1) << "it";
    }
    void translationLookUp() {
        QFETCH(qint64, id);
        QFETCH(QString, code);
        // Every row expects an empty result; the code is matched as given, so "DE" is not "de".
        QCOMPARE(vocabTranslation(id, code), QString());
    }

    // Every gloss in the files is what the look-up returns.
    void translationLookUpReturnsTheFiles() {
        int checked = 0;
        for (const RawFile &f : rawFiles()) {
            if (!f.translations)
                continue;
            for (const auto &[key, word] : f.translations->members)
                for (const auto &[code, gloss] : word.members) {
                    // Checks all five codes for each key against the look-up, file by file.
                    QCOMPARE(vocabTranslation(key.toLongLong(), code), gloss.text);
                    ++checked;
                }
        }
        // Guards against an empty table still passing this test.
        if (rawEntry(1))
            QVERIFY(!vocabTranslation(1, QStringLiteral("de")).isEmpty());
        qInfo("%d glosses looked up", checked);
    }

    // What the list reaches so far against the figures of the complete list.
    void statistics() {
        const auto entries = rawEntries();
        qInfo("entries present: %d of %d", int(entries.size()), kListSize);
        // Running count and shortest and longest length of one kind of text.
        struct Reach {
            int n = 0, min = INT_MAX, max = 0;
        };
        QMap<QString, Reach> reach;
        QMap<QString, int> chars;
        int zwnj = 0, zwnjEntries = 0, slashForms = 0, bareSlashForms = 0, quotedEnd = 0, classPos = 0;
        QSet<QString> variantPos;
        QSet<QString> orders;
        const auto note = [&](const QString &kind, const QString &text) {
            Reach &r = reach[kind];
            ++r.n;
            r.min = std::min(r.min, int(text.size()));
            r.max = std::max(r.max, int(text.size()));
        };
        for (const OrderedJson *e : entries) {
            for (const auto &[where, text] : englishTexts(*e)) {
                note(kindOf(where), text);
                for (const QString &c : {QStringLiteral("—"), QStringLiteral("…"), QStringLiteral("–"), QStringLiteral("·"),
                                         QStringLiteral("→"), QStringLiteral("£"), QStringLiteral("é")})
                    chars[c] += int(text.count(c));
            }
            const QString persian = str(*e, "Persian");
            note(QStringLiteral("Persian"), persian);
            const int z = int(persian.count(QChar(kZwnj)));
            zwnj += z;
            zwnjEntries += z > 0 ? 1 : 0;
            chars[QStringLiteral("hamza above")] += int(persian.count(QChar(0x0654)));
            chars[QStringLiteral("fathatan")] += int(persian.count(QChar(0x064B)));
            chars[QStringLiteral("shadda")] += int(persian.count(QChar(0x0651)));
            for (const OrderedJson &v : items(*e, "Variants")) {
                const QString form = str(v, "Form"), pos = str(v, "Pos");
                variantPos.insert(pos);
                classPos += isClassLabel(pos) ? 1 : 0;
                slashForms += form.contains(QStringLiteral(" / ")) ? 1 : 0;
                bareSlashForms += form.contains(u'/') && !form.contains(QStringLiteral(" / ")) ? 1 : 0;
            }
            QStringList order;
            for (const OrderedJson &x : items(*e, "Examples")) {
                order << str(x, "Skill");
                if (str(x, "Skill") == QStringLiteral("Listening") && str(x, "Text").endsWith(u'"'))
                    ++quotedEnd;
            }
            orders.insert(order.join(QLatin1Char(',')));
        }
        for (const auto &[kind, range] : lengthRanges()) {
            const Reach r = reach.value(kind);
            // A kind with no texts prints 0 instead of INT_MAX as its minimum.
            qInfo("%-20s %4d texts, lengths %3d-%-3d of %d-%d", range.what, r.n, r.n ? r.min : 0, r.max, range.min,
                  range.max);
        }
        qInfo("em dash %d of 1182 (English), ellipsis %d of 10, en dash %d of 3, middle dot %d of 3, arrow %d of 2, "
              "pound %d of 1, e acute %d of 2",
              chars.value("—"), chars.value("…"), chars.value("–"), chars.value("·"), chars.value("→"),
              chars.value("£"), chars.value("é"));
        qInfo("Persian: zero width non-joiner %d of 112 in %d of 86 entries, hamza above %d of 21, fathatan %d of 3, "
              "shadda %d of 1",
              zwnj, zwnjEntries, chars.value("hamza above"), chars.value("fathatan"), chars.value("shadda"));
        qInfo("Variants: %d different Pos texts of 150, %d with a word class of 595; forms with \" / \" %d of 151, "
              "with a bare slash %d (a few)",
              int(variantPos.size()), classPos, slashForms, bareSlashForms);
        qInfo("Listening lines ending with the quotation mark %d of 169; orders of skills %d of 31", quotedEnd,
              int(orders.size()));
        int glosses = 0, twoGlosses = 0;
        for (const RawFile &f : rawFiles())
            if (f.translations)
                for (const auto &[key, word] : f.translations->members)
                    for (const auto &[code, gloss] : word.members) {
                        ++glosses;
                        twoGlosses += gloss.text.contains(QStringLiteral(" / ")) ? 1 : 0;
                    }
        // 1515 is 303 entries times five codes.
        qInfo("Glosses: %d of 1515, with two glosses %d of 1076", glosses, twoGlosses);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestAppVocab)
#include "tst_content_app_vocab.moc"
