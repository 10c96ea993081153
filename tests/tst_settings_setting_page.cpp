/*
 * Drives the settings page end to end through a real main window. Each test starts from a fresh
 * fixture whose database holds two categorised sentences, then builds the services that start-up
 * builds and shows the window. Tests open the page through the shell and wait for its tabs to
 * load. They find controls by object name and check that a click, key or drag updates both the
 * on-screen control and the value that the settings service writes to the key-value store. A
 * recording notification backend captures notification calls, so the order of permission, cancel
 * and schedule requests can be compared.
 */
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notify/notification_service.h"
#include "core/settings/app_info.h"
#include "core/settings/setting_rules.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/fake_url_launcher.h"
#include "support/recording_notification_backend.h"
#include "support/screenshots.h"
#include "support/sentence_rows.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/overlay_host.h"
#include "ui/sentences/home_page.h"
#include "ui/settings/bug_report_sheet.h"
#include "ui/settings/flag_icon.h"
#include "ui/settings/setting_page.h"
#include "ui/settings/setting_row.h"
#include "ui/settings/tab_order_list.h"
#include "ui/shared/range_slider.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// Shorthand for the settings service that start() registers; it only resolves after start() has
// run.
SettingsService &settings() { return Services::get<SettingsService>(); }
// The notification singleton, whose backend start() replaces with the recording one.
NotificationService &notifications() { return NotificationService::instance(); }
} // namespace

// Each private slot is one test, wrapped by init() before it and cleanup() after it; the _data
// slots feed rows to the test of the same name.
class TstSettingPage : public QObject {
    Q_OBJECT
private:
    // Per-test fixture, reset last in cleanup so the window is gone first; the theme test restarts
    // it to act as a new run.
    std::unique_ptr<AppFixture> fx;
    // Main window built by start(); reset before the fixture and before a simulated restart.
    std::unique_ptr<MainApp> app;
    // Non-owning pointer into the backend handed to the notification service, kept to set the
    // permission answer and read the recorded calls.
    RecordingNotificationBackend *backend = nullptr;

    // As start-up leaves things: store, settings, database, controllers.
    void start() {
        // The store is registered first because the settings service is built on top of it.
        auto &store = Services::put(KeyValueStore::open(KeyValueStore::defaultPath()));
        Services::put(std::make_unique<SettingsService>(store));
        // The database is reopened here because init() closes it after seeding.
        AppFixture::openDatabase();
        Services::put(std::make_unique<IdiomController>());
        Services::put(std::make_unique<VocabController>());
        Services::put(std::make_unique<NotebookController>());
        auto fake = std::make_unique<RecordingNotificationBackend>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        backend = fake.get();
        notifications().setBackend(std::move(fake));
        AppTheme::instance().apply(ThemeSettings{});
        app = std::make_unique<MainApp>();
        // A fixed size keeps layouts and scroll positions the same from run to run.
        app->resize(900, 760);
        app->show();
        // Mouse and key events are only sent once the window is exposed and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    }

    // Pushes the settings page onto the host and returns it with its tabs loaded; it returns null
    // if the top page is not a Setting. A page whose tabs are already filled returns at once, and
    // otherwise the call waits up to 30 seconds for tabsLoaded.
    Setting *openPage() {
        Setting::open(app->shell());
        auto *page = qobject_cast<Setting *>(app->host()->topPage());
        if (page && page->tabs().isEmpty()) {
            QSignalSpy loaded(page, &Setting::tabsLoaded);
            loaded.wait(30000);
        }
        return page;
    }

    template <typename T>
    static T *child(QWidget *page, const QString &name) {
        return page->findChild<T *>(name);
    }

    // Text of the "secondsValue" label inside the named slider row, such as "off" or "25 s".
    static QString secondsValue(QWidget *page, const QString &slider) {
        return child<QWidget>(page, slider)->findChild<QLabel *>(QStringLiteral("secondsValue"))->text();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // The categories "Travel" and "Art, Travel" are what later give the Art and Travel tabs
        // next to All and Favorite.
        waitTask(DatabaseService::initialize());
        waitTask(DatabaseService::addSentences({sentenceEntry(1, {{"Category", "Travel"}}),
                                                sentenceEntry(2, {{"Category", "Art, Travel"}})}));
        // Closed so that start() opens the database the same way start-up does.
        DatabaseService::close();
        start();
    }

    void cleanup() {
        // The window goes first because it uses the services and the fixture, and the theme is
        // reset so that a dark toggle does not carry into the next test.
        app.reset();
        AppTheme::instance().apply(ThemeSettings{});
        fx.reset();
    }

    void sentencesTabOpensThePage() {
        // Page 0 is the sentences tab, which is built lazily, so the test waits for built() before
        // searching it.
        auto *tab = qobject_cast<DeferredPage *>(app->shell()->page(0));
        QTRY_VERIFY(tab->built());
        auto *button = tab->content()->findChild<QAbstractButton *>(QStringLiteral("homeSettingsButton"));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Setting"));
        button->click();
        QTRY_VERIFY(qobject_cast<Setting *>(app->host()->topPage()));
        // The back arrow closes it.
        app->host()->topPage()->findChild<QAbstractButton *>()->click();
        // Depth 1 means that only the shell is left on the host's stack.
        QTRY_COMPARE(app->host()->depth(), 1);
    }

    // Each row names a slider, the stored seconds, the label expected for them, and whether the
    // thumb should sit at either end.
    void speakingSliders_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("atLeftEnd");
        QTest::addColumn<bool>("atRightEnd");
        QTest::newRow("reading time 0") << "readingTime" << 0 << "off" << true << false;
        // 45 lies past the reading-time maximum, so the thumb is pinned at the right end while the
        // label still shows 45 s.
        QTest::newRow("reading time above its maximum") << "readingTime" << 45 << "45 s" << false << true;
        QTest::newRow("part 1 overrun 25") << "part1Overrun" << 25 << "25 s" << false << false;
        QTest::newRow("later overrun 60") << "laterOverrun" << 60 << "60 s" << false << true;
    }
    void speakingSliders() {
        QFETCH(QString, slider);
        QFETCH(int, stored);
        QFETCH(QString, label);
        QFETCH(bool, atLeftEnd);
        QFETCH(bool, atRightEnd);
        // Picks the observable that belongs to the row's slider; any name other than the first two
        // falls through to the later-overrun setting.
        Observable<int> &value = slider == "readingTime"    ? settings().speakingReadingSeconds
                                 : slider == "part1Overrun" ? settings().speakingPart1OverrunSeconds
                                                            : settings().speakingLaterOverrunSeconds;
        value.set(stored);
        Setting *page = openPage();
        QVERIFY(page);
        auto *s = child<QWidget>(page, slider)->findChild<RangeSlider *>();
        QCOMPARE(secondsValue(page, slider), label);
        QCOMPARE(s->value() == s->minimum(), atLeftEnd);
        QCOMPARE(s->value() == s->maximum(), atRightEnd);
        // The label shows the stored value, not the clamped position.
        QCOMPARE(value.get(), stored);

        // A step from the keyboard stores the new whole number at once.
        s->setFocus();
        // Home goes to 0, which reads "off"; a single Right press then stores 5, so one step is
        // worth five seconds.
        QTest::keyClick(s, Qt::Key_Home);
        QCOMPARE(value.get(), 0);
        QCOMPARE(secondsValue(page, slider), QStringLiteral("off"));
        QTest::keyClick(s, Qt::Key_Right);
        QCOMPARE(value.get(), 5);
        QCOMPARE(secondsValue(page, slider), QStringLiteral("5 s"));
    }

    void reminderSwitch() {
        // Idioms are seeded and one is marked as learning before the reminder controls are used.
        waitTask(IdiomService::seedIdioms(appIdioms()));
        waitTask(IdiomService::setLearningStatus(3, LearningStatus::learning));
        waitTask(settings().setIdiomRemindersEnabled(false));
        // The recording backend will refuse the coming permission request.
        backend->permissionAnswer = false;
        Setting *page = openPage();
        auto *daily = child<QAbstractButton>(page, "dailyReminderRow");
        auto *hours = child<QComboBox>(page, "reminderHour");
        // Off: the time row is greyed out and its drop-down cannot open.
        QVERIFY(!hours->isEnabled());
        QVERIFY(!child<QWidget>(page, "reminderTimeRow")->isEnabled());

        // On asks for permission first; refused, the switch still turns on,
        // and the reminder is armed again.
        daily->click();
        // The exact order is checked: permission first, then reminder 1001 cancelled and scheduled
        // again, even though permission was refused.
        QTRY_COMPARE(backend->calls, (QStringList{"requestPermission", "cancel 1001", "schedule 1001"}));
        QVERIFY(settings().idiomRemindersEnabled());
        // A freshly opened store is read, so the check covers what was saved and not just the
        // in-memory observable.
        QCOMPARE(KeyValueStore::open(KeyValueStore::defaultPath())->read(SettingsService::kIdiomRemindersEnabled),
                 KeyValueStore::Value(true));
        QVERIFY(hours->isEnabled());

        // Off asks nothing and leaves no reminder.
        backend->calls.clear();
        daily->click();
        // Turning reminders off only cancels, with no permission request.
        QTRY_COMPARE(backend->calls, QStringList{"cancel 1001"});
        QVERIFY(!settings().idiomRemindersEnabled());
        QVERIFY(backend->pending().isEmpty());
        QVERIFY(!hours->isEnabled());
    }

    void reminderHour() {
        waitTask(IdiomService::seedIdioms(appIdioms()));
        waitTask(IdiomService::setLearningStatus(3, LearningStatus::learning));
        // A fixed clock keeps the scheduling independent of when the test runs.
        AppClock::set([] { return QDateTime(QDate(2026, 6, 10), QTime(8, 30)); });
        Setting *page = openPage();
        auto *hours = child<QComboBox>(page, "reminderHour");
        // One entry per hour, so index n is hour n and reads like "0n:00".
        QCOMPARE(hours->count(), 24);
        QCOMPARE(hours->itemText(0), QStringLiteral("00:00"));
        QCOMPARE(hours->currentText(), QStringLiteral("09:00"));
        hours->setCurrentIndex(21);
        // setCurrentIndex alone does not emit activated, which Qt only sends for user picks, so
        // the test emits it to act like a user choice.
        emit hours->activated(21);
        QTRY_COMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
        QCOMPARE(settings().idiomReminderHour(), 21);
        const auto pending = backend->pending();
        QCOMPARE(pending.size(), 1);
        // The scheduled time is read in the notification service's zone, where it has to be 21:00.
        QCOMPARE(pending.first().when.toTimeZone(notifications().zone()).time(), QTime(21, 0));
    }

    void dragReordersTheHomeTabs() {
        Setting *page = openPage();
        auto *list = child<TabOrderList>(page, "tabOrderList");
        // The fixed All and Favorite tabs come first, then the categories from the seeded
        // sentences.
        QCOMPARE(page->tabs(), (QStringList{"All", "Favorite", "Art", "Travel"}));
        QCOMPARE(list->tabs(), page->tabs());
        list->ensurePolished();
        // The list is scrolled into view so that the synthetic mouse events reach it.
        page->findChild<QScrollArea *>()->ensureWidgetVisible(list);
        const QPoint all = list->rowRect(0).center();
        const int h = list->rowHeight();

        // A drop in its own place writes nothing.
        QTest::mousePress(list, Qt::LeftButton, {}, all);
        // A quarter-row move, released back on the start point, is a drop in the same place.
        QTest::mouseMove(list, all + QPoint(0, h / 4));
        QTest::mouseRelease(list, Qt::LeftButton, {}, all);
        QTest::qWait(20);
        // Nothing is written at all: the key is missing, not just unchanged.
        QVERIFY(!settings().store().contains(SettingsService::kTabOrder));

        // "All" dropped below "Travel".
        QTest::mousePress(list, Qt::LeftButton, {}, all);
        // Moves in 10 px steps down to three and a third rows; with a 40 px row that ends 133 px
        // below the first row's centre, past the last row's centre.
        for (int dy = 10; dy <= 3 * h + h / 3; dy += 10)
            QTest::mouseMove(list, all + QPoint(0, dy));
        QTest::mouseRelease(list, Qt::LeftButton, {}, all + QPoint(0, 3 * h + h / 3));
        const QStringList moved{"Favorite", "Art", "Travel", "All"};
        QCOMPARE(page->tabs(), moved);
        QCOMPARE(list->tabs(), moved);
        QCOMPARE(settings().tabOrder(), moved);
        // The home tabs follow at once.
        QCOMPARE(settings().orderedTabs({"All", "Favorite", "Art", "Travel"}), moved);
        auto *tabPage = qobject_cast<DeferredPage *>(app->shell()->page(0));
        QTRY_VERIFY(tabPage->built());
        auto *home = qobject_cast<Homepage *>(tabPage->content());
        QVERIFY(home);
        QTRY_VERIFY(!home->loading());
        QCOMPARE(home->_orderedTabs(), moved);
        // Retried, since the write to the store can land after the in-memory change.
        QTRY_COMPARE(KeyValueStore::open(KeyValueStore::defaultPath())->read(SettingsService::kTabOrder),
                     KeyValueStore::Value(moved));

        // From the keyboard: Alt+Up moves the current row one place up.
        list->setFocus();
        // A lone Alt press leaves the current row at 3, where All was dropped.
        QTest::keyClick(list, Qt::Key_Alt);
        QCOMPARE(list->currentRow(), 3);
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        // Alt+Up swaps All with Travel above it, moving it from row 3 to row 2.
        QCOMPARE(page->tabs(), (QStringList{"Favorite", "Art", "All", "Travel"}));
    }

    void themeToggleSurvivesARestart() {
        Setting *page = openPage();
        auto *toggle = child<QAbstractButton>(page, "themeToggle");
        // The tool tip names the theme a click would switch to.
        QCOMPARE(toggle->toolTip(), QStringLiteral("Dark theme")); // the moon
        toggle->click();
        QVERIFY(page->isDarkMode());
        QVERIFY(AppTheme::instance().isDark());
        QCOMPARE(toggle->toolTip(), QStringLiteral("Light theme")); // the sun
        QVERIFY(settings().darkMode());
        QTRY_COMPARE(KeyValueStore::open(KeyValueStore::defaultPath())->read(SettingsService::kDarkMode),
                     KeyValueStore::Value(true));

        // A new run reads it back and starts dark.
        app.reset();
        // The window is dropped, the fixture restarted and the theme reset before start(), so the
        // dark theme afterwards can only come from the stored setting.
        fx->restart();
        AppTheme::instance().apply(ThemeSettings{});
        start();
        QVERIFY(settings().darkMode());
        QVERIFY(AppTheme::instance().isDark());
        Setting *again = openPage();
        QVERIFY(again->isDarkMode());
        QCOMPARE(child<QAbstractButton>(again, "themeToggle")->toolTip(), QStringLiteral("Light theme"));
    }

    void fontChoicesApplyLiveAndKeepThePage() {
        Setting *page = openPage();
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("settingScroll"));
        // Where a control is in the window (the scroll area's viewport).
        const auto placeOf = [scroll](QWidget *w) { return w->mapTo(scroll->viewport(), QPoint(0, 0)).y(); };
        auto *lato = child<QAbstractButton>(page, "fontRow_Lato");
        // Each font's name is set in that font.
        QCOMPARE(static_cast<SettingRow *>(lato)->titleLabel()->font().family(), QStringLiteral("Lato"));
        QCOMPARE(static_cast<SettingRow *>(child<QAbstractButton>(page, "fontRow_Roboto"))->titleLabel()->font().family(),
                 QStringLiteral("Roboto"));
        // The chosen row stays under the pointer while the page lays itself out in the new font.
        auto *fredoka = child<QAbstractButton>(page, "fontRow_Fredoka");
        // The 200 px margin leaves room so the row stays in view while the layout shifts.
        scroll->ensureWidgetVisible(fredoka, 0, 200);
        const int fredokaAt = placeOf(fredoka);
        QTest::mouseClick(fredoka, Qt::LeftButton);
        QTRY_COMPARE(AppTheme::instance().settings().fontFamily, QStringLiteral("Fredoka"));
        QVERIFY(waitForAnimations(page));
        QTRY_COMPARE(placeOf(fredoka), fredokaAt); // a loaded machine restyles later
        lato->click();
        QTRY_COMPARE(AppTheme::instance().settings().fontFamily, QStringLiteral("Lato"));
        QCOMPARE(settings().fontFamily(), QStringLiteral("Lato"));

        // The size slider: one step up from 1.0 is 1.05, shown as 105 %.
        auto *slider = child<RangeSlider>(page, "fontSizeSlider");
        auto *preview = child<QLabel>(page, "fontPreview");
        QCOMPARE(preview->text(), QStringLiteral("Preview Text (100%)"));
        scroll->ensureWidgetVisible(slider, 0, 150);
        const int sliderAt = placeOf(slider);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(settings().fontSizeMultiplier(), 1.05);
        QCOMPARE(preview->text(), QStringLiteral("Preview Text (105%)"));
        QTRY_COMPARE(AppTheme::instance().settings().textScale, 1.05);
        // The same page, the slider where it was.
        QCOMPARE(qobject_cast<Setting *>(app->host()->topPage()), page);
        QVERIFY(waitForAnimations(page));
        QTRY_COMPARE(placeOf(slider), sliderAt);

        // Dragged to the right end: the app restyles on the way, the drag goes
        // on and the slider stays under the pointer throughout.
        const QPoint thumb = slider->thumbCenter(0).toPoint();
        const int y = thumb.y();
        QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
        // Moves in 20 px steps up to the slider's width, checking after each move that the restyle
        // has not shifted the slider.
        for (int x = thumb.x(); x < slider->width(); x += 20) {
            QTest::mouseMove(slider, QPoint(x, y));
            QTRY_COMPARE(placeOf(slider), sliderAt);
        }
        // Released two pixels inside the right edge, which lands on the 1.5 maximum.
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, y));
        QCOMPARE(settings().fontSizeMultiplier(), 1.5);
        QTRY_COMPARE(AppTheme::instance().settings().textScale, 1.5);
        QCOMPARE(preview->text(), QStringLiteral("Preview Text (150%)"));
        QVERIFY(waitForAnimations(page));
        QTRY_COMPARE(placeOf(slider), sliderAt);
    }

    void previewPercentIsRounded() {
        // 1.15 times 100 is just under 115 in floating point, and the label must still read 115%.
        settings().fontSizeMultiplier.set(1.15);
        Setting *page = openPage();
        QCOMPARE(child<QLabel>(page, "fontPreview")->text(), QStringLiteral("Preview Text (115%)"));
        QCOMPARE(child<RangeSlider>(page, "fontSizeSlider")->value(), 1.15);
    }

    void everyTextFollowsALiveFontChange() {
        Setting *page = openPage();
        // Every card, also those scrolled out of view.
        QWidget *cards = child<QWidget>(page, "settingBody");
        QVERIFY(waitForAnimations(page));
        // Fonts are keyed by the visible text so that the same text can be matched before and
        // after the change.
        QMultiMap<QString, QFont> before;
        for (const auto &item : TextFontRecorder::record(cards))
            before.insert(item.text, item.font);
        // Both changes go through the settings service, with no page controls involved.
        waitTask(settings().setFontFamily(QStringLiteral("Lato")));
        waitTask(settings().setFontSizeMultiplier(1.5));
        QTRY_COMPARE(AppTheme::instance().settings().textScale, 1.5);
        QVERIFY(waitForAnimations(page));
        QMultiMap<QString, QFont> after;
        for (const auto &item : TextFontRecorder::record(cards))
            after.insert(item.text, item.font);
        int compared = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Texts that are gone after the change have nothing to compare with and are skipped.
            if (!after.contains(it.key()))
                continue;
            const QFont was = it.value();
            const QFont now = after.value(it.key());
            // A font's name keeps its own family; everything else takes the new one.
            bool fontName = false;
            // A text that equals any font choice's family counts as a font name.
            for (const FontChoice &choice : SettingRules::fontChoices())
                fontName = fontName || choice.family == it.key();
            const QString family = fontName ? it.key() : QStringLiteral("Lato");
            QVERIFY2(now.family() == family, qPrintable(it.key() + " " + now.family()));
            // The preview's own size follows the multiplier as well: 16 × 1.5, scaled by 1.5.
            const double scale = it.key().startsWith(QLatin1String("Preview Text")) ? 1.5 * 1.5 : 1.5;
            // Every kept text must have grown by the scale factor, within 0.01 points.
            QVERIFY2(qAbs(now.pointSizeF() - was.pointSizeF() * scale) < 0.01, qPrintable(it.key()));
            ++compared;
        }
        // At least 40 texts must have been compared, so a page with little or no text cannot pass.
        QVERIFY2(compared >= 40, qPrintable(QString::number(compared)));
    }

    void versionRowFollowsTheAppInfo() {
        // Empty version and build number are shown with a dash placeholder.
        appVersion().set(QString());
        appBuildNumber().set(QString());
        Setting *page = openPage();
        auto *row = child<SettingRow>(page, "versionRow");
        QCOMPARE(row->titleLabel()->text(), QStringLiteral("Version —"));
        QCOMPARE(row->subtitleLabel()->text(), QStringLiteral("Build —"));
        // The build number "7" is shown padded to four digits as "0007".
        waitTask(loadAppInfo([] { return PackageInfo{QStringLiteral("1.2.0"), QStringLiteral("7")}; }));
        QCOMPARE(row->titleLabel()->text(), QStringLiteral("Version 1.2.0"));
        QCOMPARE(row->subtitleLabel()->text(), QStringLiteral("Build 0007"));
    }

    void reportRowOpensTheSheet() {
        Setting *page = openPage();
        child<QAbstractButton>(page, "reportBugRow")->click();
        QTRY_VERIFY(app->host()->topLayer());
        // Passes if the sheet's content has any child widget or is itself a BugReportSheet.
        QVERIFY(qobject_cast<BottomSheet *>(app->host()->topLayer())->content()->findChild<QWidget *>() ||
                qobject_cast<BugReportSheet *>(qobject_cast<BottomSheet *>(app->host()->topLayer())->content()));
        // Escape closes the sheet, then the page.
        QTest::keyClick(app->host()->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!app->host()->topLayer());
        // Depth 2 is the shell plus the settings page that is still open.
        QCOMPARE(app->host()->depth(), 2);
        // The second Escape goes to the page itself and pops it.
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(app->host()->depth(), 1);
    }

    // Writes pictures of the page and the bug report sheet for a person to
    // look at: QUILLET_SCREENSHOT_DIR=/some/dir tst_settings_setting_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(900, 760)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        // Skipped unless the screenshot directory is set, so normal runs write no files.
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        waitTask(loadAppInfo());
        waitTask(settings().setDarkMode(shot->dark));
        waitTask(settings().setFontSizeMultiplier(shot->scale));
        // Waits until the theme has taken the scale before anything is grabbed.
        QTRY_COMPARE(AppTheme::instance().settings().textScale, shot->scale);
        app->resize(shot->window);
        Setting *page = openPage();
        QVERIFY(waitForAnimations(app.get()));
        app->grab().save(shot->path("settings"));
        QWidget *cards = child<QWidget>(page, "settingBody");
        // The whole body is grabbed, including cards that are scrolled out of view.
        cards->grab().save(shot->path("settings-all"));
        // With reminders off, the time row and its box look disabled.
        waitTask(settings().setIdiomRemindersEnabled(false));
        QVERIFY(waitForAnimations(app.get()));
        child<QWidget>(page, "remindersCard")->grab().save(shot->path("reminders-off"));
        waitTask(settings().setIdiomRemindersEnabled(true));
        child<QAbstractButton>(page, "reportBugRow")->click();
        QTRY_VERIFY(app->host()->topLayer());
        QVERIFY(waitForAnimations(app.get()));
        app->grab().save(shot->path("bugsheet"));
        auto *sheet = app->host()->findChild<BugReportSheet *>();
        sheet->setArea(BugArea::playback);
        sheet->findChild<QPlainTextEdit *>("whatHappened")->setPlainText("Audio stops after the second repeat.");
        QVERIFY(waitForAnimations(app.get()));
        // A large value clamps to the scroll bar's maximum, which brings the bottom of the sheet
        // into view.
        sheet->findChild<QScrollArea *>()->verticalScrollBar()->setValue(10000);
        QVERIFY(waitForAnimations(app.get()));
        app->grab().save(shot->path("bugsheet-filled"));
        sheet->findChild<QScrollArea *>()->widget()->grab().save(shot->path("bugsheet-all"));
    }

    // The none language has no asset; every other language maps to an SVG resource named by its
    // code, which must render, and its accessible name is its English name plus " flag".
    void flags() {
        QVERIFY(FlagIcon::assetFor(VocabLanguage::none).isEmpty());
        for (VocabLanguage lang : VocabLanguage::values()) {
            if (lang == VocabLanguage::none)
                continue;
            FlagIcon flag(lang, 30);
            QCOMPARE(FlagIcon::assetFor(lang), QStringLiteral(":/Assets/flags/%1.svg").arg(lang.code()));
            QVERIFY2(QSvgRenderer(FlagIcon::assetFor(lang)).isValid(), qPrintable(lang.code()));
            QCOMPARE(flag.accessibleName(), lang.englishName() + QStringLiteral(" flag"));
        }
    }
};

QUILLET_TEST_MAIN(TstSettingPage)
#include "tst_settings_setting_page.moc"
