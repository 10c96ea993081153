#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

// An on/off switch: a rounded track with a round thumb that slides across.
// Checkable; Space toggles it when it has the focus. A row that owns the
// switch may instead take the clicks itself and only set the state.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    // The track colour while on; the theme's accent when not set.
    void setOnColor(const QColor &color);
    // Sets the state without the slide and without the toggled signal.
    void setCheckedQuietly(bool checked);
    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void checkStateSet() override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QColor m_onColor;
    double m_position = 0.0; // 0: off, 1: on
    QVariantAnimation *m_slide;
};
