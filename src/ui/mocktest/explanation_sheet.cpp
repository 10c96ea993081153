/*
 * Builds the explanation as a column of BlockText paragraphs: the question title, the quote inside
 * a painted tinted box, then three headed sections, each filled from one field of the
 * AnswerExplanation. openExplanationSheet wraps a new ExplanationSheet in a bottom sheet with the
 * drag limits it sets.
 */
#include "ui/mocktest/explanation_sheet.h"

#include "ui/mocktest/block_text.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The quote: a warm tint with a 3 px warm stripe on its left.
class QuoteBox : public QWidget {
public:
    explicit QuoteBox(QWidget *parent) : QWidget(parent) {}

protected:
    // The tint fills the rounded box at alpha 26 of 255. Clipping to the same path keeps the 3 px
    // stripe inside the rounded left corners.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(box, withAlpha(MockTestColors::warm(), 26));
        p.setClipPath(box);
        p.fillRect(QRectF(0, 0, 3, height()), MockTestColors::warm());
    }
};

// Each section is 16 px of space, a bold heading in the reading colour, 4 px, then the body at a
// line height of 1.55. The column's spacing is zero, so these are its only gaps.
void addSection(QVBoxLayout *column, const QString &title, const QString &body, QWidget *parent) {
    auto *heading = new BlockText(title, FontRole(14, QFont::Bold), BlockText::Ink::body, 0, parent);
    heading->setColor(MockTestColors::reading());
    column->addSpacing(16);
    column->addWidget(heading);
    column->addSpacing(4);
    column->addWidget(new BlockText(body, FontRole(14.5), BlockText::Ink::body, 1.55, parent));
}
} // namespace

ExplanationSheet::ExplanationSheet(int number, const AnswerExplanation &explanation, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("explanationSheet"));
    auto *column = new QVBoxLayout(this);
    // The 4 px top margin is small; the sheet's own top sits just above the title.
    column->setContentsMargins(20, 4, 20, 32);
    column->setSpacing(0);
    auto *title = new BlockText(QStringLiteral("Question %1").arg(number), FontRole(20, QFont::Bold),
                                BlockText::Ink::heading, 0, this);
    title->setObjectName(QStringLiteral("explanationTitle"));
    column->addWidget(title);
    column->addSpacing(14);
    auto *quote = new QuoteBox(this);
    auto *quoteColumn = new QVBoxLayout(quote);
    quoteColumn->setContentsMargins(16, 12, 14, 12);
    // The quote is wrapped in straight double quotes and set in a slanted 14 font at a line height
    // of 1.5.
    auto *quoteText = new BlockText(QLatin1Char('"') + explanation.quote + QLatin1Char('"'), FontRole(14).slanted(),
                                    BlockText::Ink::body, 1.5, quote);
    quoteText->setObjectName(QStringLiteral("explanationQuote"));
    quoteColumn->addWidget(quoteText);
    column->addWidget(quote);
    addSection(column, QStringLiteral("What the passage says"), explanation.passageSays, this);
    addSection(column, QStringLiteral("What the answer means"), explanation.answerMeans, this);
    addSection(column, QStringLiteral("Why it is correct"), explanation.whyCorrect, this);
    // The stretch keeps the content at the top when the sheet is taller than it.
    column->addStretch(1);
}

BottomSheet *openExplanationSheet(const QWidget *context, int number, const AnswerExplanation &explanation) {
    SheetOptions options;
    options.draggable = true;
    options.initialFraction = 0.7;
    options.minFraction = 0.4;
    options.maxFraction = 0.95;
    return openBottomSheet(context, new ExplanationSheet(number, explanation), options);
}
