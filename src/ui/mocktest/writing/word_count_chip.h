#pragma once

#include <QWidget>

// A task's words against its minimum on a pill: "123 / 250 words" in bold,
// green at or above the minimum and warm below it, on the same colour at 13%.
// The test page's counter leads with a check (reached) or a note icon; the
// result page's chip has none.
class WordCountChip : public QWidget {
    Q_OBJECT
public:
    explicit WordCountChip(bool withIcon, QWidget *parent = nullptr);

    void setCount(int words, int minWords);
    QString text() const;
    QColor color() const;
    bool reached() const { return m_words >= m_min; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QFont textFont() const;
    bool m_withIcon;
    int m_words = 0;
    int m_min = 0;
};
