#pragma once

#include <QWidget>
#include <map>
#include <memory>

class ScoreHeader;
class WritingResult;
struct WritingTest;

// A submitted writing test: the words written against the minimums and the
// time used on top, then each task's text with Copy and a way to its sample
// answers, then the four self-marking checklists. No band: the learner marks
// the script. Back returns to the writing test list.
class WritingResultPage : public QWidget {
    Q_OBJECT
public:
    WritingResultPage(const WritingTest &test, std::map<int, QString> answers, int elapsedSeconds,
                      QWidget *parent = nullptr);
    ~WritingResultPage() override;

    const WritingResult &result() const { return *m_result; }
    ScoreHeader *header() const { return m_header; }
    // The card of a task (by index), named "taskCard<number>".
    QWidget *taskCard(int index) const { return m_taskCards[index]; }
    // The checklist's rows, in order, named by their items' texts.
    QList<QWidget *> checklistRows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *taskCardFor(int index);
    QWidget *criterionCard(int index);

    std::unique_ptr<WritingResult> m_result;
    ScoreHeader *m_header;
    QList<QWidget *> m_taskCards;
    QList<QWidget *> m_rows;
};
