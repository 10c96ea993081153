/*
 * Turns settings values into the labels and slider positions the settings page shows, and turns
 * slider or drag results back into values to store.
 */
#include "core/settings/setting_rules.h"

#include <QtMath>
#include <algorithm>

const QList<FontChoice> &SettingRules::fontChoices() {
    static const QList<FontChoice> fonts = {
        {QStringLiteral("Lato"), QStringLiteral("Clean and friendly")},
        {QStringLiteral("Open Sans"), QStringLiteral("Highly readable")},
        {QStringLiteral("Roboto"), QStringLiteral("Material Design standard")},
        {QStringLiteral("Poppins"), QStringLiteral("Modern and rounded")},
        {QStringLiteral("Nunito"), QStringLiteral("Friendly and easy")},
        {QStringLiteral("Source Sans 3"), QStringLiteral("Professional")},
        {QStringLiteral("Lexend"), QStringLiteral("Designed for readability")},
        {QStringLiteral("Comic Neue"), QStringLiteral("Fun and playful 😄")},
        {QStringLiteral("Quicksand"), QStringLiteral("Quirky and smooth 🎨")},
        {QStringLiteral("Fredoka"), QStringLiteral("Bold and bouncy 🎉")},
    };
    return fonts;
}

QString SettingRules::secondsLabel(int seconds) {
    // A negative value is not treated as off: -5 gives "-5 s".
    return seconds == 0 ? QStringLiteral("off") : QStringLiteral("%1 s").arg(seconds);
}

// std::clamp needs a maximum of at least 0. A value of 4000 with a maximum of 3600 gives 3600.
int SettingRules::secondsSliderPosition(int seconds, int maximum) { return std::clamp(seconds, 0, maximum); }

double SettingRules::roundTextScale(double multiplier) {
    // 0.8 plus seven steps of 0.05 gives 1.1500000000000001, which rounds to 115 hundredths, or
    // 1.15. A value of 1.52 is clamped to 1.5.
    return std::clamp(std::round(multiplier * 100.0) / 100.0, minTextScale, maxTextScale);
}

int SettingRules::textScalePercent(double multiplier) { return int(std::lround(multiplier * 100.0)); }

QString SettingRules::previewText(double multiplier) {
    return QStringLiteral("Preview Text (%1%)").arg(textScalePercent(multiplier));
}

// Zero-padded to two digits: 9 gives "09:00" and 13 gives "13:00".
QString SettingRules::hourLabel(int hour) { return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')); }

std::optional<QStringList> SettingRules::moveTab(const QStringList &tabs, int from, int to) {
    if (from < 0 || from >= tabs.size() || to < 0 || to >= tabs.size() || from == to)
        return std::nullopt;
    QStringList out = tabs;
    // QList::move puts the entry at index to, so ["a","b","c"] with from 0 and to 2 gives
    // ["b","c","a"].
    out.move(from, to);
    return out;
}
