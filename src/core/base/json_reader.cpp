#include "core/base/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <simdjson.h>

#include <cmath>

#include <cstring>
#include <memory>
#include <vector>

namespace jsonReader {

namespace dom = simdjson::dom;

// What a Value points at: an element of the fast reader, or a value of Qt's
// reader (which reads what the fast one turns down, such as whole numbers
// beyond 64 bits).
struct Node {
    const dom::element *fast = nullptr;
    const QJsonValue *qt = nullptr;
};

struct Access {
    static const Node &node(const Value &v) { return *static_cast<const Node *>(v.m_element); }
    static Value wrap(const Node &n) { return Value(&n); }
};

namespace {
// The parser needs the text followed by SIMDJSON_PADDING readable bytes; one
// buffer and one parser serve every read. A read started while another is
// still handing out values gets its own.
struct Reader {
    dom::parser parser;
    std::vector<char> buffer;
    bool busy = false;

    simdjson::simdjson_result<dom::element> parse(const char *data, std::size_t size) {
        if (buffer.size() < size + simdjson::SIMDJSON_PADDING)
            buffer.resize(size + simdjson::SIMDJSON_PADDING);
        if (size)
            std::memcpy(buffer.data(), data, size);
        std::memset(buffer.data() + size, 0, simdjson::SIMDJSON_PADDING);
        return parser.parse(buffer.data(), size, false);
    }
};

// Hands out the shared reader, or a fresh one while the shared one is busy.
class Lease {
public:
    Lease() {
        static Reader shared;
        if (shared.busy) {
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

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::optional<QString> textOf(const dom::element &e) {
    std::string_view s;
    if (e.get_string().get(s) != simdjson::SUCCESS)
        return std::nullopt;
    return toQString(s);
}

QStringList textsOf(const dom::element &e) {
    dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS)
        return {};
    QStringList out;
    out.reserve(qsizetype(array.size()));
    for (dom::element item : array) {
        std::string_view s;
        out << (item.get_string().get(s) == simdjson::SUCCESS ? toQString(s) : QString());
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
std::optional<QStringList> plainTexts(const char *data, std::size_t size) {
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
        out << QString::fromUtf8(data + start, qsizetype(at - start));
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
    if (const QJsonValue *v = Access::node(*this).qt)
        return v->isString() ? std::optional<QString>(v->toString()) : std::nullopt;
    return textOf(*Access::node(*this).fast);
}

QStringList Value::texts() const {
    if (const QJsonValue *v = Access::node(*this).qt) {
        QStringList out;
        for (const QJsonValue &item : v->toArray())
            out << item.toString();
        return out;
    }
    return textsOf(*Access::node(*this).fast);
}

std::optional<QVariant> toVariant(const char *data, std::size_t size) {
    {
        Lease reader;
        dom::element root;
        if (reader->parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root))
            return variantOf(root);
    }
    const auto doc = qtDocument(data, size);
    if (!doc)
        return std::nullopt;
    return doc->toVariant();
}

QStringList textArray(const char *data, std::size_t size) {
    if (isEmptyArray(data, size))
        return {};
    if (auto texts = plainTexts(data, size))
        return *texts;
    {
        Lease reader;
        dom::element root;
        if (reader->parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root))
            return textsOf(root);
    }
    const auto doc = qtDocument(data, size);
    QStringList out;
    if (doc)
        for (const QJsonValue &item : doc->array())
            out << item.toString();
    return out;
}

bool objectArray(const char *data, std::size_t size, const std::function<void()> &startObject,
                 const std::function<void(std::string_view key, const Value &value)> &member) {
    if (isEmptyArray(data, size))
        return true;
    {
        Lease reader;
        dom::element root;
        if (reader->parse(data, size).get(root) == simdjson::SUCCESS && isContainer(root)) {
            dom::array array;
            if (root.get_array().get(array) != simdjson::SUCCESS)
                return false;
            for (dom::element item : array) {
                startObject();
                dom::object object;
                if (item.get_object().get(object) != simdjson::SUCCESS)
                    continue;
                for (dom::key_value_pair m : object) {
                    const Node node{&m.value, nullptr};
                    member(m.key, Access::wrap(node));
                }
            }
            return true;
        }
    }
    const auto doc = qtDocument(data, size);
    if (!doc || !doc->isArray())
        return false;
    for (const QJsonValue &item : doc->array()) {
        startObject();
        const QJsonObject object = item.toObject();
        for (auto m = object.begin(); m != object.end(); ++m) {
            const QByteArray key = m.key().toUtf8();
            const QJsonValue value = m.value();
            const Node node{nullptr, &value};
            member(std::string_view(key.constData(), std::size_t(key.size())), Access::wrap(node));
        }
    }
    return true;
}

} // namespace jsonReader
