/*
 * Keeps an attempt's answers in two maps: typed text by question number, and picked letters by
 * multi-select group key. It decides from the test's blocks whether a number counts as answered.
 */
#include "core/mocktest/test_answers.h"

void TestAnswers::setAnswer(int number, const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        m_typed.erase(number);
    else
        m_typed[number] = trimmed;
}

QString TestAnswers::answerFor(int number) const {
    const auto it = m_typed.find(number);
    return it == m_typed.end() ? QString() : it->second;
}

std::set<QString> TestAnswers::multiFor(const QString &groupKey) const {
    const auto it = m_picks.find(groupKey);
    return it == m_picks.end() ? std::set<QString>() : it->second;
}

void TestAnswers::toggleMulti(const QString &groupKey, const QString &letter, int max) {
    auto &set = m_picks[groupKey];
    // An erase that removes nothing means the letter was not picked, so it is added only while
    // below max; with max 2 and picks {A, B}, C is refused.
    if (set.erase(letter) == 0 && int(set.size()) < max)
        set.insert(letter);
}

bool TestAnswers::isAnswered(int number, const std::vector<const ContentBlock *> &blocks) const {
    for (const ContentBlock *block : blocks) {
        const auto *multi = std::get_if<MultiSelectBlock>(block);
        if (!multi)
            continue;
        const qsizetype position = multi->numbers.indexOf(number);
        if (position < 0)
            continue;
        const auto it = m_picks.find(multi->groupKey());
        const qsizetype picked = it == m_picks.end() ? 0 : qsizetype(it->second.size());
        // With picks {A, C} in a block numbered 21 and 22, both count as answered, since 22 sits
        // at position 1 and needs two picks.
        return picked >= position + 1;
    }
    return m_typed.contains(number);
}
