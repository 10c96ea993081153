/*
 * Reads typed values out of a built-in entry map by key. Each reader first treats a missing key or
 * a null value as none, then checks the stored variant's type id and either converts the value or
 * throws TypeError naming the key and the expected kind. Callers wrap a result in required() when
 * the key must be present. list() is the one reader that returns none for a value of the wrong
 * kind instead of throwing.
 */
#include "core/content/entry.h"

namespace entry {
namespace {
// A missing key yields an invalid QVariant, which isNone counts as none just like a stored null.
QVariant valueOf(const BuiltInEntry &e, const QString &key) {
    auto it = e.constFind(key);
    return it == e.constEnd() ? QVariant() : *it;
}

[[noreturn]] void wrongKind(const QString &key, const char *kind) {
    throw TypeError(QStringLiteral("Value of \"%1\" is not %2").arg(key, QLatin1String(kind)));
}
} // namespace

bool isNone(const BuiltInEntry &e, const QString &key) {
    const QVariant v = valueOf(e, key);
    return !v.isValid() || v.isNull();
}

std::optional<std::int64_t> integer(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    // Only the four integer type ids pass, so a Double such as 3.0 throws even though its value is
    // whole.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        wrongKind(key, "an integer");
    }
}

std::optional<QString> text(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    if (v.typeId() != QMetaType::QString)
        wrongKind(key, "a text");
    return v.toString();
}

std::optional<QStringList> textList(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    // Accepts either a ready QStringList or a QVariantList whose every item is a QString; a single
    // non-text item, as in ["a", 2], makes the whole key throw.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        wrongKind(key, "a list of texts");
    QStringList out;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            wrongKind(key, "a list of texts");
        out << item.toString();
    }
    return out;
}

std::optional<bool> boolean(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    if (v.typeId() != QMetaType::Bool)
        wrongKind(key, "a boolean");
    return v.toBool();
}

std::optional<double> real(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    // Int and LongLong are widened to double, so 3 reads as 3.0; UInt and ULongLong are not in
    // this set and throw.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toDouble();
    default:
        wrongKind(key, "a number");
    }
}

std::optional<QDateTime> dateTime(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    if (v.typeId() != QMetaType::QDateTime)
        wrongKind(key, "a date-time");
    return v.toDateTime();
}

std::optional<QVariantList> list(const BuiltInEntry &e, const QString &key) {
    if (isNone(e, key))
        return std::nullopt;
    const QVariant v = valueOf(e, key);
    // Unlike the other readers, a value of another kind reads as none here rather than throwing.
    if (v.typeId() != QMetaType::QVariantList && v.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return v.toList();
}

} // namespace entry
