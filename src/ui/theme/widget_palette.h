#pragma once

#include <QColor>

class QWidget;

// Sets the colour a widget's text is drawn in (its window text and text roles).
void setTextColor(QWidget *widget, const QColor &color);

// Fills the widget's background with color.
void setBackground(QWidget *widget, const QColor &color);
// Sets every colour given by setBackground again, after the app's style sheet
// was put back on (which gives each widget the palette it had before).
void restoreBackgrounds();
