#pragma once

#include <QWidget>

// A rounded box with a fill and an optional outline around whatever layout
// it is given: banners, result rows, answer areas.
class TintedBox : public QWidget {
    Q_OBJECT
public:
    TintedBox(const QColor &fill, const QColor &border = QColor(), double radius = 14, double borderWidth = 1,
              QWidget *parent = nullptr);

    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fill;
    QColor m_border;
    double m_radius;
    double m_borderWidth;
};
