#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class SegmentedButton;

// The two panes of the reading test, the passage and its questions, and how
// they share the page. Split (from 840 px): side by side with a 30 px handle
// between them; the page keeps the ratio (the passage's share of the width
// less the handle) and whether the questions are hidden, and a drag on the
// handle or its chevron button asks the page through the callbacks. Hidden
// questions give the passage the whole width; the ratio applies again when
// they show. One pane (narrower): the Passage / Questions toggle over the
// chosen pane, top-centred and at most 1080 wide.
//
// The panes stay this view's children in both layouts, so a switch moves
// them and makes nothing again (nor restyles them).
class ReadingSplitView : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(double)> ratioChanged;
        std::function<void()> toggleQuestions;
        std::function<void(int)> paneChosen;
    };

    explicit ReadingSplitView(Callbacks callbacks, QWidget *parent = nullptr);

    // Made by the page with this view as their parent.
    void setPanes(QWidget *passage, QWidget *questions);
    void setSplit(bool split);
    bool isSplit() const { return m_split; }
    void setState(double ratio, bool questionsHidden);
    // The one-pane layout's pane: 0 the passage, 1 the questions.
    void setPane(int pane);
    double ratio() const { return m_ratio; }
    bool questionsHidden() const { return m_hidden; }
    QWidget *handle() const { return m_handle; }
    QAbstractButton *toggleButton() const { return m_toggle; }
    SegmentedButton *paneToggle() const { return m_paneToggle; }
    // The width the panes share when split (the view's less the handle's).
    int available() const { return std::max(0, width() - handleWidth); }

    static constexpr int handleWidth = 30;
    static constexpr int onePaneMaxWidth = 1080;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void place();

    Callbacks m_callbacks;
    QWidget *m_passage = nullptr;
    QWidget *m_questions = nullptr;
    QWidget *m_handle;
    QAbstractButton *m_toggle;
    QWidget *m_toggleRow;
    SegmentedButton *m_paneToggle;
    double m_ratio = 0.5;
    bool m_hidden = false;
    bool m_split = false;
    int m_pane = 0;
};
