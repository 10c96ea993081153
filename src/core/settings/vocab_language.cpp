/*
 * Answers each VocabLanguage accessor by indexing one row table with the enum value. Stored codes
 * map back to values by scanning the list of all languages.
 */
#include "core/settings/vocab_language.h"

namespace {
struct LanguageRow {
    const char *name;
    const char *code;
    const char *englishName;
    const char *nativeName;
    bool rtl;
};

// Indexed by VocabLanguage::Value.
constexpr LanguageRow kLanguages[] = {
    {"none", "off", "No translation", "Hide translations", false},
    {"persian", "fa", "Persian", "فارسی", true},
    {"arabic", "ar", "Arabic", "العربية", true},
    {"german", "de", "German", "Deutsch", false},
    {"turkish", "tr", "Turkish", "Türkçe", false},
    {"spanish", "es", "Spanish", "Español", false},
    {"french", "fr", "French", "Français", false},
};

} // namespace

// The table's row order must match the Value enum, because m_value is used directly as the row
// index.
QString VocabLanguage::name() const { return QString::fromUtf8(kLanguages[m_value].name); }
QString VocabLanguage::code() const { return QString::fromUtf8(kLanguages[m_value].code); }
QString VocabLanguage::englishName() const { return QString::fromUtf8(kLanguages[m_value].englishName); }
QString VocabLanguage::nativeName() const { return QString::fromUtf8(kLanguages[m_value].nativeName); }
bool VocabLanguage::isRtl() const { return kLanguages[m_value].rtl; }

const std::array<VocabLanguage, 7> &VocabLanguage::values() {
    // Built once on first use, in enum order. So fromCode returns the first language whose code
    // matches.
    static const std::array<VocabLanguage, 7> all = {none, persian, arabic, german, turkish, spanish, french};
    return all;
}

VocabLanguage VocabLanguage::fromCode(const QString &code) {
    for (VocabLanguage v : values())
        if (v.code() == code)
            return v;
    // Falling back to persian matches the default that loadSettings uses when no language is
    // stored.
    return persian;
}
