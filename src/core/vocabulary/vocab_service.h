#pragma once

#include "core/content/entry.h"
#include "core/models/vocab_model.h"

#include <QCoroTask>
#include <optional>
#include <vector>

// The only reader and writer of the vocabulary rows.
class VocabService {
public:
    VocabService() = delete;

    // Folds duplicate rows, adds the built-in words the database lacks and
    // refreshes the content of the known ones, keeping the learner's state
    // (favourite, learning status, review date, creation time). Every entry is
    // read before anything is written, and all of it is one transaction: an
    // entry that cannot be read fails the call and leaves every row as it was.
    // Only rows that change are written; when none does, no write transaction
    // is opened.
    static QCoro::Task<> seedVocab(QList<BuiltInEntry> entries);

    // Every row, by originalId ascending.
    static QCoro::Task<std::vector<VocabModel>> getAllVocab();
    // The same rows. A list of thousands of words, which takes a fresh
    // process a hundred milliseconds and more to decode, is decoded first a
    // slice per turn of the event loop, so the window stays responsive.
    static QCoro::Task<std::vector<VocabModel>> getAllVocabInSlices();
    // Decodes the slice of rows after the key after (from the first for
    // none) as a read of them does, so that later reads find them decoded;
    // the slice's last key, none when no row is left. A list of one slice is
    // left to be read whole: none at once.
    static std::optional<std::int64_t> decodeSliceAfter(std::optional<std::int64_t> after);
    static QCoro::Task<std::optional<VocabModel>> getByOriginalId(std::int64_t id);

    // Each changes one field of the word's row; a word without a row is left alone.
    static QCoro::Task<> setLearningStatus(std::int64_t id, LearningStatus status);
    // No date clears the review.
    static QCoro::Task<> setNextReviewDate(std::int64_t id, std::optional<QDateTime> date);
    static QCoro::Task<> toggleFavorite(std::int64_t id);
    // A practice grade: the review date and the learning status in one write.
    static QCoro::Task<> setReview(std::int64_t id, QDateTime date, LearningStatus status);

    // Words in learning, counted where they are stored.
    static QCoro::Task<int> countLearning();
    // Words whose review date is set and lies before now.
    static QCoro::Task<int> dueCount();
};
