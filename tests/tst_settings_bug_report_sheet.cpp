/*
 * Drives the bug-report bottom sheet end to end inside a real OverlayHost window. Before every
 * test, init installs a FakeUrlLauncher as the UrlLauncher service, fixes the version and build,
 * and opens the sheet. The test then clicks the sheet's buttons and checks the clipboard, the
 * snackbar text, the recorded links and whether the sheet closed. The helpers reach the sheet only
 * through its BottomSheet layer, which is held by a QPointer, so `!sheetLayer` is how a test sees
 * that the sheet went away. The last tests swap in DesktopUrlLauncher with a FakeOpener shell
 * snippet, to check how the opener's exit status becomes success or failure.
 */
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/base/url_launcher.h"
#include "core/settings/app_info.h"
#include "support/app_fixture.h"
#include "support/fake_opener.h"
#include "support/fake_url_launcher.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/settings/bug_report_sheet.h"
#include "ui/shell/desktop_url_launcher.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Appended to every failure notice when a send falls back to copying; the tests compare the whole
// snackbar text as notice + this suffix.
const QString kCopiedInstead = QStringLiteral(" The report was copied to your clipboard instead.");
} // namespace

class TstBugReportSheet : public QObject {
    Q_OBJECT
private:
    // Built fresh in init and reset in cleanup, after the host.
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<OverlayHost> host;
    // Non-owning view of the fake that init moves into Services::put; tests read its recorded
    // links and set its answers through it.
    FakeUrlLauncher *launcher = nullptr;
    // Guarded pointer: it turns null once the sheet's layer is destroyed, so `!sheetLayer` means
    // the sheet closed.
    QPointer<BottomSheet> sheetLayer;

    // Null when the layer is gone, and also when the layer's content is not a BugReportSheet,
    // because the cast fails.
    BugReportSheet *sheet() const {
        return sheetLayer ? qobject_cast<BugReportSheet *>(sheetLayer->content()) : nullptr;
    }
    QAbstractButton *button(const QString &name) const { return sheet()->findChild<QAbstractButton *>(name); }
    void describe(const QString &text) { sheet()->findChild<QPlainTextEdit *>("whatHappened")->setPlainText(text); }
    // An empty string while no snackbar is shown, so QTRY_COMPARE keeps polling until one appears
    // with the expected message.
    QString snackbarText() const { return host->snackbar() ? host->snackbar()->message() : QString(); }

private slots:
    // Qt Test calls init before each test function, so every test starts with a new fixture, a new
    // launcher and a newly opened sheet.
    void init() {
        fx = std::make_unique<AppFixture>();
        auto fake = std::make_unique<FakeUrlLauncher>();
        launcher = fake.get();
        Services::put<UrlLauncher>(std::move(fake));
        // A known version and build make the label, subject and diagnostics expectations exact,
        // for example "v1.2.0 (0007)".
        appVersion().set(QStringLiteral("1.2.0"));
        appBuildNumber().set(QStringLiteral("0007"));
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<OverlayHost>();
        // The window is 900 pixels tall; looksAndLimits derives the sheet's height limit from
        // this.
        host->resize(700, 900);
        host->setBasePage(new QWidget);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // The coroutine that shows the sheet is detached rather than awaited; the sheet is
        // expected to be the top layer right after the call.
        detach(showBugReportSheet(host.get()));
        sheetLayer = qobject_cast<BottomSheet *>(host->topLayer());
        QVERIFY(sheet());
        // Cleared after the sheet opens, so any clipboard text seen later comes from the test's
        // own click.
        QGuiApplication::clipboard()->clear();
    }

    // Destroys the host before the fixture, the reverse of their creation order in init.
    void cleanup() {
        host.reset();
        fx.reset();
    }

    // Checks the sheet's first state; in the 900-pixel window the panel height must reach int(900
    // * 9 / 16) = int(506.25) = 506.
    void looksAndLimits() {
        // Held to 9/16 of the window; the list inside scrolls.
        QTRY_COMPARE(sheetLayer->panelRect().height(), int(900 * 9.0 / 16.0));
        QCOMPARE(sheet()->findChild<QLabel *>("bugReportVersion")->text(), QStringLiteral("v1.2.0 (0007)"));
        // The area starts as other and diagnostics start attached; fourteen area chips are found
        // by the object-name prefix areaChip_.
        QCOMPARE(sheet()->area(), BugArea(BugArea::other));
        QVERIFY(sheet()->attachDetails());
        QCOMPARE(sheet()->findChildren<QAbstractButton *>(QRegularExpression("^areaChip_")).size(), 14);
    }

    // Whitespace alone, including line breaks and tabs, counts as blank; only text with visible
    // characters enables sending.
    void blankDescriptionDisablesSending_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("line breaks") << QStringLiteral("\n \n\t") << false;
        QTest::newRow("words") << QStringLiteral("Audio stops") << true;
    }
    void blankDescriptionDisablesSending() {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        describe(text);
        // All three send actions share one enabled state that follows the description.
        for (const char *name : {"sendByEmail", "sendOnTelegram", "copyReport"})
            QCOMPARE(button(name)->isEnabled(), enabled);
        auto *hint = sheet()->findChild<QLabel *>("sendHint");
        QCOMPARE(hint->text(), QStringLiteral("Describe what happened to enable sending."));
        // The hint keeps the same text and is visible exactly when sending is disabled.
        QCOMPARE(hint->isVisible(), !enabled);
        // A click on a disabled card does nothing; on an enabled one the
        // report is built, then copied.
        button("copyReport")->click();
        // The enabled case polls because the copy may land after click() returns; the disabled
        // case flushes events once and then expects the clipboard cleared in init to stay empty.
        if (enabled) {
            QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        } else {
            QCoreApplication::processEvents();
            QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        }
    }

    // Picks the playback area and pins the exact report layout: title, a Where line with the area
    // label, the description, then a device-details separator, the diagnostics and a trailing
    // newline.
    void reportOfTheExample() {
        sheet()->findChild<QAbstractButton *>("areaChip_playback")->click();
        describe(QStringLiteral("Audio stops"));
        QCOMPARE(sheet()->area(), BugArea(BugArea::playback));
        // Diagnostics come from the same device details the sheet uses, so below only their first
        // and last lines are pinned.
        const QString device = BugReport::diagnostics(currentDeviceDetails(sheet()));
        QCOMPARE(sheet()->_buildReport(), QStringLiteral("Bug report — Quillet\n\nWhere: Playback / shadowing\n\n"
                                                         "What happened:\nAudio stops\n\n— Device details —\n") +
                                              device + QStringLiteral("\n"));
        // The subject joins version, build and area label with em dashes.
        QCOMPARE(sheet()->_subject(),
                 QStringLiteral("Bug report — Quillet 1.2.0 (build 0007) — Playback / shadowing"));
        QVERIFY(device.startsWith(QStringLiteral("App version: 1.2.0 (build 0007)\n")));
        QVERIFY(device.endsWith(QStringLiteral("\nTheme: light\nText scale: 100%")));
        // Switched off, the details go, from the report and from the screen.
        sheet()->findChild<QAbstractButton *>("attachDetailsRow")->click();
        // With the details row switched off, the report ends right after the description's
        // newline.
        QVERIFY(sheet()->_buildReport().endsWith(QStringLiteral("What happened:\nAudio stops\n")));
        QVERIFY(!sheet()->findChild<QLabel *>("diagnosticsText")->isVisible());
    }

    // Sending by email must destroy the sheet's layer and launch exactly one mailto link whose
    // path is the report address and whose decoded body equals the report built before the click.
    void mailOpenedClosesTheSheet() {
        describe(QStringLiteral("Audio stops"));
        const QString report = sheet()->_buildReport();
        button("sendByEmail")->click();
        QTRY_VERIFY(!sheetLayer);
        QCOMPARE(launcher->launched.size(), 1);
        const QUrl link = launcher->launched.first();
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), BugReport::mailAddress);
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), report);
    }

    // Each channel gets two kinds of refusal: the launcher answers false for the scheme (no log
    // line), or launching fails (a red log line). Each kind has its own notice, followed by
    // kCopiedInstead.
    void refusedLaunchesCopyTheReport_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no mail app") << "sendByEmail" << "mailto" << false << "No mail app could be opened." << "";
        QTest::newRow("mail launch fails") << "sendByEmail" << "mailto" << true << "Could not open a mail app."
                                           << "Failed to open mail client: no launcher for mailto";
        QTest::newRow("no messenger") << "sendOnTelegram" << "tg" << false << "Telegram could not be opened." << "";
        QTest::newRow("messenger launch fails") << "sendOnTelegram" << "tg" << true << "Could not open Telegram."
                                                << "Failed to open Telegram: no launcher for tg";
    }
    void refusedLaunchesCopyTheReport() {
        QFETCH(QString, button);
        QFETCH(QString, scheme);
        QFETCH(bool, throws);
        QFETCH(QString, notice);
        QFETCH(QString, logged);
        // Rows that throw set the fake's failing scheme, whose error text appears in the expected
        // log line; the other rows make the fake answer false for the scheme.
        if (throws)
            launcher->failing = scheme;
        else
            launcher->answers[scheme] = false;
        describe(QStringLiteral("Audio stops"));
        const QString report = sheet()->_buildReport();
        // Capture starts just before the click, so only the send's own log output is searched.
        LogCapture log;
        this->button(button)->click();
        QTRY_COMPARE(snackbarText(), notice + kCopiedInstead);
        // The whole report, even where a link would be cut; the sheet stays.
        QCOMPARE(QGuiApplication::clipboard()->text(), report);
        // After a refused launch the sheet is still present and not closing, so the user can try
        // again.
        QVERIFY(sheetLayer && !sheetLayer->isClosing());
        if (!logged.isEmpty())
            QVERIFY(log.contains(LogCapture::red(logged)));
    }

    // Removing tg from the fake's handled schemes makes the app scheme unavailable, so the sheet
    // must launch a web link instead.
    void messengerFallsBackToTheWebLink() {
        launcher->handled.remove(QStringLiteral("tg"));
        // A report of 2,501 units: the messenger gets the first 2,500 and the note.
        describe(QString(3000, QLatin1Char('a')));
        QString report = sheet()->_buildReport();
        // The first build measures the report's overhead beyond the description. If that report
        // were 3,400 units long, the overhead would be 400; the new description is then 3000 -
        // (3400 - 2501) = 2101 units, and the report comes to 2101 + 400 = 2501.
        describe(QString(3000 - (report.size() - 2501), QLatin1Char('a')));
        report = sheet()->_buildReport();
        QCOMPARE(report.size(), 2501);
        button("sendOnTelegram")->click();
        QTRY_VERIFY(!sheetLayer);
        // Exactly one availability question, about tg, and exactly one launch, of the https link.
        QCOMPARE(launcher->asked.size(), 1);
        QCOMPARE(launcher->asked.first().scheme(), QStringLiteral("tg"));
        QCOMPARE(launcher->launched.size(), 1);
        const QUrl web = launcher->launched.first();
        QCOMPARE(web.scheme(), QStringLiteral("https"));
        QCOMPARE(web.path(), QStringLiteral("/Tarnwick"));
        // One unit over the limit is enough to trim: the text parameter holds the first 2,500
        // units followed by the trimmed note.
        QCOMPARE(QUrlQuery(web).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
                 report.left(2500) + QStringLiteral("\n… (trimmed — ask me for the rest)"));
    }

    // Copying shows its confirmation, keeps the sheet open and launches nothing.
    void copyKeepsTheSheetOpen() {
        describe(QStringLiteral("Audio stops"));
        button("copyReport")->click();
        QTRY_COMPARE(snackbarText(), QStringLiteral("Report copied — paste it into an email or a Telegram message."));
        QCOMPARE(QGuiApplication::clipboard()->text(), sheet()->_buildReport());
        QVERIFY(sheetLayer && !sheetLayer->isClosing());
        QVERIFY(launcher->launched.isEmpty());
    }

    // canLaunch must answer false both for an unregistered scheme and for a string without any
    // scheme.
    void desktopLauncherKnowsNoMadeUpScheme() {
        DesktopUrlLauncher desktop;
        QVERIFY(!waitTask(desktop.canLaunch(QUrl(QStringLiteral("quillet-no-such-scheme:report")))));
        QVERIFY(!waitTask(desktop.canLaunch(QUrl(QStringLiteral("no-scheme-at-all")))));
    }

    // Qt answers true once the opener has started; its exit status tells,
    // however long it takes: an opener that tries for seconds and finds no
    // application fails, a handler kept in front succeeds when it closes.
    void desktopLauncherWaitsForTheOpener_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("opened");
        QTest::newRow("handed on") << "exit 0" << true;
        QTest::newRow("no application") << "exit 3" << false;
        QTest::newRow("application failed") << "exit 4" << false;
        QTest::newRow("killed") << "kill -9 $$" << false;
        QTest::newRow("no application, found out slowly") << "sleep 3.5; exit 3" << false;
        QTest::newRow("handler in front until closed") << "sleep 3.5" << true;
    }
    // FakeOpener under the fixture root ends as the row's shell text says; launch must resolve to
    // the row's result, and the opener must have received the link fully encoded.
    void desktopLauncherWaitsForTheOpener() {
        QFETCH(QString, then);
        QFETCH(bool, opened);
        const FakeOpener opener(fx->root(), then);
        DesktopUrlLauncher desktop;
        const QUrl link(QStringLiteral("mailto:bugs@quillet.example?subject=Bug%20report"));
        QCOMPARE(waitTask(desktop.launch(link)), opened);
        QTRY_COMPARE(opener.link(), link.toString(QUrl::FullyEncoded));
    }

    // With the real desktop launcher and an opener exiting with 4, an email send is reported as no
    // mail app: the report is copied, the sheet stays and the description is unchanged.
    void failingOpenerKeepsTheReport() {
        const FakeOpener opener(fx->root(), QStringLiteral("exit 4"));
        Services::put<UrlLauncher>(std::make_unique<DesktopUrlLauncher>());
        describe(QStringLiteral("Audio stops"));
        const QString report = sheet()->_buildReport();
        button("sendByEmail")->click();
        QTRY_COMPARE(snackbarText(), QStringLiteral("No mail app could be opened.") + kCopiedInstead);
        QCOMPARE(QGuiApplication::clipboard()->text(), report);
        QVERIFY(sheetLayer && !sheetLayer->isClosing());
        QCOMPARE(sheet()->_buildReport(), report);
    }

    // Closes the first sheet with back, blanks the stored version and build, then reopens; the
    // label must then show the compile-time version with the padded build number.
    void versionArrivesLater() {
        host->handleBack();
        QTRY_VERIFY(!sheetLayer);
        appVersion().set(QString());
        appBuildNumber().set(QString());
        // The sheet reads the version itself when start-up could not.
        detach(showBugReportSheet(host.get()));
        sheetLayer = qobject_cast<BottomSheet *>(host->topLayer());
        QTRY_COMPARE(sheet()->findChild<QLabel *>("bugReportVersion")->text(),
                     QStringLiteral("v%1 (%2)").arg(QStringLiteral(QUILLET_VERSION),
                                                   padBuildNumber(QString::number(QUILLET_BUILD_NUMBER))));
        QVERIFY(sheet()->_diagnostics().startsWith(QStringLiteral("App version: ") + QStringLiteral(QUILLET_VERSION)));
    }
};

// QUILLET_TEST_MAIN provides the test's entry point; the moc output is included because the
// QObject class is declared in this .cpp file.
QUILLET_TEST_MAIN(TstBugReportSheet)
#include "tst_settings_bug_report_sheet.moc"
