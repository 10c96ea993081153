#include "core/models/vocab_model.h"

#include "core/content/vocab_translations.h"
#include "core/storage/embedded.h"

using namespace storage;

QJsonObject VocabMeaning::toJson() const {
    QJsonObject o;
    embedded::putText(o, "definition", definition);
    embedded::putText(o, "example", example);
    embedded::putText(o, "partOfSpeech", partOfSpeech);
    return o;
}

VocabMeaning VocabMeaning::fromJson(const QJsonObject &o) {
    VocabMeaning m;
    m.partOfSpeech = embedded::text(o, "partOfSpeech");
    m.definition = embedded::text(o, "definition");
    m.example = embedded::text(o, "example");
    return m;
}

QJsonObject VocabVariant::toJson() const {
    QJsonObject o;
    embedded::putText(o, "form", form);
    embedded::putText(o, "note", note);
    embedded::putText(o, "partOfSpeech", partOfSpeech);
    return o;
}

VocabVariant VocabVariant::fromJson(const QJsonObject &o) {
    VocabVariant v;
    v.form = embedded::text(o, "form");
    v.partOfSpeech = embedded::text(o, "partOfSpeech");
    v.note = embedded::text(o, "note");
    return v;
}

QJsonObject VocabExample::toJson() const {
    QJsonObject o;
    embedded::putText(o, "scenario", scenario);
    embedded::putText(o, "skill", skill);
    embedded::putText(o, "text", text);
    return o;
}

VocabExample VocabExample::fromJson(const QJsonObject &o) {
    VocabExample e;
    e.skill = embedded::text(o, "skill");
    e.scenario = embedded::text(o, "scenario");
    e.text = embedded::text(o, "text");
    return e;
}

QJsonObject VocabSpeaking::toJson() const {
    QJsonObject o;
    o.insert(QStringLiteral("answers"), QJsonArray::fromStringList(answers));
    embedded::putText(o, "part", part);
    embedded::putText(o, "question", question);
    embedded::putText(o, "tip", tip);
    return o;
}

VocabSpeaking VocabSpeaking::fromJson(const QJsonObject &o) {
    VocabSpeaking s;
    s.part = embedded::text(o, "part");
    s.question = embedded::text(o, "question");
    s.answers = embedded::textList(o, "answers");
    s.tip = embedded::text(o, "tip");
    return s;
}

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
    static const std::vector<Property<VocabModel>> props = {
        STORED_PROPERTY(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        STORED_PROPERTY(examples, Json, json(embedded::toArray(m.examples)),
                m.examples = embedded::fromArray<VocabExample>(readJson(v))),
        DERIVED_PROPERTY(favoriteIndex, Bool, boolean(m.isFavorite)),
        STORED_PROPERTY(isFavorite, Bool, boolean(m.isFavorite), m.isFavorite = readBool(v)),
        STORED_PROPERTY(learningStatus, Byte, byte(m.learningStatusIndex()),
                m.learningStatus = learningStatusFromIndex(readInt(v))),
        DERIVED_PROPERTY(learningStatusIndex, Int, integer(m.learningStatusIndex())),
        STORED_PROPERTY(meanings, Json, json(embedded::toArray(m.meanings)),
                m.meanings = embedded::fromArray<VocabMeaning>(readJson(v))),
        STORED_PROPERTY(nextReviewDate, DateTime, date(m.nextReviewDate), m.nextReviewDate = readOptionalDate(v)),
        STORED_PROPERTY(originalId, Int, integer(m.originalId), m.originalId = readInt(v)),
        STORED_PROPERTY(persian, Text, text(m.persian), m.persian = readText(v)),
        STORED_PROPERTY(speakingQnA, Json, json(embedded::toArray(m.speakingQnA)),
                m.speakingQnA = embedded::fromArray<VocabSpeaking>(readJson(v))),
        STORED_PROPERTY(variants, Json, json(embedded::toArray(m.variants)),
                m.variants = embedded::fromArray<VocabVariant>(readJson(v))),
        STORED_PROPERTY(word, Text, text(m.word), m.word = readText(v)),
    };
    return props;
}

const std::vector<IndexDef> &VocabModel::indexes() {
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

VocabQuery &VocabQuery::nextReviewDateLessThan(const QDateTime &date) {
    filterDateBefore(QStringLiteral("nextReviewDate"), date);
    return *this;
}

VocabQuery &VocabQuery::nextReviewDateIsNotNull() {
    filterDateSet(QStringLiteral("nextReviewDate"), true);
    return *this;
}

VocabQuery &VocabQuery::sortByOriginalId() {
    sortAscending(QStringLiteral("originalId"));
    return *this;
}
