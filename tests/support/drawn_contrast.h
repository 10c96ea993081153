#pragma once

#include "ui/theme/contrast.h"

#include <QImage>
#include <QRect>

// The contrast a text or icon is drawn with, read from a picture of it: the
// highest ratio any pixel of `area` has against `background`, which the cores
// of the strokes reach. Anti-aliased edges only lower it, so a text that
// passes here is at least that legible as drawn.
inline double drawnContrast(const QImage &image, const QRect &area, const QColor &background) {
    double best = 1.0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::max(best, contrastRatio(image.pixelColor(x, y), background));
    return best;
}
