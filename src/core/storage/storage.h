#pragma once

// How record fields are stored in a row and read back. Every collection uses
// these rules, so a row written by an older version (a missing column) still
// reads back with well-defined values.

#include "core/base/errors.h"

#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

class TextArena;

namespace storage {

// What one column of a row holds; monostate is SQL NULL ("absent").
using Value = std::variant<std::monostate, std::int64_t, double, QString>;

enum class Kind { Text, TextList, Int, Real, Bool, Byte, DateTime, Json };

inline constexpr std::int64_t kNoneMarker = std::numeric_limits<std::int64_t>::min();
// The id of a record that was never saved.
inline constexpr std::int64_t kAutoIncrement = std::numeric_limits<std::int64_t>::min();

inline QString sqlType(Kind k) {
    switch (k) {
    case Kind::Real: return QStringLiteral("REAL");
    case Kind::Text:
    case Kind::TextList:
    case Kind::Json: return QStringLiteral("TEXT");
    default: return QStringLiteral("INTEGER");
    }
}

// --- writing ---
inline Value text(const QString &s) { return s; }
inline Value text(const std::optional<QString> &s) { return s ? Value(*s) : Value(); }
inline Value integer(std::int64_t v) { return v; }
inline Value real(double v) { return v; }
inline Value boolean(bool b) { return std::int64_t(b ? 2 : 1); }
// None is written as the smallest 64-bit value.
inline Value optionalInteger(const std::optional<std::int64_t> &v) { return v ? Value(*v) : Value(kNoneMarker); }
// A byte enumeration is stored as its value's index.
inline Value byte(int index) { return std::int64_t(index); }
Value textList(const QStringList &list);
Value date(const QDateTime &d);
Value date(const std::optional<QDateTime> &d);
Value json(const QJsonArray &array);

// --- reading (absent values follow the storage rules) ---

// Local times of stored instants, made once per instant during one read: a
// conversion asks the C library for the zone's offset, and rows written
// together share their dates.
class DateMemo {
public:
    QDateTime local(std::int64_t micros);

private:
    std::int64_t m_micros = 0;
    QDateTime m_local;
};

// One column of a row as SQLite holds it while the row is current: a text
// (or blob) is its UTF-8 bytes, not yet a QString.
struct Column {
    enum class Type { Null, Integer, Real, Text };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    const char *data = nullptr; // Text: the bytes
    std::size_t size = 0;
    DateMemo *dates = nullptr; // shared by the columns of one read, when there is one
    TextArena *texts = nullptr; // where the row's texts are made, when there is one

    bool isText() const { return type == Type::Text; }
    // What the texts of the column can need of a TextArena at most.
    qsizetype textRoom() const { return isText() ? qsizetype(size) + 2 : 0; }
};

QString readText(const Column &c);                     // absent: ""
std::optional<QString> readOptionalText(const Column &c); // absent: none
QStringList readTextList(const Column &c);             // absent: empty
std::int64_t readInt(const Column &c);                 // absent: smallest 64-bit value
std::optional<std::int64_t> readOptionalInt(const Column &c); // absent or marker: none
double readReal(const Column &c);                      // absent: NaN
bool readBool(const Column &c);                        // 2 is true; absent or 1: false
std::optional<QDateTime> readOptionalDate(const Column &c); // absent or marker: none
QDateTime readDate(const Column &c);                   // absent: the epoch, local time

// Microseconds since the epoch of an instant, and back to local time.
std::int64_t toMicros(const QDateTime &d);
QDateTime fromMicros(std::int64_t us);

} // namespace storage
