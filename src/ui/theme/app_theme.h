#pragma once

#include "ui/theme/color_scheme.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// How one text is set, apart from the user's choices: a design size in
// logical pixels at text scale 1, a weight and, for the few texts that must
// show one typeface (a font's own name, device details), a family of their
// own. The theme turns it into a font with the app's family and text scale.
struct FontRole {
    FontRole() = default;
    FontRole(double px, int weight = QFont::Normal, QString family = {}, bool monospace = false)
        : px(px), weight(weight), family(std::move(family)), monospace(monospace) {}

    double px = 14.0;
    int weight = QFont::Normal;
    QString family;         // empty: the app's family
    bool monospace = false; // falls back to the system's fixed-pitch family
    bool operator==(const FontRole &) const = default;
};
Q_DECLARE_METATYPE(FontRole)

// What the theme is made from. Mirrors the font_family, font_size_multiplier
// and dark_mode settings.
struct ThemeSettings {
    QString fontFamily = QStringLiteral("Open Sans");
    double textScale = 1.0;
    bool darkMode = false;
    bool operator==(const ThemeSettings &) const = default;
};

// The app-wide light and dark theme: palette, one style sheet and the app font,
// applied to QApplication. Changing it restyles every live widget in place, so
// pages keep their state.
class AppTheme : public QObject {
    Q_OBJECT
public:
    static AppTheme &instance();

    const ThemeSettings &settings() const { return m_settings; }
    void apply(const ThemeSettings &settings);
    void setDarkMode(bool dark);
    void setFontFamily(const QString &family);
    void setTextScale(double scale);

    bool isDark() const { return m_settings.darkMode; }
    const ColorScheme &scheme() const { return m_settings.darkMode ? m_dark : m_light; }
    const ColorScheme &scheme(bool dark) const { return dark ? m_dark : m_light; }
    double textScale() const { return m_settings.textScale; }

    // A font of the theme's family for a design size in logical pixels at text
    // scale 1. The size goes through points so the system's own text scaling
    // (its DPI) applies on top of the user's scale.
    QFont font(double px, int weight = QFont::Normal) const;
    // The one place where fonts are made: every text of the app gets its
    // font from here, from the app's family and text scale.
    QFont font(const FontRole &role) const;
    static QFont fontFor(const QString &family, double px, int weight, double scale);
    // Body text size in logical pixels at scale 1.
    static constexpr double bodyPx = 14.0;

    // The style sheet for the given brightness (public for tests and tools).
    QString styleSheet(bool dark) const;
    QPalette palette(bool dark) const;

signals:
    // After the palette, style sheet and font have been applied.
    void changed();

private:
    AppTheme();
    void applyToApp(bool colorsChanged, bool fontChanged);

    ThemeSettings m_settings;
    ColorScheme m_light;
    ColorScheme m_dark;
    bool m_applied = false;
};

// The brightness a widget draws in: the app theme's, unless a widget on its
// parent chain carries the "quilletBrightness" property ("dark" or "light"),
// which the developer gallery uses to show both themes side by side.
bool isDarkContext(const QWidget *context);
void setContextBrightness(QWidget *widget, bool dark);

// The surface of sheets and dialogs in the widget's brightness.
QColor overlaySurface(const QWidget *context);

// Gives a widget the font of a role and keeps it in step with the theme:
// after every change of family or text scale the theme sets it again, last,
// so nothing that runs while the theme is re-applied can leave an old font
// behind. Widgets that paint their own text ask AppTheme::font() when they
// paint instead.
void setThemeFont(QWidget *widget, const FontRole &role);
// The role a widget was given, if any.
std::optional<FontRole> themeFontRole(const QWidget *widget);

// The theme's card look for a plain frame (dark: bordered, radius 16).
void styleAsCard(QWidget *widget);
