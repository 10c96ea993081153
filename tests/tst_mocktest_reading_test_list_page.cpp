/*
 * Qt Test cases for the reading test list page: its headings, cards and footer, the briefing sheet
 * behind each card, keyboard focus, layout at large text, and printing the full paper to a PDF
 * with the saved dialog's actions. init registers a FakeUrlLauncher as the UrlLauncher service and
 * keeps a raw pointer to it. Through that pointer the cases read what was launched and make
 * launches fail. One case swaps in DesktopUrlLauncher with a FakeOpener script instead. PDFs are
 * expected under Downloads in the fixture root. The helpers find the ConfirmDialog on the host's
 * top layer, read its texts, press its buttons and wait for it to close.
 */
#include "core/base/service_locator.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/fake_opener.h"
#include "support/fake_url_launcher.h"
#include "support/log_capture.h"
#include "support/pdf_tools.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/stderr_capture.h"
#include "support/test_main.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/reading/reading_test_list_page.h"
#include "ui/mocktest/rule.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shell/desktop_url_launcher.h"
#include "ui/shell/main_app.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

class TstMocktestReadingTestListPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;
    // Ownership moves to the service registry in init. The pointer is kept only to read launched
    // and to set answers and failing.
    FakeUrlLauncher *launcher = nullptr;
    // A QPointer becomes null once the page is destroyed, which closedPageStillWrites relies on.
    QPointer<ReadingTestListPage> page;

    QString downloads() const { return fx->root() + QStringLiteral("/Downloads"); }
    // The full paper is always written to this name, so printing again replaces the same file.
    QString fullPaperPath() const { return downloads() + QStringLiteral("/reading-test-1.pdf"); }

    // Defaults to a new page with both paper lists. The page is also kept in the page member for
    // helpers that do not take one.
    ReadingTestListPage *open(ReadingTestListPage *list = new ReadingTestListPage) {
        page = list;
        Navigator::push(host.get(), list);
        waitForAnimations(host.get());
        return list;
    }
    // Null when the top layer is missing or is not a ConfirmDialog, so a QTRY_VERIFY on it waits
    // for a dialog to appear.
    ConfirmDialog *dialog() const { return qobject_cast<ConfirmDialog *>(host->topLayer()); }
    // Order: every label, then cancel, then the alternative if there is one, then confirm.
    // Zero-width spaces are removed so that texts such as file paths compare against plain
    // strings.
    QStringList dialogTexts() const {
        QStringList texts;
        for (QLabel *label : dialog()->findChildren<QLabel *>())
            texts << label->text().remove(QChar(0x200B));
        texts << dialog()->cancelButton()->text();
        if (dialog()->alternativeButton())
            texts << dialog()->alternativeButton()->text();
        return texts << dialog()->confirmButton()->text();
    }
    // Presses a button of the dialog on top and waits until it has gone.
    void press(QAbstractButton *(ConfirmDialog::*button)() const) {
        ConfirmDialog *d = dialog();
        QVERIFY(d);
        QTest::mouseClick((d->*button)(), Qt::LeftButton);
        QTRY_VERIFY(host->topLayer() != d);
    }
    // Prints the full paper with or without its key and waits for the saved dialog.
    void printFullPaper(bool withKey) {
        QTest::mouseClick(page->printButton(0), Qt::LeftButton);
        QTRY_VERIFY(dialog());
        press(withKey ? &ConfirmDialog::confirmButton : &ConfirmDialog::alternativeButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog(), 30000);
    }
    // Empty when no snackbar is showing, so it can be compared with an expected empty text.
    QString snackbarText() const { return host->snackbar() ? host->snackbar()->message() : QString(); }
    // Lists hidden entries and folders as well as files. A partial file or a folder in the way
    // therefore shows up in comparisons.
    QStringList pdfsIn(const QString &folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void init() {
        // A fresh fixture for each case, so files written in Downloads do not carry over.
        fx = std::make_unique<AppFixture>();
        auto fake = std::make_unique<FakeUrlLauncher>();
        launcher = fake.get();
        // Every launch in these cases goes to the fake, unless a case puts another launcher in its
        // place.
        Services::put<UrlLauncher>(std::move(fake));
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(900, 700));
        QVERIFY(host->showActive());
    }
    void cleanup() {
        host.reset();
        fx.reset();
    }

    // Headings, cards and footer in order, with each card's lines.
    void listTexts() {
        ReadingTestListPage *list = open();
        QStringList shown;
        QList<QWidget *> items;
        // Gathers the headings, cards and footer anywhere in the page. They are sorted by y to get
        // the order on screen, not the order of creation.
        for (QWidget *w : list->findChildren<QWidget *>()) {
            if (w->objectName() == QStringLiteral("sectionHeading") || w->objectName() == QStringLiteral("paperCard") ||
                qobject_cast<GrowingListFooter *>(w))
                items << w;
        }
        std::sort(items.begin(), items.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        for (QWidget *w : items) {
            if (auto *footer = qobject_cast<GrowingListFooter *>(w)) {
                shown << footer->text();
            } else if (w->objectName() == QStringLiteral("sectionHeading")) {
                for (QLabel *label : w->findChildren<QLabel *>())
                    shown << label->text();
            } else {
                // A card is read as its accessible name and description, which carries its
                // subtitle and its line of counts.
                shown << w->accessibleName() + QStringLiteral(" | ") + w->accessibleDescription();
            }
        }
        const ReadingTest &full = readingMockTests().front();
        QStringList expected{QStringLiteral("FULL MOCK TESTS"),
                             QStringLiteral("Reading Test 1 | ") + full.subtitle +
                                 QStringLiteral("\n3 passages · 40 questions · 60 minutes"),
                             QStringLiteral("PRACTICE PASSAGES"),
                             QStringLiteral("A single passage, marked in full. Too short for a band estimate.")};
        // Each practice paper shows one passage and 20 minutes, with its own question count.
        for (const ReadingTest &paper : readingPracticePapers())
            expected << paper.title + QStringLiteral(" | ") + paper.subtitle +
                            QStringLiteral("\n1 passage · %1 questions · 20 minutes").arg(paper.questionCount());
        expected << QStringLiteral("New reading tests are added regularly — this section is growing fast.");
        QCOMPARE(shown, expected);
        QCOMPARE(list->printButton(0)->toolTip(), QStringLiteral("Printable PDF"));

        // A list without papers drops its heading.
        ReadingTestListPage practiceOnly({}, readingPracticePapers());
        QStringList headings;
        for (QLabel *label : practiceOnly.findChildren<QLabel *>(QStringLiteral("sectionTitle")))
            headings << label->text();
        QCOMPARE(headings, QStringList{QStringLiteral("PRACTICE PASSAGES")});
        // Only the practice papers make cards here.
        QCOMPARE(practiceOnly.cards().size(), 4);
    }

    // The five rules of a full paper and of a practice passage; each button
    // closes the sheet first, then opens its page; dismissing starts nothing.
    void briefingRules_data() {
        // Each row gives a card index and the five rules its briefing should list. The first two
        // rules differ between a full paper and a practice passage, and the last three are shared.
        QTest::addColumn<int>("card");
        QTest::addColumn<QStringList>("rules");
        const QStringList common{
            QStringLiteral("Switch between the passage and its questions with the toggle at the top."),
            QStringLiteral("Never leave a question blank — a wrong guess costs nothing."),
            QStringLiteral("Aborting is the only way out — your answers are discarded.")};
        QTest::newRow("reading-1") << 0
                                   << QStringList{QStringLiteral("One 60-minute clock covers all 3 passages. It starts immediately."),
                                                  QStringLiteral("Spend about 20 minutes on each passage. There is no "
                                                                 "extra time to transfer answers.")} +
                                          common;
        QTest::newRow("reading-3") << 2
                                   << QStringList{QStringLiteral("You have 20 minutes for this passage. The clock starts immediately."),
                                                  QStringLiteral("Too short for a band estimate — you get your score and "
                                                                 "a marked answer sheet.")} +
                                          common;
    }
    // For one card, the briefing is opened three times: once for each button, and once more to
    // dismiss it.
    void briefingRules() {
        QFETCH(int, card);
        QFETCH(QStringList, rules);
        ReadingTestListPage *list = open();
        QCOMPARE(list->cards()[card]->accessibleName(),
                 card == 0 ? QStringLiteral("Reading Test 1") : QStringLiteral("Reading Practice: How Do We Find Our Way?"));
        // The empty string stands for dismissing the sheet with Escape instead of pressing a
        // button.
        for (const QString &button : {QStringLiteral("Start test"), QStringLiteral("Skip to answers"), QString()}) {
            QTest::mouseClick(list->cards()[card], Qt::LeftButton);
            auto *sheet = qobject_cast<BottomSheet *>(host->topLayer());
            QVERIFY(sheet);
            QStringList shown;
            QList<Icons::Glyph> icons;
            for (Rule *rule : sheet->findChildren<Rule *>()) {
                shown << rule->text();
                icons << rule->icon();
            }
            QCOMPARE(shown, rules);
            // The rule list starts with the timer icon and ends with the cancel icon.
            QCOMPARE(icons.first(), Icons::Timer);
            QCOMPARE(icons.last(), Icons::Cancel);
            if (button.isEmpty()) {
                QTest::keyClick(sheet, Qt::Key_Escape);
                QTRY_VERIFY(!host->topLayer());
                // Dismissing pushes nothing, so the list stays on top.
                QCOMPARE(host->topPage(), list);
                continue;
            }
            QAbstractButton *pressed = nullptr;
            for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
                if (b->text() == button)
                    pressed = b;
            QVERIFY(pressed);
            QTest::mouseClick(pressed, Qt::LeftButton);
            // Right after the click, the sheet is still closing while the new page has already
            // been pushed above the list, making the depth 3.
            QVERIFY(sheet->isClosing());
            QCOMPARE(host->depth(), 3);
            // Start test opens the sitting page, and Skip to answers opens the result page.
            QCOMPARE(host->topPage()->objectName(), button == QStringLiteral("Start test")
                                                        ? QStringLiteral("readingTestPage")
                                                        : QStringLiteral("readingResultPage"));
            // Waits for the sheet's close to finish before popping back to the list for the next
            // round.
            QTRY_VERIFY(!host->topLayer());
            Navigator::pop(host.get());
            QTRY_COMPARE(host->topPage(), list);
        }
    }

    // "Cancel" writes nothing; "No key" writes Downloads/reading-test-1.pdf;
    // "Include key" replaces it with one page more; the saved dialog names
    // the file and opens the file or its folder.
    void printAndOpen() {
        // Captures log output for the whole case, so the launcher failure at the end can be found.
        LogCapture log;
        open();
        QTest::mouseClick(page->printButton(0), Qt::LeftButton);
        QTRY_VERIFY(dialog());
        QCOMPARE(dialogTexts(), (QStringList{"Printable paper", "Should the answer key be printed as a final page?",
                                             "Cancel", "No key", "Include key"}));
        // Cancel should write nothing. The short wait gives anything late a chance to appear
        // before the checks.
        press(&ConfirmDialog::cancelButton);
        QTest::qWait(100);
        QVERIFY(!host->topLayer());
        // The Downloads folder may not exist at all if nothing was ever written.
        QVERIFY(!QFileInfo::exists(downloads()) || pdfsIn(downloads()).isEmpty());

        printFullPaper(false);
        QCOMPARE(pdfsIn(downloads()), QStringList{QStringLiteral("reading-test-1.pdf")});
        QCOMPARE(dialogTexts(), (QStringList{"PDF saved", QDir::toNativeSeparators(fullPaperPath()), "Done",
                                             "Open file location", "Open the PDF"}));
        // Without the key the paper has at least three pages. The keyed print is then checked
        // against this count.
        const int pages = PdfTools::pages(fullPaperPath());
        QVERIFY(pages >= 3);
        // Done only closes the dialog and launches nothing.
        press(&ConfirmDialog::cancelButton);
        QVERIFY(launcher->launched.isEmpty());

        printFullPaper(true);
        QCOMPARE(pdfsIn(downloads()), QStringList{QStringLiteral("reading-test-1.pdf")});
        // The keyed print replaces the same file and has exactly one page more.
        QCOMPARE(PdfTools::pages(fullPaperPath()), pages + 1);
        // The alternative, "Open file location", launches the Downloads folder's URL.
        press(&ConfirmDialog::alternativeButton);
        QTRY_COMPARE(launcher->launched.size(), 1);
        QCOMPARE(launcher->launched.last(), QUrl::fromLocalFile(downloads()));

        printFullPaper(true);
        // Confirm, "Open the PDF", launches the file's own URL. On success no snackbar is shown.
        press(&ConfirmDialog::confirmButton);
        QTRY_COMPARE(launcher->launched.size(), 2);
        QCOMPARE(launcher->launched.last(), QUrl::fromLocalFile(fullPaperPath()));
        QVERIFY(snackbarText().isEmpty());

        // No application took the file; the system could not be asked for the folder.
        launcher->answers[QStringLiteral("file")] = false;
        printFullPaper(false);
        press(&ConfirmDialog::confirmButton);
        QTRY_COMPARE(snackbarText(), QStringLiteral("The PDF could not be opened."));
        launcher->failing = QStringLiteral("file");
        printFullPaper(false);
        press(&ConfirmDialog::alternativeButton);
        QTRY_COMPARE(snackbarText(), QStringLiteral("The folder could not be opened."));
        // The log line names the folder that could not be opened and the reason the launcher gave.
        QVERIFY(log.contains(LogCapture::red(QStringLiteral("Could not open ") + downloads() +
                                             QStringLiteral(": no launcher for file"))));
    }

    // On the desktop's own opener: its exit status says whether the PDF or its
    // folder opened, and what it writes reaches the log, never the terminal.
    void desktopOpenerSaysWhetherItOpened_data() {
        // Each row gives whether the folder is revealed, the exit status the fake opener returns,
        // and the snackbar text expected; empty means no snackbar.
        QTest::addColumn<bool>("reveal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("no PDF viewer") << false << 3 << "The PDF could not be opened.";
        QTest::newRow("no file manager") << true << 4 << "The folder could not be opened.";
        QTest::newRow("PDF opened") << false << 0 << "";
        QTest::newRow("folder opened") << true << 0 << "";
    }
    void desktopOpenerSaysWhetherItOpened() {
        QFETCH(bool, reveal);
        QFETCH(int, status);
        QFETCH(QString, snackbar);
        // The real desktop launcher, run against a FakeOpener script in the fixture root. The
        // script writes one line to standard error, one to standard output, and exits with the
        // row's status.
        Services::put<UrlLauncher>(std::make_unique<DesktopUrlLauncher>());
        const FakeOpener opener(fx->root(), QStringLiteral("echo 'opener says: no viewer' >&2\n"
                                                           "echo 'opener says: tried them all'\nexit %1")
                                                .arg(status));
        open();
        printFullPaper(false);
        // The log itself goes nowhere here, so what reaches standard error came from the opener.
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        QByteArray leaked;
        {
            LogCapture log;
            StderrCapture err(fx->root() + QStringLiteral("/stderr"));
            press(reveal ? &ConfirmDialog::alternativeButton : &ConfirmDialog::confirmButton);
            // Both of the opener's lines must reach the log under the xdg-open prefix, whichever
            // stream they came from.
            QTRY_VERIFY(log.contains(QStringLiteral("xdg-open: opener says: tried them all")));
            QVERIFY(log.contains(QStringLiteral("xdg-open: opener says: no viewer")));
            leaked = err.restore();
        }
        qInstallMessageHandler(before);
        // The opener was given the folder's URL or the PDF's URL, fully encoded.
        QCOMPARE(opener.link(), QUrl::fromLocalFile(reveal ? downloads() : fullPaperPath()).toString(QUrl::FullyEncoded));
        // The opener's lines are logged as the launch ends, so the page has answered by now.
        QCOMPARE(snackbarText(), snackbar);
        // On failure, the leaked output is printed as the message.
        QVERIFY2(!leaked.contains("opener says"), leaked.constData());
    }

    // The saved dialog's three buttons stand in one row, none cut, at the
    // app's default size and in the smallest window at text scale 1.5.
    void savedDialogButtonsInOneRow_data() {
        // Each row gives a window size and a text scale. The last row is the smallest window at
        // 1.5.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("scale");
        QTest::newRow("default size") << MainApp::defaultSize << 1.0;
        QTest::newRow("default size, text 1.5") << MainApp::defaultSize << 1.5;
        QTest::newRow("800x600, text 1.5") << QSize(800, 600) << 1.5;
    }
    void savedDialogButtonsInOneRow() {
        QFETCH(QSize, window);
        QFETCH(double, scale);
        ThemeSettings theme;
        theme.textScale = scale;
        AppTheme::instance().apply(theme);
        host->resize(window);
        open();
        printFullPaper(false);
        QVERIFY(waitForAnimations(host.get())); // grown to its full size
        ConfirmDialog *d = dialog();
        QCOMPARE(d->confirmButton()->text(), QStringLiteral("Open the PDF"));
        // The panel must fit inside the dialog. Buttons are checked in the panel's own
        // coordinates.
        const QRect panel = d->panelRect();
        QVERIFY(d->rect().contains(panel));
        // All three buttons share the cancel button's y, so they sit on one row. Each is at least
        // as wide as its size hint, so no text is cut, and each lies inside the panel.
        for (QAbstractButton *b : {d->cancelButton(), d->alternativeButton(), d->confirmButton()}) {
            QCOMPARE(b->y(), d->cancelButton()->y());
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            QVERIFY2(QRect(QPoint(), panel.size()).contains(b->geometry()), qPrintable(b->text()));
        }
        // Each label is at least as tall as its wrapped text needs at its current width.
        for (QLabel *label : d->findChildren<QLabel *>())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        press(&ConfirmDialog::cancelButton);
    }

    // A file that cannot be written: the snackbar with the reason and a log
    // line, no dialog, nothing half-written beside it.
    void unwritableFile() {
        LogCapture log;
        // A folder in the way of the file: no write can replace it.
        QVERIFY(QDir().mkpath(fullPaperPath()));
        open();
        QTest::mouseClick(page->printButton(0), Qt::LeftButton);
        QTRY_VERIFY(dialog());
        // The alternative, "No key", starts the print.
        press(&ConfirmDialog::alternativeButton);
        // The reason comes with it.
        const QString expected = QStringLiteral("The printable paper could not be produced. Cannot write ") + fullPaperPath();
        // The text must start with the message and the path, and the reason follows it. The
        // snackbar text is printed on failure.
        QTRY_VERIFY2_WITH_TIMEOUT(snackbarText().startsWith(expected), qPrintable(snackbarText()), 30000);
        // The short wait shows that no saved dialog turns up late.
        QTest::qWait(100);
        QVERIFY(!host->topLayer());
        // Only the blocking folder remains, with no partial file beside it.
        QCOMPARE(pdfsIn(downloads()), QStringList{QStringLiteral("reading-test-1.pdf")});
        QVERIFY(QFileInfo(fullPaperPath()).isDir());
        bool logged = false;
        for (const QString &line : log.lines())
            logged = logged || line.startsWith(LogCapture::red(QStringLiteral("Could not produce the printable paper: ")).chopped(4));
        QVERIFY2(logged, qPrintable(log.lines().join(QLatin1Char('\n'))));
    }

    // A downloads folder that cannot be made: the paper goes to the documents
    // folder, and the saved dialog says so.
    void documentsWhenNoDownloads() {
        // An empty file at the Downloads path stops that folder from being created, so the paper
        // has to go elsewhere.
        QFile blocker(downloads());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        open();
        printFullPaper(false);
        // The fallback location is the fixture's documents folder. The saved dialog shows that
        // path with native separators.
        const QString path = fx->documents() + QStringLiteral("/reading-test-1.pdf");
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(dialogTexts().contains(QDir::toNativeSeparators(path)));
        press(&ConfirmDialog::cancelButton);
    }

    // The page closed while the paper is made: the file is still written,
    // but no dialog appears.
    void closedPageStillWrites() {
        open();
        QTest::mouseClick(page->printButton(0), Qt::LeftButton);
        QTRY_VERIFY(dialog());
        // Starts a print without the key, then pops the page at once while the paper is still
        // being made.
        QTest::mouseClick(dialog()->alternativeButton(), Qt::LeftButton);
        Navigator::pop(host.get());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(fullPaperPath()), 30000);
        // The page has been destroyed, and the QPointer has gone null.
        QTRY_VERIFY(!page);
        // Waits past the point where the dialog would have appeared, to show that it never does.
        QTest::qWait(200);
        QVERIFY(!host->topLayer());
        QVERIFY(PdfTools::pages(fullPaperPath()) >= 3);
    }

    // Tab reaches the cards and their PDF buttons; Enter opens the briefing.
    void keyboard() {
        ReadingTestListPage *list = open();
        // Focus order is card, then its PDF button, then the next card. Return on a card opens its
        // briefing sheet.
        list->cards()[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list->printButton(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list->cards()[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<BottomSheet *>(host->topLayer()));
    }

    // Nothing is cut at text scale 1.5 in the smallest window.
    void fitsAtLargeText() {
        ThemeSettings large;
        large.textScale = 1.5;
        // The same large-text setting, in the 800x600 window, as the dialog row test.
        AppTheme::instance().apply(large);
        host->resize(800, 600);
        ReadingTestListPage *list = open();
        for (QAbstractButton *card : list->cards()) {
            // QTRY because the layout may settle after the page is shown. Each card must be as
            // tall as its content needs at its width, with its print button inside it.
            QTRY_VERIFY2(card->height() >= card->heightForWidth(card->width()), qPrintable(card->accessibleName()));
            QVERIFY(card->rect().contains(list->printButton(list->cards().indexOf(card))->geometry()));
        }
    }

    // Pictures for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_reading_test_list_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1000, 720)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        // Theme and window size come from the current screenshot row. Pictures are taken only
        // after animations settle.
        Screenshots::applyTheme(*shot);
        host->resize(shot->window);
        ReadingTestListPage *list = open();
        const auto save = [&](const QString &name) {
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path(name));
        };
        // Focus on the second card, so the list picture shows a focused card.
        list->cards()[1]->setFocus(Qt::TabFocusReason);
        save(QStringLiteral("reading-list"));
        list->showBriefing(0);
        save(QStringLiteral("reading-briefing-full"));
        // Escape closes each briefing before the next one is opened.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        list->showBriefing(1);
        save(QStringLiteral("reading-briefing-practice"));
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QVERIFY(waitForAnimations(host.get()));
        // Shows the key question, then prints without the key and pictures the saved dialog.
        QTest::mouseClick(list->printButton(0), Qt::LeftButton);
        save(QStringLiteral("reading-print-question"));
        press(&ConfirmDialog::alternativeButton);
        QTRY_VERIFY(dialog());
        save(QStringLiteral("reading-saved"));
        press(&ConfirmDialog::cancelButton);
        // Replaces the PDF with a folder of the same name, so the next print fails and its
        // snackbar can be pictured.
        QFile::remove(fullPaperPath());
        QDir().mkpath(fullPaperPath());
        QTest::mouseClick(list->printButton(0), Qt::LeftButton);
        QTRY_VERIFY(dialog());
        press(&ConfirmDialog::alternativeButton);
        QTRY_VERIFY(!snackbarText().isEmpty());
        save(QStringLiteral("reading-print-failed"));
    }
};

// Test entry point for this class.
QUILLET_TEST_MAIN(TstMocktestReadingTestListPage)
#include "tst_mocktest_reading_test_list_page.moc"
