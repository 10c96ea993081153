#include "core/storage/storage.h"

#include "core/base/json_reader.h"
#include "core/base/text_arena.h"
#include "core/storage/sqlite.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>
#include <cstring>

namespace storage {

Value textList(const QStringList &list) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

Value date(const QDateTime &d) { return d.isValid() ? Value(toMicros(d)) : Value(kNoneMarker); }
Value date(const std::optional<QDateTime> &d) { return d ? date(*d) : Value(kNoneMarker); }

Value json(const QJsonArray &array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QDateTime DateMemo::local(std::int64_t micros) {
    if (!m_local.isValid() || micros != m_micros) {
        m_micros = micros;
        m_local = fromMicros(micros);
    }
    return m_local;
}

namespace {
QString textOf(const Column &c) {
    if (c.texts)
        return c.texts->fromUtf8(c.data, qsizetype(c.size));
    return QString::fromUtf8(c.data, qsizetype(c.size));
}
} // namespace

QString readText(const Column &c) {
    if (c.isText())
        return textOf(c);
    return QStringLiteral("");
}

std::optional<QString> readOptionalText(const Column &c) {
    if (c.isText())
        return textOf(c);
    return std::nullopt;
}

QStringList readTextList(const Column &c) {
    if (!c.isText())
        return {};
    return jsonReader::textArray(c.data, c.size, c.texts);
}

std::int64_t readInt(const Column &c) {
    if (c.type == Column::Type::Integer)
        return c.integer;
    if (c.type == Column::Type::Real)
        return std::int64_t(c.real);
    return kNoneMarker;
}

std::optional<std::int64_t> readOptionalInt(const Column &c) {
    const std::int64_t i = readInt(c);
    if (i == kNoneMarker)
        return std::nullopt;
    return i;
}

double readReal(const Column &c) {
    if (c.type == Column::Type::Real)
        return c.real;
    if (c.type == Column::Type::Integer)
        return double(c.integer);
    return std::nan("");
}

bool readBool(const Column &c) { return c.type == Column::Type::Integer && c.integer == 2; }

std::optional<QDateTime> readOptionalDate(const Column &c) {
    if (c.type != Column::Type::Integer || c.integer == kNoneMarker)
        return std::nullopt;
    return c.dates ? c.dates->local(c.integer) : fromMicros(c.integer);
}

QDateTime readDate(const Column &c) {
    auto d = readOptionalDate(c);
    return d ? *d : fromMicros(0);
}

std::int64_t toMicros(const QDateTime &d) { return d.toMSecsSinceEpoch() * 1000; }

QDateTime fromMicros(std::int64_t us) {
    // Floor division keeps instants before 1970 on the right millisecond.
    std::int64_t ms = us / 1000;
    if (us % 1000 < 0)
        --ms;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

Column column(const SqliteStatement &st, int col, DateMemo *dates) {
    Column c;
    c.dates = dates;
    const auto type = st.type(col);
    switch (type) {
    case SqliteStatement::Type::Integer:
        c.type = Column::Type::Integer;
        c.integer = st.int64(col);
        break;
    case SqliteStatement::Type::Real:
        c.type = Column::Type::Real;
        c.real = st.real(col);
        break;
    case SqliteStatement::Type::Text:
    case SqliteStatement::Type::Blob: {
        c.type = Column::Type::Text;
        const auto bytes = st.bytes(col, type);
        c.data = bytes.data();
        c.size = bytes.size();
        break;
    }
    case SqliteStatement::Type::Null: break;
    }
    return c;
}

namespace {
// Each column as its type byte, then its value: an integer or a real as its 8
// bytes, a text as its 8-byte length and its bytes.
// Calls take(pointer, length) for each piece of a column's bytes in order.
template <typename Take>
bool eachPiece(const Column &c, Take take) {
    const char type = char(c.type);
    if (!take(&type, 1))
        return false;
    switch (c.type) {
    case Column::Type::Null: return true;
    case Column::Type::Integer: return take(reinterpret_cast<const char *>(&c.integer), 8);
    case Column::Type::Real: return take(reinterpret_cast<const char *>(&c.real), 8);
    case Column::Type::Text: {
        const quint64 size = c.size;
        return take(reinterpret_cast<const char *>(&size), 8) && take(c.data, c.size);
    }
    }
    return true;
}
} // namespace

RowPrint rowPrint(const Column *columns, int count) {
    // Qt's 64-bit byte hash (AES-based where the processor has it): a
    // changed row of the same length keeps it by a chance of 1 in 2^64. A
    // call costs about as much for a few bytes as for hundreds, so short
    // pieces are gathered and hashed a buffer at a time.
    std::size_t hash = 0x9e3779b97f4a7c15u;
    constexpr std::size_t kShort = 256;
    constexpr std::size_t kMinimum = 64; // fewer bytes take Qt's slow path
    char gathered[2048];
    std::size_t used = 0;
    std::uint64_t size = 0;
    for (int i = 0; i < count; ++i)
        eachPiece(columns[i], [&](const char *p, std::size_t n) {
            size += n;
            if (n >= kShort) {
                hash = qHashBits(p, n, hash);
                return true;
            }
            if (used + n > sizeof gathered) {
                hash = qHashBits(gathered, used, hash);
                used = 0;
            }
            if (n)
                std::memcpy(gathered + used, p, n);
            used += n;
            return true;
        });
    if (used < kMinimum) {
        std::memset(gathered + used, 0, kMinimum - used);
        used = kMinimum;
    }
    return RowPrint{qHashBits(gathered, used, hash), size};
}

std::int64_t localZoneToken() {
    // The zone's name, and its offsets in a winter and a summer of a recent
    // year (a zone given by its rules in TZ is named by those rules).
    const std::int64_t winter = QDateTime::fromSecsSinceEpoch(1609459200, Qt::LocalTime).offsetFromUtc();
    const std::int64_t summer = QDateTime::fromSecsSinceEpoch(1625097600, Qt::LocalTime).offsetFromUtc();
    const std::size_t name = qHash(QTimeZone::systemTimeZoneId());
    return std::int64_t(name) ^ (winter << 32) ^ (summer & 0xffffffff);
}

Value columnValue(const SqliteStatement &st, int col) {
    switch (st.type(col)) {
    case SqliteStatement::Type::Integer: return st.int64(col);
    case SqliteStatement::Type::Real: return st.real(col);
    case SqliteStatement::Type::Text: return st.text(col);
    case SqliteStatement::Type::Blob: return QString::fromUtf8(st.blob(col));
    default: return {};
    }
}

} // namespace storage
