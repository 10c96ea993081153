/*
 * Shows a table block in one of two forms, picked by the view's width: a TableGrid of fixed-width
 * bordered columns in a sideways-scrolling QScrollArea, or a column of RowCard widgets, one per
 * row. Both forms are built in the constructor from the same block and gap maker, so every gap
 * exists twice, and shownGaps returns the fields of the visible form. resizeEvent calls showForm,
 * which swaps visibility and moves focus and caret to the gap with the same number. It then sizes
 * the visible form by hand, because the view has no layout. heightForWidth answers for whichever
 * form that width would select.
 */
#include "ui/mocktest/table_block_view.h"

#include "ui/mocktest/block_text.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/question_card.h"
#include "ui/shared/control_paint.h"
#include "ui/theme/app_theme_colors.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kCellPadH = 10, kCellPadV = 8, kCardGap = 10;

// The wide table: a grid of fixed columns with thin borders and a filled header row.
class TableGrid : public QWidget {
public:
    TableGrid(const TableBlock &block, const GappedText::GapMaker &makeGap, QWidget *parent)
        : QWidget(parent), m_columns(std::max<qsizetype>(1, block.header.size())), m_grid(new QGridLayout(this)) {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(0);
        for (int c = 0; c < m_columns; ++c) {
            auto *title = new BlockText(block.header.value(c), FontRole(14, QFont::Bold), BlockText::Ink::heading, 0, this);
            title->setAlignment(Qt::AlignHCenter);
            addCell(0, c, title);
        }
        for (int r = 0; r < int(block.rows.size()); ++r)
            for (int c = 0; c < m_columns; ++c)
                addCell(r + 1, c, tableCellContent(block.rows[r].value(c), makeGap, this));
        fit();
    }

    // Each column as wide as its widest unbreakable piece, at least
    // columnWidth: a marked gap's accepted answers may be wider than the pill.
    void fit() {
        int w = 0;
        // Each column takes two passes. The first finds the widest cell minimum, and the second
        // fixes every cell of the column to that width so the rows line up. m_edges keeps the
        // running right edge: two 180 px columns give edges 180 and 360, which paintEvent uses for
        // the vertical rules.
        for (int c = 0; c < m_columns; ++c) {
            int column = TableBlockView::columnWidth;
            for (int r = 0; r < m_grid->rowCount(); ++r)
                if (QWidget *cell = cellAt(r, c))
                    column = std::max(column, cell->layout()->minimumSize().width());
            for (int r = 0; r < m_grid->rowCount(); ++r)
                if (QWidget *cell = cellAt(r, c))
                    cell->setFixedWidth(column);
            w += column;
            m_edges[c] = w;
        }
        // The fixed size is the sum of the column widths, with the grid's height at that width, so
        // the scroll area sees the exact content size.
        setFixedSize(w, m_grid->totalHeightForWidth(w));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const AppThemeColors colors(this);
        const int headerBottom = rowBottom(0);
        p.fillRect(QRect(0, 0, width(), headerBottom), colors.subtleFill());
        p.setPen(QPen(colors.subtleBorder(), 1));
        // A rule goes under every row but the last, whose bottom edge is drawn by the outer frame.
        for (int r = 0; r < m_grid->rowCount() - 1; ++r)
            p.drawLine(0, rowBottom(r), width(), rowBottom(r));
        // Vertical rules go only between columns; the frame draws the outer edges.
        for (int c = 0; c + 1 < m_columns; ++c)
            p.drawLine(m_edges[c], 0, m_edges[c], height());
        // The half-pixel offset puts the 1 px frame on whole pixels so it stays sharp.
        p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }

    void changeEvent(QEvent *e) override {
        // A theme change can change fonts and so the cells' minimum widths, so the columns are
        // fitted again.
        if (isThemeEvent(e))
            fit();
        QWidget::changeEvent(e);
    }

private:
    void addCell(int row, int column, QWidget *content) {
        auto *cell = new QWidget(this);
        auto *box = new QVBoxLayout(cell);
        box->setContentsMargins(kCellPadH, kCellPadV, kCellPadH, kCellPadV);
        box->addWidget(content);
        // The stretch keeps a cell's content at the top when another cell in the same row is
        // taller.
        box->addStretch(1);
        m_grid->addWidget(cell, row, column);
    }
    QWidget *cellAt(int row, int column) const {
        QLayoutItem *item = m_grid->itemAtPosition(row, column);
        return item ? item->widget() : nullptr;
    }
    int rowBottom(int row) const {
        const QRect r = m_grid->cellRect(row, 0);
        // An invalid cell rect, as for a missing row, gives 0.
        return r.isValid() ? r.bottom() + 1 : 0;
    }

    int m_columns;
    QGridLayout *m_grid;
    // This can read m_columns only because m_columns is declared, and so initialised, before this
    // member.
    QList<int> m_edges = QList<int>(m_columns, 0); // each column's right edge
};

// One row of the stacked form: a card whose top band holds the first column.
class RowCard : public QWidget {
public:
    RowCard(const TableBlock &block, const QStringList &row, const GappedText::GapMaker &makeGap, QWidget *parent)
        : QWidget(parent) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_band = new QWidget(this);
        auto *band = new QVBoxLayout(m_band);
        band->setContentsMargins(14, 10, 14, 10);
        band->setSpacing(2);
        band->addWidget(label(block.header.value(0)));
        band->addWidget(new BlockText(row.value(0), FontRole(16, QFont::Bold), BlockText::Ink::heading, 0, m_band));
        column->addWidget(m_band);
        auto *body = new QVBoxLayout;
        body->setContentsMargins(14, 10, 14, 12);
        body->setSpacing(4);
        // The loop starts at column 1 because column 0 is already the band's title. From the
        // second column group on, 8 px of extra space separates the groups.
        for (int c = 1; c < block.header.size(); ++c) {
            if (c > 1)
                body->addSpacing(8);
            body->addWidget(label(block.header.value(c)));
            body->addWidget(tableCellContent(row.value(c), makeGap, this));
        }
        column->addLayout(body);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors colors(this);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath card = roundedPath(r, QuestionCard::radius);
        p.fillPath(card, colors.cardSurface());
        p.save();
        p.setClipPath(card);
        // The band's fill is clipped to the rounded card so the top corners stay round.
        p.fillRect(QRectF(0, 0, width(), m_band->geometry().bottom() + 1), colors.subtleFill());
        p.restore();
        p.setPen(QPen(colors.subtleBorder(), 1));
        p.drawPath(card);
    }

private:
    BlockText *label(const QString &title) {
        // Column labels are shown in capitals, with slightly wider letter spacing.
        return new BlockText(title.toUpper(), FontRole(11, QFont::Bold).spaced(0.6), BlockText::Ink::muted, 0, this);
    }
    QWidget *m_band;
};

// A linear search by gap number. It returns null when no field has that number.
GapField *gapOf(const QList<GapField *> &gaps, int number) {
    for (GapField *g : gaps)
        if (g->number() == number)
            return g;
    return nullptr;
}
} // namespace

QWidget *tableCellContent(const QString &cell, const GappedText::GapMaker &makeGap, QWidget *parent) {
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const QString &line : cell.split(QLatin1Char('\n'))) {
        // A line that is empty or only whitespace becomes 8 px of space instead of a text widget.
        if (line.trimmed().isEmpty())
            column->addSpacing(TableBlockView::blankLine);
        else
            column->addWidget(new GappedText(line, makeGap, content));
    }
    return content;
}

TableBlockView::TableBlockView(const TableBlock &block, const GappedText::GapMaker &makeGap, QWidget *parent)
    : QWidget(parent), m_wide(new QScrollArea(this)), m_cards(new QWidget(this)) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    m_wide->setObjectName(QStringLiteral("wideTable"));
    m_wide->setFrameShape(QFrame::NoFrame);
    // There is no vertical scroll bar because the view makes itself as tall as the whole grid.
    m_wide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wide->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_wide->viewport()->setAutoFillBackground(false);
    // The grid sits in a holder that resizeEvent fixes to at least minTableWidth, so a narrow grid
    // still fills 640 px of scrollable width.
    auto *holder = new QWidget;
    m_grid = new TableGrid(block, makeGap, holder);
    m_wide->setWidget(holder);
    holder->setAutoFillBackground(false);

    m_cards->setObjectName(QStringLiteral("stackedTable"));
    auto *cards = new QVBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(kCardGap);
    for (const QStringList &row : block.rows)
        cards->addWidget(new RowCard(block, row, makeGap, m_cards));
    // The view starts in the wide form, matching m_stacked being false.
    m_cards->hide();
}

QList<GapField *> TableBlockView::shownGaps() const {
    return (m_stacked ? m_cards : static_cast<QWidget *>(m_grid))->findChildren<GapField *>();
}

int TableBlockView::wideHeight(int width) const {
    const int content = std::max(minTableWidth, m_grid->width());
    // The scroll bar's height is added only when the width is narrower than the content, which is
    // the only case where the as-needed bar appears. For example, a 600 px width against the 640
    // px minimum adds it.
    const int bar = width < content ? m_wide->horizontalScrollBar()->sizeHint().height() : 0;
    return m_grid->height() + bar;
}

int TableBlockView::heightForWidth(int width) const {
    // This uses the same threshold as resizeEvent, so the height reported for a width is the
    // height of the form that width will show.
    if (width >= wideFrom)
        return wideHeight(width);
    return m_cards->layout()->totalHeightForWidth(width);
}

QSize TableBlockView::sizeHint() const {
    const int w = std::max(minTableWidth, m_grid->width());
    return {w, heightForWidth(w)};
}

// The view can shrink to 200 px wide at any height, because the stacked cards wrap.
QSize TableBlockView::minimumSizeHint() const { return {200, 0}; }

void TableBlockView::showForm(bool stacked) {
    // Returns early when the requested form is already current and not hidden. Otherwise the focus
    // hand-over below runs.
    if (stacked == m_stacked && (stacked ? m_cards : static_cast<QWidget *>(m_wide))->isVisibleTo(this))
        return;
    // The focused gap is found before the switch, while its form is still the one counted as
    // shown.
    const QList<GapField *> before = shownGaps();
    GapField *focused = nullptr;
    for (GapField *g : before)
        if (g->edit()->hasFocus())
            focused = g;
    m_stacked = stacked;
    m_wide->setVisible(!stacked);
    m_cards->setVisible(stacked);
    if (focused) {
        if (GapField *twin = gapOf(shownGaps(), focused->number())) {
            // The caret is read from the old field and set after the twin gets focus, so the caret
            // lands where it was.
            const int caret = focused->edit()->cursorPosition();
            twin->edit()->setFocus(Qt::OtherFocusReason);
            twin->edit()->setCursorPosition(caret);
        }
    }
    updateGeometry();
}

void TableBlockView::resizeEvent(QResizeEvent *) {
    // The form is chosen again on every resize, before the visible one is sized.
    showForm(width() < wideFrom);
    const int w = width();
    if (m_stacked) {
        // The cards take the full width and whatever height their layout needs at that width.
        m_cards->setGeometry(0, 0, w, m_cards->layout()->totalHeightForWidth(w));
    } else {
        // The grid is fitted again first, because fonts may have changed its cell widths since it
        // was last laid out.
        static_cast<TableGrid *>(m_grid)->fit();
        m_wide->widget()->setFixedSize(std::max(minTableWidth, m_grid->width()), m_grid->height());
        m_wide->setGeometry(0, 0, w, wideHeight(w));
    }
}

void TableBlockView::changeEvent(QEvent *e) {
    if (isThemeEvent(e)) {
        updateGeometry();
        // resizeEvent ignores its argument, so calling it with null re-runs the sizing for the new
        // theme.
        resizeEvent(nullptr);
    }
    QWidget::changeEvent(e);
}
