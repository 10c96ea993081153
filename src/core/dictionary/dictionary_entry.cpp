/*
 * Flattens a DictionaryEntry into nested QVariantMaps and QVariantLists keyed after the struct
 * fields, so that each pronunciation, definition and example becomes its own map.
 */
#include "core/dictionary/dictionary_entry.h"

// Every list keeps the entry's order. A definition's examples become a list nested under its own
// "example" key, and the part-of-speech list is stored as one value.
QVariantMap DictionaryEntry::toMap() const {
    QVariantList prons;
    for (const auto &p : pronunciation)
        prons.append(QVariantMap{{"pos", p.pos}, {"lang", p.lang}, {"url", p.url}, {"pron", p.pron}});
    QVariantList defs;
    for (const auto &d : definition) {
        QVariantList examples;
        for (const auto &e : d.example)
            examples.append(QVariantMap{{"id", e.id}, {"text", e.text}, {"translation", e.translation}});
        defs.append(QVariantMap{{"id", d.id},
                                {"pos", d.pos},
                                {"source", d.source},
                                {"text", d.text},
                                {"translation", d.translation},
                                {"example", examples}});
    }
    return QVariantMap{{"word", word}, {"pos", pos}, {"pronunciation", prons}, {"definition", defs}};
}
