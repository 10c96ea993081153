/*
 * Tests the timed mock-test page kit on a window host whose seconds are driven by hand through
 * ManualTicks. The tests cover the clock chip's text and colours, the submit and abort dialogs,
 * time running out under an open dialog, guarded back navigation, the briefing sheet, rule
 * wrapping, score header spacing and optional screenshots. Every test gets a fresh fixture, tick
 * source and host from init. A paper is opened over a list page, so the host's depth is 3 while it
 * runs; results replace the paper at that depth, and an abort leaves depth 2 with the list on top.
 */
#include "core/base/detach.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/drawn_contrast.h"
#include "support/manual_ticks.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "support/timed_page_driver.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/rule.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/stat.h"
#include "ui/mocktest/submit_test_button.h"
#include "ui/mocktest/timed_test_page.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <qcoro/qcorotask.h>

namespace {
// A paper of the test kit: a field, two passages and results that count
// how often they were made.
class Paper : public TimedTestPage {
public:
    // With started false the paper is built but its clock is never started, which is how a paper
    // that is still loading is modelled; the Texts pair gives the abort dialog its message and its
    // cancel label, as the dialog text checks show.
    Paper(int limit, int *results, bool started = true)
        : TimedTestPage(limit, Texts{QStringLiteral("This attempt is discarded and your answers are lost."),
                                     QStringLiteral("Keep reading")}),
          m_results(results) {
        // The body holds one line edit, so tests can type into the paper and check that the text
        // survives a dialog that was opened and then closed.
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        field = new QLineEdit(body);
        column->addWidget(field);
        column->addStretch();
        setBody(body);
        tabBar()->addTab(QStringLiteral("Passage 1"), QStringLiteral("1"));
        tabBar()->addTab(QStringLiteral("Passage 2"), QStringLiteral("2"));
        // Badge colours are set per tab so the colour test can read them back from the tab bar.
        tabBar()->setBadge(0, QStringLiteral("13"), MockTestColors::right());
        tabBar()->setBadge(1, QStringLiteral("4"), MockTestColors::incomplete());
        setTitle(QStringLiteral("Passage 1"), QStringLiteral("13 / 13 answered"));
        if (started)
            start();
    }
    // The submit dialog shows this as its second line, under the title and above the warning that
    // the paper cannot be reopened.
    QString submitMessage() const override { return QStringLiteral("23 of 40 questions are still blank."); }
    // Each call bumps the test's counter, so a test can check that the results were built exactly
    // once even when time runs out and a submit also arrives.
    QWidget *resultPage() override {
        ++*m_results;
        auto *page = new QLabel(QStringLiteral("results"));
        // topName() compares against this object name to tell that the results page is on top.
        page->setObjectName(QStringLiteral("results"));
        return page;
    }
    // Reads the time string as the chip shows it, for example 60:00 at the start of a 3600-second
    // paper.
    QString chipText() const { return TimedPageDriver::clockText(this); }
    void begin() { start(); }

    QLineEdit *field;

private:
    // Points at the test object's results member, which is reset to zero in init.
    int *m_results;
};
} // namespace

class TstMocktestTimedTestPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // ManualTicks replaces real seconds, so one tick() call is one second for every running clock.
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<RootOverlayHost> host;
    // How often a paper handed over to its results.
    int results = 0;

    // The list the paper was started from, and the paper over it.
    Paper *openPaper(int limit, bool started = true) {
        // The list page goes first, so backing out of the paper or its results lands on a page
        // named list.
        TimedPageDriver::pushList(host.get());
        auto *paper = new Paper(limit, &results, started);
        Navigator::push(host.get(), paper);
        return paper;
    }
    // Returns the confirm dialog currently shown on the host, or null when none is open, which is
    // what the QVERIFY(dialog()) checks rely on.
    ConfirmDialog *dialog() const { return TimedPageDriver::dialog(host.get()); }
    QStringList dialogTexts() const { return TimedPageDriver::dialogTexts(host.get()); }
    QString topName() const { return host->topPage()->objectName(); }

private slots:
    void init() {
        // The counter starts at zero for every test, so results == 1 always refers to the current
        // test's paper.
        results = 0;
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        // Default theme settings, so a dark mode or scale set by an earlier test does not carry
        // over.
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(900, 640));
        // The host has to be shown and active, or the key and mouse clicks sent to it would not
        // reach its widgets.
        QVERIFY(host->showActive());
    }
    void cleanup() {
        // The host goes before the tick source, so its pages leave while ManualTicks still exists.
        host.reset();
        // The clocks of the pages that went end their runs at its last second.
        ticks.reset();
        fx.reset();
    }

    // The chip and the bar follow the clock: the accent until 05:00, warm
    // from 04:59, 00:00 at the end.
    void clockChipAndBar() {
        Paper *paper = openPaper(3600);
        QCOMPARE(paper->chipText(), QStringLiteral("60:00"));
        QCOMPARE(paper->clockColor(), MockTestColors::accent());
        QCOMPARE(paper->title(), QStringLiteral("Passage 1"));
        QCOMPARE(paper->subtitle(), QStringLiteral("13 / 13 answered"));
        // Of 3600 seconds, 3300 elapsed leaves 300, which reads 05:00 and is still the accent
        // colour.
        ticks->tick(3300);
        QCOMPARE(paper->chipText(), QStringLiteral("05:00"));
        QCOMPARE(paper->clockColor(), MockTestColors::accent());
        // One more second leaves 299, which is 04:59: both the chip and the progress bar switch to
        // warm.
        ticks->tick();
        QCOMPARE(paper->chipText(), QStringLiteral("04:59"));
        QCOMPARE(paper->clockColor(), MockTestColors::warm());
        QCOMPARE(paper->progressColor(), MockTestColors::warm());
        QVERIFY(paper->tabBar()->isVisible());
        QCOMPARE(paper->tabBar()->badgeColor(0), MockTestColors::right());
        QCOMPARE(paper->tabBar()->selectedColor(), MockTestColors::accent());
    }

    // The time on the chip is legible in both themes and both of the clock's
    // colours, read from the chip as drawn on the navy bar; the pill keeps
    // the clock's hue.
    void clockChipTextIsLegible_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QColor>("clock");
        QTest::newRow("light accent") << false << 0 << MockTestColors::accent();
        // 3301 elapsed of a 3600 limit leaves 299 seconds, so this row draws the warm chip.
        QTest::newRow("light warm") << false << 3301 << MockTestColors::warm();
        QTest::newRow("dark accent") << true << 0 << MockTestColors::accent();
        QTest::newRow("dark warm") << true << 3301 << MockTestColors::warm();
    }
    void clockChipTextIsLegible() {
        QFETCH(bool, dark);
        QFETCH(int, elapsed);
        QFETCH(QColor, clock);
        AppTheme::instance().setDarkMode(dark);
        Paper *paper = openPaper(3600);
        ticks->tick(elapsed);
        QCOMPARE(paper->clockColor(), clock);
        QWidget *chip = paper->clockChip();
        QTRY_VERIFY(chip->isVisible());
        QVERIFY(waitForAnimations(host.get())); // the page has slid in
        // The chip's origin is mapped into host coordinates, so the grab holds exactly the chip as
        // drawn over the bar.
        const QImage shot = host->grab(QRect(chip->mapTo(host.get(), QPoint()), chip->size())).toImage();
        // The pill above the figures, and the figures in the middle.
        const QColor pill = shot.pixelColor(shot.width() / 2, 2);
        // The expected pill is the clock colour at alpha 38 composited over the practice app bar
        // of the chosen theme; a contrast ratio below 1.05 means the two are nearly the same
        // colour.
        const QColor expectedPill = composite(withAlpha(clock, 38), PracticeTheme::forBrightness(dark).practiceAppBar());
        QVERIFY2(contrastRatio(pill, expectedPill) < 1.05, qPrintable(pill.name()));
        // Contrast is measured in the chip minus 10 pixels at each side and 4 at top and bottom,
        // against the pill colour; 4.5 is the usual minimum for normal text.
        const double ratio = drawnContrast(shot, shot.rect().adjusted(10, 4, -10, -4), pill);
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
        // Back to light mode so the dark setting does not leak into the next row.
        AppTheme::instance().setDarkMode(false);
    }

    // "Keep working" leaves the paper running; "Submit" hands it over to its
    // results, and back from them lands on the list.
    void confirmedSubmitOpensTheResults() {
        Paper *paper = openPaper(3600);
        paper->field->setText(QStringLiteral("typed"));
        QTest::mouseClick(paper->submitButton(), Qt::LeftButton);
        QVERIFY(dialog());
        QCOMPARE(dialogTexts(), (QStringList{"Submit your test?", "23 of 40 questions are still blank.",
                                             "You cannot return to the paper afterwards.", "Keep working", "Submit"}));
        // Keep working closes the dialog without stopping the session, so the clock goes on and
        // the typed text stays.
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        QVERIFY(paper->session().running());
        // Two seconds after the cancel show as 59:58 out of 60:00, proving the clock kept running
        // while the dialog was open.
        ticks->tick(2);
        QCOMPARE(paper->chipText(), QStringLiteral("59:58"));
        QCOMPARE(paper->field->text(), QStringLiteral("typed"));

        QTest::mouseClick(paper->submitButton(), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(topName(), QStringLiteral("results"));
        QCOMPARE(results, 1);
        // The results took the paper's place, so the depth is still base, list and one page.
        QCOMPARE(host->depth(), 3);
        // A late tick changes nothing.
        ticks->tick(3600);
        QCOMPARE(host->depth(), 3);
        // Escape on the results is not guarded and returns straight to the list.
        QTest::keyClick(host->topPage(), Qt::Key_Escape);
        QCOMPARE(topName(), QStringLiteral("list"));
    }

    // The time runs out with a dialog open: the dialog goes, the snackbar
    // says why, and the results open once without asking.
    void timeUpClosesTheOpenDialog_data() {
        QTest::addColumn<bool>("abortDialog");
        QTest::newRow("submit dialog") << false;
        QTest::newRow("abort dialog") << true;
    }
    void timeUpClosesTheOpenDialog() {
        QFETCH(bool, abortDialog);
        Paper *paper = openPaper(1200);
        QPointer<Paper> watch(paper);
        // Of 1200 seconds, 1199 elapsed leaves one second, so the next tick ends the time while
        // the dialog is open.
        ticks->tick(1199);
        if (abortDialog)
            QTest::keyClick(paper, Qt::Key_Escape);
        else
            QTest::mouseClick(paper->submitButton(), Qt::LeftButton);
        // A guarded pointer, because the dialog deletes itself once its close has finished.
        QPointer<ConfirmDialog> open = dialog();
        QVERIFY(open);
        // The confirm button is taken while the dialog is open, so the same button can be clicked
        // after the time-up has started closing it.
        QAbstractButton *confirm = open->confirmButton();
        ticks->tick();
        // The time-up closes the dialog and opens the results at once, before anything has been
        // answered in the dialog.
        QVERIFY(open->isClosing());
        QCOMPARE(host->snackbar()->message(), QStringLiteral("Time's up — submitting your answers."));
        QCOMPARE(topName(), QStringLiteral("results"));
        QCOMPARE(results, 1);
        // A press that reaches the closing dialog submits or aborts nothing.
        confirm->click();
        // The paper is gone once the results replaced it; the closing dialog's click did not bring
        // it back or open results again.
        QTRY_VERIFY(watch.isNull());
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(topName(), QStringLiteral("results"));
        QCOMPARE(host->depth(), 3);
    }

    // Every way back opens the abort dialog while the paper runs; "Abort
    // test" closes it with nothing graded.
    void backAsksBeforeAborting_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("mouse Back button") << "mouse";
        QTest::newRow("Alt+Left") << "altLeft";
        QTest::newRow("programmatic") << "code";
        QTest::newRow("close button") << "close";
    }
    void backAsksBeforeAborting() {
        QFETCH(QString, way);
        Paper *paper = openPaper(2400);
        QPointer<Paper> watch(paper);
        // Each way back is sent to the line edit or to the paper, so the guard catches it
        // whichever widget has the focus; the programmatic way must report that it was handled.
        const auto goBack = [&] {
            if (way == "escape")
                QTest::keyClick(paper->field, Qt::Key_Escape);
            else if (way == "mouse")
                QTest::mouseClick(paper->field, Qt::BackButton);
            else if (way == "altLeft")
                QTest::keyClick(paper->field, Qt::Key_Left, Qt::AltModifier);
            else if (way == "code")
                QVERIFY(Navigator::maybePop(paper));
            else
                QTest::mouseClick(paper->abortButton(), Qt::LeftButton);
        };
        goBack();
        QVERIFY(dialog());
        QCOMPARE(dialogTexts(), (QStringList{"Abort the test?", "This attempt is discarded and your answers are lost.",
                                             "Keep reading", "Abort test"}));
        // The dialog is a layer over the paper and not a page, so the depth is still 3.
        QCOMPARE(host->depth(), 3);
        // Back again closes the dialog, not the paper.
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QVERIFY(paper->session().running());
        ticks->tick();
        // 2400 seconds minus one is 39:59, which shows that closing the dialog left the clock
        // running.
        QCOMPARE(paper->chipText(), QStringLiteral("39:59"));

        goBack();
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        // After Abort test the paper is destroyed and no results are made, leaving the list at
        // depth 2.
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(topName(), QStringLiteral("list"));
        QCOMPARE(host->depth(), 2);
    }

    // Each question that ends the paper opens on the button that keeps it:
    // a stray Return, or Escape then Return, leaves the paper running with
    // what was typed.
    void strayReturnKeepsThePaper_data() {
        QTest::addColumn<QString>("opened");
        QTest::newRow("Submit") << "submit";
        QTest::newRow("Escape, then Return") << "escape";
        QTest::newRow("close button") << "close";
    }
    void strayReturnKeepsThePaper() {
        QFETCH(QString, opened);
        Paper *paper = openPaper(2400);
        paper->field->setFocus();
        QTest::keyClicks(paper->field, QStringLiteral("typed"));
        if (opened == "submit")
            QTest::mouseClick(paper->submitButton(), Qt::LeftButton);
        else if (opened == "escape")
            QTest::keyClick(paper->field, Qt::Key_Escape);
        else
            QTest::mouseClick(paper->abortButton(), Qt::LeftButton);
        QVERIFY(dialog());
        // The cancel button is both the default and the focused button, so Return at once keeps
        // the paper instead of ending it.
        QCOMPARE(dialog()->defaultButton(), dialog()->cancelButton());
        QCOMPARE(QApplication::focusWidget(), dialog()->cancelButton());
        // Return goes to whatever has the focus, as a stray key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!host->topLayer());
        QVERIFY(paper->session().running());
        // No results were built and the paper is still on top with its typed text.
        QCOMPARE(results, 0);
        QCOMPARE(host->topPage(), static_cast<QWidget *>(paper));
        QCOMPARE(paper->field->text(), QStringLiteral("typed"));
    }

    // A paper that has not started (still loading) is not guarded.
    void backBeforeTheStartClosesAtOnce() {
        Paper *paper = openPaper(2400, false);
        QPointer<Paper> watch(paper);
        // Unstarted, the paper's clock ignores these three ticks and still reads 40:00 of 2400
        // seconds.
        ticks->tick(3);
        QCOMPARE(paper->chipText(), QStringLiteral("40:00"));
        QTest::keyClick(paper, Qt::Key_Escape);
        // No dialog opened: Escape popped the paper straight back to the list.
        QVERIFY(!host->topLayer());
        QCOMPARE(topName(), QStringLiteral("list"));
        QTRY_VERIFY(watch.isNull());
    }

    void confirmSubmitIsTrueOnlyForSubmit_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("submitted");
        QTest::newRow("Submit") << "submit" << true;
        QTest::newRow("Keep working") << "keep" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("Return as it opens") << "return" << false;
        QTest::newRow("tap outside") << "outside" << false;
    }
    void confirmSubmitIsTrueOnlyForSubmit() {
        QFETCH(QString, answer);
        QFETCH(bool, submitted);
        // confirmSubmit returns a task; it is awaited below, after one of the dialog's answers has
        // been given.
        auto result = confirmSubmit(host.get(), QStringLiteral("All 40 questions are answered."));
        QVERIFY(dialog());
        if (answer == "submit")
            QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        else if (answer == "keep")
            QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        else if (answer == "escape")
            QTest::keyClick(dialog(), Qt::Key_Escape);
        else if (answer == "return")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(5, 5));
        // waitFor runs the event loop until the task finishes; only the Submit row gives true.
        QCOMPARE(QCoro::waitFor(result), submitted);
    }

    void submitButtonFromTheKeyboard() {
        int pressed = 0;
        // The lambda counts presses, so both the Space and the Return key press must reach the
        // callback.
        SubmitTestButton button([&] { ++pressed; }, host->basePage());
        button.show();
        button.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&button, Qt::Key_Space);
        QTest::keyClick(&button, Qt::Key_Return);
        // QTRY, because a press from the keyboard may be delivered after the key event returns.
        QTRY_COMPARE(pressed, 2);
        QCOMPARE(button.accessibleName(), QStringLiteral("Submit"));
    }

    // Each button closes the sheet first, then acts; dismissing acts on nothing.
    void briefingButtonsCloseTheSheetFirst() {
        QStringList events;
        auto *briefing = new BriefingSheet;
        briefing->addRule(Icons::Timer, QStringLiteral("You get 40 minutes."));
        briefing->setStart(QStringLiteral("Start test"), Icons::Headphones, MockTestColors::accent(),
                           [&] { events << (host->topLayer() ? "start, sheet open" : "start"); });
        briefing->addSecondary(QStringLiteral("Skip to answers"), Icons::Checklist, [&] { events << "answers"; });
        BottomSheet *sheet = openBriefingSheet(host.get(), briefing);
        QVERIFY(sheet);
        QCOMPARE(briefing->findChild<QLabel *>("briefingTitle")->text(), QStringLiteral("Before you start"));
        auto *start = briefing->findChild<QAbstractButton *>("briefingStart");
        QCOMPARE(start->text(), QStringLiteral("Start test"));
        start->click();
        QCOMPARE(events, QStringList{"start"});
        QTRY_VERIFY(!host->topLayer());

        auto *again = new BriefingSheet;
        again->setStart(QStringLiteral("Start test"), Icons::Headphones, MockTestColors::accent(), [&] { events << "x"; });
        again->addSecondary(QStringLiteral("Skip to answers"), Icons::Checklist, [&] { events << "answers"; });
        openBriefingSheet(host.get(), again);
        // Escape dismisses the second sheet, and neither of its callbacks adds to the events.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(events, QStringList{"start"});
    }

    // A long rule wraps under its own text, never under the icon.
    void longRuleWrapsUnderItself() {
        Rule rule(Icons::Cancel, QStringLiteral("Aborting is the only way out — the attempt, your notes and the "
                                                "recordings are deleted."));
        // A narrow width must need more height than a wide one, or the text never wrapped.
        QVERIFY(rule.heightForWidth(220) > rule.heightForWidth(900));
        rule.resize(220, rule.heightForWidth(220));
        const QImage image = rule.grab().toImage();
        // The column under the icon stays empty below the first line.
        const QColor background = image.pixelColor(0, image.height() - 1);
        for (int y = 28; y < image.height(); ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(image.pixelColor(x, y), background);
    }

    void scoreHeaderSpreadsItsStats() {
        ScoreHeader header;
        header.addStat(QStringLiteral("31/40"), QStringLiteral("Correct"));
        header.addStat(QStringLiteral("7.0"), QStringLiteral("Estimated band"));
        header.addStat(QStringLiteral("78%"), QStringLiteral("Accuracy"));
        // 600 pixels wide, so the outer space is measured against that width less a 16-pixel
        // margin at each end.
        header.resize(600, header.sizeHint().height());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        const QList<Stat *> stats = header.stats();
        QCOMPARE(stats.size(), 3);
        QCOMPARE(stats[1]->accessibleName(), QStringLiteral("Estimated band: 7.0"));
        // Even space around the tiles.
        const int before = stats[0]->geometry().left() - 16;
        // right() is inclusive, hence the extra 1 in the gap between the first two tiles.
        const int between = stats[1]->geometry().left() - stats[0]->geometry().right() - 1;
        const int after = 600 - 16 - stats[2]->geometry().right() - 1;
        // The three gaps may differ by at most 2 pixels, and the outer one must be wider than 20.
        QVERIFY2(before > 20 && qAbs(before - between) <= 2 && qAbs(before - after) <= 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(before).arg(between).arg(after)));
        QCOMPARE(header.from(), MockTestColors::reading());
        QCOMPARE(header.to(), MockTestColors::accent());
    }

    // Pictures of the test page kit for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_timed_test_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(900, 640)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        // Without a screenshot directory in the environment the test is skipped, so normal runs
        // make no files.
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        // Each row gives its scale, its theme and its window size, and the theme is applied before
        // anything is drawn.
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        const auto save = [&](const QString &name) {
            // Animations are waited for before each grab, so dialogs and sheets appear fully open.
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("mocktest-" + name));
        };
        Paper *paper = openPaper(3600);
        // 3320 of 3600 seconds leaves 280, which is 04:40, so the paper is shown in its warm
        // state.
        ticks->tick(3320);
        save("paper");
        QTest::mouseClick(paper->submitButton(), Qt::LeftButton);
        save("submit-dialog");
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QTest::mouseClick(paper->abortButton(), Qt::LeftButton);
        save("abort-dialog");
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        // Asking the paper to close returns true and opens the close dialog instead of closing.
        QVERIFY(paper->closeRequested()); // the window's close
        save("close-dialog");
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());

        auto *briefing = new BriefingSheet;
        briefing->addRule(Icons::PlayArrow, QStringLiteral("The recording starts immediately and plays straight through."));
        briefing->addRule(Icons::Timer, QStringLiteral("You get 40 minutes. The audio ends earlier, leaving time to "
                                                       "check your answers."));
        briefing->addRule(Icons::Cancel, QStringLiteral("Aborting is the only way out — your answers are discarded."));
        briefing->addRule(Icons::List, QStringLiteral("Switch between Parts 1-4 with the tabs at the bottom."));
        briefing->setStart(QStringLiteral("Start test"), Icons::ChromeReaderMode, MockTestColors::reading(), [] {});
        briefing->addSecondary(QStringLiteral("Skip to answers"), Icons::Checklist, [] {});
        // The sheet is opened over the paper, so the picture shows it above the running page.
        openBriefingSheet(paper, briefing);
        save("briefing");
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());

        auto *scores = new QWidget;
        auto *column = new QVBoxLayout(scores);
        column->setContentsMargins(0, 0, 0, 0);
        auto *header = new ScoreHeader;
        header->addStat(QStringLiteral("31/40"), QStringLiteral("Correct"));
        header->addStat(QStringLiteral("7.0"), QStringLiteral("Estimated band"));
        header->addStat(QStringLiteral("78%"), QStringLiteral("Accuracy"));
        column->addWidget(header);
        auto *speaking = new ScoreHeader;
        // The second header gets its own warm gradient, which the picture sets beside the default
        // one.
        speaking->setGradient(MockTestColors::warm(), QColor::fromRgba(0xFFE0802F));
        speaking->addStat(QStringLiteral("12:31"), QStringLiteral("You spoke for"));
        speaking->addStat(QStringLiteral("11:40"), QStringLiteral("Test length"));
        speaking->addStat(QStringLiteral("3"), QStringLiteral("Parts covered"));
        column->addWidget(speaking);
        column->addStretch();
        Navigator::push(host.get(), scores);
        save("score-header");
        // Default theme settings again, so the chosen font, scale and dark mode do not last beyond
        // this row.
        AppTheme::instance().apply(ThemeSettings{});
    }
};

// The full test main, unlike the GUI-less one, as these tests show windows and read drawn pixels.
QUILLET_TEST_MAIN(TstMocktestTimedTestPage)
#include "tst_mocktest_timed_test_page.moc"
