#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

// A slider with two thumbs (a range) or one (a plain value) on one track.
// Values snap to the divisions; while a thumb is dragged or has keyboard
// focus, a label with its value stands over it. Keyboard: the arrow keys move
// the focused thumb one division, Page Up/Down ten, Home/End to the ends; Tab
// goes from the first thumb to the second before it leaves the slider.
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    explicit RangeSlider(int thumbs = 2, QWidget *parent = nullptr);

    int thumbCount() const { return m_thumbs; }
    void setBounds(double minimum, double maximum);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    // 0: no snapping.
    void setDivisions(int divisions);
    int divisions() const { return m_divisions; }
    // Clamped to the bounds; the end never lies before the start. With one
    // thumb only the start counts.
    void setValues(double start, double end);
    void setValue(double value) { setValues(value, value); }
    double start() const { return m_values[0]; }
    double end() const { return m_values[m_thumbs - 1]; }
    double value() const { return m_values[0]; }

    // The text over a thumb for its value.
    void setLabelFormatter(std::function<QString(double)> format);
    QString labelFor(int thumb) const;
    // The track and thumbs; an invalid colour takes the theme's accent.
    void setColor(const QColor &color);

    // The thumb that keys move (the one last pressed or reached by Tab).
    int activeThumb() const { return m_active; }
    QPointF thumbCenter(int thumb) const;
    // The snapped value for an x position along the track.
    double valueAt(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double thumbRadius = 10;

signals:
    // The user moved a thumb.
    void valuesChanged(double start, double end);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QRectF trackRect() const;
    double trackY() const;
    double xFor(double value) const;
    double step() const;
    double snap(double value) const;
    void moveThumb(int thumb, double value);
    QColor color() const;
    QFont labelFont() const;
    int labelHeight() const;

    int m_thumbs;
    double m_min = 0;
    double m_max = 1;
    int m_divisions = 0;
    double m_values[2] = {0, 1};
    std::function<QString(double)> m_format;
    QColor m_color;
    int m_active = 0;
    int m_pressed = -1;
    int m_hovered = -1;
};
