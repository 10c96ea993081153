#include "models/idiom_model.h"

#include "models/embedded.h"

using namespace storage;

QJsonObject IeltsExample::toJson() const {
    QJsonObject o;
    embedded::putText(o, "answer", answer);
    embedded::putText(o, "question", question);
    embedded::putText(o, "topic", topic);
    return o;
}

IeltsExample IeltsExample::fromJson(const QJsonObject &o) {
    IeltsExample e;
    e.topic = embedded::text(o, "topic");
    e.question = embedded::text(o, "question");
    e.answer = embedded::text(o, "answer");
    return e;
}

#define IM_PROP(name, kind, writer, reader)                                                             \
    Property<IdiomModel> {                                                                             \
        QStringLiteral(#name), Kind::kind, [](const IdiomModel &m) { return writer; },                \
            [](IdiomModel &m, const Value &v) { reader; }                                              \
    }
#define IM_DERIVED(name, kind, writer)                                                                  \
    Property<IdiomModel> { QStringLiteral(#name), Kind::kind, [](const IdiomModel &m) { return writer; }, {} }

// Property order is the order of their names; it fixes the column order.
const std::vector<Property<IdiomModel>> &IdiomModel::properties() {
    static const std::vector<Property<IdiomModel>> props = {
        IM_PROP(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        IM_PROP(examples, TextList, textList(m.examples), m.examples = readTextList(v)),
        IM_DERIVED(favoriteIndex, Bool, boolean(m.isFavorite)),
        IM_PROP(idiom, Text, text(m.idiom), m.idiom = readText(v)),
        IM_PROP(ieltsExamples, Json, json(embedded::toArray(m.ieltsExamples)),
                m.ieltsExamples = embedded::fromArray<IeltsExample>(readJson(v))),
        IM_PROP(isFavorite, Bool, boolean(m.isFavorite), m.isFavorite = readBool(v)),
        IM_PROP(learningStatus, Byte, byte(m.learningStatusIndex()),
                m.learningStatus = learningStatusFromIndex(readInt(v))),
        IM_DERIVED(learningStatusIndex, Int, integer(m.learningStatusIndex())),
        IM_PROP(meaning, Text, text(m.meaning), m.meaning = readText(v)),
        IM_PROP(origin, Text, text(m.origin), m.origin = readOptionalText(v)),
        IM_PROP(originalId, Int, integer(m.originalId), m.originalId = readInt(v)),
        IM_PROP(relatedIdioms, TextList, textList(m.relatedIdioms), m.relatedIdioms = readTextList(v)),
    };
    return props;
}

const std::vector<IndexDef> &IdiomModel::indexes() {
    static const std::vector<IndexDef> idx = {
        {QStringLiteral("favoriteIndex"), QStringLiteral("favoriteIndex")},
        {QStringLiteral("learningStatusIndex"), QStringLiteral("learningStatusIndex")},
    };
    return idx;
}

IdiomQuery &IdiomQuery::originalIdEqualTo(std::int64_t value) {
    // An absent id reads as the smallest 64-bit value, so it compares as that.
    addFilter(QStringLiteral("COALESCE(\"originalId\", ?) = ?"), {integer(kNoneMarker), integer(value)});
    return *this;
}

IdiomQuery &IdiomQuery::learningStatusEqualTo(LearningStatus status) {
    // Absent and unknown bytes read as none, so none matches them too.
    if (status == LearningStatus::none)
        addFilter(QStringLiteral("\"learningStatus\" IS NULL OR \"learningStatus\" NOT IN (1, 2)"));
    else
        addFilter(QStringLiteral("\"learningStatus\" = ?"), {byte(learningStatusIndex(status))});
    return *this;
}

IdiomQuery &IdiomQuery::sortByOriginalId() {
    // SQLite sorts absent values first, where the smallest 64-bit value belongs.
    addSort(QStringLiteral("\"originalId\""));
    return *this;
}
