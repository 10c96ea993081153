#pragma once

#include "core/content/entry.h"
#include "core/storage/collection.h"
#include "core/storage/storage.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// A built-in study sentence and the learner's study state for it.
struct SentenceModel {
    std::int64_t id = storage::kAutoIncrement;
    std::int64_t originalId = 0;
    QString tag;
    std::optional<QString> question;
    QString english;
    QString description;
    QString example;
    QStringList translation;
    std::int64_t numOfReviews = 0;
    std::int64_t numOfPlaybacks = 0;
    std::optional<QDateTime> lastReviewed;
    bool isFavorite = false;
    std::optional<QString> userNotes;
    double confidenceScore = 0.0;
    QStringList relatedTags;
    std::optional<QDateTime> nextReviewDate;
    std::int64_t consecutiveCorrect = 0;
    bool isArchived = false;
    std::optional<QString> audioFilePath;
    QDateTime createdAt;
    std::optional<QDateTime> masteredAt;
    bool isPinned = false;
    QString category;
    QStringList notifications;

    // The category text split at commas, trimmed, empty pieces dropped.
    QStringList categories() const;
    // The distinct categories of all rows, sorted by UTF-16 code units.
    static QStringList allCategories(const std::vector<SentenceModel> &rows);

    // An entry's category: "Category", else "category", else "General".
    static QString categoryOf(const BuiltInEntry &entry);

    // The review updates. DatabaseService writes each in a transaction of its
    // own; a practice grade makes several of them in one.
    void countReview(const QDateTime &now);   // numOfReviews + 1, lastReviewed
    void raiseStreak();                        // consecutiveCorrect + 1, confidence = streak / 10
    void resetStreak();                        // consecutiveCorrect 0, confidence kept
    void markMastered(const QDateTime &now);   // masteredAt, confidence 1.0
    // The streak as practice reads it: 1 when the row has none.
    std::int64_t streak() const;

    // Builds a new row from a built-in list entry; throws TypeError or FormatError.
    static SentenceModel fromEntry(const BuiltInEntry &entry);

    static QString collectionName() { return QStringLiteral("SentenceModel"); }
    static const std::vector<storage::Property<SentenceModel>> &properties();
    static const std::vector<storage::IndexDef> &indexes();
};

// The query filters of the sentence collection.
class SentenceQuery : public Query<SentenceModel> {
public:
    using Query::Query;
    SentenceQuery &originalIdEqualTo(std::int64_t value);
    SentenceQuery &nextReviewDateIsNotNull();
    // An absent date orders before every date, so it matches too.
    SentenceQuery &nextReviewDateLessThan(const QDateTime &date);
    SentenceQuery &masteredAtIsNull();
    SentenceQuery &isArchivedEqualTo(bool value);
};
