/*
 * Checks the app's colour schemes, palette, stylesheet, fonts, icon glyphs and font licences
 * against fixed expected values. AppTheme is one shared instance, so init resets it to default
 * settings before every test and no test sees another's dark mode, scale or family. Most tests
 * change a theme setting and then read the effect back through the application palette or font,
 * through AppThemeColors, or through widgets made before the change. That checks that live widgets
 * follow a change without being rebuilt.
 */
#include "core/startup.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "ui/shared/icons.h"
#include "ui/shared/practice_option.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

class TstTheme : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so each starts from default ThemeSettings whatever the
    // previous test left on the shared instance.
    void init() { AppTheme::instance().apply(ThemeSettings{}); }

    void schemeCarriesTheAppColours() {
        // appScheme fixes primary, secondary and tertiary to given colours and the dark surface to
        // a given colour; the light surface is left as generated.
        const ColorScheme light = appScheme(false);
        const ColorScheme dark = appScheme(true);
        QCOMPARE(light.primary.rgba(), 0xFF258786u);
        QCOMPARE(light.secondary.rgba(), 0xFF258786u);
        QCOMPARE(dark.primary.rgba(), 0xFF14A3C2u);
        QCOMPARE(dark.secondary.rgba(), 0xFF14A3C2u);
        QCOMPARE(light.tertiary.rgba(), 0xFF2A416Au);
        QCOMPARE(dark.tertiary.rgba(), 0xFF2A416Au);
        QCOMPARE(dark.surface.rgba(), 0xFF141A22u);
        // The light surface stays the generated one: near-white, faintly tinted.
        QVERIFY(light.surface.lightnessF() > 0.95f);
        QVERIFY(light.surface.rgba() != 0xFFFFFFFFu);
    }

    void seedSchemeFollowsTonalRules() {
        // One seed colour feeds both brightnesses, so the checks below compare the tone rules of
        // light and dark for the same palette.
        const QColor seed = QColor::fromRgba(0xFF0F87A5);
        const ColorScheme light = ColorScheme::fromSeed(seed, false);
        const ColorScheme dark = ColorScheme::fromSeed(seed, true);
        // Tone order: containers lighter than their colour in light, darker in dark.
        QVERIFY(light.primaryContainer.lightnessF() > light.primary.lightnessF());
        QVERIFY(dark.primaryContainer.lightnessF() < dark.primary.lightnessF());
        QVERIFY(light.onSurface.lightnessF() < 0.2f);
        QVERIFY(dark.onSurface.lightnessF() > 0.8f);
        // The primary keeps the seed's hue (a teal), within a few degrees.
        QVERIFY(std::abs(light.primary.hslHue() - seed.hslHue()) < 12);
        QVERIFY(std::abs(dark.primary.hslHue() - seed.hslHue()) < 12);
        // Tone 0 and 100 are black and white for any palette.
        const TonalPalette p = TonalPalette::fromColor(seed);
        QCOMPARE(p.tone(0).rgba(), 0xFF000000u);
        QCOMPARE(p.tone(100).rgba(), 0xFFFFFFFFu);
    }

    void themeFollowsDarkModeOnly() {
        // A dark system palette does not make the app dark, nor a light one light.
        QApplication::setPalette(AppTheme::instance().palette(true));
        // Applies settings with darkMode false; AppThemeColors with no widget then reports light
        // even though the system palette was dark.
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), 1.0, false});
        QVERIFY(!AppThemeColors().isDark());
        QCOMPARE(QApplication::palette().color(QPalette::Window), appScheme(false).background);

        ThemeSettings dark;
        dark.darkMode = true;
        AppTheme::instance().apply(dark);
        QVERIFY(AppThemeColors().isDark());
        // The Window role of the dark palette is checked as a fixed value rather than against
        // appScheme(true).background.
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFF0A0E13u);
    }

    void darkModeSwitchesLiveWidgetsAtOnce() {
        // Both widgets exist before the switch, so the later checks show that each one restyles in
        // place.
        PracticeOption option(QStringLiteral("answer"), PracticeOptionState::idle);
        QLineEdit field;
        field.setText(QStringLiteral("kept"));
        QCOMPARE(option.currentFill().rgba(), 0xFFF6F8FBu);
        AppTheme::instance().setDarkMode(true);
        QCOMPARE(option.currentFill().rgba(), 0xFF1C242Eu);
        // The field's text survives the switch, so restyling does not rebuild or reset the line
        // edit.
        QCOMPARE(field.text(), QStringLiteral("kept"));
        AppTheme::instance().setDarkMode(false);
        QCOMPARE(option.currentFill().rgba(), 0xFFF6F8FBu);
    }

    void colourTable_data() {
        // role is an index into the switch in colourTable: 0 to 6 pick a getter, and any other
        // value falls to neutralFill.
        QTest::addColumn<int>("role");
        QTest::addColumn<uint>("dark");
        QTest::addColumn<uint>("light");
        QTest::newRow("bodyText") << 0 << 0xFFD6DDE2u << 0xDD000000u;
        QTest::newRow("headingText") << 1 << 0xFFEAF1F4u << 0xFF2A416Au;
        QTest::newRow("mutedText") << 2 << 0xFF97A2AAu << 0xFF757575u;
        QTest::newRow("subtleBorder") << 3 << 0xFF3A434Au << 0xFFE0E0E0u;
        QTest::newRow("cardSurface") << 4 << 0xFF1B2127u << 0xFFFFFFFFu;
        QTest::newRow("pageBg") << 5 << 0xFF0C0C0Cu << 0xFFF4F7F9u;
        QTest::newRow("subtleFill") << 6 << 0xFF262D33u << 0xFFF5F5F5u;
        QTest::newRow("neutralFill") << 7 << 0xFF31393Fu << 0xFFEEEEEEu;
    }

    void colourTable() {
        QFETCH(int, role);
        QFETCH(uint, dark);
        QFETCH(uint, light);
        // Every case returns the same colour type, so the lambda's return type is deduced once and
        // the rows can be compared as rgba values.
        auto get = [role](const AppThemeColors &c) {
            switch (role) {
            case 0: return c.bodyText();
            case 1: return c.headingText();
            case 2: return c.mutedText();
            case 3: return c.subtleBorder();
            case 4: return c.cardSurface();
            case 5: return c.pageBg();
            case 6: return c.subtleFill();
            default: return c.neutralFill();
            }
        };
        // w has no context brightness, so AppThemeColors(&w) follows the app's dark mode; it is
        // built anew after each switch to read the current theme.
        QWidget w;
        AppTheme::instance().setDarkMode(true);
        QCOMPARE(get(AppThemeColors(&w)).rgba(), dark);
        AppTheme::instance().setDarkMode(false);
        QCOMPARE(get(AppThemeColors(&w)).rgba(), light);
    }

    void contextBrightnessOverridesTheApp() {
        QWidget darkPanel;
        // Marking the parent dark makes its child read as dark, while the widgetless
        // AppThemeColors still follows the app, which init left light.
        setContextBrightness(&darkPanel, true);
        QWidget child(&darkPanel);
        QVERIFY(AppThemeColors(&child).isDark());
        QVERIFY(!AppThemeColors().isDark());
    }

    void textScaleScalesAllText() {
        QLabel label(QStringLiteral("Text"));
        AppTheme::instance().setTextScale(1.0);
        // Sizes are read at scale 1 and compared as ratios, so the test does not depend on each
        // base size, only on all three growing by 1.2.
        const double app1 = QApplication::font().pointSizeF();
        const double label1 = label.font().pointSizeF();
        const double control1 = AppTheme::instance().font(13.5).pointSizeF();
        AppTheme::instance().setTextScale(1.2);
        QVERIFY(qFuzzyCompare(QApplication::font().pointSizeF() / app1, 1.2));
        QVERIFY(qFuzzyCompare(label.font().pointSizeF() / label1, 1.2));
        QVERIFY(qFuzzyCompare(AppTheme::instance().font(13.5).pointSizeF() / control1, 1.2));
        // Body text is 14 logical pixels at scale 1.
        AppTheme::instance().setTextScale(1.0);
        // 14 logical pixels at 0.75 points per pixel (96 pixels per inch) gives 10.5 points.
        QCOMPARE(QApplication::font().pointSizeF(), 14 * 0.75);
    }

    void fontFamilyAppliesAppWide() {
        QLabel label(QStringLiteral("Text"));
        AppTheme::instance().setFontFamily(QStringLiteral("Lato"));
        QCOMPARE(label.font().family(), QStringLiteral("Lato"));
        QCOMPARE(AppTheme::instance().font(12).family(), QStringLiteral("Lato"));
        // QFontInfo reports the family actually resolved, so matching here shows the family is
        // really available, not just named.
        QCOMPARE(QFontInfo(label.font()).family(), QStringLiteral("Lato"));
        // A family the machine lacks is kept as named; Qt draws a fallback.
        AppTheme::instance().setFontFamily(QStringLiteral("Fredoka"));
        // The requested name stays on the font, while QFontInfo resolves to some other non-empty
        // family.
        QCOMPARE(label.font().family(), QStringLiteral("Fredoka"));
        QVERIFY(!QFontInfo(label.font()).family().isEmpty());
    }

    void styleSheetCarriesFieldRules() {
        const QString light = AppTheme::instance().styleSheet(false);
        const QString dark = AppTheme::instance().styleSheet(true);
        QVERIFY(light.contains(QStringLiteral("border: 1px solid black; border-radius: 4px")));
        // Light field borders use the light primary colour from schemeCarriesTheAppColours, and
        // dark ones the dark primary.
        QVERIFY(light.contains(QStringLiteral("border: 1px solid #258786")));
        QVERIFY(dark.contains(QStringLiteral("border: 1px solid #14a3c2")));
        QVERIFY(dark.contains(QStringLiteral("background: #1c242e")));
    }

    void iconsComeFromTheIconFont() {
        QVERIFY(Icons::available());
        // Draws the same glyph, filled or outlined, in black on a transparent 48 by 48 image, so
        // coverage can be read from alpha alone.
        auto render = [](bool outlined) {
            QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            Icons::paint(p, QRectF(0, 0, 48, 48), Icons::FormatQuote, Qt::black, outlined);
            return img;
        };
        const QImage filled = render(false), outlined = render(true);
        int inked = 0, hollow = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // A pixel counts as inked when the filled glyph is nearly opaque there, and as
                // hollow when it is also nearly transparent in the outlined form.
                const bool f = qAlpha(filled.pixel(x, y)) > 200;
                inked += f;
                hollow += f && qAlpha(outlined.pixel(x, y)) < 50;
            }
        // More than 100 inked pixels shows the icon font drew a glyph rather than nothing.
        QVERIFY(inked > 100);
        // The outlined form draws the contour only: the inside stays empty.
        QVERIFY2(hollow > 20, qPrintable(QString::number(hollow)));
    }

    void fontLicencesAreAssets() {
        // The fixture is created before fontLicenses is called and lives until the test ends.
        AppFixture fx;
        const auto licences = fontLicenses();
        // Eleven entries are expected in a fixed order, with the first and last named families at
        // the ends.
        QCOMPARE(licences.size(), size_t(11));
        QCOMPARE(licences.front().packageName, QStringLiteral("Font: Lato"));
        QCOMPARE(licences.back().packageName, QStringLiteral("Font: Noto Sans"));
        for (const auto &l : licences) {
            QVERIFY2(l.text.size() > 1000, qPrintable(l.packageName));
            QVERIFY(l.text.contains(QStringLiteral("Copyright")));
        }
    }
};

QUILLET_TEST_MAIN(TstTheme)
#include "tst_theme_app_theme.moc"
