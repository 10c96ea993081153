#pragma once

#include <QSize>
#include <QString>
#include <QTest>

// Pictures a test writes for a person to look at: run its screenshots
// function with QUILLET_SCREENSHOT_DIR set to a folder.
namespace Screenshots {
// The folder asked for; empty when no pictures are wanted.
inline QString dir() { return qEnvironmentVariable("QUILLET_SCREENSHOT_DIR"); }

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
} // namespace Screenshots
