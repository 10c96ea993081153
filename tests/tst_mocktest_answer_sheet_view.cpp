/*
 * Tests the answer sheet of one reading passage with questions 27 to 40, built from fixed results
 * and explanations. Each test builds a fresh fixture and a fresh 800×600 overlay host in init,
 * then opens a new view with marks shown or hidden. The tests check four things: the order of the
 * rows, the accepted-answer line, note and colours of each row, the answers-only mode, and the
 * Explain and Locate buttons with the bottom sheet that Explain opens. Locate numbers are gathered
 * in `located` through the callback passed to the view.
 */
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "ui/mocktest/answer_sheet_view.h"
#include "ui/mocktest/block_text.h"
#include "ui/mocktest/explanation_sheet.h"
#include "ui/mocktest/number_badge.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"

#include <QAbstractButton>
#include <QtTest>

namespace {
// Builds the aggregate in the order number, given answer, accepted answers, correct; the correct
// flag is set by hand and is not worked out from the other fields.
QuestionResult result(int number, const QString &given, const QStringList &accepted, bool correct) {
    return {number, given, accepted, correct};
}

// Questions 27 to 40; 27 right, 28 wrong, 29 blank, 30 and 31 a multi-select
// group answered "B, E", 32 with several accepted answers; explanations for
// 27 and 28 only.
ReadingPassage passage() {
    // The verdict block's statements 33 to 40, each answered "TRUE" and marked right in results().
    std::vector<MatchItem> items;
    for (int n = 33; n <= 40; ++n)
        items.push_back({n, QStringLiteral("Statement %1").arg(n)});
    // Questions 29 and 32 are gaps inside one text block and 30–31 share one multi-select block,
    // so the blocks list questions out of order (27, 28, 29, 32, 30, 31, 33…); rowsInOrder expects
    // the rows sorted regardless.
    return ReadingPassage{3, "The story of the pencil", std::nullopt, {}, {},
                          {{"Questions 27-40", {}, {
                                ChoiceBlock{27, "Why?", {{"A", "a"}, {"B", "b"}}},
                                ChoiceBlock{28, "Why?", {{"A", "a"}, {"B", "b"}}},
                                TextBlock{"Made of {29} and {32}.", TextStyleKind::body},
                                MultiSelectBlock{{30, 31}, "Which TWO?", {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}}},
                                VerdictBlock{{"TRUE", "FALSE", "NOT GIVEN"}, items},
                            }}}};
}
// Both members of the multi-select group carry the same given answer "B, E"; 30 is marked right
// and 31 wrong because each has its own accepted answer.
QuestionResults results() {
    std::vector<QuestionResult> r{result(27, "A", {"A"}, true), result(28, "B", {"A"}, false),
                                  result(29, "", {"clay"}, false), result(30, "B, E", {"B"}, true),
                                  result(31, "B, E", {"D"}, false), result(32, "Conte", {"Conté", "Conte"}, true)};
    for (int n = 33; n <= 40; ++n)
        r.push_back(result(n, "TRUE", {"TRUE"}, true));
    return resultsByNumber(r);
}
// Key 99 matches no question in the passage, so it must not add a row; rowsInOrder still expects
// exactly fourteen.
const std::map<int, AnswerExplanation> explanations{
    {27, {"pure graphite was found", "Graphite was found.", "The answer is A.", "Because the passage says so."}},
    {28, {"wrapped in string", "It was wrapped.", "The answer is A.", "Because of the string."}},
    {99, {"elsewhere", "", "", ""}}};

// Finds a row by its "number" property; returns null when no row has that number, so callers check
// the result.
QWidget *rowOf(AnswerSheetView *sheet, int number) {
    for (QWidget *row : sheet->rows())
        if (row->property("number").toInt() == number)
            return row;
    return nullptr;
}
// Gives an empty string when the row has no "answerNote" child, which is the case in answers-only
// mode.
QString noteOf(QWidget *row) {
    auto *note = row->findChild<BlockText *>("answerNote");
    return note ? note->text() : QString();
}
} // namespace

class TstMocktestAnswerSheetView : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;
    // Numbers passed to the Locate callback, in click order; cleared in init so each test starts
    // empty.
    QList<int> located;

    // Each call builds a new view and pushes it onto the host; showMarks false gives the
    // answers-only sheet.
    AnswerSheetView *open(bool showMarks) {
        auto *sheet = new AnswerSheetView(passage(), results(), explanations, [this](int n) { located << n; }, showMarks);
        Navigator::push(host.get(), sheet);
        return sheet;
    }

private slots:
    // The window must be active for the keyboard clicks in explainAndLocate to reach the focused
    // button.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(800, 600));
        QVERIFY(host->showActive());
        located.clear();
    }
    // The host goes before the fixture, so the views it holds are gone before the fixture is torn
    // down.
    void cleanup() {
        host.reset();
        fx.reset();
    }

    // The passage's fourteen questions, ascending.
    void rowsInOrder() {
        AnswerSheetView *sheet = open(true);
        QList<int> numbers;
        for (QWidget *row : sheet->rows())
            numbers << row->property("number").toInt();
        QList<int> expected;
        for (int n = 27; n <= 40; ++n)
            expected << n;
        QCOMPARE(numbers, expected);
    }

    // The lines of a right, a wrong, a blank and a multi-select answer, and
    // several accepted answers joined by " / ".
    void lines_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QColor>("color");
        // Right answers use the "right" colour; wrong and blank ones both use "warm".
        QTest::newRow("right") << 27 << "A" << "You answered correctly." << MockTestColors::right();
        QTest::newRow("wrong") << 28 << "A" << "You wrote: B" << MockTestColors::warm();
        QTest::newRow("blank") << 29 << "clay" << "You left this blank." << MockTestColors::warm();
        QTest::newRow("multi, right") << 30 << "B" << "You answered correctly." << MockTestColors::right();
        // The note repeats the whole joined group answer "B, E", not only the part that belongs to
        // question 31.
        QTest::newRow("multi, wrong") << 31 << "D" << "You wrote: B, E" << MockTestColors::warm();
        // Several accepted answers are joined with " / " in the order they were given: {"Conté",
        // "Conte"} gives "Conté / Conte".
        QTest::newRow("several accepted") << 32 << "Conté / Conte" << "You answered correctly." << MockTestColors::right();
    }
    void lines() {
        QFETCH(int, number);
        QFETCH(QColor, color);
        QWidget *row = rowOf(open(true), number);
        QVERIFY(row);
        auto *accepted = row->findChild<BlockText *>("acceptedAnswers");
        QTEST(accepted->text(), "accepted");
        QCOMPARE(accepted->color(), color);
        // The number badge is filled with the same colour as the accepted-answer line.
        QCOMPARE(row->findChild<NumberBadge *>()->fillColor(), color);
        QTEST(noteOf(row), "note");
    }

    // Answers only: every badge and answer in the reading blue, no second line.
    void answersOnly() {
        // Without marks, every row uses the reading colour, whether its answer was right or wrong.
        AnswerSheetView *sheet = open(false);
        for (QWidget *row : sheet->rows()) {
            QCOMPARE(row->findChild<NumberBadge *>()->fillColor(), MockTestColors::reading());
            QCOMPARE(row->findChild<BlockText *>("acceptedAnswers")->color(), MockTestColors::reading());
            QVERIFY(!row->findChild<BlockText *>("answerNote"));
        }
    }

    // Only a question with an explanation has "Explain" and "Locate";
    // Locate calls back with the number; Explain opens the sheet.
    void explainAndLocate() {
        AnswerSheetView *sheet = open(true);
        for (QWidget *row : sheet->rows()) {
            const bool has = explanations.contains(row->property("number").toInt());
            QCOMPARE(bool(row->findChild<QAbstractButton *>("explain")), has);
            QCOMPARE(bool(row->findChild<QAbstractButton *>("locate")), has);
        }
        // Locate is triggered with the mouse and Explain with Return on the focused button, so
        // both input paths are covered.
        QTest::mouseClick(rowOf(sheet, 28)->findChild<QAbstractButton *>("locate"), Qt::LeftButton);
        QCOMPARE(located, QList<int>{28});
        auto *explain = rowOf(sheet, 27)->findChild<QAbstractButton *>("explain");
        explain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(explain, Qt::Key_Return);
        // The sheet may appear after a delay, so the test polls until the host has a top layer.
        QTRY_VERIFY(host->topLayer());
        auto *open = qobject_cast<BottomSheet *>(host->topLayer());
        QVERIFY(open);
        QVERIFY(open->options().draggable);
        // The sheet opens at 0.7 of the height and can be dragged between 0.4 and 0.95.
        QCOMPARE(open->fraction(), 0.7);
        QCOMPARE(open->options().minFraction, 0.4);
        QCOMPARE(open->options().maxFraction, 0.95);
        QStringList texts;
        for (BlockText *t : open->content()->findChildren<BlockText *>())
            texts << t->text();
        // A heading, the quoted location, then three headed sections, each followed by the
        // matching field of the explanation for question 27.
        QCOMPARE(texts, (QStringList{"Question 27", "\"pure graphite was found\"", "What the passage says", "Graphite was found.",
                                     "What the answer means", "The answer is A.", "Why it is correct",
                                     "Because the passage says so."}));
        QTest::keyClick(open, Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        // Question 29 has no explanation, so showExplanation must report that nothing was opened.
        QVERIFY(!sheet->showExplanation(29));
    }

    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_answer_sheet_view screenshots
    void screenshots_data() { Screenshots::addRows(QSize(900, 640)); }
    // Runs only when the screenshot directory is set. It applies that row's scale and dark
    // setting, waits for animations before each grab, and restores the default theme at the end.
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        const auto save = [&](const QString &name) {
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("mocktest-" + name));
        };
        AnswerSheetView *marked = open(true);
        save("answer-sheet");
        marked->showExplanation(27);
        save("explanation");
        // The explanation sheet is closed first, so the answers-only sheet is pushed onto a host
        // with no layer open.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        open(false);
        save("answer-sheet-answers-only");
        AppTheme::instance().apply(ThemeSettings{});
    }
};

QUILLET_TEST_MAIN(TstMocktestAnswerSheetView)
#include "tst_mocktest_answer_sheet_view.moc"
