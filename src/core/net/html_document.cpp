/*
 * Parses HTML with gumbo and answers a small subset of CSS selectors: tag names, '*', classes,
 * descendant and '>' child combinators, and comma lists. Before parsing, ParseCostGuard scans the
 * raw bytes to over-estimate nesting depth and count each tag's attributes. A page over the limits
 * is marked too complex and never parsed, so its queries find nothing. Every query and node visit
 * subtracts from the document's work budget, reached through workLeft, and throws
 * HtmlWorkLimitError once it drops below zero. An HtmlElement pairs a node with its document and
 * points into the gumbo tree, which the document's destructor frees.
 */
#include "core/net/html_document.h"

#include "core/base/errors.h"

#include <QHash>
#include <QSet>
#include <gumbo.h>
#include <vector>

namespace {

// Template nodes carry element data too, so both kinds are read through v.element.
bool isElement(const GumboNode *n) {
    return n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE;
}

// Only document and element nodes have children. Text, comment and whitespace nodes give null, so
// traversal treats them as leaves.
const GumboVector *childrenOf(const GumboNode *n) {
    if (n->type == GUMBO_NODE_DOCUMENT)
        return &n->v.document.children;
    if (isElement(n))
        return &n->v.element.children;
    return nullptr;
}

// Known tags use gumbo's normalized name. Unknown ones fall back to the source text, trimmed to
// the name by gumbo_tag_from_original_text and lowercased, so "<My-Tag>" matches the selector
// "my-tag".
QByteArray tagNameOf(const GumboNode *n) {
    const GumboElement &e = n->v.element;
    if (e.tag != GUMBO_TAG_UNKNOWN)
        return QByteArray(gumbo_normalized_tagname(e.tag));
    GumboStringPiece piece = e.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QByteArray(piece.data, qsizetype(piece.length)).toLower();
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Splits the class attribute on HTML whitespace and compares whole tokens: class="title big"
// matches "big" but not "bi".
bool hasClass(const GumboNode *n, const QByteArray &cls) {
    const GumboAttribute *a = gumbo_get_attribute(&n->v.element.attributes, "class");
    if (!a)
        return false;
    const char *p = a->value;
    while (*p) {
        while (*p && isSpace(*p))
            ++p;
        const char *start = p;
        while (*p && !isSpace(*p))
            ++p;
        // The length test comes first, so a token that merely starts with cls does not match.
        if (p - start == cls.size() && qstrncmp(start, cls.constData(), size_t(cls.size())) == 0)
            return true;
    }
    return false;
}

// Counts work against a document's work limit (`left` null: none), in node visits.
void spend(qint64 *left, qint64 visits = 1) {
    if (left && (*left -= visits) < 0)
        throw HtmlWorkLimitError(QStringLiteral("HTML document needs more work than its limit"));
}

// What a query costs before it visits anything (reading the selector, the
// result list), in node visits, so many queries of tiny scopes add up too.
constexpr qint64 kQueryCost = 100;

// Visits the descendants of `scope` in document order (pre-order) without recursion,
// so deeply nested pages cannot exhaust the stack. `visit` returns false to stop.
template <typename F>
void forEachDescendant(const GumboNode *scope, qint64 *left, F visit) {
    // Each entry holds a node and the index of its next child to visit. The scope itself is never
    // passed to visit.
    std::vector<std::pair<const GumboNode *, unsigned>> stack;
    stack.emplace_back(scope, 0);
    while (!stack.empty()) {
        auto &[node, next] = stack.back();
        const GumboVector *kids = childrenOf(node);
        // A node is popped once it has no children or all of them have been visited.
        if (!kids || next >= kids->length) {
            stack.pop_back();
            continue;
        }
        // next is advanced before the emplace_back at 585, because that call can reallocate and
        // leave the node and next references dangling.
        const auto *child = static_cast<const GumboNode *>(kids->data[next++]);
        // Every visited node is charged, text nodes included.
        spend(left);
        if (!visit(child))
            return;
        if (childrenOf(child))
            stack.emplace_back(child, 0);
    }
}

// A cheap, linear pre-scan that over-estimates how deep the parser's tree will
// nest and counts the attributes of each tag. The parser needs time quadratic
// in the nesting depth and in the attributes of one tag, and recursion as deep
// as the nesting, so a hostile page of a few megabytes could hang or crash it.
// Tags are read the way an HTML tokenizer reads them (comments, quoted
// attribute values, raw-text elements); end tags close only what they close
// in a well-formed page, and anything unusual leaves elements open, so the
// estimate errs high.
class ParseCostGuard {
public:
    // Real pages put a handful of attributes on a tag.
    static constexpr int kMaxAttributes = 256;

    // Holds a reference to the bytes, so they must outlive the guard. m_limit is the deepest
    // nesting allowed.
    ParseCostGuard(const QByteArray &s, int limit) : m_s(s), m_limit(limit) {}

    // Makes a single forward pass, since m_i only grows, and returns true as soon as the depth
    // passes m_limit or a tag has too many attributes. Text between tags is skipped by searching
    // for '<'.
    bool exceeds() {
        const qsizetype n = m_s.size();
        while (m_i < n) {
            const qsizetype lt = m_s.indexOf('<', m_i);
            if (lt < 0)
                break;
            m_i = lt + 1;
            if (m_i >= n)
                break;
            const char c = m_s[m_i];
            // The comment test comes before the generic '!' case, which would otherwise treat
            // "<!--" as a declaration ending at the first '>'.
            if (m_s.mid(m_i, 3) == "!--") {
                skipComment();
            } else if (c == '!' || c == '?') {
                skipPast('>');
            } else if (c == '/') {
                ++m_i;
                if (m_i < n && isAlpha(m_s[m_i]))
                    endTag(readName());
                skipPast('>');
            } else if (isAlpha(c)) {
                if (startTag())
                    return true;
            }
        }
        return false;
    }

private:
    static bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // With no later occurrence of c, scanning jumps to the end of the input.
    void skipPast(char c) {
        const qsizetype at = m_s.indexOf(c, m_i);
        m_i = at < 0 ? m_s.size() : at + 1;
    }

    void skipComment() {
        m_i += 3;
        // "<!-->" and "<!--->" end at once.
        if (m_s.mid(m_i, 1) == ">" || m_s.mid(m_i, 2) == "->") {
            skipPast('>');
            return;
        }
        // The comment ends at whichever of "-->" and "--!>" comes first; with neither, it swallows
        // the rest of the input.
        const qsizetype a = m_s.indexOf("-->", m_i);
        const qsizetype b = m_s.indexOf("--!>", m_i);
        if (a < 0 && b < 0)
            m_i = m_s.size();
        else if (b < 0 || (a >= 0 && a < b))
            m_i = a + 3;
        else
            m_i = b + 4;
    }

    // Stops at whitespace, '/' or '>', and lowercases the name so start and end tags compare
    // equal.
    QByteArray readName() {
        const qsizetype start = m_i;
        while (m_i < m_s.size() && !isSpace(m_s[m_i]) && m_s[m_i] != '/' && m_s[m_i] != '>')
            ++m_i;
        return m_s.mid(start, m_i - start).toLower();
    }

    // Reads attributes up to the tag's end; true when it ends in "/>".
    bool skipAttributes() {
        // Counts each run of name characters as one attribute: `<a href="x" b c>` counts 3. A
        // quoted value is skipped whole, so a '>' inside quotes does not end the tag. Any
        // character after '/' other than '>' clears selfClosing, so only a final "/>" counts.
        const qsizetype n = m_s.size();
        bool selfClosing = false;
        bool inName = false;
        while (m_i < n) {
            const char c = m_s[m_i];
            if (c == '>') {
                ++m_i;
                return selfClosing;
            }
            selfClosing = false;
            if (isSpace(c)) {
                inName = false;
                ++m_i;
            } else if (c == '/') {
                inName = false;
                selfClosing = true;
                ++m_i;
            } else if (c == '=') {
                inName = false;
                ++m_i;
                while (m_i < n && isSpace(m_s[m_i]))
                    ++m_i;
                if (m_i < n && (m_s[m_i] == '"' || m_s[m_i] == '\'')) {
                    const char quote = m_s[m_i++];
                    skipPast(quote);
                } else {
                    while (m_i < n && !isSpace(m_s[m_i]) && m_s[m_i] != '>')
                        ++m_i;
                }
            } else {
                if (!inName)
                    ++m_attributes;
                inName = true;
                ++m_i; // part of an attribute name
            }
        }
        return false;
    }

    bool startTag() {
        static const QSet<QByteArray> voids{"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                                            "meta", "param", "source", "track", "wbr", "keygen", "basefont",
                                            "bgsound", "frame", "image", "menuitem"};
        static const QSet<QByteArray> rawText{"script", "style", "xmp", "iframe", "noembed", "noframes",
                                              "textarea", "title", "noscript"};
        // Start tags that close an open sibling, as in lists and tables.
        static const QHash<QByteArray, QSet<QByteArray>> closes{
            {"p", {"p"}},           {"li", {"li"}},       {"dt", {"dt", "dd"}},       {"dd", {"dt", "dd"}},
            {"option", {"option"}}, {"td", {"td", "th"}}, {"th", {"td", "th"}},       {"tr", {"td", "th", "tr"}},
            {"a", {"a"}}};
        // Names that leave svg or math content, where "/>" no longer closes.
        static const QSet<QByteArray> htmlOnly{
            "b",  "big", "blockquote", "body", "br",   "center", "code", "dd",   "div",   "dl",   "dt",
            "em", "embed", "h1",       "h2",   "h3",   "h4",     "h5",   "h6",   "head",  "hr",   "i",
            "img", "li", "listing",    "menu", "meta", "nobr",   "ol",   "p",    "pre",   "ruby", "s",
            "small", "span", "strong", "strike", "sub", "sup",   "table", "tt",  "u",     "ul",   "var", "font"};
        const QByteArray name = readName();
        // The count is reset for every tag, before its attributes are read.
        m_attributes = 0;
        const bool selfClosing = skipAttributes();
        // For example, a tag with 257 attributes stops the scan.
        if (m_attributes > kMaxAttributes)
            return true;
        // Void elements never contain anything, so they are not pushed.
        if (voids.contains(name))
            return false;
        // The contents are skipped so that markup inside a script or style does not count as tags.
        if (rawText.contains(name)) {
            skipRawText(name);
            return false;
        }
        // Inside open svg or math, a self-closing foreign tag is not pushed. An htmlOnly name
        // leaves that content, so its "/>" is ignored and it is pushed.
        if (selfClosing && (m_open.value("svg") > 0 || m_open.value("math") > 0) && !htmlOnly.contains(name))
            return false;
        const auto closed = closes.constFind(name);
        // Pops only the run of matching names at the top. With the stack [table, tr, td], a "<tr>"
        // pops td and then tr, leaving [table] before the new tr is pushed.
        if (closed != closes.constEnd())
            while (!m_stack.isEmpty() && closed->contains(m_stack.last()))
                pop();
        m_stack.append(name);
        ++m_open[name];
        // Checked after the push: with a limit of 2, opening a third nested element returns true.
        return m_stack.size() > m_limit;
    }

    // Matches "</name" case-insensitively, followed by whitespace, '/', '>' or the end of input,
    // so "</scriptx" does not end a script. With no match, the rest of the input is skipped.
    void skipRawText(const QByteArray &name) {
        const QByteArray close = "</" + name;
        while (m_i < m_s.size()) {
            const qsizetype at = m_s.indexOf('<', m_i);
            if (at < 0) {
                m_i = m_s.size();
                return;
            }
            m_i = at + 1;
            const qsizetype after = at + close.size();
            if (m_s.mid(at, close.size()).toLower() == close
                && (after >= m_s.size() || isSpace(m_s[after]) || m_s[after] == '/' || m_s[after] == '>')) {
                m_i = after;
                skipPast('>');
                return;
            }
        }
    }

    void endTag(const QByteArray &name) {
        // Formatting elements closed out of order are re-opened by the parser,
        // so only a near match counts; other end tags close everything above.
        static const QSet<QByteArray> formatting{"a",      "b",     "big", "code", "em", "font", "i",
                                                 "nobr",   "s",     "small", "strike", "strong", "tt", "u"};
        // An end tag for a name with no open element is ignored. This also guarantees the stack is
        // not empty below.
        if (m_open.value(name) <= 0)
            return;
        // A formatting end tag pops only when its element is on top.
        if (formatting.contains(name)) {
            if (m_stack.last() == name)
                pop();
            return;
        }
        // Pops down to and including the nearest open element of that name: with [div, span, p],
        // "</div>" empties the stack.
        while (!m_stack.isEmpty()) {
            const QByteArray top = m_stack.last();
            pop();
            if (top == name)
                return;
        }
    }

    // Keeps m_open in step with m_stack; every caller makes sure the stack is not empty.
    void pop() {
        --m_open[m_stack.last()];
        m_stack.removeLast();
    }

    const QByteArray &m_s;
    const int m_limit;
    qsizetype m_i = 0;
    QList<QByteArray> m_stack;
    // Open elements per name, used by the svg and math lookups and by endTag's quick check.
    QHash<QByteArray, int> m_open;
    int m_attributes = 0;
};

} // namespace

// A parsed selector list: alternatives of compounds joined by combinators.
struct HtmlSelector {
    struct Compound {
        QByteArray tag; // empty or "*" matches any element
        QList<QByteArray> classes;
        bool childOfPrevious = false; // '>' before this compound, else descendant
    };
    using Complex = QList<Compound>;
    QList<Complex> alternatives;

    // Compounds are separated by whitespace (descendant) or '>' (child), and alternatives by ','.
    // "div.entry > span.pos, h2" gives [div.entry, span.pos as child] and [h2]. Ids, attribute
    // selectors, pseudo-classes, an empty text and a leading, trailing or doubled '>' or ',' all
    // throw FormatError.
    static HtmlSelector parse(const QString &text) {
        const QByteArray s = text.toUtf8();
        HtmlSelector sel;
        Complex current;
        qsizetype i = 0;
        bool pendingChild = false;
        auto fail = [&text]() {
            throw FormatError(QStringLiteral("Unsupported selector: %1").arg(text));
        };
        // Bytes at or above 0x80 count, so UTF-8 names in tags and classes are accepted.
        auto isIdent = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                   || c == '_' || (static_cast<unsigned char>(c) >= 0x80);
        };
        auto ident = [&]() {
            const qsizetype start = i;
            while (i < s.size() && isIdent(s[i]))
                ++i;
            return s.mid(start, i - start);
        };
        auto endComplex = [&]() {
            if (current.isEmpty() || pendingChild)
                fail();
            sel.alternatives.append(current);
            current.clear();
        };
        while (true) {
            while (i < s.size() && isSpace(s[i]))
                ++i;
            if (i >= s.size())
                break;
            if (s[i] == '>') {
                if (current.isEmpty() || pendingChild)
                    fail();
                pendingChild = true;
                ++i;
                continue;
            }
            if (s[i] == ',') {
                endComplex();
                ++i;
                continue;
            }
            Compound c;
            if (s[i] == '*') {
                c.tag = "*";
                ++i;
            } else if (isIdent(s[i])) {
                // Tag names are lowercased, but classes are kept as written and compared
                // case-sensitively.
                c.tag = ident().toLower();
            }
            while (i < s.size() && s[i] == '.') {
                ++i;
                const QByteArray cls = ident();
                if (cls.isEmpty())
                    fail();
                c.classes.append(cls);
            }
            if (c.tag.isEmpty() && c.classes.isEmpty())
                fail();
            // Anything stuck to a compound, such as '#', ':' or '[', is refused.
            if (i < s.size() && !isSpace(s[i]) && s[i] != '>' && s[i] != ',')
                fail();
            c.childOfPrevious = pendingChild;
            pendingChild = false;
            current.append(c);
        }
        // Closes the last alternative; an empty or all-space selector fails here.
        endComplex();
        return sel;
    }

    static bool matchesCompound(const GumboNode *n, const Compound &c) {
        if (!isElement(n))
            return false;
        if (!c.tag.isEmpty() && c.tag != "*" && tagNameOf(n) != c.tag)
            return false;
        for (const QByteArray &cls : c.classes)
            if (!hasClass(n, cls))
                return false;
        return true;
    }

    // Right to left: compound `idx` must match `n`, the ones before it its ancestors.
    static bool matchesFrom(const GumboNode *n, const Complex &parts, qsizetype idx, qint64 *left) {
        // Example: "ul li" on an li inside an ol inside a ul. The li matches the last compound,
        // the ol fails the first, and the ul matches it.
        if (!matchesCompound(n, parts[idx]))
            return false;
        if (idx == 0)
            return true;
        const GumboNode *up = n->parent;
        if (parts[idx].childOfPrevious)
            return up && matchesFrom(up, parts, idx - 1, left);
        // A descendant step tries each ancestor in turn and charges each try. The document node is
        // not an element, so it fails and the loop ends at its null parent.
        for (; up; up = up->parent) {
            spend(left);
            if (matchesFrom(up, parts, idx - 1, left))
                return true;
        }
        return false;
    }

    bool matches(const GumboNode *n, qint64 *left) const {
        for (const Complex &c : alternatives)
            if (matchesFrom(n, c, c.size() - 1, left))
                return true;
        return false;
    }

    static QList<HtmlElement> select(const GumboNode *scope, const HtmlDocument *doc, qint64 *left,
                                     const QString &selector, bool firstOnly) {
        // Charged before parsing, so even a null scope or a selector that fails to parse uses up
        // budget. The selector is parsed again on every call.
        spend(left, kQueryCost);
        const HtmlSelector sel = parse(selector);
        QList<HtmlElement> found;
        if (!scope)
            return found;
        forEachDescendant(scope, left, [&](const GumboNode *n) {
            if (sel.matches(n, left)) {
                found.append(HtmlElement(const_cast<GumboNode *>(n), doc));
                // With firstOnly, the walk stops at the first match; results are in document
                // order.
                return !firstOnly;
            }
            return true;
        });
        return found;
    }
};

QString HtmlElement::tagName() const {
    return m_node ? QString::fromUtf8(tagNameOf(m_node)) : QString();
}

bool HtmlElement::hasAttribute(const QString &name) const {
    return m_node && gumbo_get_attribute(&m_node->v.element.attributes, name.toUtf8().constData());
}

QString HtmlElement::attribute(const QString &name) const {
    if (!m_node)
        return {};
    const GumboAttribute *a = gumbo_get_attribute(&m_node->v.element.attributes, name.toUtf8().constData());
    return a ? QString::fromUtf8(a->value) : QString();
}

// Joins the descendant text with no separators added: "<b>a</b><i>b</i>" gives "ab". The walk is
// charged to the document's budget when there is one.
QString HtmlElement::text() const {
    if (!m_node)
        return {};
    QByteArray out;
    forEachDescendant(m_node, m_doc ? m_doc->workLeft() : nullptr, [&out](const GumboNode *n) {
        if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA)
            out += n->v.text.text;
        return true;
    });
    return QString::fromUtf8(out);
}

// The document node is not an element, so walking up from the root element ends with an empty
// element.
HtmlElement HtmlElement::parent() const {
    if (!m_node || !m_node->parent || !isElement(m_node->parent))
        return HtmlElement();
    return HtmlElement(m_node->parent, m_doc);
}

std::optional<HtmlElement> HtmlElement::querySelector(const QString &selector) const {
    // Searches only the element's descendants, never the element itself.
    const auto found = HtmlSelector::select(m_node, m_doc, m_doc ? m_doc->workLeft() : nullptr, selector, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<HtmlElement> HtmlElement::querySelectorAll(const QString &selector) const {
    return HtmlSelector::select(m_node, m_doc, m_doc ? m_doc->workLeft() : nullptr, selector, false);
}

// m_source stays a member because gumbo's output points into its buffer; tagNameOf reads
// original_tag from it. A page the guard rejects is never parsed, and with no output,
// documentElement and the queries below return empty results.
HtmlDocument::HtmlDocument(const QString &html, int maxDepth) : m_source(html.toUtf8()) {
    if (ParseCostGuard(m_source, maxDepth).exceeds()) {
        m_tooComplex = true;
        return;
    }
    m_output = gumbo_parse_with_options(&kGumboDefaultOptions, m_source.constData(), size_t(m_source.size()));
}

// Frees the tree, so every HtmlElement taken from this document is dangling afterwards.
HtmlDocument::~HtmlDocument() {
    if (m_output)
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

// Queries here start at the document node, so they can match the html element itself. Queries from
// documentElement() cannot, since they search only its descendants.
HtmlElement HtmlDocument::documentElement() const {
    return m_output ? HtmlElement(m_output->root, this) : HtmlElement();
}

std::optional<HtmlElement> HtmlDocument::querySelector(const QString &selector) const {
    const auto found = HtmlSelector::select(m_output ? m_output->document : nullptr, this, workLeft(), selector, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<HtmlElement> HtmlDocument::querySelectorAll(const QString &selector) const {
    return HtmlSelector::select(m_output ? m_output->document : nullptr, this, workLeft(), selector, false);
}
