#include "core/storage/storage.h"

#include "core/storage/sqlite.h"

#include <QJsonDocument>
#include <cmath>

namespace storage {

Value textList(const QStringList &list) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

Value date(const QDateTime &d) { return d.isValid() ? Value(toMicros(d)) : Value(kNoneMarker); }
Value date(const std::optional<QDateTime> &d) { return d ? date(*d) : Value(kNoneMarker); }

Value json(const QJsonArray &array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString readText(const Value &v) {
    if (auto *s = std::get_if<QString>(&v))
        return *s;
    return QStringLiteral("");
}

std::optional<QString> readOptionalText(const Value &v) {
    if (auto *s = std::get_if<QString>(&v))
        return *s;
    return std::nullopt;
}

QJsonArray readJson(const Value &v) {
    auto *s = std::get_if<QString>(&v);
    if (!s)
        return {};
    return QJsonDocument::fromJson(s->toUtf8()).array();
}

QStringList readTextList(const Value &v) {
    QStringList out;
    for (const auto &item : readJson(v))
        out << item.toString();
    return out;
}

std::int64_t readInt(const Value &v) {
    if (auto *i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto *d = std::get_if<double>(&v))
        return std::int64_t(*d);
    return kNoneMarker;
}

std::optional<std::int64_t> readOptionalInt(const Value &v) {
    const std::int64_t i = readInt(v);
    if (i == kNoneMarker)
        return std::nullopt;
    return i;
}

double readReal(const Value &v) {
    if (auto *d = std::get_if<double>(&v))
        return *d;
    if (auto *i = std::get_if<std::int64_t>(&v))
        return double(*i);
    return std::nan("");
}

bool readBool(const Value &v) {
    auto *i = std::get_if<std::int64_t>(&v);
    return i && *i == 2;
}

std::optional<QDateTime> readOptionalDate(const Value &v) {
    auto *i = std::get_if<std::int64_t>(&v);
    if (!i || *i == kNoneMarker)
        return std::nullopt;
    return fromMicros(*i);
}

QDateTime readDate(const Value &v) {
    auto d = readOptionalDate(v);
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
