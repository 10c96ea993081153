#pragma once

#include <QColor>

// The colour roles the app's widgets and style sheet read. Generated from one
// seed colour as tonal palettes (tones on a perceptual lightness scale), the
// way a Material 3 scheme is laid out, then patched with the app's overrides.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor background, onBackground;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    // The plain scheme a seed gives, without overrides.
    static ColorScheme fromSeed(QColor seed, bool dark);
};

// One hue at a fixed chroma; tone 0 is black, 100 white.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    static TonalPalette fromColor(QColor c);
    // The tone (CIE L*) of a colour.
    static double toneOf(QColor c);
    QColor tone(double t) const;
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

private:
    double m_hue;
    double m_chroma;
};

// The app's scheme for a brightness: the seed's scheme with the app's primary,
// secondary and tertiary colours (and the dark surface) put in.
ColorScheme appScheme(bool dark);

namespace AppColors {
inline constexpr QRgb seed = 0xFF0F87A5;
inline constexpr QRgb primaryLight = 0xFF258786;
inline constexpr QRgb primaryDark = 0xFF14A3C2;
inline constexpr QRgb tertiary = 0xFF2A416A;
inline constexpr QRgb darkSurface = 0xFF141A22;
inline constexpr QRgb darkPageBg = 0xFF0A0E13;
inline constexpr QRgb darkDivider = 0xFF283241;
inline constexpr QRgb darkPopup = 0xFF1C242E;
inline constexpr QRgb focus = 0xFF258786;
// Ink highlight: the primary of each theme at alpha 60.
inline QColor highlight(bool dark) {
    QColor c = QColor::fromRgba(dark ? primaryDark : seed);
    c.setAlpha(60);
    return c;
}
} // namespace AppColors
