#include "ui/theme/widget_palette.h"

#include <QApplication>
#include <QWidget>

void setTextColor(QWidget *widget, const QColor &color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

namespace {
const char *const kBackgroundProperty = "quilletBackground";

void fillBackground(QWidget *widget, const QColor &color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    // A scroll area's viewport fills with the base role (the card colour), not the window's.
    pal.setColor(widget->backgroundRole(), color);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}
} // namespace

void setBackground(QWidget *widget, const QColor &color) {
    // Polishing under the app's style sheet sets the palette again; a widget
    // not shown yet would be polished later and lose the colour set here.
    widget->ensurePolished();
    // The theme polishes every widget again when it puts its style sheet back
    // after a change, after the pages set their new colours: it sets the
    // colour kept here once more (restoreBackgrounds).
    widget->setProperty(kBackgroundProperty, color);
    fillBackground(widget, color);
}

void restoreBackgrounds() {
    for (QWidget *w : QApplication::allWidgets()) {
        const QVariant color = w->property(kBackgroundProperty);
        if (color.isValid())
            fillBackground(w, color.value<QColor>());
    }
}
