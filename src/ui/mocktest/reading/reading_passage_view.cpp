/*
 * Shows a reading passage as a scrolling column of rubric, title, intro, paragraph rows and
 * footnotes, with highlighting layered over it. Each paragraph's SelectableText reports selection
 * changes. A non-empty selection shows the floating swatch bar, and a swatch or a context-menu
 * entry then goes through pick. pick writes the range into the marks store, rebuilds that
 * paragraph's formats and ends the selection. refreshParagraph rebuilds a paragraph's formats from
 * the marks and the optional quote, and it runs again on every theme change. The quote's paragraph
 * is scrolled to with an animation once the view is shown and laid out.
 */
#include "ui/mocktest/reading/reading_passage_view.h"

#include "ui/mocktest/block_text.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/selectable_text.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/contrast.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// Paragraph font size in pixels, and line height as a multiple of it, used for every paragraph
// block.
constexpr double kParagraphPx = 15.5;
constexpr double kParagraphLineHeight = 1.65;

// A swatch's tooltip and its entry in the context menu.
QString swatchLabel(Highlighter h) {
    // The none highlighter clears a highlight, so it is labelled for that rather than by
    // highlighterLabel.
    return h == Highlighter::none ? QStringLiteral("Clear highlight") : highlighterLabel(h);
}

// The 26 px box with a paragraph's letter.
class LetterBox : public QWidget {
public:
    LetterBox(const QString &letter, QWidget *parent) : QWidget(parent), m_letter(letter) {
        // 2 above the box, which is 26 square.
        setFixedSize(26, 28);
        setAccessibleName(QStringLiteral("Paragraph ") + letter);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The reading blue at alpha 38 of 255 gives a light tint behind the letter, which is drawn
        // in the full colour.
        p.setBrush(withAlpha(MockTestColors::reading(), 38));
        const QRectF box(0, 2, 26, 26);
        p.drawRoundedRect(box, 6, 6);
        p.setPen(MockTestColors::reading());
        p.setFont(AppTheme::instance().font(14, QFont::Bold));
        p.drawText(box, Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// One colour of the bar: a 26 px circle in the colour (the clear swatch
// empty, with its reset icon). It takes no focus, so the text keeps its
// selection while it is clicked.
class Swatch : public QAbstractButton {
public:
    Swatch(Highlighter h, QWidget *parent) : QAbstractButton(parent), m_h(h) {
        const QString label = swatchLabel(h);
        setObjectName(QStringLiteral("swatch") + highlighterLabel(h));
        setToolTip(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Hover attribute makes the swatch repaint on enter and leave, so the underMouse disc
        // appears and goes.
        setAttribute(Qt::WA_Hover);
        // The 25 px circle inset by 4.5 is centred in the 34 px box, and the hover disc fills the
        // whole box.
        setFixedSize(34, 34);
    }
    Highlighter highlighter() const { return m_h; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(c.mutedText(), isDown() ? 60 : 30));
            p.drawEllipse(QRectF(rect()));
        }
        const QRectF circle(4.5, 4.5, 25, 25);
        p.setPen(QPen(QColor::fromRgba(c.isDark() ? 0xFF3A434A : 0xFFE0E0E0), 1));
        p.setBrush(QColor::fromRgba(highlighterColor(m_h)));
        p.drawEllipse(circle);
        // The clear swatch also carries the reset icon, 16 px at offset 9, which centres it in the
        // box.
        if (m_h == Highlighter::none)
            Icons::paint(p, QRectF(9, 9, 16, 16), Icons::FormatColorReset, c.mutedText());
    }

private:
    Highlighter m_h;
};

// The floating row of swatches, on a raised rounded surface.
class HighlighterBar : public QWidget {
public:
    // Room around the card for its shadow.
    static constexpr int kShadow = 8;

    HighlighterBar(std::function<void(Highlighter)> onPick, QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("highlighterBar"));
        auto *row = new QHBoxLayout(this);
        // Each margin adds kShadow, so the size hint leaves room for the shadow painted outside
        // the card.
        row->setContentsMargins(8 + kShadow, 6 + kShadow, 8 + kShadow, 6 + kShadow);
        row->setSpacing(0);
        for (Highlighter h : allHighlighters) {
            auto *swatch = new Swatch(h, this);
            // Each swatch reports its own highlighter to onPick, in allHighlighters order.
            connect(swatch, &QAbstractButton::clicked, this, [onPick, h] { onPick(h); });
            row->addWidget(swatch);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        // The card is the widget less kShadow on every side, and the shadow is painted into that
        // margin.
        const QRectF r = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        paintSoftShadow(p, r, 24, QColor(0, 0, 0, c.isDark() ? 140 : 80), 3, 8);
        // A card the colour of the page around the passage would vanish into
        // it: its edge stands out from the page, so the bar reads as raised.
        const QColor edge = readableOn(c.subtleBorder(), c.pageBg(), 3.0);
        p.setPen(QPen(edge, 1));
        p.setBrush(c.cardSurface());
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    }
};

// The line between the paragraphs and the footnotes.
class Divider : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("footnoteDivider"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), AppThemeColors(this).subtleBorder());
    }
};

// A quote run gets the heading colour, demibold, on a warm tint. A mark run gets its highlighter
// colour as background, stronger in the dark theme (alpha 102 against 82).
QTextCharFormat runFormat(const TextRun &run, const AppThemeColors &c) {
    QTextCharFormat f;
    if (run.kind == TextRun::Kind::quote) {
        f.setForeground(c.headingText());
        f.setBackground(withAlpha(MockTestColors::warm(), 77));
        f.setFontWeight(QFont::DemiBold);
    } else if (run.kind == TextRun::Kind::mark) {
        f.setBackground(withAlpha(QColor::fromRgba(highlighterColor(run.highlighter)), c.isDark() ? 102 : 82));
    }
    return f;
}
} // namespace

// With no store given, the view makes and owns one, so m_marks always points at a usable store.
ReadingPassageView::ReadingPassageView(std::shared_ptr<const ReadingPassage> shared, PassageMarks *marks,
                                       std::optional<QString> highlight, QWidget *parent)
    : QScrollArea(parent), m_passage(std::move(shared)), m_ownMarks(marks ? nullptr : std::make_unique<PassageMarks>()),
      m_marks(marks ? marks : m_ownMarks.get()), m_highlight(std::move(highlight)) {
    setObjectName(QStringLiteral("readingPassageView"));
    QVBoxLayout *column = plainScrollColumn(this, QMargins(16, 16, 16, 32));
    QWidget *content = widget();
    const ReadingPassage &passage = *m_passage;
    auto *rubric = new BlockText(passage.rubric(), FontRole(12.5).slanted(), BlockText::Ink::muted, 0, content);
    rubric->setObjectName(QStringLiteral("passageRubric"));
    column->addWidget(rubric);
    column->addSpacing(10);
    auto *title = new BlockText(passage.title, FontRole(22, QFont::Bold), BlockText::Ink::heading, 0, content);
    title->setObjectName(QStringLiteral("passageTitle"));
    column->addWidget(title);
    if (passage.intro) {
        column->addSpacing(8);
        auto *intro = new BlockText(*passage.intro, FontRole(14.5).slanted(), BlockText::Ink::muted, 1.5, content);
        intro->setObjectName(QStringLiteral("passageIntro"));
        column->addWidget(intro);
    }
    column->addSpacing(16);
    // paragraphRow appends each text to m_texts in order, so m_texts[i] is paragraph i.
    for (int i = 0; i < int(passage.paragraphs.size()); ++i)
        column->addWidget(paragraphRow(i, content));
    if (!passage.footnotes.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new Divider(content));
        column->addSpacing(8);
        for (const QString &note : passage.footnotes) {
            auto *text = new BlockText(note, FontRole(12.5), BlockText::Ink::muted, 1.4, content);
            text->setObjectName(QStringLiteral("footnote"));
            column->addWidget(text);
            column->addSpacing(6);
        }
    }
    column->addStretch(1);

    // The bar is a child of the scroll area, not of the scrolled content, so it floats over the
    // viewport while the text scrolls.
    m_bar = new HighlighterBar([this](Highlighter h) { pick(h); }, this);
    m_bar->hide();

    // Once the view is laid out on screen, so the paragraph has its place.
    m_scrollPending = m_highlighted != nullptr;
}

ReadingPassageView::~ReadingPassageView() = default;

// Builds one row: a letter box when the paragraph has a letter, then its selectable text.
QWidget *ReadingPassageView::paragraphRow(int index, QWidget *parent) {
    const ReadingParagraph &paragraph = m_passage->paragraphs[size_t(index)];
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("paragraph%1").arg(index));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, paragraph.letter ? 16 : 14);
    layout->setSpacing(0);
    if (paragraph.letter) {
        layout->addWidget(new LetterBox(*paragraph.letter, row), 0, Qt::AlignTop);
        layout->addSpacing(10);
    }
    auto *text = new SelectableText(row);
    text->setObjectName(QStringLiteral("paragraphText"));
    // Keyboard selection lets Shift with the arrows select text, which brings up the same bar as
    // the mouse does.
    text->setKeyboardSelectable(true);
    // Index 0 without a letter becomes "Paragraph 1".
    text->setAccessibleName(paragraph.letter ? QStringLiteral("Paragraph ") + *paragraph.letter
                                             : QStringLiteral("Paragraph %1").arg(index + 1));
    text->setMenuExtender([this, index](QMenu &menu) { addHighlightActions(index, menu); });
    connect(text, &SelectableText::selectionChanged, this,
            [this, index](int start, int end) { onSelectionChanged(index, start, end); });
    layout->addWidget(text, 1);
    m_texts << text;
    // Must follow the append to m_texts, because refreshParagraph writes through m_texts[index].
    refreshParagraph(index);
    // Only the first paragraph that contains the quote is kept, and later matches leave
    // m_highlighted alone.
    if (!m_highlighted && m_highlight && quoteStart(paragraph.text, *m_highlight) >= 0)
        m_highlighted = row;
    return row;
}

// Rebuilds the whole block from its base font and colour, plus one format range per non-plain run
// from spans, which merges this paragraph's marks with the quote's range.
void ReadingPassageView::refreshParagraph(int index) {
    const QString &text = m_passage->paragraphs[size_t(index)].text;
    const AppThemeColors c(this);
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(kParagraphPx);
    b.color = c.bodyText();
    b.lineHeight = kParagraphLineHeight;
    // With no quote, or a quote not found here, q is -1 and the quote length passed is 0, so spans
    // sees only the marks.
    const int q = m_highlight ? quoteStart(text, *m_highlight) : -1;
    for (const TextRun &run :
         spans(int(text.size()), m_marks->of(m_passage->number, index), q, q >= 0 ? int(m_highlight->size()) : 0)) {
        // Plain runs need no range, because the block's base font and colour cover them.
        if (run.kind == TextRun::Kind::plain)
            continue;
        QTextLayout::FormatRange range;
        range.start = run.start;
        // A run from 3 to 10 becomes a range starting at 3 with length 7.
        range.length = run.end - run.start;
        range.format = runFormat(run, c);
        b.formats << range;
    }
    m_texts[index]->setBlock(std::move(b));
}

void ReadingPassageView::onSelectionChanged(int index, int start, int end) {
    if (start == end) {
        // A caret in another paragraph leaves the bar of the selected one.
        if (!m_selection || m_selection->paragraph != index)
            return;
        m_selection.reset();
    } else {
        // A selection in another paragraph replaces the current one; that paragraph's own text
        // selection is not cleared here.
        m_selection = Selection{index, start, end};
    }
    m_bar->setVisible(m_selection.has_value());
    if (m_selection) {
        placeBar();
        // The viewport is a sibling under the scroll area, so raising keeps the bar stacked above
        // it.
        m_bar->raise();
    }
}

void ReadingPassageView::pick(Highlighter h) {
    // With no current selection, a swatch or menu entry does nothing.
    if (!m_selection)
        return;
    const Selection s = *m_selection;
    m_marks->apply(m_passage->number, s.paragraph, s.start, s.end, h);
    // Only this one paragraph's formats are rebuilt.
    refreshParagraph(s.paragraph);
    // Reset before the text's selection is cleared, so any empty selection change that clearing
    // reports finds no selection and returns early.
    m_selection.reset();
    // The selection ends; the keyboard stays in the paragraph.
    m_texts[s.paragraph]->clearSelection();
    m_bar->hide();
}

// Adds a Highlight submenu with one entry per highlighter, each going through pick like a swatch;
// the submenu is disabled when this paragraph has no selection.
void ReadingPassageView::addHighlightActions(int index, QMenu &menu) {
    QMenu *sub = menu.addMenu(QStringLiteral("Highlight"));
    sub->setEnabled(m_texts[index]->hasSelection());
    for (Highlighter h : allHighlighters) {
        QAction *action = sub->addAction(swatchLabel(h), this, [this, h] { pick(h); });
        if (h != Highlighter::none) {
            // Each colour entry gets a 14 px icon holding a 12 px dot in its colour; the clear
            // entry gets no icon.
            QPixmap dot(14, 14);
            dot.fill(Qt::transparent);
            QPainter p(&dot);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(highlighterColor(h)));
            p.drawEllipse(QRectF(1, 1, 12, 12));
            action->setIcon(QIcon(dot));
        }
    }
}

// Centres the bar across the viewport, with the card's bottom 16 px above the viewport's bottom
// edge. For example, a viewport at y 0 that is 600 high (bottom() 599) and the bar's 62 px height
// give 600 - 16 - 62 + 8 = 530, so the card ends at 530 + 62 - 8 = 584.
void ReadingPassageView::placeBar() {
    const QSize size = m_bar->sizeHint();
    const QRect area = viewport()->geometry();
    m_bar->setGeometry(area.left() + (area.width() - size.width()) / 2, area.bottom() + 1 - 16 - size.height() + HighlighterBar::kShadow,
                       size.width(), size.height());
}

void ReadingPassageView::resizeEvent(QResizeEvent *e) {
    QScrollArea::resizeEvent(e);
    // Placed again on every resize, so the bar stays at the bottom centre of the viewport.
    placeBar();
    if (m_scrollPending)
        QTimer::singleShot(0, this, &ReadingPassageView::scrollToHighlight);
}

void ReadingPassageView::showEvent(QShowEvent *e) {
    QScrollArea::showEvent(e);
    if (m_scrollPending)
        QTimer::singleShot(0, this, &ReadingPassageView::scrollToHighlight);
}

void ReadingPassageView::changeEvent(QEvent *e) {
    QScrollArea::changeEvent(e);
    if (isThemeEvent(e))
        for (int i = 0; i < m_texts.size(); ++i)
            refreshParagraph(i);
}

void ReadingPassageView::scrollToHighlight() {
    // Scrolls only once: it needs the quote's row, the pending flag and a visible view, and it
    // clears the flag before scrolling.
    if (!m_highlighted || !m_scrollPending || !isVisible())
        return;
    m_scrollPending = false;
    if (widget()->layout())
        widget()->layout()->activate();
    const int top = m_highlighted->mapTo(widget(), QPoint(0, 0)).y();
    QScrollBar *bar = verticalScrollBar();
    // The row's top less 15 % of the viewport height, clamped to the scroll range. A row at 1000
    // in a 600 px viewport targets 910, and a row near the top clamps to the minimum.
    const int target = std::clamp(int(top - viewport()->height() * highlightTop), bar->minimum(), bar->maximum());
    if (!m_scroll) {
        // Made on first use: 400 ms on an in-out cubic curve, each step setting the scroll bar.
        m_scroll = new QVariantAnimation(this);
        m_scroll->setDuration(400);
        m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_scroll, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { verticalScrollBar()->setValue(v.toInt()); });
    }
    m_scroll->stop();
    // Starts from the bar's current value, so the scroll begins where the view is now.
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}
