#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QScrollArea>
#include <functional>
#include <vector>

class QuestionBlockView;

// The questions of a passage or part as a scrolling list of one card per
// question group: the heading in the reading blue, the instructions when
// asked for (the test pages show them, the result pages do not), then a
// QuestionBlockView per block, made by the page so it picks the mode:
//
//     auto *list = new QuestionGroupList(passage.groups, true, [this](const ContentBlock &block, QWidget *card) {
//         return new QuestionBlockView(block, answers, gapTexts, [this] { answersChanged(); }, std::nullopt, true, card);
//     }, stack);
//
// Everything is made in place (the views in their card), so nothing is
// restyled by a move into the tree.
class QuestionGroupList : public QScrollArea {
    Q_OBJECT
public:
    // Makes a block's view in the given card.
    using BlockFactory = std::function<QuestionBlockView *(const ContentBlock &, QWidget *)>;

    QuestionGroupList(const std::vector<QuestionGroup> &groups, bool showInstructions, const BlockFactory &makeBlock,
                      QWidget *parent = nullptr);

    const QList<QuestionBlockView *> &blockViews() const { return m_views; }
    // The group cards, in order.
    const QList<QWidget *> &cards() const { return m_cards; }

private:
    QList<QuestionBlockView *> m_views;
    QList<QWidget *> m_cards;
};
