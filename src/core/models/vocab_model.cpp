/*
 * Writes the embedded records of a vocabulary word (meanings, variants, exam examples, speaking
 * questions) as JSON objects and reads them back one member at a time. It also describes how a
 * VocabModel maps to stored columns and indexes, and adds the query filters used to pick rows.
 * properties() pairs each column with a writer expression and, for stored columns, a reader. The
 * derived columns favoriteIndex and learningStatusIndex are only written, and the first two
 * indexes cover them. VocabQuery's filters name those same columns and return the query so calls
 * chain. The id-list filters pass the whole list as one JSON-array text parameter, which SQLite's
 * json_each expands.
 */
#include "core/models/vocab_model.h"

#include "core/content/vocab_translations.h"
#include "core/storage/embedded.h"

using namespace storage;

// Writes the three optional texts under the same keys that readMember matches, so an object
// written here reads back field by field.
QJsonObject VocabMeaning::toJson() const {
    QJsonObject o;
    embedded::putText(o, "definition", definition);
    embedded::putText(o, "example", example);
    embedded::putText(o, "partOfSpeech", partOfSpeech);
    return o;
}

// Keys are compared exactly, so a differently cased key is skipped like an unknown one. A key
// repeated in the object leaves its last value.
void VocabMeaning::readMember(std::string_view key, const jsonReader::Value &value) {
    if (key == "partOfSpeech")
        partOfSpeech = value.text();
    else if (key == "definition")
        definition = value.text();
    else if (key == "example")
        example = value.text();
}

// Uses the same keys that VocabVariant::readMember compares against.
QJsonObject VocabVariant::toJson() const {
    QJsonObject o;
    embedded::putText(o, "form", form);
    embedded::putText(o, "note", note);
    embedded::putText(o, "partOfSpeech", partOfSpeech);
    return o;
}

void VocabVariant::readMember(std::string_view key, const jsonReader::Value &value) {
    if (key == "form")
        form = value.text();
    else if (key == "partOfSpeech")
        partOfSpeech = value.text();
    else if (key == "note")
        note = value.text();
}

// Uses the same keys that VocabExample::readMember compares against.
QJsonObject VocabExample::toJson() const {
    QJsonObject o;
    embedded::putText(o, "scenario", scenario);
    embedded::putText(o, "skill", skill);
    embedded::putText(o, "text", text);
    return o;
}

void VocabExample::readMember(std::string_view key, const jsonReader::Value &value) {
    if (key == "skill")
        skill = value.text();
    else if (key == "scenario")
        scenario = value.text();
    else if (key == "text")
        text = value.text();
}

// answers is inserted directly as an array rather than through putText, so an empty list is still
// written, as [].
QJsonObject VocabSpeaking::toJson() const {
    QJsonObject o;
    o.insert(QStringLiteral("answers"), QJsonArray::fromStringList(answers));
    embedded::putText(o, "part", part);
    embedded::putText(o, "question", question);
    embedded::putText(o, "tip", tip);
    return o;
}

// answers is read as a list of texts; the other three members are single optional texts.
void VocabSpeaking::readMember(std::string_view key, const jsonReader::Value &value) {
    if (key == "part")
        part = value.text();
    else if (key == "question")
        question = value.text();
    else if (key == "answers")
        answers = value.texts();
    else if (key == "tip")
        tip = value.text();
}

// The none case gives an empty string, and Persian comes from this row's own column. Every other
// language is looked up by originalId and language code, so the result depends on originalId, not
// on the word text.
QString VocabModel::translationIn(VocabLanguage language) const {
    switch (language) {
    case VocabLanguage::none: return QString();
    case VocabLanguage::persian: return persian;
    default: return vocabTranslation(originalId, language.code());
    }
}


// Property order is the order of their names; it fixes the column order.
const std::vector<Property<VocabModel>> &VocabModel::properties() {
    using M = VocabModel;
    // Built once, on first call, as a function-local static. Both derived entries are computed
    // from stored fields, favoriteIndex from isFavorite. learningStatus is stored as the byte of
    // its index and read back through learningStatusFromIndex. examples and speakingQnA are kept
    // as LazyList::stored(v), while meanings and variants are decoded at once through fromColumn.
    // nextReviewDate uses readOptionalDate, so a missing date stays empty.
    static const std::vector<Property<VocabModel>> props = {
        STORED_PROPERTY(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        STORED_PROPERTY(examples, Json, json(embedded::toArray(m.examples)),
                m.examples = embedded::LazyList<VocabExample>::stored(v)),
        DERIVED_PROPERTY(favoriteIndex, Bool, boolean(m.isFavorite)),
        STORED_PROPERTY(isFavorite, Bool, boolean(m.isFavorite), m.isFavorite = readBool(v)),
        STORED_PROPERTY(learningStatus, Byte, byte(m.learningStatusIndex()),
                m.learningStatus = learningStatusFromIndex(readInt(v))),
        DERIVED_PROPERTY(learningStatusIndex, Int, integer(m.learningStatusIndex())),
        STORED_PROPERTY(meanings, Json, json(embedded::toArray(m.meanings)),
                m.meanings = embedded::fromColumn<VocabMeaning>(v)),
        STORED_PROPERTY(nextReviewDate, DateTime, date(m.nextReviewDate), m.nextReviewDate = readOptionalDate(v)),
        STORED_PROPERTY(originalId, Int, integer(m.originalId), m.originalId = readInt(v)),
        STORED_PROPERTY(persian, Text, text(m.persian), m.persian = readText(v)),
        STORED_PROPERTY(speakingQnA, Json, json(embedded::toArray(m.speakingQnA)),
                m.speakingQnA = embedded::LazyList<VocabSpeaking>::stored(v)),
        STORED_PROPERTY(variants, Json, json(embedded::toArray(m.variants)),
                m.variants = embedded::fromColumn<VocabVariant>(v)),
        STORED_PROPERTY(word, Text, text(m.word), m.word = readText(v)),
    };
    // Every caller gets the same static vector, so its order holds for the life of the process.
    return props;
}

const std::vector<IndexDef> &VocabModel::indexes() {
    // Each entry is an index name followed by the column it covers.
    static const std::vector<IndexDef> idx = {
        {QStringLiteral("favoriteIndex"), QStringLiteral("favoriteIndex")},
        {QStringLiteral("learningStatusIndex"), QStringLiteral("learningStatusIndex")},
        // Not unique: seeding folds duplicate rows itself, by the learner's state.
        {QStringLiteral("originalIdIndex"), QStringLiteral("originalId")},
    };
    return idx;
}

VocabQuery &VocabQuery::originalIdEqualTo(std::int64_t value) {
    filterIntEquals(QStringLiteral("originalId"), value);
    return *this;
}

// Passes both the stored byte column and the derived integer column, together with the number of
// known statuses, to filterByteEquals.
VocabQuery &VocabQuery::learningStatusEqualTo(LearningStatus status) {
    filterByteEquals(QStringLiteral("learningStatus"), QStringLiteral("learningStatusIndex"), learningStatusIndex(status),
                     int(learningStatuses().size()));
    return *this;
}

VocabQuery &VocabQuery::nextReviewDateLessThan(const QDateTime &date) {
    filterDateBefore(QStringLiteral("nextReviewDate"), date);
    return *this;
}

// Combined with nextReviewDateLessThan, this drops the rows with no date, which that filter would
// otherwise match.
VocabQuery &VocabQuery::nextReviewDateIsNotNull() {
    filterDateSet(QStringLiteral("nextReviewDate"), true);
    return *this;
}

namespace {
// Bound as one value and read by SQLite's json_each: no limit on the count.
Value idList(const std::vector<std::int64_t> &ids) {
    // Builds JSON array text for json_each: ids {3, 17, 42} give "[3,17,42]", and an empty vector
    // gives "[]", for which json_each yields no rows.
    QString out = QStringLiteral("[");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The comma goes before every element except the first, so there is never a trailing
        // comma.
        if (i)
            out += QLatin1Char(',');
        out += QString::number(ids[i]);
    }
    return out + QLatin1Char(']');
}
} // namespace

// COALESCE turns a NULL originalId into kNoneMarker before the comparison. Without it, NULL NOT IN
// a non-empty list is NULL and the row would be dropped. With ids [5,9], a row whose originalId is
// NULL compares as the marker, which is not in the list, and is kept.
VocabQuery &VocabQuery::originalIdNotIn(const std::vector<std::int64_t> &ids) {
    addFilter(QStringLiteral("COALESCE(\"originalId\", ?) NOT IN (SELECT value FROM json_each(?))"),
              {integer(kNoneMarker), idList(ids)});
    return *this;
}

// The second term groups the whole collection table, so an id held by two or more rows qualifies
// even when it is not in ids. With ids [7], rows with 7 are taken, both rows sharing 12 are taken,
// and a lone row with 13 is not. The array binds the first placeholder and the marker the second,
// in the order of the value list.
VocabQuery &VocabQuery::originalIdInOrShared(const std::vector<std::int64_t> &ids) {
    // Each term is served by the originalId index; absent ids (the marker or
    // NULL from an older table) are always taken, as they fold together.
    addFilter(QStringLiteral("\"originalId\" IN (SELECT value FROM json_each(?))"
                             " OR \"originalId\" IN (SELECT \"originalId\" FROM \"%1\" GROUP BY \"originalId\" HAVING COUNT(*) > 1)"
                             " OR \"originalId\" IS NULL OR \"originalId\" = ?")
                  .arg(VocabModel::collectionName()),
              {idList(ids), integer(kNoneMarker)});
    return *this;
}

// Sorts ascending on the stored originalId column.
VocabQuery &VocabQuery::sortByOriginalId() {
    sortAscending(QStringLiteral("originalId"));
    return *this;
}
