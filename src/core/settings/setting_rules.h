#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One font the settings page offers.
struct FontChoice {
    QString family;
    QString description;
};

// What the settings page shows for a value, and what a control writes back.
class SettingRules {
public:
    SettingRules() = delete;

    // The ten fonts in the order the page lists them.
    static const QList<FontChoice> &fontChoices();

    // Seconds sliders move in steps of 5 from 0 to their maximum.
    static constexpr int secondsStep = 5;
    // "off" for 0, else "25 s".
    static QString secondsLabel(int seconds);
    // A stored value outside the slider's range puts the slider at that end.
    static int secondsSliderPosition(int seconds, int maximum);

    // The text size multiplier runs from 0.8 to 1.5 in steps of 0.05.
    static constexpr double minTextScale = 0.8;
    static constexpr double maxTextScale = 1.5;
    static constexpr int textScaleDivisions = 14;
    // A slider position as the multiplier stored: two decimals, so a step
    // that lands on 1.1500000000000001 is kept as 1.15.
    static double roundTextScale(double multiplier);
    // The multiplier as a whole percentage, rounded: 1.15 is 115 % even
    // though 100 × 1.15 is a hair below 115 in floating point.
    static int textScalePercent(double multiplier);
    static QString previewText(double multiplier);

    // "09:00"
    static QString hourLabel(int hour);

    // The bedtime podcast's pace runs from 0.5 to 1.5.
    static constexpr double minPodcastSpeed = 0.5;
    static constexpr double maxPodcastSpeed = 1.5;
    // Seconds settings: a stored value beyond its slider is shown as it is,
    // up to an hour.
    static constexpr int maxSeconds = 3600;
    // A font family name is a few words; settings.json edited by hand may hold anything.
    static constexpr int maxFontFamilyLength = 200;

    // The list after moving the entry at `from` so that it ends up at index
    // `to`; nothing when that changes nothing or an index is out of range.
    static std::optional<QStringList> moveTab(const QStringList &tabs, int from, int to);
};
