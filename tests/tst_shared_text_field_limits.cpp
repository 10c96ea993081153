#include "support/app_fixture.h"
#include "support/root_overlay_host.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/settings/bug_report_sheet.h"
#include "ui/shared/search_field.h"
#include "ui/shared/text_field_limits.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QtTest>

// A paste without a single space (a link, a hash, a megabyte) into the app's
// text fields. How long it takes is measured by bench_text_paste; here, that
// the fields take the form that keeps it short.
class TestTextFieldLimits : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> fx;

    static void paste(QWidget *field, const QString &text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keySequence(field, QKeySequence::Paste);
    }

private slots:
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() { fx.reset(); }

    // Editors keep all of it and wrap anywhere while it is there (wrapping at
    // word boundaries lays a megabyte out for minutes), and go back to word
    // boundaries once it is gone.
    void editorsWrapAnywhereWhileARunIsLongerThanAWord_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("notebook: word or sentence") << "headword";
        QTest::newRow("notebook: description") << "description";
        QTest::newRow("bug report: what happened") << "whatHappened";
        QTest::newRow("bug report: steps") << "stepsToReproduce";
    }
    void editorsWrapAnywhereWhileARunIsLongerThanAWord() {
        QFETCH(QString, field);
        QPlainTextEdit *edit = nullptr;
        QWidget *page = nullptr;
        if (field == "headword" || field == "description") {
            auto *sheet = new NotebookEditorSheet(std::nullopt, std::nullopt, std::nullopt);
            edit = field == "headword" ? sheet->headwordField() : sheet->descriptionField();
            page = sheet;
        } else {
            page = new BugReportSheet;
            edit = page->findChild<QPlainTextEdit *>(field);
        }
        QVERIFY(edit);
        RootOverlayHost host(QSize(800, 600), page);
        QVERIFY(host.showActive());
        QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        const QString run(1 << 20, QLatin1Char('w'));
        paste(edit, "see " + run);
        QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(edit->toPlainText(), "see " + run);
        host.repaint();
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(edit->toPlainText().size(), run.size() + 5);

        edit->setPlainText(QStringLiteral("An ordinary sentence, with %1 as its longest word.").arg(QString(kLongRunChars, 'x')));
        QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // A one-line field keeps the first thousand characters and says so once.
    void oneLineFieldsKeepTheirLimitAndSaySo() {
        auto *page = new QWidget;
        auto *search = new SearchField(QStringLiteral("Search"), page);
        RootOverlayHost host(QSize(800, 600), page);
        QVERIFY(host.showActive());
        paste(search, QString(1 << 20, QLatin1Char('w')));
        QCOMPARE(search->text(), QString(kLineFieldMaxChars, QLatin1Char('w')));
        QVERIFY(host.snackbar());
        QCOMPARE(host.snackbar()->title(), "Text too long");
        QCOMPARE(host.snackbar()->message(), "This field takes up to 1,000 characters; the rest was left out.");

        // Below the limit nothing is said.
        Snackbar *told = host.snackbar();
        search->clear();
        paste(search, QStringLiteral("abandon"));
        QCOMPARE(search->text(), "abandon");
        QCOMPARE(host.snackbar(), told);
    }
};

QTEST_MAIN(TestTextFieldLimits)
#include "tst_shared_text_field_limits.moc"
