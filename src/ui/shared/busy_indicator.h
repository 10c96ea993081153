/*
 * Declares the spinner, a fixed square of m_diameter whose colour comes from setColor() or else
 * the theme accent, animated only while visible.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A small turning arc: something is loading.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(int diameter = 28, QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    int m_diameter;
    QColor m_color;
    QVariantAnimation *m_spin;
};
