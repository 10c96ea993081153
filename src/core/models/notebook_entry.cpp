#include "models/notebook_entry.h"

using namespace storage;

#define NE_PROP(name, kind, writer, reader)                                                             \
    Property<NotebookEntry> {                                                                          \
        QStringLiteral(#name), Kind::kind, [](const NotebookEntry &m) { return writer; },             \
            [](NotebookEntry &m, const Value &v) { reader; }                                           \
    }

// Property order is the order of their names; it fixes the column order.
const std::vector<Property<NotebookEntry>> &NotebookEntry::properties() {
    static const std::vector<Property<NotebookEntry>> props = {
        NE_PROP(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        NE_PROP(description, Text, text(m.description), m.description = readText(v)),
        NE_PROP(examples, TextList, textList(m.examples), m.examples = readTextList(v)),
        NE_PROP(headword, Text, text(m.headword), m.headword = readText(v)),
        NE_PROP(relatedWords, TextList, textList(m.relatedWords), m.relatedWords = readTextList(v)),
        NE_PROP(sourceSentenceId, Int, optionalInteger(m.sourceSentenceId), m.sourceSentenceId = readOptionalInt(v)),
        NE_PROP(updatedAt, DateTime, date(m.updatedAt), m.updatedAt = readOptionalDate(v)),
    };
    return props;
}

const std::vector<IndexDef> &NotebookEntry::indexes() {
    static const std::vector<IndexDef> none;
    return none;
}

NotebookQuery &NotebookQuery::sortByCreatedAtDesc() {
    // An absent date, or the none marker, reads as the epoch, so it sorts as 0.
    addSort(QStringLiteral("COALESCE(NULLIF(\"createdAt\", -9223372036854775808), 0) DESC, id DESC"));
    return *this;
}
