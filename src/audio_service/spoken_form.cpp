/*
 * Turns the numbers written in a text into English words for a speech voice, reading them the
 * British way. SpokenForm::of walks the text and, at each ASCII digit or at a currency sign
 * directly before one, has readNumber parse one number with its thousands groups, fraction, scale
 * word and letter or percent suffix. said then picks one reading: year, ordinal, money in units
 * and minor units, or a plain cardinal with its fraction said digit by digit. A dash after a
 * number with no suffix, or with "%", joins a second number as "X to Y". cardinal, below1000 and
 * below100 build the words, and ordinal and plural forms change only the last word through
 * lastWord.
 */
#include "audio_service/spoken_form.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Indexed by value 0..19; digitsSaid also uses it for single digits.
const char *const kSmall[] = {"zero",    "one",     "two",     "three",     "four",     "five",    "six",
                              "seven",   "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                              "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; entries 0 and 1 are never read, because below100 takes values under
// 20 from kSmall.
const char *const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Beyond this a digit string is an identifier rather than an amount.
constexpr int kMaxDigits = 15;
// A number grouped in thousands is an amount however long; words reach this
// far (the quadrillions), and longer ones are said digit by digit.
constexpr int kMaxWordDigits = 18;

// Expects 0 <= n < 100: 45 gives "forty" + "-five", while 40 gives "forty" with no hyphen.
QString below100(int n) {
    if (n < 20)
        return QLatin1String(kSmall[n]);
    return QLatin1String(kTens[n / 10]) + (n % 10 ? QLatin1Char('-') + QLatin1String(kSmall[n % 10]) : QString());
}

// Expects 0 <= n < 1000: 305 gives "three hundred and five", 300 gives "three hundred".
QString below1000(int n) {
    if (n < 100)
        return below100(n);
    return QLatin1String(kSmall[n / 100]) + QStringLiteral(" hundred")
           + (n % 100 ? QStringLiteral(" and ") + below100(n % 100) : QString());
}

// The last word of `words` changed by `change`; a hyphenated "twenty-one"
// changes its "one".
QString lastWord(const QString &words, QString (*change)(const QString &)) {
    // Cuts after the last space or hyphen. With neither, both searches give -1, so cut is 0 and
    // the whole string is changed. "twenty-one" has its hyphen at index 6, so cut is 7 and the
    // result is "twenty-" + "first".
    const qsizetype cut = std::max(words.lastIndexOf(QLatin1Char(' ')), words.lastIndexOf(QLatin1Char('-'))) + 1;
    return words.left(cut) + change(words.mid(cut));
}

// Changes a single word: "one" becomes "first" through the table, "twenty" becomes "twentieth",
// and "four" or "hundred" take "th".
QString ordinalWord(const QString &w) {
    static const QHash<QString, QString> irregular{{"one", "first"},   {"two", "second"}, {"three", "third"},
                                                   {"five", "fifth"},  {"eight", "eighth"}, {"nine", "ninth"},
                                                   {"twelve", "twelfth"}};
    if (const auto it = irregular.find(w); it != irregular.end())
        return *it;
    if (w.endsWith(QLatin1Char('y')))
        return w.chopped(1) + QStringLiteral("ieth");
    return w + QStringLiteral("th");
}

// "ninety" becomes "nineties", "six" becomes "sixes", and "hundred" becomes "hundreds"; this is
// what turns "nineteen ninety" into "nineteen nineties".
QString pluralWord(const QString &w) {
    if (w.endsWith(QLatin1Char('y')))
        return w.chopped(1) + QStringLiteral("ies");
    if (w == QLatin1String("six"))
        return QStringLiteral("sixes");
    return w + QLatin1Char('s');
}

// Each character must be an ASCII digit, which holds for the whole and fraction strings readNumber
// builds; digitValue then indexes kSmall.
QString digitsSaid(const QString &digits) {
    QStringList out;
    for (QChar c : digits)
        out << QLatin1String(kSmall[c.digitValue()]);
    return out.join(QLatin1Char(' '));
}

// Only '0'..'9', so digits of other scripts stay as written.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// toLatin1 gives 0 for characters outside Latin-1, so only letters within Latin-1 count.
bool isAsciiLetter(QChar c) { return c.toLatin1() != 0 && c.isLetter(); }

// One number as written: "£3.5 million", "1,150", "21st", "1990s", "45%".
struct Number {
    // The span in the text, end exclusive; it covers the currency sign, scale word and suffix as
    // well.
    qsizetype begin = 0, end = 0;
    QChar currency; // '£', '$', '€' or none
    QString whole;  // digits without separators
    // True once at least one ",ddd" group was read; such numbers are exempt from kMaxDigits.
    bool grouped = false;
    // Kept as digits so that leading zeros survive: "0.05" has fraction "05".
    QString fraction;
    QString scale;  // "million", "billion", "thousand"
    QString suffix; // "%", "st", "nd", "rd", "th", "s" or a unit's letters ("3D")
    // whole can exceed kMaxDigits only when grouped, so this applies only to grouped numbers.
    bool tooLong() const { return whole.size() > kMaxWordDigits; } // grouped: said digit by digit
};

// Reads a number at `at` (a digit, or a currency sign before one); none when
// there is none or it has more digits than an amount has.
std::optional<Number> readNumber(const QString &t, qsizetype at) {
    Number n;
    n.begin = at;
    qsizetype i = at;
    if (i < t.size() && (t[i] == u'£' || t[i] == u'$' || t[i] == u'€')) {
        n.currency = t[i];
        ++i;
    }
    // A currency sign with no digit after it is no number.
    if (i >= t.size() || !isAsciiDigit(t[i]))
        return std::nullopt;
    const qsizetype start = i;
    while (i < t.size() && isAsciiDigit(t[i]))
        ++i;
    n.whole = t.mid(start, i - start);
    // "1,150": groups of exactly three after a first group of one to three.
    if (n.whole.size() <= 3) {
        // "1,150,000" becomes whole "1150000". A group must be exactly three digits with no fourth
        // after it, so in "1,1500" the number ends at "1".
        while (i + 3 < t.size() && t[i] == u',' && isAsciiDigit(t[i + 1]) && isAsciiDigit(t[i + 2])
               && isAsciiDigit(t[i + 3]) && (i + 4 >= t.size() || !isAsciiDigit(t[i + 4]))) {
            n.whole += t.mid(i + 1, 3);
            n.grouped = true;
            i += 4;
        }
    }
    // A '.' counts only when a digit follows it, so "in 1990." keeps its full stop.
    if (i + 1 < t.size() && t[i] == u'.' && isAsciiDigit(t[i + 1])) {
        qsizetype f = i + 1;
        while (f < t.size() && isAsciiDigit(t[f]))
            ++f;
        n.fraction = t.mid(i + 1, f - i - 1);
        i = f;
    }
    if ((!n.grouped && n.whole.size() > kMaxDigits) || n.fraction.size() > kMaxDigits)
        return std::nullopt;
    for (const char *scale : {"thousand", "million", "billion"}) {
        const QString word = QLatin1Char(' ') + QLatin1String(scale);
        // The scale word must follow after exactly one space and stand alone: in "3 millions" the
        // trailing 's' rejects it, and the number ends at "3".
        if (t.mid(i, word.size()) == word && (i + word.size() >= t.size() || !t[i + word.size()].isLetter())) {
            n.scale = QLatin1String(scale);
            i += word.size();
            break;
        }
    }
    // A "%" is taken on its own; otherwise any run of letters joined to the number becomes the
    // suffix ("21st", "1990s", "10km").
    if (i < t.size() && t[i] == u'%') {
        n.suffix = QStringLiteral("%");
        ++i;
    } else {
        qsizetype l = i;
        while (l < t.size() && t[l].isLetter())
            ++l;
        n.suffix = t.mid(i, l - i);
        i = l;
    }
    n.end = i;
    return n;
}

// Only a bare four-digit value from 1100 to 2099, with no suffix or a lower-case "s".
bool isYear(const Number &n) {
    if (n.currency != QChar() || n.grouped || !n.fraction.isEmpty() || !n.scale.isEmpty() || n.whole.size() != 4)
        return false;
    const int v = n.whole.toInt();
    return v >= 1100 && v <= 2099 && (n.suffix.isEmpty() || n.suffix == QLatin1String("s"));
}

// Any sign that is neither £ nor $ is read as the euro; readNumber sets only these three.
QString currencyName(QChar c, bool one) {
    if (c == u'£')
        return one ? QStringLiteral("pound") : QStringLiteral("pounds");
    if (c == u'$')
        return one ? QStringLiteral("dollar") : QStringLiteral("dollars");
    return one ? QStringLiteral("euro") : QStringLiteral("euros");
}

QString said(const Number &n) {
    // At most 18 digits reach toLongLong, which fits in qint64. A longer number is said with
    // digitsSaid, and its value stays 0.
    const qint64 whole = n.tooLong() ? 0 : n.whole.toLongLong();
    const QString lower = n.suffix.toLower();
    if (isYear(n)) {
        const QString y = SpokenForm::year(int(whole));
        // "1990s" gives year "nineteen ninety", then "nineteen nineties".
        return lower == QLatin1String("s") ? lastWord(y, pluralWord) : y;
    }
    // Only a bare integer takes an ordinal. The suffix is not matched against the value, so "21th"
    // is also "twenty-first".
    if (n.fraction.isEmpty() && n.scale.isEmpty() && n.currency == QChar() && !n.tooLong()
        && (lower == QLatin1String("st") || lower == QLatin1String("nd") || lower == QLatin1String("rd")
            || lower == QLatin1String("th")))
        return SpokenForm::ordinal(whole);
    QString out;
    // "$2.50": two dollars fifty; "$0.50": fifty cents.
    if (n.currency != QChar() && n.scale.isEmpty() && n.fraction.size() == 2 && !n.tooLong()) {
        const int minor = n.fraction.toInt();
        const QString cents = n.currency == u'£' ? QStringLiteral("pence") : QStringLiteral("cents");
        if (whole == 0)
            out = SpokenForm::cardinal(minor) + QLatin1Char(' ') + cents;
        else
            out = SpokenForm::cardinal(whole) + QLatin1Char(' ') + currencyName(n.currency, whole == 1)
                  + (minor ? QLatin1Char(' ') + SpokenForm::cardinal(minor) : QString());
    } else {
        // "€10 million" gives "ten million euros", plural because of the scale. "$1.5" gives "one
        // point five dollars".
        out = n.tooLong() ? digitsSaid(n.whole) : SpokenForm::cardinal(whole);
        if (!n.fraction.isEmpty())
            out += QStringLiteral(" point ") + digitsSaid(n.fraction);
        if (!n.scale.isEmpty())
            out += QLatin1Char(' ') + n.scale;
        if (n.currency != QChar())
            out += QLatin1Char(' ')
                   + currencyName(n.currency, whole == 1 && n.fraction.isEmpty() && n.scale.isEmpty());
    }
    // "45%" gives "forty-five per cent". A plain number with "s" pluralises its last word ("90s"
    // gives "nineties"). Any other suffix follows as written, after a space.
    if (lower == QLatin1String("%"))
        out += QStringLiteral(" per cent");
    else if (lower == QLatin1String("s") && n.currency == QChar() && n.fraction.isEmpty() && n.scale.isEmpty())
        out = lastWord(out, pluralWord); // "the 90s"
    else if (!n.suffix.isEmpty())
        out += QLatin1Char(' ') + n.suffix; // "3D", "10km"
    return out;
}

// A dash or "to" between two numbers makes a range: "1990-2020", "8 – 10".
qsizetype rangeDash(const QString &t, qsizetype at) {
    // Returns the index after a hyphen, en dash or em dash and any spaces around it, or -1 when
    // the next character after spaces is none of these. Only spaces are skipped.
    qsizetype i = at;
    while (i < t.size() && t[i] == u' ')
        ++i;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'–' || t[i] == u'—')) {
        ++i;
        while (i < t.size() && t[i] == u' ')
            ++i;
        return i;
    }
    return -1;
}

} // namespace

QString SpokenForm::cardinal(qint64 n) {
    // Negative values are said as "minus" and the magnitude.
    if (n < 0)
        return QStringLiteral("minus ") + cardinal(-n);
    if (n < 1000)
        return below1000(int(n));
    // The scales go from largest to smallest, so each one takes its quotient before the remainder
    // moves on. A quotient above 999 occurs only for quadrillions and is itself said through
    // recursion.
    static const std::pair<qint64, const char *> kScales[] = {
        {1000000000000000LL, "quadrillion"}, {1000000000000LL, "trillion"}, {1000000000LL, "billion"},
        {1000000LL, "million"}, {1000LL, "thousand"}};
    QStringList parts;
    qint64 rest = n;
    for (const auto &[size, name] : kScales) {
        if (rest >= size) {
            parts << cardinal(rest / size) + QLatin1Char(' ') + QLatin1String(name);
            rest %= size;
        }
    }
    // "and" comes only before a remainder under 100: 2005 gives "two thousand and five", while
    // 1150 gives "one thousand one hundred and fifty".
    if (rest > 0)
        parts << (rest < 100 ? QStringLiteral("and ") : QString()) + below1000(int(rest));
    return parts.join(QLatin1Char(' '));
}

// 1001 gives "one thousand and first", and 100 gives "one hundredth".
QString SpokenForm::ordinal(qint64 n) { return lastWord(cardinal(n), ordinalWord); }

QString SpokenForm::year(int y) {
    // 2000 would otherwise be "twenty hundred"; 1066 is said as "one thousand and sixty-six".
    if (y < 1100 || y > 2099 || y == 2000)
        return cardinal(y);
    // 2005 gives "two thousand and five".
    if (y > 2000 && y < 2010)
        return QStringLiteral("two thousand and ") + below100(y % 100);
    const int hi = y / 100, lo = y % 100;
    // 1900 gives "nineteen hundred".
    if (lo == 0)
        return below100(hi) + QStringLiteral(" hundred");
    // 1905 gives "nineteen oh five", 1990 gives "nineteen ninety", and 2010 gives "twenty ten".
    return below100(hi) + (lo < 10 ? QStringLiteral(" oh ") : QStringLiteral(" ")) + below100(lo);
}

QString SpokenForm::of(const QString &text) {
    QString out;
    out.reserve(text.size() * 2);
    // "abc5" gives "abc five".
    const auto append = [&out](const QString &words) {
        // Words never run into the letters or digits beside them.
        if (!out.isEmpty() && out.back().isLetterOrNumber())
            out += QLatin1Char(' ');
        out += words;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // A currency sign starts a number only when a digit follows it directly; otherwise it is
        // copied like any character.
        const bool startsNumber = isAsciiDigit(c) || ((c == u'£' || c == u'$' || c == u'€') && i + 1 < text.size()
                                                      && isAsciiDigit(text[i + 1]));
        if (!startsNumber) {
            out += c;
            ++i;
            continue;
        }
        const auto number = readNumber(text, i);
        // The start is known to be a digit here, so readNumber fails only when there are too many
        // digits.
        if (!number) {
            // Too long to be an amount: left as written, all of it, so that
            // no part of it is read as a number of its own ("1,zero").
            out += text[i++];
            while (i < text.size()
                   && (isAsciiDigit(text[i])
                       || ((text[i] == u',' || text[i] == u'.') && i + 1 < text.size() && isAsciiDigit(text[i + 1]))))
                out += text[i++];
            continue;
        }
        // "mid-2000s", "COVID-19": the hyphen joins a word, it is no minus.
        if (out.endsWith(QLatin1Char('-')) && out.size() > 1 && isAsciiLetter(out[out.size() - 2]))
            out.back() = QLatin1Char(' ');
        QString words = said(*number);
        qsizetype next = number->end;
        // "1990-2020", "8–10 metres", "15-20%": "X to Y".
        if (number->suffix.isEmpty() || number->suffix == QLatin1String("%")) {
            const qsizetype after = rangeDash(text, number->end);
            if (after > 0) {
                // The second number must start with a digit, not a currency sign. If it cannot be
                // read, the dash and what follows are handled as ordinary text.
                if (const auto second = readNumber(text, after); second && isAsciiDigit(text[after])) {
                    words += QStringLiteral(" to ") + said(*second);
                    next = second->end;
                }
            }
        }
        append(words);
        // Keeps the words apart from a letter or digit that follows the consumed span.
        if (next < text.size() && text[next].isLetterOrNumber())
            out += QLatin1Char(' ');
        i = next;
    }
    return out;
}
