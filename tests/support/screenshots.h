#pragma once

#include "ui/theme/app_theme.h"

#include <QSize>
#include <QString>
#include <QTest>
#include <optional>

// Pictures a test writes for a person to look at: run its screenshots
// function with QUILLET_SCREENSHOT_DIR set to a folder.
//
//     void screenshots_data() { Screenshots::addRows(QSize(900, 640)); }
//     void screenshots() {
//         const auto shot = Screenshots::current();
//         if (!shot)
//             QSKIP("QUILLET_SCREENSHOT_DIR is not set");
//         ... page->grab().save(shot->path("page"));
namespace Screenshots {
// Both themes at text scale 1 in window, and at 1.5 in the smallest window
// (800 x 600); the columns are dark, scale and window.
inline void addRows(QSize window) {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("window");
    QTest::newRow("light") << false << 1.0 << window;
    QTest::newRow("dark") << true << 1.0 << window;
    QTest::newRow("light-1.5-800x600") << false << 1.5 << QSize(800, 600);
    QTest::newRow("dark-1.5-800x600") << true << 1.5 << QSize(800, 600);
}

// The row being run and where its pictures go.
struct Shot {
    QString dir;
    QString tag;
    bool dark;
    double scale;
    QSize window;
    // dir/name-tag.png
    QString path(const QString &name) const { return dir + QLatin1Char('/') + name + QLatin1Char('-') + tag + ".png"; }
};

// The shot's theme and text scale, applied app-wide.
inline void applyTheme(const Shot &shot) {
    ThemeSettings theme;
    theme.darkMode = shot.dark;
    theme.textScale = shot.scale;
    AppTheme::instance().apply(theme);
}

// None when no pictures are wanted.
inline std::optional<Shot> current() {
    const QString dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return std::nullopt;
    return Shot{dir, QString::fromLatin1(QTest::currentDataTag()),
                *static_cast<bool *>(QTest::qData("dark", qMetaTypeId<bool>())),
                *static_cast<double *>(QTest::qData("scale", qMetaTypeId<double>())),
                *static_cast<QSize *>(QTest::qData("window", qMetaTypeId<QSize>()))};
}
} // namespace Screenshots
