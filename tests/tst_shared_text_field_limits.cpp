#include "support/app_fixture.h"
#include "support/root_overlay_host.h"
#include "core/mocktest/writing/writing_tests.h"
#include "support/test_main.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/settings/bug_report_sheet.h"
#include "ui/shared/search_field.h"
#include "ui/shared/text_field_limits.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextEdit>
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

    // Editors wrap anywhere while a run is longer than a word (wrapping at
    // word boundaries lays a megabyte out for minutes) and go back to word
    // boundaries once it is gone; a paste is cut to what fits, and they say so.
    void editorsWrapAnywhereAndTakeWhatFits_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("notebook: word or sentence") << "headword";
        QTest::newRow("notebook: description") << "description";
        QTest::newRow("bug report: what happened") << "whatHappened";
        QTest::newRow("bug report: steps") << "stepsToReproduce";
        QTest::newRow("writing answer") << "answerEditor";
    }
    void editorsWrapAnywhereAndTakeWhatFits() {
        QFETCH(QString, field);
        QWidget *edit = nullptr;
        QWidget *page = nullptr;
        if (field == "headword" || field == "description") {
            auto *sheet = new NotebookEditorSheet(std::nullopt, std::nullopt, std::nullopt);
            edit = field == "headword" ? sheet->headwordField() : sheet->descriptionField();
            page = sheet;
        } else if (field == "answerEditor") {
            page = new WritingTaskEditor(writingTests().front().tasks.front());
            edit = page->findChild<QTextEdit *>(field);
        } else {
            page = new BugReportSheet;
            edit = page->findChild<QPlainTextEdit *>(field);
        }
        QVERIFY(edit);
        const auto text = [edit] {
            auto *plain = qobject_cast<QPlainTextEdit *>(edit);
            return plain ? plain->toPlainText() : qobject_cast<QTextEdit *>(edit)->toPlainText();
        };
        const auto wrap = [edit] {
            auto *plain = qobject_cast<QPlainTextEdit *>(edit);
            return plain ? plain->wordWrapMode() : qobject_cast<QTextEdit *>(edit)->wordWrapMode();
        };
        RootOverlayHost host(QSize(800, 600), page);
        QVERIFY(host.showActive());
        QCOMPARE(wrap(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        const QString run(1 << 20, QLatin1Char('w'));
        paste(edit, "see ");
        QVERIFY(!host.snackbar());
        paste(edit, run);
        QCOMPARE(wrap(), QTextOption::WrapAnywhere);
        QCOMPARE(text(), "see " + run.left(kEditorMaxChars - 4));
        QVERIFY(host.snackbar());
        QCOMPARE(host.snackbar()->title(), "Text too long");
        QCOMPARE(host.snackbar()->message(), "This field takes up to 20,000 characters; the rest was left out.");
        host.repaint();

        // A paste over a selection has the selection's room too.
        QTest::keySequence(edit, QKeySequence::SelectAll);
        paste(edit, QStringLiteral("An ordinary sentence, with %1 as its longest word.").arg(QString(kLongRunChars, 'x')));
        QVERIFY(text().startsWith("An ordinary sentence"));
        QCOMPARE(wrap(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // A paste is never cut inside a character.
    void aCutKeepsWholeCharacters() {
        const QString emoji = QStringLiteral("\U0001F600");
        QWidget field;
        QCOMPARE(pasteThatFits(&field, emoji + emoji, kEditorMaxChars - 3, 0), emoji);
        QCOMPARE(pasteThatFits(&field, emoji + emoji, kEditorMaxChars - 2, 1), emoji);
        QCOMPARE(pasteThatFits(&field, emoji, kEditorMaxChars, 0), QString());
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

QUILLET_TEST_MAIN(TestTextFieldLimits)
#include "tst_shared_text_field_limits.moc"
