#pragma once

#include "core/mocktest/mock_test_models.h"
#include "ui/mocktest/gapped_text.h"

#include <QWidget>

class QScrollArea;
class GapField;

// A table block on its own width: from 560 px a table of fixed 180 px
// columns that scrolls sideways, narrower one card per row (the row's first
// cell as its title, each further column under its header). Both forms are
// made once, each with its own gap fields, and the width shows one; a
// switch hands the keyboard focus, and the caret, to the same gap of the
// other form. The gaps take their text from the page's store, so both forms
// always show the same answers.
class TableBlockView : public QWidget {
    Q_OBJECT
public:
    TableBlockView(const TableBlock &block, const GappedText::GapMaker &makeGap, QWidget *parent = nullptr);

    bool isStacked() const { return m_stacked; }
    QScrollArea *wideTable() const { return m_wide; }
    QWidget *stackedCards() const { return m_cards; }
    // The gap fields of the form on screen.
    QList<GapField *> shownGaps() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Below this width the rows are stacked as cards.
    static constexpr int wideFrom = 560;
    static constexpr int columnWidth = 180;
    static constexpr int minTableWidth = 640;
    // A blank line of a cell.
    static constexpr int blankLine = 8;

protected:
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void showForm(bool stacked);
    int wideHeight(int width) const;

    QScrollArea *m_wide;
    QWidget *m_grid;
    QWidget *m_cards;
    bool m_stacked = false;
};

// A cell's lines: a blank line is 8 px of space, any other a gapped text.
QWidget *tableCellContent(const QString &cell, const GappedText::GapMaker &makeGap, QWidget *parent);
