/*
 * Builds one writing task's screen: a question card (fold heading, two-line preview, and details
 * with the statement, instructions, minimum-words line and optional figure) and an answer column
 * (heading, word-count chip and plain-text editor). The constructor builds these once, plus two
 * frames held in a stacked layout: a side-by-side row with a scrolling question pane, and one
 * scrolling stacked column. resizeEvent calls setSplit, which moves the card and answer column
 * into the frame for the current width. showFold then decides what the card shows from m_split and
 * m_expanded, and fitEditor sizes the editor only when stacked. Edits go out as textChanged; the
 * owner reads text() and calls setCount back.
 */
#include "ui/mocktest/writing/writing_task_editor.h"

#include "core/mocktest/writing/writing_sitting.h"
#include "ui/mocktest/writing/chart_figure_view.h"
#include "ui/mocktest/writing/writing_box.h"
#include "ui/mocktest/writing/writing_label.h"
#include "ui/shared/text_paragraph.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/mocktest/writing/word_count_chip.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/control_paint.h"
#include "ui/theme/color_scheme.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/text_field_limits.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Minimum stacked editor height in lines, used by fitEditor; with a 20 px line spacing that is 560
// px before the frame is added.
constexpr int kMinLines = 28;

// "Task 1" and, when the card folds (stacked layout), "Hide" or "Show
// question" with a chevron: then the whole row flips the fold.
class FoldHeading : public InkButton {
public:
    // Starts non-foldable and expanded, so the row is only a title until the editor calls
    // setFoldable from showFold.
    FoldHeading(const QString &title, QWidget *parent) : InkButton(parent) {
        setObjectName(QStringLiteral("questionHeading"));
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFoldable(false, true);
    }

    // Non-foldable (split layout), the row takes no focus and lets mouse events pass through, so
    // it acts as a plain title. Foldable, it is a focusable button whose accessible name adds the
    // current action, e.g. the title followed by ", Hide".
    void setFoldable(bool foldable, bool expanded) {
        m_foldable = foldable;
        m_expanded = expanded;
        setFocusPolicy(foldable ? Qt::StrongFocus : Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents, !foldable);
        setAccessibleName(foldable ? text() + QStringLiteral(", ") + foldText() : text());
        updateGeometry();
        update();
    }
    QString foldText() const { return m_expanded ? QStringLiteral("Hide") : QStringLiteral("Show question"); }

    // Height is the title font's line height, raised to at least 24 px so the 24 px chevron fits,
    // plus 8; e.g. a 23.4 px line gives ceil(24 + 8) = 32. The width of 200 is only a hint that
    // the Expanding policy stretches.
    QSize sizeHint() const override {
        const QFontMetricsF fm(titleFont());
        return {200, int(std::ceil(std::max(fm.height(), 24.0) + 8))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        const QRectF r = rect();
        // Hover and ripple ink is painted only when the row can be clicked.
        if (m_foldable)
            paintInkRow(p, this, m_ripple);
        p.setFont(titleFont());
        p.setPen(c.headingText());
        p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (!m_foldable)
            return;
        // The chevron is a 24 px square 4 px in from the right edge, centred vertically; the fold
        // text is right-aligned in the space ending 2 px before it.
        const QRectF chevron(r.right() - 28, r.center().y() - 12, 24, 24);
        Icons::paint(p, chevron, m_expanded ? Icons::ExpandLess : Icons::ExpandMore, c.mutedText());
        p.setFont(AppTheme::instance().font(13.5, QFont::DemiBold));
        p.setPen(c.mutedText());
        p.drawText(QRectF(r.left(), r.top(), chevron.left() - 2 - r.left(), r.height()), Qt::AlignRight | Qt::AlignVCenter,
                   foldText());
    }
    void changeEvent(QEvent *e) override {
        // Asks the layout to query the size hint again, so it picks up new text metrics.
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        InkButton::changeEvent(e);
    }

private:
    static QFont titleFont() { return AppTheme::instance().font(17, QFont::Bold); }
    bool m_foldable = false;
    bool m_expanded = true;
};

// The folded card's preview: at most two lines, then an ellipsis.
class PreviewText : public QWidget {
public:
    PreviewText(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
        setObjectName(QStringLiteral("questionPreview"));
        setAccessibleName(text);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Takes TextParagraph's height for the content width (never below 1 px), which block() caps at
    // two lines, then adds the vertical margins.
    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        return int(std::ceil(block().heightForWidth(std::max(1, width - m.left() - m.right())))) + m.top() + m.bottom();
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    QSize minimumSizeHint() const override { return {50, heightForWidth(50)}; }
    // What the two lines show.
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // Paints a copy of block() with the muted colour, so painting uses the same font and
        // two-line cap as the height measurement.
        TextParagraph b = block();
        b.color = AppThemeColors(this).mutedText();
        b.paint(p, QRectF(contentsRect()));
    }
    void changeEvent(QEvent *e) override {
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        QWidget::changeEvent(e);
    }

private:
    // The single description of the preview text, shared by heightForWidth and paintEvent.
    TextParagraph block() const {
        TextParagraph b;
        b.text = m_text;
        b.font = AppTheme::instance().font(14);
        b.maxLines = 2;
        return b;
    }
    QString m_text;
};

// The task's figure on a white box, "Tap to enlarge" under it; a tap or
// Enter opens the full-page viewer.
class TaskFigure : public InkButton {
public:
    // A button whose own column holds the figure image from WritingTestPage::buildFigureImage and
    // a hint label; the label is transparent to mouse events, so a click on it still reaches the
    // button.
    TaskFigure(const WritingTask &task, QWidget *parent) : InkButton(parent) {
        setObjectName(QStringLiteral("taskFigure"));
        setAccessibleName(QStringLiteral("Figure, tap to enlarge"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        auto *column = new QVBoxLayout(this);
        // The 1 px side and top margins keep the image off the border paintEvent draws; the 8 px
        // bottom margin sits under the hint.
        column->setContentsMargins(1, 1, 1, 8);
        column->setSpacing(0);
        QWidget *image = WritingTestPage::buildFigureImage(task);
        column->addWidget(image);
        m_hint = new QLabel(this);
        m_hint->setObjectName(QStringLiteral("enlargeHint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setAlignment(Qt::AlignHCenter);
        m_hint->setText(QStringLiteral("Tap to enlarge"));
        m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        setThemeFont(m_hint, FontRole(13));
        // The 22 px left margin reserves room for the zoom icon that paintEvent draws before the
        // centred text.
        m_hint->setContentsMargins(22, 0, 0, 0);
        QPalette pal = m_hint->palette();
        // A fixed colour rather than a theme role, since the box is always filled white; the zoom
        // icon uses the same value.
        pal.setColor(QPalette::WindowText, QColor::fromRgba(0xFF5F6B76));
        m_hint->setPalette(pal);
        column->addWidget(m_hint);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1 px stroke inside the widget and sharp.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(r, 10, 10);
        p.fillPath(shape, Qt::white);
        m_ripple->paint(p, shape, QColor(0, 0, 0, 25));
        const bool ring = showsFocusRing(this);
        // With a keyboard focus ring, a 2 px focus-coloured border; otherwise a 1 px fixed border.
        p.setPen(QPen(ring ? QColor::fromRgba(AppColors::focus) : QColor::fromRgba(0xFFD5DBE1), ring ? 2 : 1));
        p.drawPath(shape);
        // The zoom icon before the centred hint.
        const QFontMetricsF fm(m_hint->font());
        const double textW = fm.horizontalAdvance(m_hint->text());
        const QRect hint = m_hint->geometry();
        // The label centres its text in the width after its 22 px margin, so the text starts at
        // left + 22 + (width − 22 − textW) / 2. The 16 px icon starts 20 px before that, leaving a
        // 4 px gap. E.g. a 300 px label with 100 px of text: 22 + 89 − 20 = 91.
        const double x = hint.left() + 22 + (hint.width() - 22 - textW) / 2 - 20;
        Icons::paint(p, QRectF(x, hint.center().y() - 8, 16, 16), Icons::ZoomIn, QColor::fromRgba(0xFF5F6B76));
    }

private:
    QLabel *m_hint;
};

// The answer editor: plain text only, never rewritten.
class AnswerEdit : public QTextEdit {
public:
    // Rich text is refused, and Tab moves focus instead of inserting a tab character.
    explicit AnswerEdit(QWidget *parent) : QTextEdit(parent) {
        setObjectName(QStringLiteral("answerEditor"));
        setAcceptRichText(false);
        setTabChangesFocus(true);
        setAccessibleName(QStringLiteral("Your response"));
        practiceInputDecoration(this, QStringLiteral("Start writing…"));
        setThemeFont(this, FontRole(15));
        wrapLongRunsAnywhere(this);
    }

protected:
    // Pastes through fittedPaste, which is given the cursor; when it returns no replacement data,
    // the original source is inserted unchanged.
    void insertFromMimeData(const QMimeData *source) override {
        const auto fitted = fittedPaste(this, source, textCursor());
        QTextEdit::insertFromMimeData(fitted ? fitted.get() : source);
    }
};
} // namespace

WritingTaskEditor::WritingTaskEditor(const WritingTask &task, QWidget *parent)
    : QWidget(parent), m_task(task), m_modes(new QStackedLayout(this)), m_splitRow(new QWidget(this)) {
    // One object name per task, e.g. "taskEditor2" for task number 2.
    setObjectName(QStringLiteral("taskEditor%1").arg(task.number));

    // The question card.
    m_card = new WritingBox([](const AppThemeColors &c) { return c.cardSurface(); },
                            [](const AppThemeColors &c) { return c.subtleBorder(); });
    m_card->setObjectName(QStringLiteral("questionCard"));
    auto *card = new QVBoxLayout(m_card);
    card->setContentsMargins(12, 10, 16, 16);
    card->setSpacing(8);
    auto *heading = new FoldHeading(WritingSitting::taskTitle(task), m_card);
    // Toggles the fold. Clicks only reach the heading when stacked, because setFoldable(false, …)
    // makes it transparent to the mouse in the split layout.
    connect(heading, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    m_heading = heading;
    card->addWidget(heading);
    m_preview = new PreviewText(WritingSitting::prompt(task), m_card);
    m_preview->setContentsMargins(4, 0, 0, 0);
    card->addWidget(m_preview);
    m_details = new QWidget(m_card);
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(4, 0, 0, 0);
    details->setSpacing(10);
    // The statement is optional and only added when the task has one.
    if (task.statement) {
        auto *statement = writingLabel(*task.statement, FontRole(16, QFont::Medium),
                                       [](const AppThemeColors &c) { return c.headingText(); }, m_details);
        statement->setObjectName(QStringLiteral("statement"));
        details->addWidget(statement);
    }
    auto *instructions = writingLabel(task.instructions, FontRole(15),
                                      [](const AppThemeColors &c) { return c.bodyText(); }, m_details);
    instructions->setObjectName(QStringLiteral("instructions"));
    details->addWidget(instructions);
    auto *minimum = writingLabel(QStringLiteral("Write at least %1 words.").arg(task.minWords), FontRole(14).slanted(),
                                 [](const AppThemeColors &c) { return c.mutedText(); }, m_details);
    minimum->setObjectName(QStringLiteral("minimumWords"));
    details->addWidget(minimum);
    // Only tasks with a figure get the tappable figure; its click is forwarded unchanged as
    // figureRequested.
    if (task.figure) {
        auto *figure = new TaskFigure(task, m_details);
        connect(figure, &QAbstractButton::clicked, this, &WritingTaskEditor::figureRequested);
        details->addWidget(figure);
    }
    card->addWidget(m_details);

    // The answer column.
    m_answer = new QWidget;
    m_answer->setObjectName(QStringLiteral("answerColumn"));
    auto *answer = new QVBoxLayout(m_answer);
    answer->setContentsMargins(0, 0, 0, 0);
    answer->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(writingLabel(QStringLiteral("Your response"), FontRole(15, QFont::Bold),
                                   [](const AppThemeColors &c) { return c.headingText(); }, m_answer),
                      1);
    m_counter = new WordCountChip(true, m_answer);
    header->addWidget(m_counter, 0, Qt::AlignVCenter);
    answer->addLayout(header);
    m_editor = new AnswerEdit(m_answer);
    answer->addWidget(m_editor, 1);
    // The chip starts at zero words against the task's minimum, before any typing.
    setCount(0);
    connect(m_editor, &QTextEdit::textChanged, this, &WritingTaskEditor::textChanged);
    // Each change in document height runs fitEditor, so the stacked editor grows with its text.
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &WritingTaskEditor::fitEditor);
    // Stacked, the column scrolls rather than the editor: keep the cursor in sight.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] {
        // When split, the editor scrolls itself. Without focus, a caret move doesn't scroll the
        // column.
        if (m_split || !m_editor->hasFocus())
            return;
        const QRect cursor = m_editor->cursorRect();
        // Maps the caret's centre into the stack pane's coordinates. ensureVisible then keeps a
        // band of the caret height plus 24 px in view.
        const QPoint at = m_editor->viewport()->mapTo(m_stackScroll->widget(), cursor.center());
        m_stackScroll->ensureVisible(at.x(), at.y(), 0, cursor.height() + 24);
    });

    // The two layouts' frames; the card and the column move between them.
    auto *row = new QHBoxLayout(m_splitRow);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto *questionPane = new QWidget;
    m_questionColumn = new QVBoxLayout(questionPane);
    m_questionColumn->setContentsMargins(0, 0, 4, 0);
    // The trailing stretch sits below the card that setSplit inserts at index 0, so the card stays
    // at the top of the pane.
    m_questionColumn->addStretch(1);
    m_questionScroll = practiceScroll(questionPane, QMargins(), QWIDGETSIZE_MAX);
    // The question pane gets questionFlex() of the row's 10 stretch units; setSplit adds the
    // answer column with the rest.
    row->addWidget(m_questionScroll, questionFlex());
    auto *stackPane = new QWidget;
    m_stackColumn = new QVBoxLayout(stackPane);
    m_stackColumn->setContentsMargins(16, 16, 16, 16);
    m_stackColumn->setSpacing(16);
    m_stackColumn->addStretch(1);
    m_stackScroll = practiceScroll(stackPane, QMargins(), QWIDGETSIZE_MAX);
    // The stack scroll area is parented here; the stacked layout then shows either it or the split
    // row.
    m_stackScroll->setParent(this);
    m_modes->addWidget(m_splitRow);
    m_modes->addWidget(m_stackScroll);
    // The card has no parent yet, so the guard in setSplit lets this first call place everything
    // in the stacked frame. The first resize then switches to split if the width is enough.
    setSplit(false);
}

// Out of 10: a figure gets 5 : 5, text only gets 4 : 6.
int WritingTaskEditor::questionFlex() const { return m_task.figure ? 5 : 4; }

QString WritingTaskEditor::text() const {
    // As toPlainText() reads it, except that it turns a no-break space into a plain one.
    QString text = m_editor->document()->toRawText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0xFDD0: // the beginning of a frame
        case 0xFDD1: // the end of a frame
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

// The chip shows the count against the task's minimum words.
void WritingTaskEditor::setCount(int words) { m_counter->setCount(words, m_task.minWords); }

void WritingTaskEditor::setExpanded(bool expanded) {
    m_expanded = expanded;
    showFold();
}

void WritingTaskEditor::resizeEvent(QResizeEvent *e) {
    // Runs on every resize, but setSplit returns early unless the mode changes; e.g. 899 px is
    // stacked and 900 px is split.
    setSplit(width() >= splitWidth);
    QWidget::resizeEvent(e);
}

void WritingTaskEditor::setSplit(bool split) {
    // Skips the work only when the mode is unchanged and the card has already been placed.
    if (split == m_split && m_card->parentWidget())
        return;
    // Focus is remembered before the widgets move and restored afterwards, so crossing the
    // threshold doesn't take the caret from the writer.
    const bool hadFocus = m_editor->hasFocus();
    m_split = split;
    if (split) {
        m_questionColumn->insertWidget(0, m_card);
        // Appending to the row moves the answer column out of the stack column, after the question
        // pane, with weight 10 − questionFlex().
        static_cast<QHBoxLayout *>(m_splitRow->layout())->addWidget(m_answer, 10 - questionFlex());
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // At least six lines, and the maximum is lifted again so the editor fills the row height
        // instead of keeping fitEditor's fixed height.
        m_editor->setMinimumHeight(m_editor->fontMetrics().lineSpacing() * 6);
        m_editor->setMaximumHeight(QWIDGETSIZE_MAX);
        m_modes->setCurrentWidget(m_splitRow);
    } else {
        m_stackColumn->insertWidget(0, m_card);
        m_stackColumn->insertWidget(1, m_answer);
        // No scrollbar when stacked: fitEditor makes the editor as tall as its text, so the outer
        // scroll area does the scrolling.
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_modes->setCurrentWidget(m_stackScroll);
    }
    // Both steps depend on m_split, so they run again after every switch.
    showFold();
    fitEditor();
    if (hadFocus)
        m_editor->setFocus();
}

void WritingTaskEditor::showFold() {
    // Split always shows the details. Stacked follows m_expanded, and the preview is shown exactly
    // when the details are hidden.
    const bool open = m_split || m_expanded;
    // The cast holds because m_heading is only ever the FoldHeading made in the constructor.
    static_cast<FoldHeading *>(m_heading)->setFoldable(!m_split, m_expanded);
    m_details->setVisible(open);
    m_preview->setVisible(!open);
}

void WritingTaskEditor::fitEditor() {
    // In the split layout the row's layout sizes the editor, and the limits come from setSplit.
    if (m_split)
        return;
    // At least 28 lines, and as tall as its text.
    const int frame = 2 * m_editor->frameWidth() + m_editor->contentsMargins().top() + m_editor->contentsMargins().bottom();
    const int lines = m_editor->fontMetrics().lineSpacing() * kMinLines;
    const int text = int(std::ceil(m_editor->document()->size().height()));
    // E.g. 20 px line spacing gives 560; a 700 px document wins, so with a 2 px frame h = 700 + 2
    // + 4 = 706.
    const int h = std::max(lines, text) + frame + 4;
    // Sets the height only when it differs, so repeated size signals at the same document height
    // change nothing.
    if (m_editor->height() != h || m_editor->minimumHeight() != h)
        m_editor->setFixedHeight(h);
}
