/*
 * Builds the scrolling list of group cards. Each group gets a card whose column holds the heading,
 * then the instructions when asked for, then one view per block from the page's factory. The views
 * and the cards are kept in build order for the accessors. A final stretch keeps the cards at the
 * top.
 */
#include "ui/mocktest/question_group_list.h"

#include "ui/mocktest/block_text.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
// A question group's card: radius 14, the card surface and a thin border.
class GroupCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        p.setPen(QPen(c.subtleBorder(), 1));
        p.setBrush(c.cardSurface());
        // Inset by half a pixel so the 1 px border lies wholly inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};
} // namespace

QuestionGroupList::QuestionGroupList(const std::vector<QuestionGroup> &groups, bool showInstructions,
                                     const BlockFactory &makeBlock, QWidget *parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("questionGroupList"));
    // Margins of 16 px on the left, top and right, and 32 px below the last card.
    QVBoxLayout *column = plainScrollColumn(this, QMargins(16, 16, 16, 32), 18);
    QWidget *content = widget();
    for (const QuestionGroup &group : groups) {
        auto *card = new GroupCard(content);
        card->setObjectName(QStringLiteral("questionGroup"));
        auto *inner = new QVBoxLayout(card);
        inner->setContentsMargins(14, 14, 14, 14);
        inner->setSpacing(0);
        auto *heading = new BlockText(group.heading, FontRole(18, QFont::Bold), BlockText::Ink::heading, 0, card);
        heading->setObjectName(QStringLiteral("groupHeading"));
        heading->setColor(MockTestColors::reading());
        inner->addWidget(heading);
        // With instructions there are 6 px under the heading, 4 px after each line and 6 more
        // before the blocks. Without them there are just 8 px.
        if (showInstructions) {
            inner->addSpacing(6);
            for (const QString &line : group.instructions) {
                auto *text = new BlockText(line, FontRole(13.5), BlockText::Ink::muted, 1.35, card);
                text->setObjectName(QStringLiteral("groupInstruction"));
                inner->addWidget(text);
                inner->addSpacing(4);
            }
            inner->addSpacing(6);
        } else {
            inner->addSpacing(8);
        }
        for (const ContentBlock &block : group.blocks) {
            // The factory makes the view already parented to the card, so it is created in its
            // final place in the tree.
            QuestionBlockView *view = makeBlock(block, card);
            inner->addWidget(view);
            m_views << view;
        }
        column->addWidget(card);
        m_cards << card;
    }
    column->addStretch(1);
}
