/*
 * Checks the pure rules behind the settings page without any window: seconds labels and slider
 * positions, text-scale rounding and percentages, hour labels, and moving a tab within a list.
 */
#include "core/settings/setting_rules.h"
#include "support/test_main.h"

#include <QTest>

class TstSettingRules : public QObject {
    Q_OBJECT
private slots:
    // The slider position is clamped into 0..maximum while the label keeps the stored number; 0
    // reads as "off".
    void secondsSlider_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("position");
        QTest::newRow("0 is off, left end") << 0 << 30 << "off" << 0;
        QTest::newRow("above the maximum, right end") << 45 << 30 << "45 s" << 30;
        QTest::newRow("inside") << 25 << 60 << "25 s" << 25;
        // A negative value keeps its own label, "-5 s", but its position clamps to 0.
        QTest::newRow("below zero") << -5 << 60 << "-5 s" << 0;
    }
    void secondsSlider() {
        QFETCH(int, stored);
        QFETCH(int, maximum);
        QFETCH(QString, label);
        QFETCH(int, position);
        QCOMPARE(SettingRules::secondsLabel(stored), label);
        QCOMPARE(SettingRules::secondsSliderPosition(stored, maximum), position);
    }

    void textScalePercent_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("preview");
        QTest::newRow("1.0") << 1.0 << "Preview Text (100%)";
        // 100 × 1.15 is 114.999… in floating point; it still reads 115.
        QTest::newRow("1.15") << 1.15 << "Preview Text (115%)";
        QTest::newRow("1.45") << 1.45 << "Preview Text (145%)";
        QTest::newRow("0.8") << 0.8 << "Preview Text (80%)";
        QTest::newRow("1.5") << 1.5 << "Preview Text (150%)";
    }
    void textScalePercent() {
        QFETCH(double, multiplier);
        QFETCH(QString, preview);
        QCOMPARE(SettingRules::previewText(multiplier), preview);
    }

    void textScaleSteps() {
        // Each slider position, as a slider computes it, is stored with two
        // decimals and shows its own percentage.
        const double step = (SettingRules::maxTextScale - SettingRules::minTextScale) / SettingRules::textScaleDivisions;
        for (int i = 0; i <= SettingRules::textScaleDivisions; ++i) {
            const double m = SettingRules::roundTextScale(SettingRules::minTextScale + i * step);
            // The rounded values have to come out as 0.8, 0.85, 0.9 and so on, each 0.05 apart,
            // with percentages 80, 85, 90 and so on.
            QCOMPARE(m, std::round((0.8 + 0.05 * i) * 100) / 100);
            QCOMPARE(SettingRules::textScalePercent(m), 80 + 5 * i);
        }
        // Values outside the range clamp to its ends: 3.0 to 1.5 and 0.1 to 0.8.
        QCOMPARE(SettingRules::roundTextScale(3.0), 1.5);
        QCOMPARE(SettingRules::roundTextScale(0.1), 0.8);
    }

    void hourLabels() {
        QCOMPARE(SettingRules::hourLabel(0), QStringLiteral("00:00"));
        QCOMPARE(SettingRules::hourLabel(9), QStringLiteral("09:00"));
        QCOMPARE(SettingRules::hourLabel(23), QStringLiteral("23:00"));
    }

    // moveTab returns no value when the move changes nothing or an index is out of range; an empty
    // expected list stands for that.
    void moveTab_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("result"); // empty: nothing changes
        // From 0 to 3: All is taken out and put back at the last index.
        QTest::newRow("All below Travel") << 0 << 3 << QStringList{"Favorite", "Art", "Travel", "All"};
        QTest::newRow("Travel to the top") << 3 << 0 << QStringList{"Travel", "All", "Favorite", "Art"};
        QTest::newRow("one down") << 1 << 2 << QStringList{"All", "Art", "Favorite", "Travel"};
        QTest::newRow("in place") << 2 << 2 << QStringList{};
        // Index 4 is one past the end of a four-tab list, so nothing moves.
        QTest::newRow("past the end") << 0 << 4 << QStringList{};
        QTest::newRow("negative") << -1 << 0 << QStringList{};
    }
    void moveTab() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, result);
        const QStringList tabs{"All", "Favorite", "Art", "Travel"};
        const auto moved = SettingRules::moveTab(tabs, from, to);
        // A value must be returned exactly when a non-empty result is expected.
        QCOMPARE(moved.has_value(), !result.isEmpty());
        if (moved)
            QCOMPARE(*moved, result);
    }
};

// Runs without a GUI, since these rules need no widgets.
QUILLET_GUILESS_TEST_MAIN(TstSettingRules)
#include "tst_settings_setting_rules.moc"
