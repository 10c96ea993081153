#pragma once

// Helpers for records embedded in a row as JSON objects: an absent optional
// text is left out of the object, and anything that is not a text reads back
// as absent.

#include "core/base/json_reader.h"
#include "core/storage/storage.h"

#include <QJsonArray>
#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

namespace embedded {

inline void putText(QJsonObject &o, const char *key, const std::optional<QString> &v) {
    if (v)
        o.insert(QLatin1String(key), *v);
}

template <typename List>
QJsonArray toArray(const List &items) {
    QJsonArray a;
    for (const auto &item : items)
        a.append(item.toJson());
    return a;
}

// The records of a stored JSON array; each member of an element goes to
// T::readMember(key, value). Text that is not a JSON array reads as no records.
// An implicitly shared list: handing a record out copies no nested records.
template <typename T>
QList<T> fromColumn(const storage::Column &c) {
    QList<T> out;
    if (!c.isText())
        return out;
    const bool ok = jsonReader::objectArray(
        c.data, c.size, [&out](std::size_t count) { out.reserve(qsizetype(count)); }, [&out] { out.emplace_back(); },
        [&out](std::string_view key, const jsonReader::Value &value) { out.back().readMember(key, value); }, c.texts);
    if (!ok)
        out.clear();
    return out;
}

// A stored list of embedded records that is decoded when it is first used,
// not when its row is read: a list read of thousands of rows then makes no
// records (nor memory for their texts) that only an opened card shows. A
// list set in code is kept as it is. Copies share the stored bytes; each
// copy decodes them once for itself.
template <typename T>
class LazyList {
public:
    LazyList() = default;
    LazyList(QList<T> list) : m_list(std::move(list)) {}
    LazyList(std::initializer_list<T> list) : m_list(QList<T>(list)) {}

    // The list as it is stored in a column (see fromColumn), to be decoded when used.
    static LazyList stored(const storage::Column &c) {
        LazyList out;
        if (c.isText() && !(c.size == 2 && c.data[0] == '[' && c.data[1] == ']')) {
            out.m_stored = QByteArray(c.data, qsizetype(c.size));
            out.m_list.reset();
        }
        return out;
    }

    const QList<T> &list() const {
        if (!m_list) {
            storage::Column c;
            c.type = storage::Column::Type::Text;
            c.data = m_stored.constData();
            c.size = std::size_t(m_stored.size());
            m_list = fromColumn<T>(c);
            m_stored = QByteArray();
        }
        return *m_list;
    }

    auto begin() const { return list().cbegin(); }
    auto end() const { return list().cend(); }
    qsizetype size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    bool isEmpty() const { return list().isEmpty(); }
    const T &at(qsizetype i) const { return list().at(i); }
    const T &operator[](qsizetype i) const { return list().at(i); }
    const T &first() const { return list().first(); }

    bool operator==(const LazyList &other) const {
        // The same stored bytes are the same records.
        if (!m_list && !other.m_list && (m_stored.isSharedWith(other.m_stored) || m_stored == other.m_stored))
            return true;
        return list() == other.list();
    }
    bool operator==(const QList<T> &other) const { return list() == other; }

private:
    // Either the stored bytes or the list (an empty list by default).
    mutable QByteArray m_stored;
    mutable std::optional<QList<T>> m_list = QList<T>();
};

} // namespace embedded
