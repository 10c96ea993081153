/*
 * Drives the main window through MainApp: the shell of five deferred tab pages, the bottom tab bar
 * with live badges, the overlay host's stack of pushed pages, bottom sheets, dialogs and
 * snackbars, back handling, the close question during a writing test, and theme changes from the
 * settings service. init builds a fresh AppFixture, registers services, resets the theme and shows
 * a new MainApp for each case; cleanup destroys them in reverse order. Overlays answer through
 * tasks, which QCoro::waitFor or waitTask run the event loop to finish, so animations and layer
 * removal happen while the test waits.
 */
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/content/app_vocab.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notebook/notebook_service.h"
#include "core/settings/settings_service.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/sentence_rows.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/content_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "core/mocktest/writing/writing_tests.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/sentences/sentence_practice_page.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/card_list.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/ink.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <qcoro/qcorotask.h>

namespace {
// A label of fixed height gives a sheet a content height known exactly, so the panel's height can
// be compared with it plus the handle.
QWidget *fixedContent(int height) {
    auto *w = new QLabel(QStringLiteral("content"));
    w->setFixedHeight(height);
    return w;
}

// A panel of named buttons, to hold in a sheet or dialog.
QWidget *buttonPanel(const QStringList &names) {
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    for (const QString &name : names) {
        auto *b = new IconButton(Icons::CheckBox, name, panel);
        // The focus tests identify buttons by these object names.
        b->setObjectName(name);
        column->addWidget(b);
    }
    return panel;
}

// Turns a focus walk into object names so it can be compared with the list of controls.
QStringList names(const QList<QWidget *> &widgets) {
    QStringList out;
    for (const QWidget *w : widgets)
        out << w->objectName();
    return out;
}
} // namespace

class TstShell : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<MainApp> app;

    // Always read through app, because several cases replace app with a new MainApp and the shell
    // changes with it.
    MainShell *shell() const { return app->shell(); }

    // Two rows in every list tab, loaded, so each shows cards.
    static void fillEveryList() {
        // Writes two sentences, two idioms, two vocabulary entries and one notebook entry, then
        // loads the idiom, vocabulary and notebook controllers so that their lists have rows.
        // Callers reset app first, so the window built afterwards starts from this data.
        waitTask(DatabaseService::initialize());
        waitTask(DatabaseService::addSentences({sentenceEntry(1), sentenceEntry(2)}));
        waitTask(IdiomService::seedIdioms(appIdioms().mid(0, 2)));
        waitTask(VocabService::seedVocab(appVocab().mid(0, 2)));
        NotebookEntry note;
        note.headword = QStringLiteral("invest");
        note.createdAt = QDateTime::currentDateTime();
        note.updatedAt = note.createdAt;
        waitTask(NotebookService::save(note));
        waitTask(Services::get<IdiomController>().load());
        waitTask(Services::get<VocabController>().load());
        waitTask(Services::get<NotebookController>().load());
    }
    OverlayHost *host() const { return app->host(); }

private slots:
    void init() {
        // Each case gets new services and the default theme before a window exists, so theme state
        // applied by an earlier case does not carry into this window.
        fx = std::make_unique<AppFixture>();
        AppFixture::registerServices();
        AppTheme::instance().apply(ThemeSettings{});
        app = std::make_unique<MainApp>();
        app->show();
        // Later checks rely on geometry and grabs, so the window has to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    }

    void cleanup() {
        // The window goes before the fixture, which was created before it.
        app.reset();
        fx.reset();
    }

    void window() {
        QCOMPARE(app->windowTitle(), QStringLiteral("Quillet"));
        QCOMPARE(app->minimumSize(), MainApp::minimumWindowSize);
        QVERIFY(!app->windowIcon().isNull());
        // The app's host is the root overlay host, and the shell is the page at its base, under
        // anything pushed later.
        QCOMPARE(OverlayHost::root(), host());
        QCOMPARE(host()->basePage(), shell());
    }

    void windowFitsTheScreen() {
        const QSize room = app->screen()->availableGeometry().size();
        // The check only means something on a screen smaller than the default size. On a larger
        // one the window fits trivially, so the case is skipped.
        if (room.width() >= MainApp::defaultSize.width() && room.height() >= MainApp::defaultSize.height())
            QSKIP("needs a screen smaller than the default window (the offscreen one is 800 x 600)");
        QVERIFY(app->width() <= room.width() && app->height() <= room.height());
        QVERIFY(app->minimumWidth() <= room.width() && app->minimumHeight() <= room.height());
    }

    void bottomTabsTakeTheFocusAfterThePage() {
        // Key focus tests need an active window; without one, Tab presses do not move the focus.
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        auto *first = qobject_cast<DeferredPage *>(shell()->page(0));
        QTRY_VERIFY(first->built());
        // From the page's app bar, Tab passes its chips and reaches the bar's tabs
        // (the list is hidden: this test has no database).
        auto *search = first->content()->findChild<QAbstractButton *>("homeSearchButton");
        // Waits until the page content is shown, so the focus walk can start from its search
        // button.
        QTRY_VERIFY(search->isVisible());
        search->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // Eight Tab presses: two chips, the five tabs, then one wrap back to the window's first
        // stop. Each stop is recorded by its accessible name.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->accessibleName();
        }
        // After the last tab the window's first stop again: the app bar's first
        // button, the leading "Setting".
        QCOMPARE(reached, (QStringList{"All", "Favorite", "Sentences", "Idioms", "Vocabulary", "Mock Test", "Notebook",
                                       "Setting"}));
        // Enter or Space on a focused tab switches to it.
        QWidget *bar = shell()->navigationBar();
        // Focusing the bar itself lands on the current tab, the first one, Sentences.
        bar->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), "Sentences");
        // Three Tabs from Sentences reach Mock Test, index 3, and Return selects it. One more Tab
        // and then Space select Notebook, index 4.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(shell()->currentIndex(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(shell()->currentIndex(), 4);
    }

    void firstFrameSignal() {
        // A second window is used so that the signal can be connected before show; the fixture's
        // window was already shown in init.
        MainApp second;
        // The Sentences tab is built as the window shows: its first frame shows the page.
        auto *first = qobject_cast<DeferredPage *>(second.shell()->page(0));
        bool builtAtFirstFrame = false;
        // Records, at the moment the signal fires, whether the first page is already built with
        // its search button.
        connect(&second, &MainApp::firstFrameShown, this, [&] {
            builtAtFirstFrame = first->built() && first->content()->findChild<QAbstractButton *>("homeSearchButton");
        });
        QSignalSpy spy(&second, &MainApp::firstFrameShown);
        second.show();
        // A generous timeout for a slow machine. The signal must arrive before it runs out.
        QVERIFY(spy.wait(20000));
        QVERIFY(builtAtFirstFrame);
        // A short pause lets any repeated emission arrive, so a count of one shows the signal
        // fires only once.
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    void fiveTabsInOrder() {
        QStringList labels;
        for (const auto &t : MainShell::tabs())
            labels << t.label;
        QCOMPARE(labels, (QStringList{QStringLiteral("Sentences"), QStringLiteral("Idioms"), QStringLiteral("Vocabulary"),
                                      QStringLiteral("Mock Test"), QStringLiteral("Notebook")}));
        QCOMPARE(shell()->currentIndex(), 0);
        QCOMPARE(shell()->pageCount(), 5);
        // Only the current page is visible; the other four start hidden.
        QVERIFY(shell()->page(0)->isVisible());
        for (int i = 1; i < 5; ++i)
            QVERIFY(!shell()->page(i)->isVisible());
    }

    void pagesStayAliveAcrossSwitches() {
        // Content is built after the first frame, then kept.
        auto *first = qobject_cast<DeferredPage *>(shell()->page(0));
        QVERIFY(first);
        QTRY_VERIFY(first->built());
        QWidget *content = first->content();
        // A marker property on the content shows whether the same object survives the switch away
        // and back.
        content->setProperty("scrollState", 42);
        QSignalSpy spy(shell(), &MainShell::currentIndexChanged);
        shell()->setCurrentIndex(4);
        QCOMPARE(shell()->currentIndex(), 4);
        QVERIFY(!first->isVisible());
        shell()->setCurrentIndex(0);
        QCOMPARE(first->content(), content);
        QCOMPARE(content->property("scrollState").toInt(), 42);
        // Tapping the selected item changes nothing.
        shell()->setCurrentIndex(0);
        // Two emissions, to 4 and back to 0. Setting the index that is already current emits
        // nothing.
        QCOMPARE(spy.count(), 2);
    }

    void everyPageIsBuiltAfterTheFirstFrame() {
        for (int i = 0; i < 5; ++i) {
            auto *page = qobject_cast<DeferredPage *>(shell()->page(i));
            QVERIFY(page);
            // Each page must end up built after the first frame without being shown; QTRY waits
            // for the ones still building.
            QTRY_VERIFY(page->built());
        }
    }

    void practiceActionOpensItsPage_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("sentences") << 0 << "homePracticeButton" << "SentencePracticePage";
        QTest::newRow("idioms") << 1 << "idiomsPracticeButton" << "IdiomPracticePage";
        QTest::newRow("vocabulary") << 2 << "vocabPracticeButton" << "VocabPracticePage";
    }
    void practiceActionOpensItsPage() {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, pageClass);
        // Unlike most cases here, this one opens the database first.
        fx->openDatabase();
        shell()->setCurrentIndex(tab);
        auto *page = qobject_cast<DeferredPage *>(shell()->page(tab));
        QTRY_VERIFY(page->built());
        QAbstractButton *practice = nullptr;
        // The assignment inside QTRY_VERIFY is retried until the button exists and is visible.
        QTRY_VERIFY((practice = page->findChild<QAbstractButton *>(button)) && practice->isVisible());
        practice->click();
        // Matches by class name, so the check does not depend on where the practice page sits in
        // the window's widget tree.
        const auto opened = [&] {
            for (QWidget *w : shell()->window()->findChildren<QWidget *>())
                if (pageClass == QLatin1String(w->metaObject()->className()))
                    return true;
            return false;
        };
        QTRY_VERIFY(opened());
    }

    void appBarBackPops() {
        auto *page = new QWidget;
        // The action does nothing; only the bar's back button is exercised.
        auto *bar = new AppBar(QStringLiteral("Settings"), true, page);
        bar->addAction(Icons::Settings, QStringLiteral("Settings"), [] {});
        // Depth counts the shell at the base as one, so a single push makes two.
        Navigator::push(shell(), page);
        QCOMPARE(host()->depth(), 2);
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(host()->depth(), 1);
    }

    void barTapSwitchesTab() {
        QWidget *bar = shell()->navigationBar();
        // The items are taken to be equal fifths of the bar. The click lands in the middle of the
        // fourth, index 3.
        const int itemWidth = bar->width() / 5;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(itemWidth * 3 + itemWidth / 2, bar->height() / 2));
        QCOMPARE(shell()->currentIndex(), 3);
        // The click leaves the bar at its base height.
        QCOMPARE(bar->height(), BottomTabBar::baseHeight);
    }

    void badgesFollowCountsLive() {
        auto &idioms = Services::get<IdiomController>();
        auto &vocab = Services::get<VocabController>();
        QCOMPARE(shell()->badgeText(1), QString());
        QCOMPARE(shell()->badgeText(2), QString());
        // The badge text follows the count at once, with no event loop run in between.
        idioms.learningCount.set(1);
        QCOMPARE(shell()->badgeText(1), QStringLiteral("1"));
        vocab.learningCount.set(120);
        QCOMPARE(shell()->badgeText(2), QStringLiteral("120"));
        // Shown on the active icon as well.
        shell()->setCurrentIndex(2);
        QCOMPARE(shell()->badgeText(2), QStringLiteral("120"));
        // A count of zero hides the badge: the text becomes empty rather than "0".
        idioms.learningCount.set(0);
        QCOMPARE(shell()->badgeText(1), QString());
        // Tabs 0, 3 and 4 show no badge here.
        for (int i : {0, 3, 4})
            QCOMPARE(shell()->badgeText(i), QString());
    }

    void badgeRepaintsOnCountChange() {
        QWidget *bar = shell()->navigationBar();
        // grab() paints the bar on the spot. A different image after the count changes shows the
        // change reached the painting.
        const QImage before = bar->grab().toImage();
        Services::get<IdiomController>().learningCount.set(7);
        const QImage after = bar->grab().toImage();
        QVERIFY(before != after);
    }

    void plainSheetReturnsItsResult() {
        QWidget *content = fixedContent(120);
        // The task ends with the value later passed to BottomSheet::close. The sheet is looked up
        // from its content.
        auto task = showModalBottomSheet(shell(), content);
        auto *sheet = BottomSheet::of(content);
        QVERIFY(sheet);
        QCOMPARE(host()->topLayer(), sheet);
        // The panel grows to the content's 120 px plus the handle and ends on the host's last row.
        // QTRY waits out the opening animation.
        QTRY_COMPARE(sheet->panelRect().height(), 120 + BottomSheet::handleHeight);
        QTRY_COMPARE(sheet->panelRect().bottom(), host()->height() - 1);
        QVERIFY(BottomSheet::close(content, 42));
        // waitFor runs the event loop until the task completes, so the close and the removal of
        // the layer happen here.
        const QVariant result = QCoro::waitFor(task);
        QCOMPARE(result.toInt(), 42);
        QCOMPARE(host()->topLayer(), nullptr);
    }

    void scrimDimsThePage() {
        // A pixel near the page's top left is sampled before and after the sheet opens.
        const QColor before = host()->grab().toImage().pixelColor(10, 100);
        BottomSheet *sheet = openBottomSheet(shell(), fixedContent(80));
        QVERIFY(waitForAnimations(host()));
        QCOMPARE(sheet->panelRect().bottom(), host()->height() - 1);
        const QColor after = host()->grab().toImage().pixelColor(10, 100);
        // The scrim must darken the sampled pixel. Both colours are printed if it does not.
        QVERIFY2(after.lightness() < before.lightness(), qPrintable(before.name() + QLatin1Char(' ') + after.name()));
        // finish closes the sheet here, and the host must end with no layer.
        sheet->finish();
        QTRY_COMPARE(host()->topLayer(), nullptr);
    }

    void sheetDismissedByEscapeGivesNoResult() {
        QWidget *content = fixedContent(80);
        auto task = showModalBottomSheet(shell(), content);
        QTest::keyClick(BottomSheet::of(content), Qt::Key_Escape);
        // Escape ends the task with no value at all.
        QVERIFY(!QCoro::waitFor(task).isValid());
    }

    void tallSheetIsCappedAndDraggableUsesFractions() {
        QWidget *tall = fixedContent(5000);
        BottomSheet *plain = openBottomSheet(shell(), tall);
        // 5000 px of content is capped at 90% of the host height, truncated to an int.
        QTRY_COMPARE(plain->panelRect().height(), int(host()->height() * 0.9));
        plain->finish();
        QTRY_COMPARE(host()->topLayer(), nullptr);

        SheetOptions opts;
        opts.draggable = true;
        // A draggable sheet is sized by its fraction of the host, not by its 40 px content. It
        // opens at 0.5, and setFraction clamps to the bounds: 2.0 becomes 0.8 and 0.0 becomes 0.3.
        opts.initialFraction = 0.5;
        opts.minFraction = 0.3;
        opts.maxFraction = 0.8;
        BottomSheet *sheet = openBottomSheet(shell(), fixedContent(40), opts);
        QTRY_COMPARE(sheet->panelRect().height(), int(host()->height() * 0.5));
        sheet->setFraction(2.0);
        QCOMPARE(sheet->fraction(), 0.8);
        sheet->setFraction(0.0);
        QCOMPARE(sheet->fraction(), 0.3);
        // Dragging the handle far down closes the sheet.
        QWidget *handle = sheet->findChildren<QWidget *>().at(1);
        // At the minimum fraction of 0.3, the panel's top sits 0.3 of the host height above its
        // bottom.
        QTRY_COMPARE(sheet->panelRect().top(), host()->height() - int(host()->height() * 0.3));
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // A raw move event that carries the held left button, 300 px below the press. That takes
        // the sheet well under its minimum fraction.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 300)), handle->mapToGlobal(QPointF(start + QPoint(0, 300))),
                         Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 300));
        QTRY_COMPARE(host()->topLayer(), nullptr);
    }

    // A snackbar floats over the page: the shell keeps the whole window, its
    // tab bar stays in place below the message and takes a click under it.
    // The message stays when a page is pushed, at the foot of a page without
    // a tab bar, and goes after its time.
    void snackbarFloatsOverThePage() {
        auto *tabs = shell()->findChild<BottomTabBar *>();
        // The tab bar's rectangle in host coordinates, recorded before the snackbar appears, so
        // the checks can show the message moves nothing.
        const QRect tabsWere(tabs->mapTo(host(), QPoint()), tabs->size());
        // Long enough that it cannot leave before the checks on a busy machine.
        Snackbar *bar = showSnackbar(QStringLiteral("Saved"), QStringLiteral("Added to your notebook"), 3000);
        QVERIFY(bar);
        QCOMPARE(host()->snackbar(), bar);
        QCOMPARE(bar->title(), QStringLiteral("Saved"));
        QVERIFY(bar->isVisible());
        QVERIFY(waitForAnimations(bar));
        // The shell still fills the whole host, so the snackbar floats over it rather than taking
        // layout room.
        QCOMPARE(QRect(shell()->mapTo(host(), QPoint()), shell()->size()), host()->rect());
        QCOMPARE(QRect(tabs->mapTo(host(), QPoint()), tabs->size()), tabsWere);
        QCOMPARE(tabsWere.bottom(), host()->rect().bottom());
        // The snackbar's bottom edge sits 12 px above the tab bar's top.
        QCOMPARE(bar->geometry().bottom(), tabsWere.top() - 1 - 12);
        // A point in the tab bar's band straight below the snackbar's centre. A click there must
        // reach the tab bar, and here it selects index 2.
        const QPoint underBar(bar->geometry().center().x(), tabsWere.center().y());
        QWidget *hit = host()->childAt(underBar);
        QVERIFY(hit == tabs || tabs->isAncestorOf(hit));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->mapFrom(host(), underBar));
        QCOMPARE(shell()->currentIndex(), 2);
        QVERIFY(bar->isVisible());

        auto *pushed = new QWidget;
        // Over a pushed page that has no tab bar, the message stays shown and drops to 12 px above
        // the host's bottom.
        host()->push(pushed);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), host()->height() - 1 - 12);
        QVERIFY(waitForAnimations(pushed));
        QCOMPARE(QRect(pushed->mapTo(host(), QPoint()), pushed->size()), host()->rect());
        // The guarded pointer turns null once the snackbar is deleted after its 3000 ms. The wait
        // allows up to 10 s.
        QPointer<Snackbar> watch(bar);
        QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 10000);
        QCOMPARE(host()->snackbar(), nullptr);
    }

    void newSnackbarReplacesTheOld() {
        // The first snackbar is held by a guarded pointer because the second one causes its
        // deletion, which may come after the call returns.
        QPointer<Snackbar> first = showSnackbar(QStringLiteral("One"));
        Snackbar *second = showSnackbar(QStringLiteral("Two"), QStringLiteral("message"));
        QTRY_VERIFY(first.isNull());
        QCOMPARE(host()->snackbar(), second);
    }

    void confirmDialog() {
        ConfirmOptions o;
        o.title = QStringLiteral("Delete?");
        auto yes = showConfirmDialog(shell(), o);
        // The dialog is the host's top layer. Confirm resolves the task true; cancel and Escape
        // resolve it false.
        auto *dialog = qobject_cast<ConfirmDialog *>(host()->topLayer());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QVERIFY(QCoro::waitFor(yes));

        auto no = showConfirmDialog(shell(), o);
        dialog = qobject_cast<ConfirmDialog *>(host()->topLayer());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!QCoro::waitFor(no));

        auto escaped = showConfirmDialog(shell(), o);
        QTest::keyClick(host()->topLayer(), Qt::Key_Escape);
        QVERIFY(!QCoro::waitFor(escaped));
    }

    // A sheet or dialog holds the keyboard: Tab and Shift+Tab cycle through
    // its controls, a page under it cannot take the focus, and closing it
    // gives the focus back to the control that had it, mark and all.
    void modalLayersHoldTheFocus_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bottom sheet") << "sheet";
        QTest::newRow("content dialog") << "dialog";
        QTest::newRow("confirm dialog") << "confirm";
        QTest::newRow("confirm dialog over a sheet") << "stacked";
    }
    void modalLayersHoldTheFocus() {
        QFETCH(QString, kind);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        // A pushed page with a single button, focused for a Tab reason so that it shows the focus
        // ring that must come back once the layer closes.
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *opener = new IconButton(Icons::Add, QStringLiteral("Open"), page);
        opener->setObjectName(QStringLiteral("opener"));
        column->addWidget(opener);
        Navigator::push(shell(), page);
        opener->setFocus(Qt::TabFocusReason);
        QVERIFY(showsFocusRing(opener));

        // Where the focus should return when the top layer closes. In the stacked case it becomes
        // the sheet's second button.
        QWidget *returnTo = opener;
        QStringList controls{"first", "second", "third"};
        OverlayLayer *layer = nullptr;
        if (kind == "sheet") {
            layer = openBottomSheet(page, buttonPanel(controls));
        } else if (kind == "dialog") {
            layer = openContentDialog(page, buttonPanel(controls));
        } else {
            if (kind == "stacked") {
                openBottomSheet(page, buttonPanel(controls));
                // Two Tabs inside the sheet leave the focus on its second button, as the check
                // below requires.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                returnTo = QApplication::focusWidget();
                QCOMPARE(returnTo->objectName(), "second");
            }
            // The confirm dialog opens from whichever widget has the focus: the opener, or the
            // sheet's button. Its two buttons are named so the walk can be checked by name.
            auto *confirm = openConfirmDialog(QApplication::focusWidget(), ConfirmOptions{});
            confirm->cancelButton()->setObjectName(QStringLiteral("cancel"));
            confirm->confirmButton()->setObjectName(QStringLiteral("confirm"));
            controls = QStringList{"cancel", "confirm"};
            layer = confirm;
        }
        QVERIFY(layer);
        QCOMPARE(host()->topLayer(), layer);
        // Made after the layer opened, so it follows the layer in Qt's own Tab chain.
        auto *late = new QPushButton(QStringLiteral("late"), page);
        late->setObjectName(QStringLiteral("late"));
        column->addWidget(late);
        late->show();

        // Opening the layer must already have moved the focus into it.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus == layer || layer->isAncestorOf(focus), qPrintable(focus->objectName()));
        for (const auto key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QList<QWidget *> walk;
            // Two full rounds in each direction. The first round must meet each control once, and
            // the second must repeat it exactly, so the cycle neither escapes to the page nor
            // skips a control.
            for (qsizetype i = 0; i < 2 * controls.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                walk << QApplication::focusWidget();
                QVERIFY2(layer->isAncestorOf(walk.last()), qPrintable(walk.last()->objectName()));
                QVERIFY(showsFocusRing(walk.last()));
            }
            const QStringList once = names(walk.mid(0, controls.size()));
            // Compared as sets: only that each control comes up once is required, not their order
            // within the layer.
            QCOMPARE(QSet<QString>(once.cbegin(), once.cend()), QSet<QString>(controls.cbegin(), controls.cend()));
            QCOMPARE(names(walk.mid(controls.size())), once);
        }
        // A page under the layer that takes the focus hands it straight back.
        QWidget *held = QApplication::focusWidget();
        // late follows the layer in Qt's Tab chain, so giving it the focus directly checks that
        // the layer takes the focus back.
        late->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), held);

        // Escape closes only the top layer. In the stacked case that is the dialog, leaving the
        // sheet for a second Escape.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), returnTo);
        QVERIFY(showsFocusRing(returnTo));
        if (kind == "stacked") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::focusWidget(), opener);
            QVERIFY(showsFocusRing(opener));
        }
        QTRY_COMPARE(host()->topLayer(), nullptr);
    }

    void confirmDialogFromTheKeyboard() {
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        ConfirmOptions o;
        o.title = QStringLiteral("Delete entry?");
        o.confirmLabel = QStringLiteral("Delete");
        o.destructive = true;
        // A destructive action defaults to Cancel: Enter right after it opens keeps the entry.
        auto kept = showConfirmDialog(shell(), o);
        auto *dialog = qobject_cast<ConfirmDialog *>(host()->topLayer());
        QVERIFY(dialog);
        // For a destructive action the cancel button starts focused and shows its ring, so Return
        // resolves the task false.
        QVERIFY(showsFocusRing(dialog->cancelButton()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!QCoro::waitFor(kept));

        // Enter presses the focused button.
        auto deleted = showConfirmDialog(shell(), o);
        dialog = qobject_cast<ConfirmDialog *>(host()->topLayer());
        // One Tab moves the focus from Cancel to the confirm button, labelled Delete.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(showsFocusRing(dialog->confirmButton()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QCoro::waitFor(deleted));

        // Any other confirmation defaults to its confirm button.
        o.destructive = false;
        auto confirmed = showConfirmDialog(shell(), o);
        dialog = qobject_cast<ConfirmDialog *>(host()->topLayer());
        QVERIFY(showsFocusRing(dialog->confirmButton()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QCoro::waitFor(confirmed));
    }

    void pushPopWithBackKeys() {
        auto *page = new QWidget;
        Navigator::push(shell(), page);
        QCOMPARE(host()->depth(), 2);
        QCOMPARE(host()->topPage(), page);
        // Escape on the pushed page pops it, back to the shell.
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(host()->depth(), 1);
        QCOMPARE(host()->topPage(), shell());

        auto *second = new QWidget;
        Navigator::push(shell(), second);
        // The mouse's back button pops the page the same way Escape does.
        QTest::mouseClick(second, Qt::BackButton);
        QCOMPARE(host()->depth(), 1);
        // Nothing to go back from: back does nothing.
        QVERIFY(!host()->handleBack());
    }

    void backClosesTheSheetBeforeThePage() {
        auto *page = new QWidget;
        Navigator::push(shell(), page);
        openBottomSheet(page, fixedContent(60));
        // The first back closes the sheet and leaves the page in place; handleBack returns true
        // for both steps.
        QVERIFY(host()->handleBack());
        QCOMPARE(host()->depth(), 2);
        // The layer is removed only after its closing animation, hence the wait.
        QTRY_COMPARE(host()->topLayer(), nullptr);
        QVERIFY(host()->handleBack());
        QCOMPARE(host()->depth(), 1);
    }

    void pushAndWaitGetsThePopValue() {
        // The task ends with the value passed to pop.
        auto task = Navigator::pushAndWait(shell(), new QWidget);
        QCOMPARE(host()->depth(), 2);
        QVERIFY(Navigator::pop(shell(), QStringLiteral("done")));
        QCOMPARE(QCoro::waitFor(task).toString(), QStringLiteral("done"));
    }

    // Closing the window during a running test asks the abort question
    // first: keeping the paper (the default) keeps the window, the essay and
    // the clock; "Abort and close" says it closes both, and does. With no test
    // running it closes at once.
    void closingDuringATestAsksFirst_data() {
        QTest::addColumn<QString>("keep");
        QTest::newRow("Keep writing") << "click";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Return") << "return";
    }
    void closingDuringATestAsksFirst() {
        QFETCH(QString, keep);
        // A writing test page whose session is checked later to still be running. Text typed into
        // the first task's essay shows whether the essay survives the question.
        auto *page = new WritingTestPage(writingTests().front());
        QPointer<WritingTestPage> watch(page);
        Navigator::push(shell(), page);
        QTextEdit *essay = page->taskEditor(0)->editor();
        essay->setFocus();
        QTest::keyClicks(essay, QStringLiteral("The chart shows"));
        const auto dialog = [this] { return qobject_cast<ConfirmDialog *>(host()->topLayer()); };

        // close returns false while the question is open, and the window stays visible.
        QVERIFY(!app->close());
        QVERIFY(app->isVisible());
        QVERIFY(dialog());
        QCOMPARE(dialog()->findChildren<QLabel *>().first()->text(), QStringLiteral("Abort the test?"));
        QCOMPARE(dialog()->cancelButton()->text(), QStringLiteral("Keep writing"));
        QCOMPARE(dialog()->confirmButton()->text(), QStringLiteral("Abort and close"));
        // Keep writing is the default button, so Return on the focused default keeps the test.
        QCOMPARE(dialog()->defaultButton(), dialog()->cancelButton());
        // Asked again while the question is open: still one question.
        QPointer<ConfirmDialog> first = dialog();
        // A second close while the question shows must not stack another dialog.
        QVERIFY(!app->close());
        QCOMPARE(dialog(), first.data());
        // Each row keeps the paper a different way: by clicking Keep writing, by Escape, or by
        // Return on the focused default.
        if (keep == "click")
            QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), keep == "escape" ? Qt::Key_Escape : Qt::Key_Return);
        QTRY_VERIFY(!host()->topLayer());
        QVERIFY(app->isVisible());
        QVERIFY(page->session().running());
        QCOMPARE(host()->topPage(), static_cast<QWidget *>(page));
        QCOMPARE(essay->toPlainText(), QStringLiteral("The chart shows"));

        // Asked again and answered with Abort and close: the window hides, the page is deleted and
        // the host is back to the shell alone.
        QVERIFY(!app->close());
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!app->isVisible());
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(host()->depth(), 1);

        // Shown again with no test running, the window closes at once.
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
        QVERIFY(app->close());
    }

    void themeFollowsTheSettings() {
        auto &settings = Services::get<SettingsService>();
        // Tab 3 is selected so the checks can show the restyle keeps it.
        shell()->setCurrentIndex(3);
        QVERIFY(!AppTheme::instance().isDark());
        // setDarkMode returns a task; the theme changes before that task is awaited.
        auto dark = settings.setDarkMode(true);
        // At once, before the store has written.
        QVERIFY(AppTheme::instance().isDark());
        waitTask(std::move(dark));
        const double base = QApplication::font().pointSizeF();
        // Several quick changes, as a slider makes: the last one wins.
        auto a = settings.setFontSizeMultiplier(1.1);
        auto b = settings.setFontSizeMultiplier(1.2);
        waitTask(std::move(a));
        waitTask(std::move(b));
        QTRY_VERIFY(qFuzzyCompare(QApplication::font().pointSizeF() / base, 1.2));
        waitTask(settings.setFontFamily(QStringLiteral("Lato")));
        QTRY_COMPARE(QApplication::font().family(), QStringLiteral("Lato"));
        // Restyled in place: the same shell on the same tab.
        QCOMPARE(app->shell(), shell());
        QCOMPARE(shell()->currentIndex(), 3);

        // A new window reads the stored values: it starts dark and large.
        app.reset();
        // The theme is reset to its defaults before the new window is made. Dark mode, the 1.2
        // scale and the font family can then only come from the stored settings that window reads.
        AppTheme::instance().apply(ThemeSettings{});
        app = std::make_unique<MainApp>();
        QVERIFY(AppTheme::instance().isDark());
        QCOMPARE(AppTheme::instance().settings().textScale, 1.2);
        QCOMPARE(AppTheme::instance().settings().fontFamily, QStringLiteral("Lato"));
        // Dark mode is stored as off again, so the next case starts light.
        waitTask(settings.setDarkMode(false));
        QVERIFY(!AppTheme::instance().isDark());
    }

    // The card-list tabs show the page's background beside and below their
    // cards, not the cards' colour, the Notebook too, whose list is shown
    // only once it has entries.
    void cardListsShowThePageBehindTheCards_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("light") << false << QRgb(0xFFF2F5F9);
        QTest::newRow("dark") << true << QRgb(0xFF0A0E13);
    }
    void cardListsShowThePageBehindTheCards() {
        QFETCH(bool, dark);
        QFETCH(QRgb, background);
        // The window is rebuilt after the lists are filled and the theme is stored, so it starts
        // from both.
        app.reset();
        fillEveryList();
        auto &settings = Services::get<SettingsService>();
        waitTask(settings.setDarkMode(dark));
        app = std::make_unique<MainApp>();
        // A tall window leaves room below the rows, where the corner pixel is sampled.
        app->resize(800, 900);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
        // Tab 3, Mock Test, is left out of the tabs checked here.
        for (int tab : {0, 1, 2, 4}) {
            shell()->setCurrentIndex(tab);
            auto *page = qobject_cast<DeferredPage *>(shell()->page(tab));
            QTRY_VERIFY(page->built());
            CardList *list = nullptr;
            QTRY_VERIFY2((list = page->content()->findChild<CardList *>()) && list->isVisible(), qPrintable(QString::number(tab)));
            QVERIFY(waitForAnimations(app.get()));
            // The bottom left corner: beside the cards' margin, below the last one.
            const QImage shot = list->viewport()->grab().toImage();
            // Sampled 2 px in from the left and 3 px up from the bottom of the list's viewport. It
            // must equal the row's background exactly.
            QVERIFY2(shot.pixel(2, shot.height() - 3) == background,
                     qPrintable(QStringLiteral("tab %1: %2").arg(tab).arg(shot.pixelColor(2, shot.height() - 3).name())));
        }
        // Dark mode is stored as off again, so the setting does not carry into the next case.
        waitTask(settings.setDarkMode(false));
    }

    // The same after a switch of theme with the window open: the page colour
    // set while the switch runs outlives the style sheet put back after it.
    void cardListsKeepThePageBehindTheCardsOnALiveSwitch_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("toDark");
        QTest::addColumn<QRgb>("background");
        // One row for each card-list tab and direction: four tabs by two directions gives eight
        // rows.
        const QList<std::pair<int, const char *>> tabs{{0, "Sentences"}, {1, "Idioms"}, {2, "Vocabulary"}, {4, "Notebook"}};
        for (const auto &[tab, name] : tabs) {
            QTest::addRow("%s to dark", name) << tab << true << QRgb(0xFF0A0E13);
            QTest::addRow("%s to light", name) << tab << false << QRgb(0xFFF2F5F9);
        }
    }
    void cardListsKeepThePageBehindTheCardsOnALiveSwitch() {
        QFETCH(int, tab);
        QFETCH(bool, toDark);
        QFETCH(QRgb, background);
        app.reset();
        fillEveryList();
        auto &settings = Services::get<SettingsService>();
        // Starts in the opposite theme, so the switch below is a real change.
        waitTask(settings.setDarkMode(!toDark));
        app = std::make_unique<MainApp>();
        app->resize(800, 900);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
        shell()->setCurrentIndex(tab);
        auto *page = qobject_cast<DeferredPage *>(shell()->page(tab));
        QTRY_VERIFY(page->built());
        CardList *list = nullptr;
        QTRY_VERIFY((list = page->content()->findChild<CardList *>()) && list->isVisible());
        QVERIFY(waitForAnimations(app.get()));

        waitTask(settings.setDarkMode(toDark));
        QCOMPARE(AppTheme::instance().isDark(), toDark);
        // What the switch left to later (Qt's own palette events among it)
        // has run, and the colour holds a while after.
        QVERIFY(waitForAnimations(app.get()));
        // A further 300 ms lets any later palette change land, so a colour that reverts would be
        // seen.
        QTest::qWait(300);
        // The bottom left corner: beside the cards' margin, below the last one.
        const QImage shot = list->viewport()->grab().toImage();
        const QColor seen = shot.pixelColor(2, shot.height() - 3);
        // The whole RGBA value is compared, so a colour with the right RGB but the wrong alpha
        // also fails.
        QVERIFY2(seen.rgba() == background, qPrintable(seen.name(QColor::HexArgb)));
        waitTask(settings.setDarkMode(false));
    }

    void darkModeKeepsShellState() {
        shell()->setCurrentIndex(2);
        // Switched directly through AppTheme rather than the settings service; the same shell must
        // stay on tab 2.
        AppTheme::instance().setDarkMode(true);
        QCOMPARE(shell()->currentIndex(), 2);
        QCOMPARE(app->shell(), shell());
        AppTheme::instance().setDarkMode(false);
    }
};

QUILLET_TEST_MAIN(TstShell)
#include "tst_shell_main_shell.moc"
