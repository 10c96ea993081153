/*
 * Drives the running app through the Mock Test tab with simulated mouse and keyboard input. init
 * opens a fixture database, registers services, applies a default theme and shows a MainApp, then
 * waits for its window to become active. cleanup destroys both after each test. Every test first
 * calls openTab, which clicks the navigation bar and waits for the deferred page at index 3 to
 * build its MockTestPage. The tests then check the skill cards, the pages they open on the overlay
 * host, the ways back, keyboard focus, fit at large text, and optional screenshots.
 */
#include "core/base/service_locator.h"
#include "core/settings/settings_service.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/mocktest/mock_test_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>

class TstMocktestMockTestPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<MainApp> app;

    OverlayHost *host() const { return app->host(); }

    // Opens the Mock Test tab from the bottom bar, as a learner does.
    MockTestPage *openTab() {
        QWidget *bar = app->shell()->navigationBar();
        // The bar is treated as five equal slots and the click lands in the middle of the fourth
        // one: for a 500-pixel bar, item is 100 and x is 350, which selects page index 3.
        const int item = bar->width() / 5;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(item * 3 + item / 2, bar->height() / 2));
        auto *tab = qobject_cast<DeferredPage *>(app->shell()->page(3));
        // Returns null if page 3 is not a DeferredPage or if the wait times out before its content
        // is built and visible; every caller checks the result with QVERIFY.
        if (!tab || !QTest::qWaitFor([tab] { return tab->built() && tab->content()->isVisible(); }))
            return nullptr;
        return qobject_cast<MockTestPage *>(tab->content());
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->openDatabase();
        AppFixture::registerServices();
        AppTheme::instance().apply(ThemeSettings{});
        app = std::make_unique<MainApp>();
        app->show();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }
    void cleanup() {
        // The app is destroyed before the fixture, the reverse of the order in which init creates
        // them.
        app.reset();
        fx.reset();
    }

    // Four cards in the order of the skills, each opening its page (the
    // reading list, or a page saying the tests are coming) over the shell; Escape, the mouse Back button, Alt+Left and the back arrow return.
    void fourSkillCardsOpenTheirPages() {
        MockTestPage *tab = openTab();
        QVERIFY(tab);
        QCOMPARE(app->shell()->currentIndex(), 3);
        QCOMPARE(tab->findChild<QLabel *>("mockTestTitle")->text(), QStringLiteral("Mock Tests"));
        QStringList titles, summaries;
        for (QWidget *card : tab->cards()) {
            titles << card->accessibleName();
            summaries << card->accessibleDescription();
        }
        QCOMPARE(titles, (QStringList{"Listening", "Reading", "Writing", "Speaking"}));
        QCOMPARE(summaries, (QStringList{"4 parts · 40 questions · 40 minutes", "3 passages · 40 questions · 60 minutes",
                                         "2 tasks · 400 words · 60 minutes", "3 parts · 11-14 minutes"}));
        // Each card is closed by a different gesture, matched by index, so one run covers all four
        // ways back.
        const QStringList ways{"escape", "mouse", "altLeft", "arrow"};
        for (int i = 0; i < 4; ++i) {
            auto *card = qobject_cast<QAbstractButton *>(tab->cards()[i]);
            QTest::mouseClick(card, Qt::LeftButton);
            // Depth rises from 1 to 2 when the card pushes its page onto the overlay host, and it
            // must fall back to 1 with the shell still on tab 3.
            QCOMPARE(host()->depth(), 2);
            QWidget *page = host()->topPage();
            QVERIFY(page->isVisible());
            const QString lists[] = {"listeningTestListPage", "readingTestListPage", "writingTestListPage",
                                     "speakingTestListPage"};
            QCOMPARE(page->objectName(), lists[i]);
            // For the last card, the page's first button child is taken as the back arrow.
            if (ways[i] == "escape")
                QTest::keyClick(page, Qt::Key_Escape);
            else if (ways[i] == "mouse")
                QTest::mouseClick(page, Qt::BackButton);
            else if (ways[i] == "altLeft")
                QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
            else
                QTest::mouseClick(page->findChild<QAbstractButton *>(), Qt::LeftButton);
            QCOMPARE(host()->depth(), 1);
            QCOMPARE(app->shell()->currentIndex(), 3);
        }
    }

    // Tab walks the cards with their focus mark; Enter opens one.
    void cardsFromTheKeyboard() {
        MockTestPage *tab = openTab();
        QVERIFY(tab);
        QWidget *first = tab->cards()[0];
        // Focus is given with the tab reason, as a Tab press would give it, and then Tab must move
        // it to the second card.
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tab->cards()[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(host()->depth(), 2);
        QCOMPARE(host()->topPage()->objectName(), QStringLiteral("readingTestListPage"));
        QTest::keyClick(host()->topPage(), Qt::Key_Escape);
        QCOMPARE(host()->depth(), 1);
    }

    // Nothing is cut at text scale 1.5 in the smallest window.
    void fitsAtLargeText() {
        // waitTask blocks until the setting is stored, but the theme can pick it up later, so its
        // text scale is polled before the window shrinks to its minimum size.
        waitTask(Services::get<SettingsService>().setFontSizeMultiplier(1.5));
        QTRY_COMPARE(AppTheme::instance().settings().textScale, 1.5);
        app->resize(MainApp::minimumWindowSize);
        MockTestPage *tab = openTab();
        QVERIFY(tab);
        // A card at least as tall as its height for its width has room for all of its text; the
        // card's name labels any failure.
        for (QWidget *card : tab->cards())
            QTRY_VERIFY2(card->height() >= card->heightForWidth(card->width()), qPrintable(card->accessibleName()));
    }

    // Pictures of the tab for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_mock_test_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1000, 720)); }
    // Skipped unless the screenshot directory is set. Each row from addRows gives the dark mode,
    // text scale, window size and output path.
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        auto &settings = Services::get<SettingsService>();
        waitTask(settings.setDarkMode(shot->dark));
        waitTask(settings.setFontSizeMultiplier(shot->scale));
        QTRY_COMPARE(AppTheme::instance().settings().textScale, shot->scale);
        app->resize(shot->window);
        MockTestPage *tab = openTab();
        QVERIFY(tab);
        QVERIFY(waitForAnimations(app.get()));
        app->grab().save(shot->path("mocktest-tab"));
        // The second card gets tab focus, then the fourth card is clicked, so the second picture
        // is taken with the fourth card's page open.
        tab->cards()[1]->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(qobject_cast<QAbstractButton *>(tab->cards()[3]), Qt::LeftButton);
        QVERIFY(waitForAnimations(app.get()));
        app->grab().save(shot->path("mocktest-coming-soon"));
    }
};

QUILLET_TEST_MAIN(TstMocktestMockTestPage)
#include "tst_mocktest_mock_test_page.moc"
