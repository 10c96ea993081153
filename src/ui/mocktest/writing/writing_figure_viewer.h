#pragma once

#include <QWidget>

class ChartFigureView;
struct WritingTask;

// A writing task's figure on a full page of white, larger than in the
// question card: a white bar with "Task 1 figure" and a back arrow over the
// figure, which scrolls. The test's clock runs on meanwhile.
class WritingFigureViewer : public QWidget {
    Q_OBJECT
public:
    explicit WritingFigureViewer(const WritingTask &task, QWidget *parent = nullptr);

    ChartFigureView *figure() const { return m_figure; }
    QWidget *backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ChartFigureView *m_figure = nullptr;
    QWidget *m_back;
};
