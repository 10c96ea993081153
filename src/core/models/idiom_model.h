#pragma once

#include "core/base/json_reader.h"
#include "core/models/learning_status.h"
#include "core/storage/collection.h"
#include "core/storage/storage.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

// A speaking-test question by topic with a sample answer that uses the idiom.
struct IeltsExample {
    std::optional<QString> topic;
    std::optional<QString> question;
    std::optional<QString> answer;

    bool operator==(const IeltsExample &) const = default;
    QJsonObject toJson() const;
    // One member of the stored object; members this record does not have are ignored.
    void readMember(std::string_view key, const jsonReader::Value &value);
};

// A built-in idiom and the learner's state for it.
struct IdiomModel {
    std::int64_t id = storage::kAutoIncrement;
    std::int64_t originalId = 0;
    QString idiom;
    QString meaning;
    QStringList examples;
    std::optional<QString> origin;
    QList<IeltsExample> ieltsExamples;
    QStringList relatedIdioms;
    bool isFavorite = false;
    LearningStatus learningStatus = LearningStatus::none;
    QDateTime createdAt;

    int learningStatusIndex() const { return ::learningStatusIndex(learningStatus); }
    bool operator==(const IdiomModel &) const = default;

    static QString collectionName() { return QStringLiteral("IdiomModel"); }
    static const std::vector<storage::Property<IdiomModel>> &properties();
    static const std::vector<storage::IndexDef> &indexes();
};

class IdiomQuery : public Query<IdiomModel> {
public:
    using Query::Query;
    IdiomQuery &originalIdEqualTo(std::int64_t value);
    IdiomQuery &learningStatusEqualTo(LearningStatus status);
    IdiomQuery &sortByOriginalId();
};
