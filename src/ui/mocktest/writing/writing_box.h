#pragma once

#include "ui/mocktest/writing/writing_label.h"

#include <QWidget>

class InkRipple;

// A rounded box around a layout, filled and outlined in colour roles that
// follow the theme (cards, answer boxes, note boxes). A note box carries a
// stripe of colour along its left edge.
class WritingBox : public QWidget {
    Q_OBJECT
public:
    WritingBox(ColorRole fill, ColorRole border = {}, double radius = 14, QWidget *parent = nullptr);

    void setStripe(const QColor &color, double width = 3);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ColorRole m_fill;
    ColorRole m_border;
    double m_radius;
    QColor m_stripe;
    double m_stripeWidth = 0;
};

// The look of a tappable row inside a card (a checklist item, a foldable
// heading): a light tint under the mouse, the tap ripple and the focus ring.
void paintInkRow(QPainter &p, const QWidget *row, InkRipple *ripple);
