/*
 * Implements the WCAG 2 luminance and contrast formulas and composites translucent colours over
 * their background before measuring. readableOn uses them to walk a colour's own hue in half-tone
 * steps until it reaches the ratio.
 */
#include "ui/theme/contrast.h"

#include "ui/theme/color_scheme.h"

#include <algorithm>
#include <cmath>

double relativeLuminance(const QColor &color) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 term keeps the ratio finite: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composite(const QColor &color, const QColor &background) {
    const double a = color.alphaF();
    auto mix = [a](int fg, int bg) { return int(std::lround(fg * a + bg * (1.0 - a))); };
    return QColor(mix(color.red(), background.red()), mix(color.green(), background.green()),
                  mix(color.blue(), background.blue()));
}

QColor readableOn(const QColor &color, const QColor &background, double ratio) {
    const QColor opaque = composite(color, background);
    if (contrastRatio(opaque, background) >= ratio)
        return color;
    // Away from the background: up the tones on a dark one, down on a light one.
    const bool lighter = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    const TonalPalette palette = TonalPalette::fromColor(opaque);
    const double from = TonalPalette::toneOf(opaque);
    for (double t = from; t >= 0.0 && t <= 100.0; t += lighter ? 0.5 : -0.5) {
        const QColor c = palette.tone(t);
        if (contrastRatio(c, background) >= ratio)
            return c;
    }
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}
