/*
 * Derives the header figures and per-part counts of a graded listening attempt from its TestScore
 * and a number-keyed index built once in the constructor.
 */
#include "core/mocktest/listening/listening_result.h"

#include <algorithm>

ListeningResult::ListeningResult(const ListeningTest &test, TestScore score)
    : m_test(test), m_score(std::move(score)), m_byNumber(resultsByNumber(m_score.results)) {}

QString ListeningResult::correctText() const {
    return QStringLiteral("%1/%2").arg(m_score.correct()).arg(m_score.results.size());
}

QString ListeningResult::bandText() const { return QString::number(m_score.band, 'f', 1); }

QString ListeningResult::accuracyText() const {
    return QString::number(accuracyPercent(m_score.correct(), int(m_score.results.size()))) + QLatin1Char('%');
}

int ListeningResult::accuracyPercent(int correct, int total) {
    if (total <= 0)
        return 0;
    // Integer rounding of halves upward: (200c + t) / 2t equals floor(100c/t + 0.5). For 23 of 40
    // that is 4640 / 80 = 58.
    return (200 * correct + total) / (2 * total);
}

int ListeningResult::correctIn(const ListeningPart &part) const {
    const QList<int> numbers = part.questionNumbers();
    return int(std::count_if(numbers.begin(), numbers.end(), [this](int number) {
        const auto it = m_byNumber.find(number);
        // A number with no result counts as wrong.
        return it != m_byNumber.end() && it->second.isCorrect;
    }));
}

bool ListeningResult::allCorrectIn(const ListeningPart &part) const {
    return correctIn(part) == int(part.questionNumbers().size());
}
