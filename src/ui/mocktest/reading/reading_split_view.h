#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

// The wide layout of the reading test: the passage and the questions side
// by side with a 30 px handle between them. The page keeps the ratio (the
// passage's share of the width less the handle) and whether the questions
// are hidden, and tells the view; a drag on the handle or its chevron button
// asks the page through the callbacks. Hidden questions give the passage the
// whole width, and the ratio applies again when they show.
class ReadingSplitView : public QWidget {
    Q_OBJECT
public:
    ReadingSplitView(std::function<void(double)> onRatioChanged, std::function<void()> onToggleQuestions,
                     QWidget *parent = nullptr);

    // The two panes (reparented here; taking them elsewhere is the page's business).
    void setPanes(QWidget *passage, QWidget *questions);
    void setState(double ratio, bool questionsHidden);
    double ratio() const { return m_ratio; }
    bool questionsHidden() const { return m_hidden; }
    QWidget *handle() const { return m_handle; }
    QAbstractButton *toggleButton() const { return m_toggle; }
    // The width the panes share (the view's less the handle's).
    int available() const { return std::max(0, width() - handleWidth); }

    static constexpr int handleWidth = 30;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void place();

    std::function<void(double)> m_onRatioChanged;
    std::function<void()> m_onToggle;
    QWidget *m_passage = nullptr;
    QWidget *m_questions = nullptr;
    QWidget *m_handle;
    QAbstractButton *m_toggle;
    double m_ratio = 0.5;
    bool m_hidden = false;
};
