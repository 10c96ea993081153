/*
 * Resolves each neutral role to one of two fixed ARGB values through pick(), choosing by a
 * brightness fixed at construction: a context widget supplies it through isDarkContext, and
 * forBrightness sets it directly.
 */
#include "ui/theme/app_theme_colors.h"

#include "ui/theme/app_theme.h"

AppThemeColors::AppThemeColors(const QWidget *context) : m_dark(isDarkContext(context)) {}

// Whatever brightness the default construction found is replaced by the one asked for, so no
// widget is consulted.
AppThemeColors AppThemeColors::forBrightness(bool dark) {
    AppThemeColors c;
    c.m_dark = dark;
    return c;
}

QColor AppThemeColors::bodyText() const { return pick(0xFFD6DDE2, 0xDD000000); }
QColor AppThemeColors::headingText() const { return pick(0xFFEAF1F4, 0xFF2A416A); }
QColor AppThemeColors::mutedText() const { return pick(0xFF97A2AA, 0xFF757575); }
QColor AppThemeColors::subtleBorder() const { return pick(0xFF3A434A, 0xFFE0E0E0); }
QColor AppThemeColors::cardSurface() const { return pick(0xFF1B2127, 0xFFFFFFFF); }
QColor AppThemeColors::pageBg() const { return pick(0xFF0C0C0C, 0xFFF4F7F9); }
QColor AppThemeColors::subtleFill() const { return pick(0xFF262D33, 0xFFF5F5F5); }
QColor AppThemeColors::neutralFill() const { return pick(0xFF31393F, 0xFFEEEEEE); }
