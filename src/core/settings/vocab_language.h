#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The language in which vocabulary study shows a word's short meaning.
// Settings keep it by its code.
class VocabLanguage {
public:
    enum Value : std::uint8_t { none, persian, arabic, german, turkish, spanish, french };

    constexpr VocabLanguage(Value v = none) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    int index() const { return int(m_value); }
    QString name() const;
    QString code() const;
    QString englishName() const;
    QString nativeName() const;
    bool isRtl() const;
    // "VocabLanguage.persian"
    QString toString() const { return QStringLiteral("VocabLanguage.") + name(); }

    static const std::array<VocabLanguage, 7> &values();
    // Exact, case-sensitive match on the code; an unknown code gives persian.
    static VocabLanguage fromCode(const QString &code);

private:
    Value m_value;
};
