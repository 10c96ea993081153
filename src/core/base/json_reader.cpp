#include "core/base/json_reader.h"

#include "core/base/text_arena.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <simdjson.h>

#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace jsonReader {

namespace dom = simdjson::dom;

// What a Value points at: an element of the fast reader, or a value of Qt's
// reader (which reads what the fast one turns down, such as whole numbers
// beyond 64 bits).
// A member's value as the compact reader found it: a text, or a list of
// texts, decoded into texts (where each is at and how long).
struct Decoded {
    qsizetype at = 0, length = 0;
};
struct CompactValue {
    bool isList = false;
    Decoded text;
    const Decoded *items = nullptr;
    std::size_t count = 0;
    const TextArena *texts = nullptr;
    qsizetype base = 0; // where the texts start in texts
};

struct Node {
    const dom::element *fast = nullptr;
    const QJsonValue *qt = nullptr;
    TextArena *texts = nullptr;
    const CompactValue *compact = nullptr;
};

struct Access {
    static const Node &node(const Value &v) { return *static_cast<const Node *>(v.m_element); }
    static Value wrap(const Node &n) { return Value(&n); }
};

namespace {

// Arrays of objects whose members are texts or lists of texts, written
// compactly (no spaces) as the app stores them, read without a parser: most
// of a stored word's reading went into parsing. The values' texts are
// decoded to UTF-16 as they are found, in one pass over the bytes. Anything
// else is left to the parsers, which give the same for these.
class Compact {
public:
    // Finds the objects and members and decodes the values into texts;
    // false when the text is not of that form.
    bool read(const char *data, std::size_t size, TextArena &texts) {
        m_data = data;
        m_size = size;
        m_objects.clear();
        m_members.clear();
        m_items.clear();
        m_unescaped.clear();
        // A text's UTF-16 units and its terminator never outnumber its bytes
        // with their quotes, so the whole array fits in size units (and a
        // last piece of 16 written whole).
        if (m_decoded.size() < size + 16)
            m_decoded.resize(size + 16);
        m_used = 0;
        m_texts = &texts;
        m_own.reset();
        if (!readArray())
            return false;
        // The texts go into a block at their exact size (an array's keys and
        // punctuation take a fifth of its bytes, which would otherwise be
        // memory made and left unused in every row): the row's block when it
        // has room, else one of their own, which leaves the row's block to
        // the texts it was made for.
        if (texts.left() < m_used)
            m_texts = &m_own.emplace(m_used);
        m_base = m_texts->append(m_decoded.data(), m_used);
        return true;
    }

    // What read() found, handed out as objectArray does.
    void handOut(const std::function<void(std::size_t)> &reserve, const std::function<void()> &startObject,
                 const std::function<void(std::string_view key, const Value &value)> &member) {
        reserve(m_objects.size());
        for (const Object &object : m_objects) {
            startObject();
            for (std::size_t i = object.first; i < object.first + object.count; ++i) {
                const Member &m = m_members[i];
                CompactValue value;
                value.isList = m.isList;
                value.texts = m_texts;
                value.base = m_base;
                if (m.isList) {
                    value.items = m_items.data() + m.first;
                    value.count = m.count;
                } else {
                    value.text = m.text;
                }
                const Node node{nullptr, nullptr, nullptr, &value};
                member(view(m.key), Access::wrap(node));
            }
        }
        // The texts handed out keep their block; the reader keeps none.
        m_own.reset();
    }

private:
    bool readArray() {
        const char *const data = m_data;
        const std::size_t size = m_size;
        std::size_t at = 0;
        if (size < 2 || data[at++] != '[')
            return false;
        while (true) {
            if (at >= size || data[at++] != '{')
                return false;
            Object object{m_members.size(), 0};
            if (at < size && data[at] == '}') {
                ++at;
            } else {
                while (true) {
                    Member m;
                    if (!readKey(at, m.key) || at >= size || data[at++] != ':' || at >= size)
                        return false;
                    if (data[at] == '[') {
                        m.isList = true;
                        m.first = m_items.size();
                        ++at;
                        if (at < size && data[at] == ']') {
                            ++at;
                        } else {
                            while (true) {
                                Decoded item;
                                if (!decodeText(at, item) || at >= size)
                                    return false;
                                m_items.push_back(item);
                                const char next = data[at++];
                                if (next == ']')
                                    break;
                                if (next != ',')
                                    return false;
                            }
                        }
                        m.count = m_items.size() - m.first;
                    } else if (!decodeText(at, m.text)) {
                        return false;
                    }
                    m_members.push_back(m);
                    ++object.count;
                    if (at >= size)
                        return false;
                    const char next = data[at++];
                    if (next == '}')
                        break;
                    if (next != ',')
                        return false;
                }
            }
            m_objects.push_back(object);
            if (at >= size)
                return false;
            const char next = data[at++];
            if (next == ']')
                return at == size;
            if (next != ',')
                return false;
        }
    }

    struct Text {
        std::size_t at = 0, size = 0;
        bool unescaped = false; // in m_unescaped, else in the read text
    };
    struct Member {
        Text key;
        bool isList = false;
        Decoded text;
        std::size_t first = 0, count = 0; // a list's items in m_items
    };
    struct Object {
        std::size_t first = 0, count = 0; // its members in m_members
    };

    std::string_view view(const Text &t) const {
        return std::string_view((t.unescaped ? m_unescaped.data() : m_data) + t.at, t.size);
    }

    // The first byte at or after at that ends or escapes a text or is a
    // control character; notes whether a byte beyond ASCII was passed.
    std::size_t plainUntil(std::size_t at, bool &wide) const {
        const auto *in = reinterpret_cast<const unsigned char *>(m_data);
#ifdef __SSE2__
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
        while (at + 16 <= m_size) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + at));
            const int high = _mm_movemask_epi8(bytes);
            // Signed, bytes beyond ASCII are below a space too: not counted.
            const int control = _mm_movemask_epi8(_mm_cmplt_epi8(bytes, space)) & ~high;
            const int stop = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)))
                             | control;
            if (!stop) {
                wide = wide || high;
                at += 16;
                continue;
            }
            const int before = (1 << __builtin_ctz(unsigned(stop))) - 1;
            wide = wide || (high & before);
            return at + std::size_t(__builtin_ctz(unsigned(stop)));
        }
#endif
        for (; at < m_size; ++at) {
            const unsigned char c = in[at];
            if (c == '"' || c == '\\' || c < 0x20)
                return at;
            if (c >= 0x80)
                wide = true;
        }
        return at;
    }

    // The four hex digits of a \u escape at at, or -1.
    int hexEscape(std::size_t at) const {
        if (at + 4 > m_size)
            return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_data[at + std::size_t(i)];
            const int digit = h >= '0' && h <= '9' ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return -1;
            code = code * 16 + digit;
        }
        return code;
    }

    // What the escape at at (its backslash) stands for; at ends past it.
    // -1 for what the parsers decide (an escape of half a surrogate pair or
    // of nothing known).
    int escape(std::size_t &at) const {
        if (at + 1 >= m_size)
            return -1;
        const char e = m_data[at + 1];
        at += 2;
        switch (e) {
        case '"': return '"';
        case '\\': return '\\';
        case '/': return '/';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'u': {
            const int code = hexEscape(at);
            at += 4;
            if (code < 0 || (code >= 0xD800 && code <= 0xDFFF))
                return -1;
            return code;
        }
        default: return -1;
        }
    }

    // A key (few, short, ASCII) as its UTF-8 bytes, whose opening quote is
    // at at; at ends past its closing quote.
    bool readKey(std::size_t &at, Text &out) {
        if (at >= m_size || m_data[at] != '"')
            return false;
        const std::size_t start = ++at;
        std::size_t piece = start;
        bool wide = false, escaped = false;
        while (true) {
            at = plainUntil(at, wide);
            if (at >= m_size || static_cast<unsigned char>(m_data[at]) < 0x20)
                return false;
            if (m_data[at] == '"')
                break;
            if (!escaped) {
                escaped = true;
                out.at = m_unescaped.size();
            }
            m_unescaped.append(m_data + piece, at - piece);
            const int code = escape(at);
            if (code < 0)
                return false;
            const auto c = unsigned(code);
            if (c < 0x80) {
                m_unescaped += char(c);
            } else if (c < 0x800) {
                m_unescaped += char(0xC0 | (c >> 6));
                m_unescaped += char(0x80 | (c & 0x3F));
            } else {
                m_unescaped += char(0xE0 | (c >> 12));
                m_unescaped += char(0x80 | ((c >> 6) & 0x3F));
                m_unescaped += char(0x80 | (c & 0x3F));
            }
            piece = at;
        }
        if (wide && !QByteArrayView(m_data + start, qsizetype(at - start)).isValidUtf8())
            return false;
        if (escaped) {
            m_unescaped.append(m_data + piece, at - piece);
            out.size = m_unescaped.size() - out.at;
            out.unescaped = true;
        } else {
            out.at = start;
            out.size = at - start;
            out.unescaped = false;
        }
        ++at;
        return true;
    }

    // The text whose opening quote is at at, decoded into the block; at
    // ends past its closing quote. False for what the parsers decide (no
    // text, bad UTF-8, a control character, an escape they decide).
    bool decodeText(std::size_t &at, Decoded &result) {
        if (at >= m_size || m_data[at] != '"')
            return false;
        ++at;
        const auto *in = reinterpret_cast<const unsigned char *>(m_data);
        char16_t *const start = m_decoded.data() + m_used;
        char16_t *out = start;
        bool escaped = false;
        // Writing never overtakes reading (a text's units are no more than
        // its bytes), and there is room for every byte and 16 more: a piece
        // of 16 units is written whole even where the text ends inside it.
        while (true) {
            at += TextArena::widenAscii<true>(in + at, m_size - at, out);
            if (at >= m_size)
                return false;
            const unsigned char c = in[at];
            if (c == '"')
                break;
            if (c == '\\') {
                const int code = escape(at);
                if (code < 0)
                    return false;
                *out++ = char16_t(code);
                escaped = true;
            } else if (c >= 0x80) {
                const int used = TextArena::decodeWide(in + at, m_size - at, out);
                if (!used)
                    return false;
                at += std::size_t(used);
            } else if (c < 0x20) {
                return false;
            } else {
                *out++ = char16_t(c);
                ++at;
            }
        }
        ++at;
        result.length = out - start;
        result.at = m_used;
        *out = u'\0'; // terminated like any QString
        m_used += result.length + 1;
        // Qt's reader drops a byte order mark that starts a text without escapes.
        if (!escaped && result.length && start[0] == u'\uFEFF') {
            ++result.at;
            --result.length;
        }
        return true;
    }

    const char *m_data = nullptr;
    std::size_t m_size = 0;
    TextArena *m_texts = nullptr;
    std::vector<char16_t> m_decoded; // the texts as they are found, each terminated
    qsizetype m_used = 0;
    qsizetype m_base = 0; // where m_decoded went in m_texts
    std::optional<TextArena> m_own;
    std::vector<Object> m_objects;
    std::vector<Member> m_members;
    std::vector<Decoded> m_items;
    std::string m_unescaped; // keys with escapes
};

// The parser needs the text followed by SIMDJSON_PADDING readable bytes; one
// buffer and one parser serve every read. A read started while another is
// still handing out values gets its own.
struct Reader {
    dom::parser parser;
    std::vector<char> buffer;
    bool busy = false;
    Compact compact;

    simdjson::simdjson_result<dom::element> parse(const char *data, std::size_t size) {
        if (buffer.size() < size + simdjson::SIMDJSON_PADDING)
            buffer.resize(size + simdjson::SIMDJSON_PADDING);
        if (size)
            std::memcpy(buffer.data(), data, size);
        std::memset(buffer.data() + size, 0, simdjson::SIMDJSON_PADDING);
        return parser.parse(buffer.data(), size, false);
    }
};

// Hands out the shared reader, or a fresh one while the shared one is busy or
// for a large document (the built-in content, read once at start): a reader
// keeps the room of the largest document it parsed, several MB for those,
// and the shared one lives for the run.
class Lease {
public:
    explicit Lease(std::size_t size) {
        constexpr std::size_t kSharedLimit = 64 * 1024;
        static Reader shared;
        if (shared.busy || size > kSharedLimit) {
            m_own = std::make_unique<Reader>();
            m_reader = m_own.get();
        } else {
            m_reader = &shared;
        }
        m_reader->busy = true;
    }
    ~Lease() { m_reader->busy = false; }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;
    Reader *operator->() { return m_reader; }

private:
    std::unique_ptr<Reader> m_own;
    Reader *m_reader;
};

QString toQString(std::string_view s, TextArena *texts = nullptr) {
    if (texts)
        return texts->fromUtf8(s.data(), qsizetype(s.size()));
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::optional<QString> textOf(const dom::element &e, TextArena *texts = nullptr) {
    std::string_view s;
    if (e.get_string().get(s) != simdjson::SUCCESS)
        return std::nullopt;
    return toQString(s, texts);
}

QStringList textsOf(const dom::element &e, TextArena *texts = nullptr) {
    dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS)
        return {};
    QStringList out;
    out.reserve(qsizetype(array.size()));
    for (dom::element item : array) {
        std::string_view s;
        out << (item.get_string().get(s) == simdjson::SUCCESS ? toQString(s, texts) : QString());
    }
    return out;
}

QVariant variantOf(const dom::element &e) {
    switch (e.type()) {
    case dom::element_type::ARRAY: {
        QVariantList list;
        dom::array array;
        if (e.get_array().get(array) == simdjson::SUCCESS) {
            list.reserve(qsizetype(array.size()));
            for (dom::element item : array)
                list.append(variantOf(item));
        }
        return list;
    }
    case dom::element_type::OBJECT: {
        QVariantMap map;
        dom::object object;
        if (e.get_object().get(object) == simdjson::SUCCESS)
            for (dom::key_value_pair member : object)
                map.insert(toQString(member.key), variantOf(member.value));
        return map;
    }
    case dom::element_type::INT64: {
        std::int64_t v = 0;
        if (e.get_int64().get(v) == simdjson::SUCCESS)
            return QVariant(qint64(v));
        break;
    }
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE: {
        double v = 0;
        if (e.get_double().get(v) != simdjson::SUCCESS)
            break;
        // Qt's reader keeps a whole number that fits in 64 bits as one (1e3 is 1000).
        if (std::trunc(v) == v && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
            return QVariant(qint64(v));
        return QVariant(v);
    }
    case dom::element_type::STRING: return *textOf(e);
    case dom::element_type::BOOL: {
        bool v = false;
        if (e.get_bool().get(v) == simdjson::SUCCESS)
            return QVariant(v);
        break;
    }
    case dom::element_type::NULL_VALUE: break;
    }
    return QVariant::fromValue(nullptr);
}

bool isEmptyArray(const char *data, std::size_t size) { return size == 2 && data[0] == '[' && data[1] == ']'; }

// A compact list of texts with nothing to unescape, as most stored lists are,
// read without a parser: each text is the bytes between its quotes. Anything
// else (escapes, spaces, other kinds, bad UTF-8) is left to the parsers.
std::optional<QStringList> plainTexts(const char *data, std::size_t size, TextArena *texts) {
    if (size < 4 || data[0] != '[' || data[size - 1] != ']' || !QByteArrayView(data, qsizetype(size)).isValidUtf8())
        return std::nullopt;
    QStringList out;
    std::size_t at = 1;
    while (data[at] == '"') {
        const std::size_t start = ++at;
        for (; at < size && data[at] != '"'; ++at)
            if (data[at] == '\\' || static_cast<unsigned char>(data[at]) < 0x20)
                return std::nullopt;
        if (at == size)
            return std::nullopt;
        out << toQString(std::string_view(data + start, at - start), texts);
        // The closing quote is never the last byte, which is the bracket.
        ++at;
        if (data[at] == ']')
            return at == size - 1 ? std::optional(out) : std::nullopt;
        if (data[at] != ',')
            return std::nullopt;
        ++at;
    }
    return std::nullopt;
}

bool isContainer(const dom::element &e) {
    return e.type() == dom::element_type::ARRAY || e.type() == dom::element_type::OBJECT;
}

// What the fast reader turns down (not JSON, a bare value at the top, a whole
// number beyond 64 bits) is read by Qt's reader, so both give the same.
std::optional<QJsonDocument> qtDocument(const char *data, std::size_t size) {
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(data, qsizetype(size)), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}
} // namespace

std::optional<QString> Value::text() const {
    if (const CompactValue *v = Access::node(*this).compact)
        return v->isList ? std::nullopt : std::optional<QString>(v->texts->text(v->base + v->text.at, v->text.length));
    if (const QJsonValue *v = Access::node(*this).qt)
        return v->isString() ? std::optional<QString>(v->toString()) : std::nullopt;
    return textOf(*Access::node(*this).fast, Access::node(*this).texts);
}

QStringList Value::texts() const {
    if (const CompactValue *v = Access::node(*this).compact) {
        QStringList out;
        out.reserve(qsizetype(v->count));
        for (std::size_t i = 0; i < v->count; ++i)
            out << v->texts->text(v->base + v->items[i].at, v->items[i].length);
        return out;
    }
    if (const QJsonValue *v = Access::node(*this).qt) {
        QStringList out;
        for (const QJsonValue &item : v->toArray())
            out << item.toString();
        return out;
    }
    return textsOf(*Access::node(*this).fast, Access::node(*this).texts);
}

std::optional<QVariant> toVariant(const char *data, std::size_t size) {
    {
        Lease reader(size);
        dom::element root;
        if (reader->parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root))
            return variantOf(root);
    }
    const auto doc = qtDocument(data, size);
    if (!doc)
        return std::nullopt;
    return doc->toVariant();
}

struct ArrayReader::State {
    Reader reader; // its own: the array is read over several turns
    dom::array fast;
    dom::array::iterator next, end;
    // What the fast reader turns down, read by Qt's.
    std::optional<QVariantList> slow;
    qsizetype slowNext = 0;
    bool isArray = false;
};

ArrayReader::ArrayReader(const char *data, std::size_t size) : m(std::make_unique<State>()) {
    dom::element root;
    if (m->reader.parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root)) {
        m->isArray = root.get_array().get(m->fast) == simdjson::SUCCESS;
        if (m->isArray) {
            m->next = m->fast.begin();
            m->end = m->fast.end();
        }
        return;
    }
    const auto doc = qtDocument(data, size);
    m->isArray = doc && doc->isArray();
    if (m->isArray)
        m->slow = doc->array().toVariantList();
}

ArrayReader::~ArrayReader() = default;

bool ArrayReader::isArray() const { return m->isArray; }

bool ArrayReader::read(std::size_t count, QVariantList &into) {
    if (!m->isArray)
        return true;
    if (m->slow) {
        for (; count > 0 && m->slowNext < m->slow->size(); --count)
            into.append(m->slow->at(m->slowNext++));
        return m->slowNext >= m->slow->size();
    }
    for (; count > 0 && m->next != m->end; --count, ++m->next)
        into.append(variantOf(*m->next));
    return m->next == m->end;
}

QStringList textArray(const char *data, std::size_t size, TextArena *texts) {
    if (isEmptyArray(data, size))
        return {};
    if (auto plain = plainTexts(data, size, texts))
        return *plain;
    {
        Lease reader(size);
        dom::element root;
        if (reader->parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root))
            return textsOf(root, texts);
    }
    const auto doc = qtDocument(data, size);
    QStringList out;
    if (doc)
        for (const QJsonValue &item : doc->array())
            out << item.toString();
    return out;
}

bool objectArray(const char *data, std::size_t size, const std::function<void(std::size_t)> &reserve,
                 const std::function<void()> &startObject,
                 const std::function<void(std::string_view key, const Value &value)> &member, TextArena *texts) {
    if (isEmptyArray(data, size))
        return true;
    {
        Lease reader(size);
        // Without a row's block, the array's texts share one of their own.
        TextArena none;
        if (reader->compact.read(data, size, texts ? *texts : none)) {
            reader->compact.handOut(reserve, startObject, member);
            return true;
        }
        dom::element root;
        if (reader->parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root)) {
            dom::array array;
            if (root.get_array().get(array) != simdjson::SUCCESS)
                return false;
            reserve(array.size());
            if (texts)
                texts->reserve(qsizetype(size) + 2);
            for (dom::element item : array) {
                startObject();
                dom::object object;
                if (item.get_object().get(object) != simdjson::SUCCESS)
                    continue;
                for (dom::key_value_pair m : object) {
                    const Node node{&m.value, nullptr, texts, nullptr};
                    member(m.key, Access::wrap(node));
                }
            }
            return true;
        }
    }
    const auto doc = qtDocument(data, size);
    if (!doc || !doc->isArray())
        return false;
    const QJsonArray array = doc->array();
    reserve(std::size_t(array.size()));
    for (const QJsonValue &item : array) {
        startObject();
        const QJsonObject object = item.toObject();
        for (auto m = object.begin(); m != object.end(); ++m) {
            const QByteArray key = m.key().toUtf8();
            const QJsonValue value = m.value();
            const Node node{nullptr, &value, nullptr, nullptr};
            member(std::string_view(key.constData(), std::size_t(key.size())), Access::wrap(node));
        }
    }
    return true;
}

} // namespace jsonReader
