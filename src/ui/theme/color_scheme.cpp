/*
 * Builds colour schemes from one seed through CIE LCh. The seed's hue and chroma define tonal
 * palettes, each role takes one tone from one palette, and appScheme then overwrites a few roles
 * with fixed app colours. Colours go sRGB to linear to XYZ to L*a*b* and back. No state is kept,
 * so every call computes afresh.
 */
#include "ui/theme/color_scheme.h"

#include <algorithm>
#include <cmath>

namespace {
// sRGB <-> CIE L*a*b* (D65). L* is the tone scale of the palettes.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

// These are the sRGB transfer curve and its inverse on channels in 0..1; labF is the Lab cube root
// with its linear segment below 216/24389.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }
double labF(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }
double labFInv(double t) { return t * t * t > 216.0 / 24389.0 ? t * t * t : (116.0 * t - 16.0) / (24389.0 / 27.0); }

struct Lch {
    double l, c, h;
};

// Hue comes out in degrees wrapped into 0..360, and chroma is the length of (a*, b*), so a grey
// gives chroma near 0 and a hue of no use.
Lch toLch(QColor col) {
    const double r = toLinear(col.redF()), g = toLinear(col.greenF()), b = toLinear(col.blueF());
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / kXn), fy = labF(y / kYn), fz = labF(z / kZn);
    const double L = 116.0 * fy - 16.0, A = 500.0 * (fx - fy), B = 200.0 * (fy - fz);
    double h = std::atan2(B, A) * 180.0 / M_PI;
    if (h < 0)
        h += 360.0;
    return {L, std::hypot(A, B), h};
}

// Linear sRGB of an LCh colour; false when it lies outside the sRGB gamut.
bool lchToRgb(double L, double C, double H, double out[3]) {
    const double hr = H * M_PI / 180.0;
    const double A = C * std::cos(hr), B = C * std::sin(hr);
    const double fy = (L + 16.0) / 116.0, fx = fy + A / 500.0, fz = fy - B / 200.0;
    const double x = kXn * labFInv(fx), y = kYn * labFInv(fy), z = kZn * labFInv(fz);
    out[0] = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    out[1] = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    out[2] = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    // The tolerance lets colours on the gamut edge, off only by rounding, count as inside.
    constexpr double eps = 1e-4;
    return std::all_of(out, out + 3, [](double v) { return v >= -eps && v <= 1.0 + eps; });
}

QColor fromRgbLinear(const double rgb[3]) {
    // Clamping before and after the curve keeps channels that the eps tolerance let through within
    // 0..1.
    auto ch = [](double v) { return std::clamp(fromLinear(std::clamp(v, 0.0, 1.0)), 0.0, 1.0); };
    return QColor::fromRgbF(float(ch(rgb[0])), float(ch(rgb[1])), float(ch(rgb[2])));
}
} // namespace

TonalPalette TonalPalette::fromColor(QColor c) {
    const Lch lch = toLch(c);
    return {lch.h, lch.c};
}

double TonalPalette::toneOf(QColor c) { return toLch(c).l; }

QColor TonalPalette::tone(double t) const {
    // Tones 0 and 100 give pure black and white whatever the hue and chroma.
    if (t <= 0.0)
        return QColor(0, 0, 0);
    if (t >= 100.0)
        return QColor(255, 255, 255);
    double rgb[3];
    if (lchToRgb(t, m_chroma, m_hue, rgb))
        return fromRgbLinear(rgb);
    // Keep tone and hue, give up chroma until the colour fits the gamut.
    double lo = 0.0, hi = m_chroma;
    // Twenty-four halvings narrow the range to m_chroma / 2^24, under 0.00001 for chroma 100. lo
    // starts at 0 (grey) and only moves to a chroma that tested inside the gamut.
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (lchToRgb(t, mid, m_hue, rgb))
            lo = mid;
        else
            hi = mid;
    }
    lchToRgb(t, lo, m_hue, rgb);
    return fromRgbLinear(rgb);
}

ColorScheme ColorScheme::fromSeed(QColor seed, bool dark) {
    const TonalPalette src = TonalPalette::fromColor(seed);
    // Primary keeps at least chroma 48, so a dull seed still gives a coloured primary. Tertiary
    // turns the hue by 60 degrees, so a seed hue of 330 goes to 30.
    const TonalPalette p(src.hue(), std::max(src.chroma(), 48.0));
    const TonalPalette s(src.hue(), 16.0);
    const TonalPalette t(std::fmod(src.hue() + 60.0, 360.0), 24.0);
    const TonalPalette n(src.hue(), 4.0);
    const TonalPalette nv(src.hue(), 8.0);

    ColorScheme c;
    c.dark = dark;
    // Light roles put tone 40 on tone 98 surfaces; the dark branch mirrors them, so primary 40
    // becomes 80 and on-primary 100 becomes 20. Error colours are fixed, not seeded.
    if (!dark) {
        c.primary = p.tone(40), c.onPrimary = p.tone(100), c.primaryContainer = p.tone(90), c.onPrimaryContainer = p.tone(10);
        c.secondary = s.tone(40), c.onSecondary = s.tone(100), c.secondaryContainer = s.tone(90), c.onSecondaryContainer = s.tone(10);
        c.tertiary = t.tone(40), c.onTertiary = t.tone(100), c.tertiaryContainer = t.tone(90), c.onTertiaryContainer = t.tone(10);
        c.error = QColor(0xBA, 0x1A, 0x1A), c.onError = Qt::white;
        c.errorContainer = QColor(0xFF, 0xDA, 0xD6), c.onErrorContainer = QColor(0x41, 0x00, 0x02);
        c.background = n.tone(98), c.onBackground = n.tone(10);
        c.surface = n.tone(98), c.onSurface = n.tone(10);
        c.surfaceVariant = nv.tone(90), c.onSurfaceVariant = nv.tone(30);
        c.outline = nv.tone(50), c.outlineVariant = nv.tone(80);
        c.inverseSurface = n.tone(20), c.onInverseSurface = n.tone(95), c.inversePrimary = p.tone(80);
    } else {
        c.primary = p.tone(80), c.onPrimary = p.tone(20), c.primaryContainer = p.tone(30), c.onPrimaryContainer = p.tone(90);
        c.secondary = s.tone(80), c.onSecondary = s.tone(20), c.secondaryContainer = s.tone(30), c.onSecondaryContainer = s.tone(90);
        c.tertiary = t.tone(80), c.onTertiary = t.tone(20), c.tertiaryContainer = t.tone(30), c.onTertiaryContainer = t.tone(90);
        c.error = QColor(0xFF, 0xB4, 0xAB), c.onError = QColor(0x69, 0x00, 0x05);
        c.errorContainer = QColor(0x93, 0x00, 0x0A), c.onErrorContainer = QColor(0xFF, 0xDA, 0xD6);
        c.background = n.tone(6), c.onBackground = n.tone(90);
        c.surface = n.tone(6), c.onSurface = n.tone(90);
        c.surfaceVariant = nv.tone(30), c.onSurfaceVariant = nv.tone(80);
        c.outline = nv.tone(60), c.outlineVariant = nv.tone(30);
        c.inverseSurface = n.tone(90), c.onInverseSurface = n.tone(20), c.inversePrimary = p.tone(40);
    }
    c.shadow = Qt::black;
    c.scrim = Qt::black;
    c.surfaceTint = c.primary;
    return c;
}

// The overrides come after generation, so containers, on-colours and surfaceTint still come from
// the seed palettes while primary and secondary share the fixed primary.
ColorScheme appScheme(bool dark) {
    ColorScheme c = ColorScheme::fromSeed(QColor::fromRgba(AppColors::seed), dark);
    c.primary = c.secondary = QColor::fromRgba(dark ? AppColors::primaryDark : AppColors::primaryLight);
    c.tertiary = QColor::fromRgba(AppColors::tertiary);
    if (dark)
        c.surface = QColor::fromRgba(AppColors::darkSurface);
    return c;
}
