/*
 * Maps idioms and their speaking-test examples to and from storage columns. IeltsExample writes
 * its three optional texts into a JSON object and reads them back one member at a time. The
 * ieltsExamples column is written through embedded::toArray and read through embedded::fromColumn.
 * IdiomModel::properties pairs each column with how a record writes it and how it is read back,
 * and indexes names the derived columns that get an index. IdiomQuery adds originalId and status
 * filters and an originalId sort on top of Query.
 */
#include "core/models/idiom_model.h"

#include "core/storage/embedded.h"

using namespace storage;

QJsonObject IeltsExample::toJson() const {
    QJsonObject o;
    embedded::putText(o, "answer", answer);
    embedded::putText(o, "question", question);
    embedded::putText(o, "topic", topic);
    return o;
}

// Each key is matched against the three members; any other key leaves the record as it was, so a
// stored object with extra members still reads.
void IeltsExample::readMember(std::string_view key, const jsonReader::Value &value) {
    if (key == "topic")
        topic = value.text();
    else if (key == "question")
        question = value.text();
    else if (key == "answer")
        answer = value.text();
}


// Property order is the order of their names; it fixes the column order.
const std::vector<Property<IdiomModel>> &IdiomModel::properties() {
    using M = IdiomModel;
    // Derived properties have only a writer: favoriteIndex mirrors isFavorite and
    // learningStatusIndex mirrors the status index, and neither is read back. learningStatus is
    // stored as the byte of its index, e.g. learned as 2; a stored byte outside 0..2 reads back as
    // none.
    static const std::vector<Property<IdiomModel>> props = {
        STORED_PROPERTY(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        STORED_PROPERTY(examples, TextList, textList(m.examples), m.examples = readTextList(v)),
        DERIVED_PROPERTY(favoriteIndex, Bool, boolean(m.isFavorite)),
        STORED_PROPERTY(idiom, Text, text(m.idiom), m.idiom = readText(v)),
        STORED_PROPERTY(ieltsExamples, Json, json(embedded::toArray(m.ieltsExamples)),
                m.ieltsExamples = embedded::fromColumn<IeltsExample>(v)),
        STORED_PROPERTY(isFavorite, Bool, boolean(m.isFavorite), m.isFavorite = readBool(v)),
        STORED_PROPERTY(learningStatus, Byte, byte(m.learningStatusIndex()),
                m.learningStatus = learningStatusFromIndex(readInt(v))),
        DERIVED_PROPERTY(learningStatusIndex, Int, integer(m.learningStatusIndex())),
        STORED_PROPERTY(meaning, Text, text(m.meaning), m.meaning = readText(v)),
        STORED_PROPERTY(origin, Text, text(m.origin), m.origin = readOptionalText(v)),
        STORED_PROPERTY(originalId, Int, integer(m.originalId), m.originalId = readInt(v)),
        STORED_PROPERTY(relatedIdioms, TextList, textList(m.relatedIdioms), m.relatedIdioms = readTextList(v)),
    };
    return props;
}

const std::vector<IndexDef> &IdiomModel::indexes() {
    // Only the two derived columns are indexed; originalId has no index here.
    static const std::vector<IndexDef> idx = {
        {QStringLiteral("favoriteIndex"), QStringLiteral("favoriteIndex")},
        {QStringLiteral("learningStatusIndex"), QStringLiteral("learningStatusIndex")},
    };
    return idx;
}

IdiomQuery &IdiomQuery::originalIdEqualTo(std::int64_t value) {
    filterIntEquals(QStringLiteral("originalId"), value);
    return *this;
}

// Gets the stored byte column, the indexed derived column, the status index (1 for learning) and
// the number of known statuses, 3.
IdiomQuery &IdiomQuery::learningStatusEqualTo(LearningStatus status) {
    filterByteEquals(QStringLiteral("learningStatus"), QStringLiteral("learningStatusIndex"), learningStatusIndex(status),
                     int(learningStatuses().size()));
    return *this;
}

IdiomQuery &IdiomQuery::sortByOriginalId() {
    sortAscending(QStringLiteral("originalId"));
    return *this;
}
