#pragma once

// The graded results of one listening or reading attempt.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

struct QuestionResult {
    int number = 0;
    QString given;       // as the result screens show it; empty for a blank answer
    QStringList accepted; // the answer key's entries, unchanged
    bool isCorrect = false;

    bool operator==(const QuestionResult &) const = default;
};

struct TestScore {
    std::vector<QuestionResult> results; // one per answer-key entry, ascending
    double band = 0;

    int correct() const {
        return int(std::count_if(results.begin(), results.end(),
                                 [](const QuestionResult &r) { return r.isCorrect; }));
    }
};
