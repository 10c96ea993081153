#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the interview debrief says of each moment, and its self-marking
// checklists.
namespace SpeakingDebrief {
// "Part 1 · <question>", "Part 2 · preparation", "Part 2 · long turn".
QString rowLabel(const SpeakingMoment &moment);
// Well under the suggested length: below half of it. Never a preparation.
bool underLength(const SpeakingMoment &moment, int spentSeconds);

struct Criterion {
    QString title;
    QStringList items;
};
// The four speaking criteria with their checklist items, in order.
const std::vector<Criterion> &criteria();
} // namespace SpeakingDebrief
