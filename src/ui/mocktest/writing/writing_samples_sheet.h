#pragma once

#include <QWidget>

class ChoiceChip;
class QLabel;
struct WritingTask;

// A task's sample answers, one at a time, in a draggable bottom sheet: the
// prompt, a chip per sample, the sample's title and word count, its text and
// a "What to notice" note. Opens at the first sample every time.
class WritingSamplesSheet : public QWidget {
    Q_OBJECT
public:
    explicit WritingSamplesSheet(const WritingTask &task, QWidget *parent = nullptr);

    // Opens the sheet over the window of context; nothing for a task without samples.
    static void show(const QWidget *context, const WritingTask &task);

    int index() const { return m_index; }
    void setIndex(int index);
    QList<ChoiceChip *> chips() const { return m_chips; }
    // What the sheet shows of the current sample.
    QString titleText() const;
    QString wordsText() const;
    QString sampleText() const;
    QString noteText() const;

private:
    const WritingTask &m_task;
    int m_index = 0;
    QList<ChoiceChip *> m_chips;
    QLabel *m_title;
    QLabel *m_words;
    QLabel *m_text;
    QLabel *m_note;
};
