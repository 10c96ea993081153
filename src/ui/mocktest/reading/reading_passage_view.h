#pragma once

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/reading/passage_marks.h"

#include <QScrollArea>
#include <memory>
#include <optional>

class SelectableText;
class QMenu;
class QVariantAnimation;

// One reading passage as a scrolling column: its rubric, title, optional
// introduction, its paragraphs (with their letter boxes) and its footnotes.
// Text selected in a paragraph, with the mouse or from the keyboard (Tab to
// the paragraph, Shift with the arrows), brings up the highlighter bar at the
// bottom; its swatches take no focus, so the selection stays while one is
// clicked. The context menu (menu key or Shift+F10) offers the same colours.
//
// The marks live in a PassageMarks the test page owns, keyed by passage and
// paragraph, so they outlast this view (a layout or pane switch makes none
// again, but a page that did would still find them). A view given no store
// keeps its own. Given a quote, the first paragraph holding it shows it
// emphasised and is scrolled to, its top 15 % down the visible area.
//
// The passage is shared, usually with the paper it belongs to:
//
//     std::shared_ptr<const ReadingPassage> passage(paper, &paper->passages[0]);
//     auto *view = new ReadingPassageView(passage, &sitting.marks());
//     auto *located = new ReadingPassageView(passage, nullptr, explanation.quote);
class ReadingPassageView : public QScrollArea {
    Q_OBJECT
public:
    struct Selection {
        int paragraph = 0;
        int start = 0;
        int end = 0;
    };

    explicit ReadingPassageView(std::shared_ptr<const ReadingPassage> passage, PassageMarks *marks = nullptr,
                       std::optional<QString> highlight = std::nullopt, QWidget *parent = nullptr);
    ~ReadingPassageView() override;

    const ReadingPassage &passage() const { return *m_passage; }
    const std::optional<QString> &highlight() const { return m_highlight; }
    SelectableText *paragraphText(int index) const { return m_texts[index]; }
    // The paragraph row that holds the quote, or none.
    QWidget *highlightedParagraph() const { return m_highlighted; }
    QWidget *highlighterBar() const { return m_bar; }
    const std::optional<Selection> &selection() const { return m_selection; }
    // What a swatch of the bar does: colours the selection and ends it.
    void pick(Highlighter h);
    // Where the quote's paragraph is scrolled to: its top at this share of
    // the visible height (when the passage is long enough).
    static constexpr double highlightTop = 0.15;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QWidget *paragraphRow(int index, QWidget *parent);
    void refreshParagraph(int index);
    void onSelectionChanged(int index, int start, int end);
    void addHighlightActions(int index, QMenu &menu);
    void placeBar();
    void scrollToHighlight();

    std::shared_ptr<const ReadingPassage> m_passage;
    std::unique_ptr<PassageMarks> m_ownMarks;
    PassageMarks *m_marks;
    std::optional<QString> m_highlight;
    QList<SelectableText *> m_texts;
    QWidget *m_highlighted = nullptr;
    QWidget *m_bar;
    std::optional<Selection> m_selection;
    QVariantAnimation *m_scroll = nullptr;
    // The quote's paragraph is still to be scrolled to.
    bool m_scrollPending = false;
};
