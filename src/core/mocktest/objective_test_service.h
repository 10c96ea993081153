#pragma once

// Marks the answers of a listening or reading attempt against its key and
// turns the raw score into an estimated band.

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <span>

// One row of a band table: the band earned from `minRaw` right answers up.
struct BandRow {
    double band = 0;
    int minRaw = 0;
};

// Rows from the highest band down; below the last row the band is 2.5.
using BandTable = std::span<const BandRow>;

class ObjectiveTestService {
public:
    // One result per key entry, in ascending number. A multi-select block's
    // first k numbers are right when k of its right letters were picked.
    static TestScore grade(const AnswerKey &answerKey, const TestAnswers &answers, BandTable bandTable,
                           const std::vector<const ContentBlock *> &blocks);
    static double bandFor(int raw, BandTable bandTable);

private:
    static QString normalize(const QString &text);
    static QString normalizeLetter(const QString &text);
};
