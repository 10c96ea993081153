#pragma once

// How record fields are stored in a row and read back. Every collection uses
// these rules, so a row written by an older version (a missing column) still
// reads back with well-defined values.

#include "core/base/errors.h"

#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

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
QString readText(const Value &v);                     // absent: ""
std::optional<QString> readOptionalText(const Value &v); // absent: none
QStringList readTextList(const Value &v);             // absent: empty
std::int64_t readInt(const Value &v);                 // absent: smallest 64-bit value
std::optional<std::int64_t> readOptionalInt(const Value &v); // absent or marker: none
double readReal(const Value &v);                      // absent: NaN
bool readBool(const Value &v);                        // 2 is true; absent or 1: false
std::optional<QDateTime> readOptionalDate(const Value &v); // absent or marker: none
QDateTime readDate(const Value &v);                   // absent: the epoch, local time
QJsonArray readJson(const Value &v);                  // absent: empty

// Microseconds since the epoch of an instant, and back to local time.
std::int64_t toMicros(const QDateTime &d);
QDateTime fromMicros(std::int64_t us);

} // namespace storage
