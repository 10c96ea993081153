#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QTextEdit;
class QVBoxLayout;
class WordCountChip;
struct WritingTask;

// One task of the writing test page: the question card and the answer
// column with its word counter and editor. From 900 px of width the two sit
// side by side (the question 5 : 5 with a figure, 4 : 6 without) and the
// editor fills the height; narrower, they stack in one scrolling column, the
// question card folds away under its heading and the editor grows with its
// text from 28 lines. Switching keeps the text, the cursor and the fold.
// A tap on the figure asks to enlarge it (figureRequested).
class WritingTaskEditor : public QWidget {
    Q_OBJECT
public:
    WritingTaskEditor(const WritingTask &task, QWidget *parent = nullptr);

    const WritingTask &task() const { return m_task; }
    QTextEdit *editor() const { return m_editor; }
    // The answer exactly as typed, no-break spaces included; lines end in "\n".
    QString text() const;
    WordCountChip *counter() const { return m_counter; }
    bool isSplit() const { return m_split; }
    bool isExpanded() const { return m_expanded; }
    // Folds or opens the question card (stacked layout).
    void setExpanded(bool expanded);
    // The question card's heading row (tappable when stacked) and the two panes.
    QWidget *heading() const { return m_heading; }
    QWidget *questionCard() const { return m_card; }
    QWidget *answerColumn() const { return m_answer; }
    // The question pane's share of the split row (out of 10).
    int questionFlex() const;
    void setCount(int words);

    static constexpr int splitWidth = 900;

signals:
    void textChanged();
    void figureRequested();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void setSplit(bool split);
    void showFold();
    void fitEditor();

    const WritingTask &m_task;
    bool m_split = false;
    bool m_expanded = true;
    QStackedLayout *m_modes;
    QWidget *m_splitRow;
    QScrollArea *m_questionScroll;
    QVBoxLayout *m_questionColumn;
    QScrollArea *m_stackScroll;
    QVBoxLayout *m_stackColumn;
    QWidget *m_card;
    QWidget *m_heading;
    QWidget *m_preview;
    QWidget *m_details;
    QWidget *m_answer;
    WordCountChip *m_counter;
    QTextEdit *m_editor;
};
