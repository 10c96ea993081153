#pragma once

#include <QColor>
#include <QWidget>

// The rounded card of a centred dialog: the theme's sheet surface (or a fill
// of its own), with a hairline edge in the dark theme.
class DialogPanel : public QWidget {
public:
    // An invalid background takes the theme's sheet surface.
    explicit DialogPanel(QWidget *parent, QColor background = {}, double radius = 24);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_background;
    double m_radius;
};
