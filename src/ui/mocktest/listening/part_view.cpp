/*
 * Builds one listening part as a scrolling page. A scroll area is made around an empty content
 * widget and added to the stack first. A card per question group is then filled with its heading,
 * the optional instruction lines and a block view per content block, each view made by the
 * caller's factory. Each view is appended to views in group and block order, so the caller can
 * pair them with the part's blocks.
 */
#include "ui/mocktest/listening/part_view.h"

#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/question_card.h"
#include "ui/mocktest/writing/writing_label.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/theme/mock_test_colors.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

QScrollArea *partView(const ListeningPart &part, bool withInstructions,
                      const std::function<QuestionBlockView *(const ContentBlock &, QWidget *card)> &makeView,
                      QList<QuestionBlockView *> &views, QStackedWidget *stack) {
    // Empty while it is placed: moving a filled part restyled all its widgets.
    auto *content = new QWidget;
    QScrollArea *scroll = practiceScroll(content, QMargins(16, 16, 16, 24), 900);
    stack->addWidget(scroll);
    auto *groups = new QVBoxLayout(content);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(14);
    for (const QuestionGroup &group : part.groups) {
        auto *card = new QuestionCard(false, content);
        card->setObjectName(QStringLiteral("groupCard"));
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(16, 14, 16, 16);
        column->setSpacing(6);
        auto *title = writingLabel(group.heading, FontRole(18, QFont::Bold),
                                   [](const AppThemeColors &) { return MockTestColors::reading(); }, card);
        title->setObjectName(QStringLiteral("groupHeading"));
        column->addWidget(title);
        if (withInstructions)
            for (const QString &line : group.instructions)
                column->addWidget(writingLabel(line, FontRole(14), [](const AppThemeColors &c) { return c.mutedText(); },
                                               card));
        column->addSpacing(6);
        for (const ContentBlock &block : group.blocks) {
            QuestionBlockView *view = makeView(block, card);
            // The caller's list is appended to, never cleared, so one list can collect the views
            // of several parts in turn.
            views << view;
            column->addWidget(view);
        }
        groups->addWidget(card);
    }
    // The trailing stretch keeps the cards at their natural heights at the top when the part is
    // shorter than the viewport.
    groups->addStretch(1);
    return scroll;
}
