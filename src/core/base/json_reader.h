#pragma once

// Reads JSON text straight from its UTF-8 bytes (a column of a stored row, a
// built-in list file). Qt's reader builds its own document first and copies
// every text holding an escaped character one character at a time; for the
// stored words that was most of reading them. Results match what Qt's reader
// gives for the same text.

#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class TextArena;

namespace jsonReader {

// One value inside a document being read; valid only during the call that hands it out.
class Value {
public:
    // The text, or none when the value is not a text.
    std::optional<QString> text() const;
    // The elements as texts, "" for an element that is not one; empty when the value is not an array.
    QStringList texts() const;

private:
    friend struct Access;
    explicit Value(const void *element) : m_element(element) {}
    const void *m_element;
};

// The document as QJsonDocument::fromJson(...).toVariant() gives it (objects as
// QVariantMap, arrays as QVariantList, whole numbers as qint64, null as
// nullptr), or none when the text is not valid JSON.
std::optional<QVariant> toVariant(const char *data, std::size_t size);

// The elements of a JSON array made a few at a time, each as toVariant gives
// it, so a long list is read over several turns of the event loop: parsing
// the text is quick, making the values is what takes long. The text is
// parsed at construction and kept (the reader holds its own copy).
class ArrayReader {
public:
    ArrayReader(const char *data, std::size_t size);
    ~ArrayReader();
    ArrayReader(const ArrayReader &) = delete;
    ArrayReader &operator=(const ArrayReader &) = delete;

    // False when the text is not valid JSON or not an array.
    bool isArray() const;
    // Appends up to count of the elements not read yet to into; true when
    // none is left after them.
    bool read(std::size_t count, QVariantList &into);

private:
    struct State;
    std::unique_ptr<State> m;
};

// A JSON array of texts; an element that is not a text reads as "". Text that
// is not valid JSON or not an array gives an empty list. With texts, the
// texts are made in that block where it has room.
QStringList textArray(const char *data, std::size_t size, TextArena *texts = nullptr);

// A JSON array of objects: reserve(n) with the number of elements, then
// startObject() for each element in order (an element that is not an object
// has no members), then member(key, value) for each of its members. False
// when the text is not valid JSON or not an array; the calls made by then are
// to be thrown away. With texts, the values' texts are made in that block
// where it has room.
bool objectArray(const char *data, std::size_t size, const std::function<void(std::size_t)> &reserve,
                 const std::function<void()> &startObject,
                 const std::function<void(std::string_view key, const Value &value)> &member,
                 TextArena *texts = nullptr);

} // namespace jsonReader
