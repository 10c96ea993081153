/*
 * Builds the result page from a test, the answers by task number and the elapsed time, all handed
 * to a WritingResult that the page owns. The constructor stacks an app bar over one scroll area
 * holding a score header, one card per task from taskCardFor and one card per criterion from
 * criterionCard. Checklist ticks live in WritingResult: each ChecklistRow asks it through a
 * callback whenever it paints or refreshes, and a click toggles the item there before the row
 * refreshes. Widgets carry object names so they can be found by name.
 */
#include "ui/mocktest/writing/writing_result_page.h"

#include "core/mocktest/writing/writing_result.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/writing/word_count_chip.h"
#include "ui/mocktest/writing/writing_box.h"
#include "ui/mocktest/writing/writing_samples_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/text_paragraph.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/mock_test_colors.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Plain functions handed to writingLabel as colour roles, so each label re-reads them at every
// theme change.
QColor heading(const AppThemeColors &c) { return c.headingText(); }
QColor body(const AppThemeColors &c) { return c.bodyText(); }
QColor muted(const AppThemeColors &c) { return c.mutedText(); }

// One item of a checklist: a box (filled green once ticked) and the item's
// text. The whole row flips the tick.
class ChecklistRow : public InkButton {
public:
    // The row keeps no tick state of its own; `ticked` reads it from its owner, so refresh() only
    // has to re-read and repaint.
    ChecklistRow(const QString &item, std::function<bool()> ticked, QWidget *parent)
        : InkButton(parent), m_ticked(std::move(ticked)) {
        // The object name is the item's text, so each row can be found by what it says.
        setObjectName(item);
        setText(item);
        // Not checkable: the owner handles the click and flips the state where it is stored.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Height depends on width because the item's text wraps.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        refresh();
    }

    bool ticked() const { return m_ticked(); }
    void refresh() {
        // Prefixes the state to the item text, so a screen reader hears "Ticked: " or "Not ticked:
        // " followed by the item.
        setAccessibleName((ticked() ? QStringLiteral("Ticked: ") : QStringLiteral("Not ticked: ")) + text());
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // The taller of the icon and the wrapped text, plus 7 px above and below: a single 20 px
        // line gives max(22, 20) + 14 = 36.
        return int(std::ceil(std::max(kIcon, block().heightForWidth(textWidth(width))) + 2 * kPadV));
    }
    // 400 and 120 are nominal widths used to derive the preferred and minimum heights.
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        paintInkRow(p, this, m_ripple);
        const QColor grey = QColor::fromRgba(c.isDark() ? 0xFF97A2AA : 0xFF757575);
        TextParagraph b = block();
        const double textH = b.heightForWidth(textWidth(width()));
        // Only one of the two offsets below is non-zero: the icon is centred on the first line
        // when the line is taller, and the first line is centred on the icon when the icon is
        // taller.
        const double firstLine = b.linePitch();
        Icons::paint(p, QRectF(kPadH, kPadV + std::max(0.0, (firstLine - kIcon) / 2), kIcon, kIcon),
                     ticked() ? Icons::CheckBox : Icons::CheckBoxBlank, ticked() ? MockTestColors::right() : grey);
        // Set at paint time so the text colour follows the current theme.
        b.color = c.bodyText();
        b.paint(p, QRectF(kPadH + kIcon + kGap, kPadV + std::max(0.0, (kIcon - firstLine) / 2), textWidth(width()), textH));
    }
    void changeEvent(QEvent *e) override {
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        InkButton::changeEvent(e);
    }

private:
    static constexpr double kPadH = 4, kPadV = 7, kIcon = 22, kGap = 10;
    // The text column: the width less both paddings, the icon and the gap, at least 1. A 400 px
    // row leaves 400 - 8 - 22 - 10 = 360.
    static double textWidth(double width) { return std::max(1.0, width - 2 * kPadH - kIcon - kGap); }
    TextParagraph block() const {
        TextParagraph b;
        b.text = text();
        // Read from AppTheme on each call, so sizing and painting both use the current theme font.
        b.font = AppTheme::instance().font(14.5);
        return b;
    }
    std::function<bool()> m_ticked;
};

// Made without a parent; the layout it is added to gives it one.
WritingBox *card(QWidget *parent) {
    return new WritingBox([](const AppThemeColors &c) { return c.cardSurface(); },
                          [](const AppThemeColors &c) { return c.subtleBorder(); }, 16, parent);
}
} // namespace

WritingResultPage::WritingResultPage(const WritingTest &test, std::map<int, QString> answers, int elapsedSeconds,
                                     QWidget *parent)
    : QWidget(parent), m_result(std::make_unique<WritingResult>(test, std::move(answers), elapsedSeconds)) {
    setObjectName(QStringLiteral("writingResultPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(QStringLiteral("Your writing"), true, this));

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The header shows total words, the test's minimum and the time used, in that order.
    m_header = new ScoreHeader(content);
    m_header->addStat(QString::number(m_result->totalWords()), QStringLiteral("Words written"));
    m_header->addStat(QString::number(test.minimumWords()), QStringLiteral("Minimum required"));
    m_header->addStat(m_result->timeUsedText(), QStringLiteral("Time used"));
    outer->addWidget(m_header);

    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(16, 16, 16, 32);
    column->setSpacing(14);
    // One card per result task, in result order, so taskCard(i) matches tasks()[i].
    for (int i = 0; i < int(m_result->tasks().size()); ++i) {
        QWidget *c = taskCardFor(i);
        m_taskCards << c;
        column->addWidget(c);
    }
    column->addSpacing(8);
    auto *title = writingLabel(QStringLiteral("Mark your own work"), FontRole(19, QFont::Bold), heading, cards);
    title->setObjectName(QStringLiteral("checklistTitle"));
    column->addWidget(title);
    column->addWidget(writingLabel(QStringLiteral("IELTS writing is marked by a human against four criteria. Work "
                                                  "through these before you look at a model answer."),
                                   FontRole(14), muted, cards));
    for (int i = 0; i < int(WritingResult::criteria().size()); ++i)
        column->addWidget(criterionCard(i));
    outer->addWidget(cards);
    outer->addStretch(1);
    layout->addWidget(practiceScroll(content, QMargins(), 800), 1);
}

WritingResultPage::~WritingResultPage() = default;

QWidget *WritingResultPage::taskCardFor(int index) {
    // The index must lie within tasks().
    const WritingResult::Task &task = m_result->tasks()[size_t(index)];
    const WritingTask &t = *task.task;
    WritingBox *box = card(nullptr);
    box->setObjectName(QStringLiteral("taskCard%1").arg(t.number));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->addWidget(writingLabel(WritingSitting::taskTitle(t), FontRole(17, QFont::Bold), heading, box), 1);
    auto *chip = new WordCountChip(false, box);
    // The result page's chip has no icon; its colour alone shows whether the minimum was reached.
    chip->setCount(task.words, t.minWords);
    header->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The warning appears only for a task that fell short of its minimum.
    if (!task.reached) {
        auto *warning = writingLabel(WritingResult::underLimitWarning(), FontRole(13.5, QFont::DemiBold),
                                     [](const AppThemeColors &) { return MockTestColors::warm(); }, box);
        warning->setObjectName(QStringLiteral("underLimit"));
        column->addWidget(warning);
    }
    auto *prompt = writingLabel(WritingSitting::prompt(t), FontRole(14).slanted(), muted, box);
    prompt->setObjectName(QStringLiteral("prompt"));
    column->addWidget(prompt);

    auto *answerBox = new WritingBox([](const AppThemeColors &c) { return c.subtleFill(); }, {}, 12, box);
    auto *answerColumn = new QVBoxLayout(answerBox);
    answerColumn->setContentsMargins(14, 12, 14, 12);
    QLabel *answer;
    // A blank task shows a muted placeholder. A written answer can be selected with mouse or
    // keyboard, and it takes focus so keyboard selection works.
    if (task.blank) {
        answer = writingLabel(QStringLiteral("You left this task blank."), FontRole(14.5).slanted(), muted, answerBox);
    } else {
        answer = writingLabel(task.answer, FontRole(15), body, answerBox);
        answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        answer->setFocusPolicy(Qt::StrongFocus);
    }
    answer->setObjectName(QStringLiteral("answer"));
    answerColumn->addWidget(answer);
    column->addWidget(answerBox);

    // Copy appears only when there is text; the answer and the message are captured by value into
    // the lambda.
    if (!task.blank) {
        const QString text = task.answer;
        const QString copied = WritingResult::copiedMessage(t);
        auto *copy = new PracticeOutlinedButton(
            QStringLiteral("Copy"), Icons::ContentCopy,
            [this, text, copied] {
                QGuiApplication::clipboard()->setText(text);
                // The snackbar is shown with this page as its context.
                showSnackbar(this, QString(), copied);
            },
            PracticeOutlinedButton::Look::text, box);
        copy->setObjectName(QStringLiteral("copyButton"));
        column->addWidget(copy, 0, Qt::AlignRight);
    }
    // Offered only for tasks with samples; it opens the samples sheet over this page.
    if (!t.samples.empty()) {
        auto *compare = new PracticeOutlinedButton(
            WritingResult::compareLabel(t), Icons::Book, [this, &t] { WritingSamplesSheet::show(this, t); },
            PracticeOutlinedButton::Look::outlined, box);
        compare->setObjectName(QStringLiteral("compareButton"));
        column->addWidget(compare);
    }
    return box;
}

QWidget *WritingResultPage::criterionCard(int index) {
    const WritingResult::Criterion &criterion = WritingResult::criteria()[size_t(index)];
    WritingBox *box = card(nullptr);
    auto *column = new QVBoxLayout(box);
    // The title is indented 4 px to line up with the rows' icons, which sit kPadH inside each row.
    column->setContentsMargins(12, 14, 14, 10);
    column->setSpacing(2);
    auto *title = writingLabel(criterion.title, FontRole(16, QFont::Bold), heading, box);
    title->setContentsMargins(4, 0, 0, 4);
    column->addWidget(title);
    for (const QString &item : criterion.items) {
        // The tick is looked up in m_result by the item's text each time the row asks.
        auto *row = new ChecklistRow(item, [this, item] { return m_result->ticked(item); }, box);
        connect(row, &QAbstractButton::clicked, this, [this, row, item] {
            // Toggle first, then refresh, so the row re-reads the new state for its accessible
            // name and paint.
            m_result->toggle(item);
            row->refresh();
        });
        m_rows << row;
        column->addWidget(row);
    }
    return box;
}

void WritingResultPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The page background comes from the current theme at each paint.
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
