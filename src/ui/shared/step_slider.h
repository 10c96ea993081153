#pragma once

#include <QAbstractSlider>
#include <QColor>
#include <functional>

// A horizontal slider that moves in whole steps, with a mark per step and,
// while it is dragged, a bubble over the thumb showing a label for the value.
// The arrow keys move it one step, Home and End to the ends.
class StepSlider : public QAbstractSlider {
    Q_OBJECT
public:
    explicit StepSlider(QWidget *parent = nullptr);
    // The bubble's text; none when unset.
    void setValueLabel(std::function<QString()> label);
    void setAccent(const QColor &color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QRectF trackRect() const;
    int valueAt(double x) const;
    double xOf(int value) const;
    int bubbleHeight() const;

    std::function<QString()> m_label;
    QColor m_accent;
};
