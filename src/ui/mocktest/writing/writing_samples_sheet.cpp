/*
 * Shows a task's sample answers in a bottom sheet, one at a time. The constructor builds the
 * prompt, one ChoiceChip per sample, a title with a word count, the sample text and a "What to
 * notice" note box, then setIndex(0) fills them in. Each chip reads m_index to show whether it is
 * selected and calls setIndex when chosen. Switching samples rewrites only the four labels; the
 * layout is built once. show() opens the sheet only for a task with at least one sample.
 */
#include "ui/mocktest/writing/writing_samples_sheet.h"

#include "core/mocktest/writing/writing_result.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "ui/mocktest/writing/writing_box.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/shared/choice_chip.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QColor heading(const AppThemeColors &c) { return c.headingText(); }
QColor body(const AppThemeColors &c) { return c.bodyText(); }
QColor muted(const AppThemeColors &c) { return c.mutedText(); }
} // namespace

WritingSamplesSheet::WritingSamplesSheet(const WritingTask &task, QWidget *parent) : QWidget(parent), m_task(task) {
    setObjectName(QStringLiteral("writingSamplesSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 28);
    column->setSpacing(14);
    auto *prompt = writingLabel(WritingSitting::prompt(task), FontRole(17, QFont::Bold), heading, this);
    prompt->setObjectName(QStringLiteral("samplesPrompt"));
    column->addWidget(prompt);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    // Chips count from 1: sample index 0 becomes "Sample 1", named "sampleChip1".
    for (int i = 0; i < int(task.samples.size()); ++i) {
        auto *chip = new ChoiceChip(Icons::EditNote, QStringLiteral("Sample %1").arg(i + 1),
                                    [this, i] { return m_index == i; }, [this, i] { setIndex(i); }, this);
        chip->setObjectName(QStringLiteral("sampleChip%1").arg(i + 1));
        m_chips << chip;
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    // Left empty here; setIndex fills it.
    m_title = writingLabel(QString(), FontRole(16, QFont::Bold), heading, this);
    m_title->setObjectName(QStringLiteral("sampleTitle"));
    titleRow->addWidget(m_title, 1);
    m_words = writingLabel(QString(), FontRole(13.5), muted, this);
    m_words->setObjectName(QStringLiteral("sampleWords"));
    // The count stays on one line, and the title, with stretch 1, takes the remaining width.
    m_words->setWordWrap(false);
    // Top alignment keeps the count level with the first line of a title that wraps.
    titleRow->addWidget(m_words, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto *textBox = new WritingBox([](const AppThemeColors &c) { return c.subtleFill(); }, {}, 12, this);
    auto *textColumn = new QVBoxLayout(textBox);
    textColumn->setContentsMargins(16, 14, 16, 14);
    m_text = writingLabel(QString(), FontRole(15), body, textBox);
    m_text->setObjectName(QStringLiteral("sampleText"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFocusPolicy(Qt::StrongFocus);
    textColumn->addWidget(m_text);
    column->addWidget(textBox);

    // The note box is tinted with the accent at alpha 26 in both themes, with a stripe of the
    // accent at the default 3 px width.
    auto *noteBox = new WritingBox([](const AppThemeColors &) { return withAlpha(MockTestColors::accent(), 26); }, {},
                                   10, this);
    noteBox->setStripe(MockTestColors::accent());
    auto *noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(16, 12, 14, 12);
    noteColumn->setSpacing(6);
    noteColumn->addWidget(writingLabel(QStringLiteral("What to notice"), FontRole(14.5, QFont::Bold),
                                       [](const AppThemeColors &) { return MockTestColors::accent(); }, noteBox));
    m_note = writingLabel(QString(), FontRole(14.5), body, noteBox);
    m_note->setObjectName(QStringLiteral("sampleNote"));
    noteColumn->addWidget(m_note);
    column->addWidget(noteBox);

    auto *closing = writingLabel(QStringLiteral("The samples take different positions on purpose — the score comes "
                                                "from how clearly a view is developed and supported, not from which "
                                                "side you choose."),
                                 FontRole(13.5).slanted(), muted, this);
    closing->setObjectName(QStringLiteral("samplesClosing"));
    column->addWidget(closing);
    column->addStretch(1);
    // Fills the labels with the first sample. With no samples the call returns at once and the
    // labels stay empty.
    setIndex(0);
}

void WritingSamplesSheet::show(const QWidget *context, const WritingTask &task) {
    // Without samples, nothing opens.
    if (task.samples.empty())
        return;
    SheetOptions options;
    options.draggable = true;
    // The sheet opens at 85% of the height and can be dragged between 40% and 95%.
    options.initialFraction = 0.85;
    options.minFraction = 0.4;
    options.maxFraction = 0.95;
    openBottomSheet(context, new WritingSamplesSheet(task), options);
}

void WritingSamplesSheet::setIndex(int index) {
    // An index out of range is ignored and the current sample stays: with two samples, setIndex(2)
    // changes nothing.
    if (index < 0 || index >= int(m_task.samples.size()))
        return;
    m_index = index;
    const WritingSample &sample = m_task.samples[size_t(index)];
    m_title->setText(sample.title);
    // The word count is worked out from the sample's text on every switch.
    m_words->setText(QStringLiteral("%1 words").arg(sampleWordCount(sample.text)));
    m_text->setText(sample.text);
    m_note->setText(sample.note);
    // Every chip is repainted, so both the newly chosen chip and the one chosen before update.
    for (ChoiceChip *chip : m_chips)
        chip->update();
}

// These return what the labels now show, after the last setIndex.
QString WritingSamplesSheet::titleText() const { return m_title->text(); }
QString WritingSamplesSheet::wordsText() const { return m_words->text(); }
QString WritingSamplesSheet::sampleText() const { return m_text->text(); }
QString WritingSamplesSheet::noteText() const { return m_note->text(); }
