#pragma once

#include "core/models/vocab_model.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Texts of the vocabulary card and the word details, kept apart from the
// views so they are testable without widgets.
namespace VocabCardText {

// A part of speech such as "noun (person)" split into its label and note.
struct PosLabel {
    QString label;
    std::optional<QString> note;
    bool operator==(const PosLabel &) const = default;
};
// "noun (person)" gives noun and person; "verb" gives verb and no note;
// "(informal)" keeps "(informal)" as its label with the note informal.
PosLabel splitPos(const std::optional<QString> &pos);

// A review date for the reminder row: "today (4 Mar, 09:00)",
// "tomorrow (5 Mar, 09:00)" or "in 10 days (14 Mar, 09:00)". Days are
// counted between calendar dates, so a short day at a clock change still
// counts as one; a date that has passed reads as today.
QString formatDate(const QDateTime &date, const QDateTime &now);

// What tapping a meaning copies: the definition and the example in
// typographic quotes, each only when not empty, one per line.
QString meaningCopyText(const VocabMeaning &meaning);

// "Review reminder: " and the date, or "No review scheduled".
QString reviewText(const std::optional<QDateTime> &date, const QDateTime &now);

} // namespace VocabCardText
