/*
 * Holds a reading paper's results screen apart from its widgets. The constructor indexes the
 * score's results by question number and builds the gap texts from them; badge and stats read
 * these. answersOnly grades the paper against an empty sheet, so the same results carry the key.
 * locate keeps an explanation's quote, which setView drops on leaving the passage view.
 */
#include "core/mocktest/reading/reading_review.h"

#include "core/mocktest/reading/reading_test_service.h"

#include <algorithm>
#include <cmath>

// m_byNumber and m_gapTexts read m_score.results, which works because m_score is declared, and so
// initialised, before them.
ReadingReview::ReadingReview(std::shared_ptr<const ReadingTest> test, TestAnswers answers, TestScore score,
                             bool answersOnly)
    : m_test(std::move(test)), m_answers(std::move(answers)), m_score(std::move(score)), m_answersOnly(answersOnly),
      m_byNumber(resultsByNumber(m_score.results)), m_gapTexts(GapTexts::fromResults(m_score.results)),
      m_view(answersOnly ? View::answerSheet : View::questions) {}

ReadingReview ReadingReview::answersOnly(std::shared_ptr<const ReadingTest> test) {
    const TestAnswers empty;
    TestScore score = ReadingTestService::grade(*test, empty);
    return ReadingReview(std::move(test), empty, std::move(score), true);
}

void ReadingReview::setIndex(int index) {
    // With no passages the upper bound falls to 0, so the low bound never exceeds the high one;
    // with 3 passages, index 7 becomes 2.
    m_index = std::clamp(index, 0, std::max(0, int(m_test->passages.size()) - 1));
}

void ReadingReview::setView(View view) {
    m_view = view;
    if (view != View::passage)
        m_quote.reset();
}

bool ReadingReview::locate(int number) {
    const ReadingPassage *passage = m_test->passageFor(number);
    const auto explanation = m_test->explanations.find(number);
    if (!passage || explanation == m_test->explanations.end())
        return false;
    // The index is the passage's offset from the start of m_test->passages.
    m_index = int(passage - m_test->passages.data());
    m_view = View::passage;
    m_quote = explanation->second.quote;
    return true;
}

QString ReadingReview::title() const {
    return m_answersOnly ? QStringLiteral("Answers") : QStringLiteral("Test results");
}

std::vector<std::pair<QString, QString>> ReadingReview::stats() const {
    const int total = int(m_score.results.size());
    const int correct = m_score.correct();
    std::vector<std::pair<QString, QString>> out;
    out.emplace_back(QStringLiteral("%1/%2").arg(correct).arg(total), QStringLiteral("Correct"));
    // A full paper shows its band to one decimal; a shorter one shows wrong and blank instead,
    // e.g. 13 results with 9 correct gives 4.
    if (m_test->isFullLength())
        out.emplace_back(QString::number(m_score.band, 'f', 1), QStringLiteral("Estimated band"));
    else
        out.emplace_back(QString::number(total - correct), QStringLiteral("Wrong or blank"));
    out.emplace_back(accuracy(correct, total), QStringLiteral("Accuracy"));
    return out;
}

QString ReadingReview::accuracy(int correct, int total) {
    if (total <= 0)
        return QStringLiteral("0%");
    // std::lround rounds halves away from zero: 1 of 8 is 12.5 and shows as 13%.
    return QString::number(std::lround(double(correct) * 100.0 / total)) + QLatin1Char('%');
}

ReadingReview::Badge ReadingReview::badge(int index) const {
    const QList<int> numbers = m_test->passages[size_t(index)].questionNumbers();
    if (m_answersOnly)
        return {QString::number(numbers.size()), BadgeTone::count};
    int right = 0;
    for (int n : numbers) {
        const auto it = m_byNumber.find(n);
        if (it != m_byNumber.end() && it->second.isCorrect)
            ++right;
    }
    // A question with no result counts as not right, and a passage with no questions counts as all
    // right, since 0 equals 0.
    return {QString::number(right), right == numbers.size() ? BadgeTone::allRight : BadgeTone::notAllRight};
}
