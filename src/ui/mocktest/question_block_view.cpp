/*
 * Builds the widgets for one content block and keeps them in step with the shared answers. The
 * constructor dispatches on the block variant to one builder. Each builder creates its cards,
 * badges, chips, tiles, combos or gap fields, and registers refresher lambdas that copy the
 * current answers and marks into its widgets. Every user edit goes through change, which writes
 * the answer, runs all refreshers and then calls the page's callback, so related widgets such as a
 * selected count stay consistent. Without results, the marks are default-constructed.
 */
#include "ui/mocktest/question_block_view.h"

#include "ui/mocktest/block_text.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/gapped_text.h"
#include "ui/mocktest/letter_button.h"
#include "ui/mocktest/letter_drop_down.h"
#include "ui/mocktest/number_badge.h"
#include "ui/mocktest/option_tile.h"
#include "ui/mocktest/question_card.h"
#include "ui/mocktest/table_block_view.h"
#include "ui/mocktest/tone_colors.h"
#include "ui/mocktest/verdict_chip.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/flow_layout.h"
#include "ui/theme/app_theme_colors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// The bullet of a bullet line, centred on the line's first row.
class BulletDot : public QWidget {
public:
    BulletDot(const GappedText *text, QWidget *parent) : QWidget(parent), m_text(text) { setFixedWidth(14); }

protected:
    void paintEvent(QPaintEvent *) override {
        const QList<QRect> items = m_text->itemGeometries();
        const QRect first = items.isEmpty() ? QRect() : items.first();
        // The first item's centre is mapped into the parent and made relative to this dot, so the
        // bullet follows the text's first row as the text wraps.
        const double y = m_text->mapTo(parentWidget(), first.center()).y() - pos().y();
        // Until the text has been laid out, the first geometry is empty and the dot falls back to
        // 11 px from the top.
        const double cy = first.isValid() && first.height() > 0 ? y : 11;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppThemeColors(this).mutedText());
        // A 3 px radius centred at x = 3 keeps the dot inside the 14 px column.
        p.drawEllipse(QPointF(3, cy), 3, 3);
    }

private:
    const GappedText *m_text;
};

QVBoxLayout *cardColumn(QWidget *card, int spacing = 10) {
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(spacing);
    return column;
}

// A number badge beside a wrapping text, both on the first line.
QHBoxLayout *badgeRow(NumberBadge *badge, QWidget *text) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The badge is top-aligned so it stays on the first line when the text wraps to several.
    row->addWidget(badge, 0, Qt::AlignTop);
    row->addWidget(text, 1, Qt::AlignVCenter);
    return row;
}

QString optionLine(const ChoiceOption &o) { return o.letter + QStringLiteral(". ") + o.text; }

// The options listed as «A. text».
void addOptionLines(QVBoxLayout *lines, const std::vector<ChoiceOption> &options, double px, QWidget *parent) {
    lines->setSpacing(4);
    for (const ChoiceOption &o : options)
        lines->addWidget(new BlockText(optionLine(o), FontRole(px), BlockText::Ink::body, 1.4, parent));
}
} // namespace

// Adds a card holding the item's badge and text to the block's column, then returns the row so the
// caller can append its own answer control; the card is the row's parent widget.
QHBoxLayout *QuestionBlockView::itemRow(const MatchItem &item) {
    auto *card = new QuestionCard(false, this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(makeBadge(item.number, card), 0, Qt::AlignVCenter);
    row->addWidget(new BlockText(item.text, FontRole(15), BlockText::Ink::body, 1.4, card), 1, Qt::AlignVCenter);
    m_column->addWidget(card);
    return row;
}

QuestionBlockView::QuestionBlockView(const ContentBlock &block, TestAnswers &answers, GapTexts &gapTexts,
                                     std::function<void()> onChanged, std::optional<QuestionResults> results,
                                     bool showMarks, QWidget *parent)
    : QWidget(parent), m_block(block), m_answers(&answers), m_gapTexts(&gapTexts), m_onChanged(std::move(onChanged)),
      m_marks(results ? QuestionMarks(std::move(*results), showMarks) : QuestionMarks()),
      m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("questionBlock"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(rowSpacing);
    // Exactly one builder runs for each listed alternative; any variant type not listed here
    // builds nothing.
    std::visit(
        [this](const auto &b) {
            using T = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<T, VerdictBlock>)
                buildVerdict(b);
            else if constexpr (std::is_same_v<T, BoxMatchBlock>)
                buildBoxMatch(b);
            else if constexpr (std::is_same_v<T, MultiSelectBlock>)
                buildMultiSelect(b);
            else if constexpr (std::is_same_v<T, GridBlock>)
                buildGrid(b);
            else if constexpr (std::is_same_v<T, ChoiceBlock>)
                buildChoice(b);
            else if constexpr (std::is_same_v<T, TableBlock>)
                buildTable(b);
            else if constexpr (std::is_same_v<T, TextBlock>)
                buildText(b);
        },
        m_block);
    // The first refresh pushes any existing answers and marks into the new widgets.
    refresh();
}

void QuestionBlockView::refresh() {
    for (const auto &r : m_refreshers)
        r();
}

void QuestionBlockView::change(const std::function<void()> &write) {
    write();
    // Refreshers run before m_onChanged, so the view already shows the new answer when the page
    // reacts.
    refresh();
    const auto changed = m_onChanged; // the page may drop this view in it
    if (changed)
        changed();
}

// Several fields may share a number. The first one visible within this view wins; otherwise the
// first one made; otherwise null.
GapField *QuestionBlockView::gapField(int number) const {
    GapField *any = nullptr;
    for (GapField *g : m_gaps) {
        if (g->number() != number)
            continue;
        if (g->isVisibleTo(const_cast<QuestionBlockView *>(this)))
            return g;
        any = any ? any : g;
    }
    return any;
}

NumberBadge *QuestionBlockView::makeBadge(int number, QWidget *parent) {
    auto *badge = new NumberBadge(number, m_marks.badgeTone(number), parent);
    m_badges.append(badge);
    return badge;
}

GapField *QuestionBlockView::makeGap(int number, QWidget *parent) {
    auto *field = new GapField(number, parent);
    field->setText(m_gapTexts->text(number));
    // The field is read-only whenever the marks disable input.
    field->setReadOnly(!m_marks.enabled());
    field->setTone(m_marks.gapTone(number));
    field->setAccepted(m_marks.acceptedUnderGap(number));
    // The typed text goes through GapTexts::edit together with the answers, keyed by the gap
    // number.
    field->setOnEdited([this, number](const QString &text) {
        change([&] { m_gapTexts->edit(number, text, *m_answers); });
    });
    m_gaps.append(field);
    // The refresh rewrites only the text, so other fields with the same number mirror an edit made
    // in one of them; tone and acceptance are set once, above.
    m_refreshers.push_back([this, field, number] { field->setText(m_gapTexts->text(number)); });
    return field;
}

QWidget *QuestionBlockView::gappedText(const QString &text, QWidget *parent) {
    // Gaps found in the text become GapFields through makeGap, so they join m_gaps and the refresh
    // cycle.
    return new GappedText(text, [this](int number, QWidget *p) -> QWidget * { return makeGap(number, p); }, parent);
}

void QuestionBlockView::buildVerdict(const VerdictBlock &b) {
    for (const MatchItem &statement : b.statements) {
        const int n = statement.number;
        auto *card = new QuestionCard(false, this);
        auto *column = cardColumn(card);
        column->addLayout(badgeRow(makeBadge(n, card), new BlockText(statement.text, FontRole(15), BlockText::Ink::body, 1.4, card)));
        auto *chips = new QWidget(card);
        auto *flow = new FlowLayout(chips, 8, 8);
        for (const QString &option : b.options) {
            // A chip's tap sets its option string as statement n's answer.
            auto *chip = new VerdictChip(option, [this, n, option] { change([&] { m_answers->setAnswer(n, option); }); }, chips);
            chip->setObjectName(QStringLiteral("verdict"));
            flow->addWidget(chip);
            m_refreshers.push_back([this, chip, n, option] { chip->setMark(m_marks.verdict(*m_answers, n, option)); });
        }
        column->addWidget(chips);
        m_column->addWidget(card);
    }
}

void QuestionBlockView::buildBoxMatch(const BoxMatchBlock &b) {
    auto *box = new QuestionCard(true, this);
    box->setObjectName(QStringLiteral("optionBox"));
    // The options box lists each letter and its text once, above the items.
    addOptionLines(cardColumn(box), b.options, 14, box);
    m_column->addWidget(box);

    for (const MatchItem &item : b.items) {
        const int n = item.number;
        QHBoxLayout *row = itemRow(item);
        QWidget *card = row->parentWidget();
        auto *combo = new LetterDropDown(card);
        combo->setObjectName(QStringLiteral("boxMatch"));
        combo->setAccessibleName(QStringLiteral("Question %1").arg(n));
        combo->setToolTip(QStringLiteral("Question %1").arg(n));
        combo->setPlaceholderText(QStringLiteral("–"));
        for (const ChoiceOption &o : b.options)
            combo->addItem(o.letter);
        combo->setEnabled(m_marks.enabled());
        // The letters are captured in option order, so a combo index maps back to its letter.
        const QStringList letters = [&] {
            QStringList l;
            for (const ChoiceOption &o : b.options)
                l << o.letter;
            return l;
        }();
        // activated fires only on a user choice, not on setCurrentIndex, so a refresh does not
        // loop back into change.
        connect(combo, &QComboBox::activated, this, [this, n, letters](int index) {
            if (index >= 0 && index < letters.size())
                change([&] { m_answers->setAnswer(n, letters[index]); });
        });
        row->addWidget(combo, 0, Qt::AlignVCenter);
        // The mark text is added only when the marks give one for n.
        if (const auto mark = m_marks.boxMatch(n)) {
            auto *text = new BlockText(mark->text, FontRole(15, QFont::Bold), BlockText::Ink::body, 0, card);
            text->setObjectName(QStringLiteral("boxMatchMark"));
            text->setColor(toneColor(mark->tone, this));
            text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            row->addWidget(text, 0, Qt::AlignVCenter);
        }
        // The block is copied into the lambda, so the lambda does not depend on b outliving this
        // builder.
        m_refreshers.push_back([this, combo, n, letters, block = b] {
            const QString answer = m_answers->answerFor(n);
            // An answer that is not among the letters gives −1, which clears the combo to its
            // placeholder.
            const qsizetype current = letters.indexOf(answer);
            if (combo->currentIndex() != current)
                combo->setCurrentIndex(int(current));
            auto *model = qobject_cast<QStandardItemModel *>(combo->model());
            const QColor muted = AppThemeColors(combo).mutedText();
            for (int i = 0; model && i < letters.size(); ++i) {
                QStandardItem *entry = model->item(i);
                const bool on = QuestionMarks::boxEntryEnabled(*m_answers, block, n, letters[i]);
                // An entry's enabled state and grey foreground are touched only when they change,
                // so repeated refreshes leave the model alone.
                if (entry->isEnabled() != on) {
                    entry->setEnabled(on);
                    entry->setData(on ? QVariant() : QVariant(QBrush(muted)), Qt::ForegroundRole);
                }
            }
        });
    }
}

void QuestionBlockView::buildMultiSelect(const MultiSelectBlock &b) {
    // Spacing of 8 replaces rowSpacing for this block only.
    m_column->setSpacing(8);
    m_column->addWidget(new BlockText(b.question, FontRole(15, QFont::Medium), BlockText::Ink::body, 1.4, this));
    auto *count = new BlockText({}, FontRole(12), BlockText::Ink::muted, 0, this);
    count->setObjectName(QStringLiteral("selectedCount"));
    m_column->addWidget(count);
    auto *tiles = new QWidget(this);
    auto *column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QString key = b.groupKey();
    // The number of question numbers the block covers is the cap on picks passed to toggleMulti.
    const int max = int(b.numbers.size());
    for (const ChoiceOption &o : b.options) {
        const QString letter = o.letter;
        auto *tile = new OptionTile(letter, o.text, true,
                                    [this, key, letter, max] { change([&] { m_answers->toggleMulti(key, letter, max); }); }, tiles);
        column->addWidget(tile);
        m_refreshers.push_back([this, tile, letter, block = b] { tile->setMark(m_marks.multi(*m_answers, block, letter)); });
    }
    m_column->addWidget(tiles);
    // The count line starts empty and gets its text from the first refresh.
    m_refreshers.push_back([this, count, block = b] { count->setText(QuestionMarks::selectedCount(*m_answers, block)); });
}

void QuestionBlockView::buildGrid(const GridBlock &b) {
    auto *box = new QWidget(this);
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 4);
    // The grid lists its options at 15 px as a legend above the rows.
    addOptionLines(lines, b.options, 15, box);
    m_column->addWidget(box);
    for (const MatchItem &item : b.items) {
        const int n = item.number;
        QHBoxLayout *row = itemRow(item);
        auto *letters = new QWidget(row->parentWidget());
        auto *letterRow = new QHBoxLayout(letters);
        letterRow->setContentsMargins(0, 0, 0, 0);
        letterRow->setSpacing(6);
        for (const ChoiceOption &o : b.options) {
            const QString letter = o.letter;
            // Each letter button sets its letter as item n's answer.
            auto *button = new LetterButton(letter, [this, n, letter] { change([&] { m_answers->setAnswer(n, letter); }); }, letters);
            button->setToolTip(QStringLiteral("Question %1: %2").arg(n).arg(optionLine(o)));
            letterRow->addWidget(button);
            m_refreshers.push_back([this, button, n, letter] { button->setMark(m_marks.letter(*m_answers, n, letter)); });
        }
        row->addWidget(letters, 0, Qt::AlignVCenter);
    }
}

void QuestionBlockView::buildChoice(const ChoiceBlock &b) {
    m_column->setSpacing(8);
    const int n = b.number;
    m_column->addLayout(badgeRow(makeBadge(n, this), new BlockText(b.question, FontRole(15, QFont::Medium), BlockText::Ink::body, 1.4, this)));
    auto *tiles = new QWidget(this);
    auto *column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const ChoiceOption &o : b.options) {
        const QString letter = o.letter;
        auto *tile = new OptionTile(letter, o.text, false, [this, n, letter] { change([&] { m_answers->setAnswer(n, letter); }); }, tiles);
        column->addWidget(tile);
        m_refreshers.push_back([this, tile, n, letter] { tile->setMark(m_marks.letter(*m_answers, n, letter)); });
    }
    m_column->addWidget(tiles);
}

void QuestionBlockView::buildTable(const TableBlock &b) {
    // The table's gaps are made through makeGap, so they join the same refresh cycle as text gaps.
    m_column->addWidget(new TableBlockView(b, [this](int number, QWidget *p) -> QWidget * { return makeGap(number, p); }, this));
}

void QuestionBlockView::buildText(const TextBlock &b) {
    switch (b.style) {
    case TextStyleKind::body:
        m_column->addWidget(gappedText(b.text, this));
        break;
    case TextStyleKind::heading: {
        // Never parsed for gaps: "{5}" stays text.
        auto *heading = new BlockText(b.text, FontRole(16, QFont::Bold), BlockText::Ink::heading, 0, this);
        heading->setObjectName(QStringLiteral("blockHeading"));
        // A heading changes the whole view's margins to 18 above and 8 below, setting it apart
        // from neighbouring blocks.
        m_column->setContentsMargins(0, 18, 0, 8);
        m_column->addWidget(heading);
        break;
    }
    case TextStyleKind::bullet: {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The static_cast holds because gappedText always returns a GappedText.
        auto *text = static_cast<GappedText *>(gappedText(b.text, this));
        // The dot keeps a pointer to the text so it can read the text's first-row geometry when
        // painting.
        row->addWidget(new BulletDot(text, this));
        row->addWidget(text, 1);
        m_column->addLayout(row);
        break;
    }
    case TextStyleKind::caption:
        // A caption gets a 10 px top margin and no other spacing.
        m_column->setContentsMargins(0, 10, 0, 0);
        m_column->addWidget(gappedText(b.text, this));
        break;
    }
}
