#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The dictionary that a word look-up asks first. Settings keep it by its code.
class DictionarySource {
public:
    enum Value : std::uint8_t { cambridge, free };

    constexpr DictionarySource(Value v = cambridge) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    int index() const { return int(m_value); }
    QString name() const;
    QString code() const;
    QString label() const;
    QString description() const;
    // "DictionarySource.free"
    QString toString() const { return QStringLiteral("DictionarySource.") + name(); }

    static const std::array<DictionarySource, 2> &values();
    // Exact match on the code; an unknown code gives cambridge.
    static DictionarySource fromCode(const QString &code);

private:
    Value m_value;
};
