#pragma once

#include <QColor>

// Legibility by the WCAG 2 measure: the contrast ratio of two colours runs
// from 1 (the same) to 21 (black on white); body text needs 4.5, icons and the
// edges of controls 3.

// Relative luminance of an opaque colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);
// The opaque colour that a translucent colour shows over an opaque background.
QColor composite(const QColor &color, const QColor &background);
// The colour unchanged when it already reaches the ratio on the background;
// otherwise the nearest tone of its hue that does, lighter on a dark
// background and darker on a light one.
QColor readableOn(const QColor &color, const QColor &background, double ratio = 4.5);
