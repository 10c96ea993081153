#include "core/models/notebook_entry.h"

using namespace storage;


// Property order is the order of their names; it fixes the column order.
const std::vector<Property<NotebookEntry>> &NotebookEntry::properties() {
    using M = NotebookEntry;
    static const std::vector<Property<NotebookEntry>> props = {
        STORED_PROPERTY(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        STORED_PROPERTY(description, Text, text(m.description), m.description = readText(v)),
        STORED_PROPERTY(examples, TextList, textList(m.examples), m.examples = readTextList(v)),
        STORED_PROPERTY(headword, Text, text(m.headword), m.headword = readText(v)),
        STORED_PROPERTY(relatedWords, TextList, textList(m.relatedWords), m.relatedWords = readTextList(v)),
        STORED_PROPERTY(sourceSentenceId, Int, optionalInteger(m.sourceSentenceId), m.sourceSentenceId = readOptionalInt(v)),
        STORED_PROPERTY(updatedAt, DateTime, date(m.updatedAt), m.updatedAt = readOptionalDate(v)),
    };
    return props;
}

const std::vector<IndexDef> &NotebookEntry::indexes() {
    static const std::vector<IndexDef> none;
    return none;
}

NotebookQuery &NotebookQuery::sortByCreatedAtDesc() {
    // An absent date, or the none marker, reads as the epoch, so it sorts as 0.
    addSort(QStringLiteral("COALESCE(NULLIF(\"createdAt\", %1), 0) DESC, id DESC").arg(kNoneMarker));
    return *this;
}
