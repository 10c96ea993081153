#pragma once

#include <QWidget>
#include <functional>

class FlowLayout;
class WordItem;

// A block text with gaps ("{8}"), 15 pt at a line height of 1.5: the words
// flow like a paragraph and each gap stands among them as the widget that
// makeGap gives for its number. A text without gaps is one wrapped run.
// Words are layout items painted by this widget, not widgets of their own.
class GappedText : public QWidget {
    Q_OBJECT
public:
    using GapMaker = std::function<QWidget *(int number, QWidget *parent)>;
    GappedText(const QString &text, const GapMaker &makeGap, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    bool hasGaps() const { return m_flow != nullptr; }
    // The words, runs and gaps in reading order, as laid out now (tests).
    QList<QRect> itemGeometries() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void measure();

    QString m_text;
    FlowLayout *m_flow = nullptr;
    QList<WordItem *> m_words;
};
