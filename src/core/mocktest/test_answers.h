#pragma once

// The answers of one listening or reading attempt, held by the test page while
// it runs and handed on to its result page. Nothing of it is stored.

#include "core/mocktest/mock_test_models.h"

#include <QString>
#include <map>
#include <set>
#include <vector>

class TestAnswers {
public:
    // Trimmed; an answer that is blank after trimming removes the entry.
    void setAnswer(int number, const QString &text);
    // The stored answer, or empty text.
    QString answerFor(int number) const;

    // The picks of a multi-select block (keyed by MultiSelectBlock::groupKey),
    // or an empty set.
    std::set<QString> multiFor(const QString &groupKey) const;
    // Removes a picked letter, or adds it while fewer than `max` are picked;
    // a full group refuses it silently. The key stays once created.
    void toggleMulti(const QString &groupKey, const QString &letter, int max);

    // `blocks` are the test's blocks in order. A number of a multi-select block
    // counts as answered once the group holds as many picks as its position in
    // the block plus one; any other number when it has a typed answer.
    bool isAnswered(int number, const std::vector<const ContentBlock *> &blocks) const;

    // Typed gap text and the letters and labels of single-answer questions.
    const std::map<int, QString> &typed() const { return m_typed; }
    // Multi-select picks by group key, letters as the views handed them over.
    const std::map<QString, std::set<QString>> &picks() const { return m_picks; }

private:
    std::map<int, QString> m_typed;
    std::map<QString, std::set<QString>> m_picks;
};
