/*
 * Gives each dictionary source its name, stored code, label and description from one table indexed
 * by the enum value, and turns a stored code back into a source.
 */
#include "core/settings/dictionary_source.h"

namespace {
struct SourceRow {
    const char *name;
    const char *code;
    const char *label;
    const char *description;
};

// Row order must follow DictionarySource::Value. The name feeds toString, while the code is what
// settings store, so the two columns may differ.
constexpr SourceRow kSources[] = {
    {"cambridge", "cambridge", "Cambridge", "Learner definitions. Can break without warning."},
    {"free", "free", "Free Dictionary", "Structured and stable. Definitions are less learner-focused."},
};
} // namespace

QString DictionarySource::name() const { return QString::fromUtf8(kSources[m_value].name); }
QString DictionarySource::code() const { return QString::fromUtf8(kSources[m_value].code); }
QString DictionarySource::label() const { return QString::fromUtf8(kSources[m_value].label); }
QString DictionarySource::description() const { return QString::fromUtf8(kSources[m_value].description); }

const std::array<DictionarySource, 2> &DictionarySource::values() {
    static const std::array<DictionarySource, 2> all = {cambridge, free};
    return all;
}

DictionarySource DictionarySource::fromCode(const QString &code) {
    for (DictionarySource v : values())
        if (v.code() == code)
            return v;
    // An empty, unknown or differently cased code falls back to cambridge.
    return cambridge;
}
