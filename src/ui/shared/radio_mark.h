#pragma once

#include <QColor>
#include <QWidget>

// The round mark of one choice among several: a ring, filled with a dot and
// in the accent colour when chosen. It only shows the state; the row that
// holds it takes the clicks.
class RadioMark : public QWidget {
    Q_OBJECT
public:
    explicit RadioMark(QWidget *parent = nullptr);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    // The colour when chosen; the theme's accent when not set.
    void setAccent(const QColor &color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_checked = false;
    QColor m_accent;
};
