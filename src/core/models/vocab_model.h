#pragma once

#include "core/base/json_reader.h"
#include "core/models/learning_status.h"
#include "core/settings/vocab_language.h"
#include "core/storage/collection.h"
#include "core/storage/embedded.h"
#include "core/storage/storage.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

// One sense of a word.
struct VocabMeaning {
    std::optional<QString> partOfSpeech;
    std::optional<QString> definition;
    std::optional<QString> example;

    bool operator==(const VocabMeaning &) const = default;
    QJsonObject toJson() const;
    // One member of the stored object; members this record does not have are ignored.
    void readMember(std::string_view key, const jsonReader::Value &value);
};

// A related form of a word.
struct VocabVariant {
    std::optional<QString> form;
    std::optional<QString> partOfSpeech;
    std::optional<QString> note;

    bool operator==(const VocabVariant &) const = default;
    QJsonObject toJson() const;
    // One member of the stored object; members this record does not have are ignored.
    void readMember(std::string_view key, const jsonReader::Value &value);
};

// An exam-style example text.
struct VocabExample {
    std::optional<QString> skill;
    std::optional<QString> scenario;
    std::optional<QString> text;

    bool operator==(const VocabExample &) const = default;
    QJsonObject toJson() const;
    // One member of the stored object; members this record does not have are ignored.
    void readMember(std::string_view key, const jsonReader::Value &value);
};

// A speaking-test question that uses the word, with sample answers.
struct VocabSpeaking {
    std::optional<QString> part;
    std::optional<QString> question;
    QStringList answers;
    std::optional<QString> tip;

    bool operator==(const VocabSpeaking &) const = default;
    QJsonObject toJson() const;
    // One member of the stored object; members this record does not have are ignored.
    void readMember(std::string_view key, const jsonReader::Value &value);
};

// A built-in vocabulary word and the learner's state for it.
struct VocabModel {
    std::int64_t id = storage::kAutoIncrement;
    std::int64_t originalId = 0;
    QString word;
    QString persian;
    QList<VocabMeaning> meanings;
    QList<VocabVariant> variants;
    // Shown only by an opened card: decoded when first used.
    embedded::LazyList<VocabExample> examples;
    embedded::LazyList<VocabSpeaking> speakingQnA;
    bool isFavorite = false;
    LearningStatus learningStatus = LearningStatus::none;
    std::optional<QDateTime> nextReviewDate;
    QDateTime createdAt;

    bool operator==(const VocabModel &) const = default;
    int learningStatusIndex() const { return ::learningStatusIndex(learningStatus); }

    // The word's short meaning in the given language; "" when there is none.
    QString translationIn(VocabLanguage language) const;

    static QString collectionName() { return QStringLiteral("VocabModel"); }
    static const std::vector<storage::Property<VocabModel>> &properties();
    static const std::vector<storage::IndexDef> &indexes();
};

class VocabQuery : public Query<VocabModel> {
public:
    using Query::Query;
    VocabQuery &originalIdEqualTo(std::int64_t value);
    VocabQuery &learningStatusEqualTo(LearningStatus status);
    // An absent date orders before every date, so it matches too.
    VocabQuery &nextReviewDateLessThan(const QDateTime &date);
    VocabQuery &nextReviewDateIsNotNull();
    VocabQuery &sortByOriginalId();
    // Rows whose originalId is none of ids (an absent one is none of them).
    VocabQuery &originalIdNotIn(const std::vector<std::int64_t> &ids);
    // Rows whose originalId is one of ids or is shared with another row: all
    // that seeding those ids can touch.
    VocabQuery &originalIdInOrShared(const std::vector<std::int64_t> &ids);
};
