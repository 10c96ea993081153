#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QList>
#include <functional>

class QScrollArea;
class QuestionBlockView;

// One listening part as the test and result pages show it: a scrolling list
// of a card per question group, with the group's heading, its instructions
// when asked for, and a block view per block made by makeView (collected in
// views, in order).
QScrollArea *partView(const ListeningPart &part, bool withInstructions,
                      const std::function<QuestionBlockView *(const ContentBlock &)> &makeView,
                      QList<QuestionBlockView *> &views);
