#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QList>
#include <functional>

class QScrollArea;
class QStackedWidget;
class QWidget;
class QuestionBlockView;

// One listening part as the test and result pages show it: a scrolling list
// of a card per question group, with the group's heading, its instructions
// when asked for, and a block view per block made by makeView in the given
// card (collected in views, in order). The list is added to the stack before
// it is filled, so everything is made in place and nothing is restyled by a
// move into the tree.
QScrollArea *partView(const ListeningPart &part, bool withInstructions,
                      const std::function<QuestionBlockView *(const ContentBlock &, QWidget *card)> &makeView,
                      QList<QuestionBlockView *> &views, QStackedWidget *stack);
