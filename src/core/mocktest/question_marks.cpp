/*
 * Derives, for each question view control, what it shows from an optional map of results and a
 * show-marks flag. Every per-number query goes through resultFor(), which hides results unless
 * marks are shown, so one gate keeps answers-only review unmarked. The tones and OptionMarks are
 * built from that gated result plus the live answers. The AnswerSheetLines functions take a result
 * pointer directly and handle the answer sheet rows.
 */
#include "core/mocktest/question_marks.h"

namespace {
// The option is compared as given, so callers pass it in upper case; accepted answers are trimmed
// and upper-cased. A null result marks nothing as key, which covers test mode and answers-only
// review.
bool acceptsUpper(const QuestionResult *result, const QString &option) {
    if (!result)
        return false;
    for (const QString &a : result->accepted)
        if (a.trimmed().toUpper() == option)
            return true;
    return false;
}
} // namespace

QuestionResults resultsByNumber(const std::vector<QuestionResult> &results) {
    QuestionResults byNumber;
    // emplace keeps the first result when two share a number.
    for (const QuestionResult &r : results)
        byNumber.emplace(r.number, r);
    return byNumber;
}

QuestionMarks::QuestionMarks(QuestionResults results, bool showMarks)
    : m_results(std::move(results)), m_showMarks(showMarks) {}

QuestionMarks::Mode QuestionMarks::mode() const {
    // With no results the mode is test whatever the show-marks flag holds.
    if (!m_results)
        return Mode::test;
    return m_showMarks ? Mode::marked : Mode::answersOnly;
}

const QuestionResult *QuestionMarks::anyResultFor(int number) const {
    if (!m_results)
        return nullptr;
    const auto it = m_results->find(number);
    return it == m_results->end() ? nullptr : &it->second;
}

const QuestionResult *QuestionMarks::resultFor(int number) const {
    // Returns null in answers-only review even when the result exists; anyResultFor() bypasses
    // this gate.
    return m_showMarks ? anyResultFor(number) : nullptr;
}

Tone QuestionMarks::badgeTone(int number) const {
    const QuestionResult *r = resultFor(number);
    if (!r)
        return Tone::unmarked;
    return r->isCorrect ? Tone::right : Tone::wrong;
}

Tone QuestionMarks::gapTone(int number) const {
    const QuestionResult *r = resultFor(number);
    if (!r)
        return Tone::chosen;
    return r->isCorrect ? Tone::right : Tone::wrong;
}

std::optional<QString> QuestionMarks::acceptedUnderGap(int number) const {
    const QuestionResult *r = resultFor(number);
    if (!r || r->isCorrect)
        return std::nullopt;
    return r->accepted.join(QStringLiteral(" / "));
}

OptionMark QuestionMarks::verdict(const TestAnswers &answers, int number, const QString &option) const {
    // The given answer is upper-cased before comparing, so "true" matches the option "TRUE".
    return {answers.answerFor(number).toUpper() == option, acceptsUpper(resultFor(number), option), enabled()};
}

OptionMark QuestionMarks::letter(const TestAnswers &answers, int number, const QString &letter) const {
    // The chosen check is case-sensitive on the letter as passed, while the key check upper-cases
    // it.
    return {answers.answerFor(number) == letter, acceptsUpper(resultFor(number), letter.toUpper()), enabled()};
}

OptionMark QuestionMarks::multi(const TestAnswers &answers, const MultiSelectBlock &block,
                                const QString &letter) const {
    bool key = false;
    // A letter is key when any number of the block accepts it, since the block's letters are
    // marked as one set.
    for (int n : block.numbers)
        key = key || acceptsUpper(resultFor(n), letter.toUpper());
    return {answers.multiFor(block.groupKey()).contains(letter), key, enabled()};
}

QString QuestionMarks::selectedCount(const TestAnswers &answers, const MultiSelectBlock &block) {
    // With two picks in a three-number block this reads "Selected 2 of 3".
    return QStringLiteral("Selected %1 of %2")
        .arg(answers.multiFor(block.groupKey()).size())
        .arg(block.numbers.size());
}

bool QuestionMarks::boxEntryEnabled(const TestAnswers &answers, const BoxMatchBlock &block, int number,
                                    const QString &letter) {
    if (block.allowReuse)
        return true;
    for (const MatchItem &item : block.items)
        if (item.number != number && answers.answerFor(item.number).compare(letter, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

std::optional<BoxMatchMark> QuestionMarks::boxMatch(int number) const {
    const QuestionResult *r = resultFor(number);
    // Unmarked rows show nothing after the drop-down.
    if (!r)
        return std::nullopt;
    if (r->isCorrect)
        return BoxMatchMark{QStringLiteral("✓"), Tone::right};
    return BoxMatchMark{r->accepted.join(QLatin1Char('/')), Tone::wrong};
}

namespace AnswerSheetLines {

QString accepted(const QuestionResult *result) {
    return result ? result->accepted.join(QStringLiteral(" / ")) : QString();
}

QString note(const QuestionResult *result) {
    // The blank check comes before isCorrect, so a missing result reads as blank, not as wrong.
    if (!result || result->given.isEmpty())
        return QStringLiteral("You left this blank.");
    if (result->isCorrect)
        return QStringLiteral("You answered correctly.");
    return QStringLiteral("You wrote: ") + result->given;
}

Tone badgeTone(const QuestionResult *result, bool showMarks) {
    if (!showMarks)
        return Tone::unmarked;
    // With marks shown, a missing result badges as wrong.
    return result && result->isCorrect ? Tone::right : Tone::wrong;
}

} // namespace AnswerSheetLines
