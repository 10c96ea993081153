/*
 * Builds, updates and stores study sentences. fromEntry turns one built-in list entry into a fresh
 * row. The review methods change the counters, streak and confidence that DatabaseService writes
 * back. The category helpers split the comma-separated category text. properties lists every
 * column with its writer and reader, derived index columns included, and indexes names the four
 * that get an index. SentenceQuery wraps Query filters for review dates, mastery and archive
 * state.
 */
#include "core/models/sentence_model.h"

#include "core/base/clock.h"

#include <QSet>
#include <algorithm>

using namespace storage;

QStringList SentenceModel::categories() const {
    QStringList out;
    // "Verbs, ,Idioms" gives Verbs and Idioms; an empty category gives an empty list, since its
    // single empty piece is dropped.
    for (const QString &piece : category.split(QLatin1Char(','))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

QStringList SentenceModel::allCategories(const std::vector<SentenceModel> &rows) {
    // The set drops names repeated across rows but loses any order, so the list is sorted
    // afterwards.
    QSet<QString> set;
    for (const auto &row : rows)
        for (const QString &name : row.categories())
            set.insert(name);
    // Example: Verbs, idioms and Adverbs come out as Adverbs, Verbs, idioms.
    QStringList names(set.begin(), set.end());
    // QString's operator< compares UTF-16 code units, capitals before lower case.
    std::sort(names.begin(), names.end());
    return names;
}

// The caller supplies now, so several updates made for one grade can share one instant.
void SentenceModel::countReview(const QDateTime &now) {
    numOfReviews += 1;
    lastReviewed = now;
}

void SentenceModel::raiseStreak() {
    consecutiveCorrect += 1;
    // Confidence grows by a tenth per correct answer in a row: a streak of 3 gives 0.3, and any
    // streak of 10 or more stays at 1.0.
    confidenceScore = std::clamp(double(consecutiveCorrect) / 10.0, 0.0, 1.0);
}

void SentenceModel::resetStreak() { consecutiveCorrect = 0; }

void SentenceModel::markMastered(const QDateTime &now) {
    // Confidence jumps to 1.0 whatever the streak; consecutiveCorrect itself is left unchanged.
    masteredAt = now;
    confidenceScore = 1.0;
}

// Only the stored none marker counts as no streak and reads as 1; a stored 0 reads as 0.
std::int64_t SentenceModel::streak() const { return consecutiveCorrect == kNoneMarker ? 1 : consecutiveCorrect; }

QString SentenceModel::categoryOf(const BuiltInEntry &e) {
    // When both keys are set, the capitalised "Category" wins.
    auto category = entry::text(e, QStringLiteral("Category"));
    if (!category)
        category = entry::text(e, QStringLiteral("category"));
    return category.value_or(QStringLiteral("General"));
}

SentenceModel SentenceModel::fromEntry(const BuiltInEntry &e) {
    // Read once, and used only as the createdAt fallback when the entry has no date.
    const QDateTime now = AppClock::now();
    SentenceModel m;
    // _id, Tag and English are required and stop the build when absent; every other field falls
    // back to a default.
    m.originalId = entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"));
    m.tag = entry::required(entry::text(e, QStringLiteral("Tag")), QStringLiteral("Tag"));
    // question, userNotes and audioFilePath stay absent rather than becoming empty text.
    m.question = entry::text(e, QStringLiteral("Question"));
    m.english = entry::required(entry::text(e, QStringLiteral("English")), QStringLiteral("English"));
    m.description = entry::text(e, QStringLiteral("Description")).value_or(QString());
    m.example = entry::text(e, QStringLiteral("Example")).value_or(QString());
    m.translation = entry::textList(e, QStringLiteral("translation")).value_or(QStringList());
    m.numOfReviews = entry::integer(e, QStringLiteral("NumOfReviews")).value_or(0);
    m.numOfPlaybacks = entry::integer(e, QStringLiteral("NumOfPlaybacks")).value_or(0);
    m.lastReviewed = entry::dateTime(e, QStringLiteral("LastReviewed"));
    m.isFavorite = entry::boolean(e, QStringLiteral("isFavorite")).value_or(false);
    m.userNotes = entry::text(e, QStringLiteral("userNotes"));
    m.confidenceScore = entry::real(e, QStringLiteral("confidenceScore")).value_or(0.0);
    m.relatedTags = entry::textList(e, QStringLiteral("relatedTags")).value_or(QStringList());
    m.nextReviewDate = entry::dateTime(e, QStringLiteral("nextReviewDate"));
    m.consecutiveCorrect = entry::integer(e, QStringLiteral("consecutiveCorrect")).value_or(0);
    m.isArchived = entry::boolean(e, QStringLiteral("isArchived")).value_or(false);
    m.audioFilePath = entry::text(e, QStringLiteral("audioFilePath"));
    // The text is tried as ISO with milliseconds, then as plain ISO. A text that neither reading
    // accepts throws FormatError; an entry with no createdAt is stamped with now.
    if (auto created = entry::text(e, QStringLiteral("createdAt"))) {
        QDateTime parsed = QDateTime::fromString(*created, Qt::ISODateWithMs);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(*created, Qt::ISODate);
        if (!parsed.isValid())
            throw FormatError(QStringLiteral("Invalid date format: %1").arg(*created));
        // Converted to local time, whatever zone the text gave.
        m.createdAt = parsed.toLocalTime();
    } else {
        m.createdAt = now;
    }
    m.masteredAt = entry::dateTime(e, QStringLiteral("masteredAt"));
    m.isPinned = entry::boolean(e, QStringLiteral("isPinned")).value_or(false);
    m.category = categoryOf(e);
    m.notifications = entry::textList(e, QStringLiteral("notifications")).value_or(QStringList());
    return m;
}


// Property order is the order of their names; it fixes the column order.
const std::vector<Property<SentenceModel>> &SentenceModel::properties() {
    using M = SentenceModel;
    // Derived columns have only a writer: categoryIndex and tagIndex copy their text, and
    // favoriteIndex and pinnedIndex copy their flags. Optional members read through the
    // readOptional functions, so an absent value comes back as none. createdAt, in contrast, reads
    // through readDate.
    static const std::vector<Property<SentenceModel>> props = {
        STORED_PROPERTY(audioFilePath, Text, text(m.audioFilePath), m.audioFilePath = readOptionalText(v)),
        STORED_PROPERTY(category, Text, text(m.category), m.category = readText(v)),
        DERIVED_PROPERTY(categoryIndex, Text, text(m.category)),
        STORED_PROPERTY(confidenceScore, Real, real(m.confidenceScore), m.confidenceScore = readReal(v)),
        STORED_PROPERTY(consecutiveCorrect, Int, integer(m.consecutiveCorrect), m.consecutiveCorrect = readInt(v)),
        STORED_PROPERTY(createdAt, DateTime, date(m.createdAt), m.createdAt = readDate(v)),
        STORED_PROPERTY(description, Text, text(m.description), m.description = readText(v)),
        STORED_PROPERTY(english, Text, text(m.english), m.english = readText(v)),
        STORED_PROPERTY(example, Text, text(m.example), m.example = readText(v)),
        DERIVED_PROPERTY(favoriteIndex, Bool, boolean(m.isFavorite)),
        STORED_PROPERTY(isArchived, Bool, boolean(m.isArchived), m.isArchived = readBool(v)),
        STORED_PROPERTY(isFavorite, Bool, boolean(m.isFavorite), m.isFavorite = readBool(v)),
        STORED_PROPERTY(isPinned, Bool, boolean(m.isPinned), m.isPinned = readBool(v)),
        STORED_PROPERTY(lastReviewed, DateTime, date(m.lastReviewed), m.lastReviewed = readOptionalDate(v)),
        STORED_PROPERTY(masteredAt, DateTime, date(m.masteredAt), m.masteredAt = readOptionalDate(v)),
        STORED_PROPERTY(nextReviewDate, DateTime, date(m.nextReviewDate), m.nextReviewDate = readOptionalDate(v)),
        STORED_PROPERTY(notifications, TextList, textList(m.notifications), m.notifications = readTextList(v)),
        STORED_PROPERTY(numOfPlaybacks, Int, integer(m.numOfPlaybacks), m.numOfPlaybacks = readInt(v)),
        STORED_PROPERTY(numOfReviews, Int, integer(m.numOfReviews), m.numOfReviews = readInt(v)),
        STORED_PROPERTY(originalId, Int, integer(m.originalId), m.originalId = readInt(v)),
        DERIVED_PROPERTY(pinnedIndex, Bool, boolean(m.isPinned)),
        STORED_PROPERTY(question, Text, text(m.question), m.question = readOptionalText(v)),
        STORED_PROPERTY(relatedTags, TextList, textList(m.relatedTags), m.relatedTags = readTextList(v)),
        STORED_PROPERTY(tag, Text, text(m.tag), m.tag = readText(v)),
        DERIVED_PROPERTY(tagIndex, Text, text(m.tag)),
        STORED_PROPERTY(translation, TextList, textList(m.translation), m.translation = readTextList(v)),
        STORED_PROPERTY(userNotes, Text, text(m.userNotes), m.userNotes = readOptionalText(v)),
    };
    return props;
}

const std::vector<IndexDef> &SentenceModel::indexes() {
    // Every index is on a derived column that copies a stored member.
    static const std::vector<IndexDef> idx = {
        {QStringLiteral("tagIndex"), QStringLiteral("tagIndex")},
        {QStringLiteral("favoriteIndex"), QStringLiteral("favoriteIndex")},
        {QStringLiteral("pinnedIndex"), QStringLiteral("pinnedIndex")},
        {QStringLiteral("categoryIndex"), QStringLiteral("categoryIndex")},
    };
    return idx;
}

SentenceQuery &SentenceQuery::originalIdEqualTo(std::int64_t value) {
    filterIntEquals(QStringLiteral("originalId"), value);
    return *this;
}

SentenceQuery &SentenceQuery::nextReviewDateIsNotNull() {
    // True selects the rows whose nextReviewDate is set.
    filterDateSet(QStringLiteral("nextReviewDate"), true);
    return *this;
}

SentenceQuery &SentenceQuery::nextReviewDateLessThan(const QDateTime &date) {
    // Pair it with nextReviewDateIsNotNull to leave out rows that have no date at all.
    filterDateBefore(QStringLiteral("nextReviewDate"), date);
    return *this;
}

SentenceQuery &SentenceQuery::masteredAtIsNull() {
    // False selects the rows that have never been mastered.
    filterDateSet(QStringLiteral("masteredAt"), false);
    return *this;
}

SentenceQuery &SentenceQuery::isArchivedEqualTo(bool value) {
    filterBoolEquals(QStringLiteral("isArchived"), value);
    return *this;
}
