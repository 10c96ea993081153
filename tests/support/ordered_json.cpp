/*
 * Parses JSON text into OrderedJson trees with a recursive-descent Parser. Its value() looks at
 * the first character and hands off to object, array, string, literal or number, and each of these
 * advances one shared cursor over the text. Object members are appended in the order read, so
 * duplicates survive, and keys() and member() walk that list in order. Only the first fault met is
 * reported, along with the line it occurred on.
 */
#include "ordered_json.h"

namespace {
// Holds the text by reference, a cursor _pos into it, and the first error message; one Parser
// reads one document.
class Parser {
public:
    explicit Parser(const QString &s) : _s(s) {}

    std::optional<OrderedJson> document(QString *error) {
        OrderedJson v;
        if (value(v)) {
            skipBlanks();
            if (_pos == _s.size())
                return v;
            fail(QStringLiteral("text after the value"));
        }
        if (error) {
            const QString before = _s.left(_pos);
            *error = QStringLiteral("%1 at line %2").arg(_error).arg(before.count(QLatin1Char('\n')) + 1);
        }
        return std::nullopt;
    }

private:
    // Keeps only the first message, because callers call fail again as they unwind. An
    // unterminated key reports "unterminated string", and object's later "expected a key" is
    // dropped.
    bool fail(const QString &what) {
        if (_error.isEmpty())
            _error = what;
        return false;
    }
    // Only JSON's four whitespace characters count as blanks.
    void skipBlanks() {
        while (_pos < _s.size() && (_s[_pos] == u' ' || _s[_pos] == u'\n' || _s[_pos] == u'\r' || _s[_pos] == u'\t'))
            ++_pos;
    }
    // Skips blanks first and consumes c only when it matches, so a failed take leaves the cursor
    // on the next non-blank.
    bool take(QChar c) {
        skipBlanks();
        if (_pos < _s.size() && _s[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    // Compares the whole word at the cursor; a cut-off "tru" at the end yields a shorter mid() and
    // fails.
    bool literal(const char *word) {
        const QLatin1String w(word);
        if (_s.mid(_pos, w.size()) != w)
            return fail(QStringLiteral("unknown literal"));
        _pos += w.size();
        return true;
    }

    // Any first character not matched below goes to number(), which reports "expected a value"
    // when no number can be read.
    bool value(OrderedJson &out) {
        skipBlanks();
        if (_pos >= _s.size())
            return fail(QStringLiteral("unexpected end"));
        const QChar c = _s[_pos];
        if (c == u'{')
            return object(out);
        if (c == u'[')
            return array(out);
        if (c == u'"') {
            out.kind = OrderedJson::Kind::String;
            return string(out.text);
        }
        if (c == u't' || c == u'f') {
            out.kind = OrderedJson::Kind::Bool;
            out.boolean = c == u't';
            return literal(out.boolean ? "true" : "false");
        }
        if (c == u'n') {
            out.kind = OrderedJson::Kind::Null;
            return literal("null");
        }
        return number(out);
    }

    // Called with the cursor on '{'. Members are appended in file order, duplicates included, and
    // an empty object ends at the first take('}').
    bool object(OrderedJson &out) {
        out.kind = OrderedJson::Kind::Object;
        ++_pos;
        if (take(u'}'))
            return true;
        do {
            skipBlanks();
            QString key;
            // A key must start with a quotation mark; if string() fails, its own message is the
            // one kept.
            if (_pos >= _s.size() || _s[_pos] != u'"' || !string(key))
                return fail(QStringLiteral("expected a key"));
            if (!take(u':'))
                return fail(QStringLiteral("expected ':'"));
            OrderedJson v;
            if (!value(v))
                return false;
            out.members.emplace_back(key, std::move(v));
        } while (take(u','));
        return take(u'}') || fail(QStringLiteral("expected ',' or '}'"));
    }

    bool array(OrderedJson &out) {
        out.kind = OrderedJson::Kind::Array;
        ++_pos;
        if (take(u']'))
            return true;
        do {
            OrderedJson v;
            if (!value(v))
                return false;
            out.items.push_back(std::move(v));
        } while (take(u','));
        return take(u']') || fail(QStringLiteral("expected ',' or ']'"));
    }

    // Called with the cursor on the opening quotation mark; decoded characters are appended to out
    // until the closing mark.
    bool string(QString &out) {
        ++_pos; // opening quotation mark
        while (_pos < _s.size()) {
            const QChar c = _s[_pos++];
            if (c == u'"')
                return true;
            // Raw characters below 0x20 must be escaped in JSON, so a bare newline inside a string
            // fails here.
            if (c.unicode() < 0x20)
                return fail(QStringLiteral("control character in a string"));
            if (c != u'\\') {
                out += c;
                continue;
            }
            // A backslash as the last character of the text leaves the loop and is reported as an
            // unterminated string.
            if (_pos >= _s.size())
                break;
            const QChar e = _s[_pos++];
            switch (e.unicode()) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                bool ok = false;
                const uint code = _s.mid(_pos, 4).toUInt(&ok, 16);
                if (!ok || _pos + 4 > _s.size())
                    return fail(QStringLiteral("bad \\u escape"));
                _pos += 4;
                out += QChar(char16_t(code)); // surrogate halves pair up in UTF-16 as they come
                break;
            }
            default:
                return fail(QStringLiteral("bad escape"));
            }
        }
        return fail(QStringLiteral("unterminated string"));
    }

    bool number(OrderedJson &out) {
        const qsizetype start = _pos;
        bool integral = true;
        while (_pos < _s.size()) {
            const QChar c = _s[_pos];
            if (c.isDigit() || c == u'-' || c == u'+')
                ++_pos;
            else if (c == u'.' || c == u'e' || c == u'E') {
                integral = false;
                ++_pos;
            } else
                break;
        }
        bool ok = false;
        out.number = _s.mid(start, _pos - start).toDouble(&ok);
        if (start == _pos || !ok)
            return fail(QStringLiteral("expected a value"));
        out.kind = OrderedJson::Kind::Number;
        out.integral = integral;
        return true;
    }

    // A reference, so the text must outlive the Parser; parseOrderedJson keeps it alive for the
    // call.
    const QString &_s;
    qsizetype _pos = 0;
    QString _error;
};
} // namespace

// Keys come in file order, and a duplicate key appears once per occurrence.
QStringList OrderedJson::keys() const {
    QStringList out;
    for (const auto &m : members)
        out << m.first;
    return out;
}

// A linear search that stops at the first equal key, so later duplicates are never returned.
const OrderedJson *OrderedJson::member(const QString &key) const {
    for (const auto &m : members)
        if (m.first == key)
            return &m.second;
    return nullptr;
}

std::optional<OrderedJson> parseOrderedJson(const QByteArray &utf8, QString *error) {
    const QString text = QString::fromUtf8(utf8);
    return Parser(text).document(error);
}
