#include "ui/theme/widget_palette.h"

#include <QWidget>

void setTextColor(QWidget *widget, const QColor &color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

void setBackground(QWidget *widget, const QColor &color) {
    // Polishing under the app's style sheet sets the palette again; a widget
    // not shown yet would be polished later and lose the colour set here.
    widget->ensurePolished();
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    // A scroll area's viewport fills with the base role (the card colour), not the window's.
    pal.setColor(widget->backgroundRole(), color);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}
