/*
 * Qt Test cases for the reading result page, each shown inside a RootOverlayHost window. init
 * gives every case a fresh AppFixture, the default theme and a 1000x720 host, and cleanup destroys
 * the host before the fixture. Pages are pushed through Navigator and the case waits for
 * animations before asserting. The helpers build a graded page from the fixture paper, read the
 * header stats as "value caption" strings and detect DemiBold runs in a text block. The cases
 * cover answers-only mode, the page after a sitting, locating a question's quote in the passage,
 * and optional screenshots.
 */
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "core/mocktest/reading/reading_review.h"
#include "core/mocktest/reading/reading_test_service.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "ui/mocktest/answer_sheet_view.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/question_group_list.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/stat.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/segmented_button.h"
#include "ui/shared/selectable_text.h"
#include "ui/page/app_bar.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QtTest>

class TstMocktestReadingResultPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Reset in cleanup before fx, so the window and the pages pushed onto it are gone before the
    // fixture goes.
    std::unique_ptr<RootOverlayHost> host;
    // The practice-sized paper with 17 questions over three passages. Each page gets its own copy
    // through make_shared, so no page holds this member.
    const ReadingTest fixture = MockFixtures::readingTest();

    // Returns the same pointer, so a caller can build, push and keep the page in one expression.
    // The animation wait means assertions see the page in place rather than mid-transition.
    ReadingResultPage *open(ReadingResultPage *page) {
        Navigator::push(host.get(), page);
        waitForAnimations(host.get());
        return page;
    }
    // Builds the page a finished sitting would show. The score comes from
    // ReadingTestService::grade on the same fixture, so the answers and the marks always agree.
    ReadingResultPage *sat(TestAnswers answers) {
        return open(new ReadingResultPage(std::make_shared<const ReadingTest>(fixture), answers, ReadingTestService::grade(fixture, answers)));
    }
    // Joins each header Stat as value, space, caption, in header order. For example "16/17" and
    // "Correct" give "16/17 Correct". The page must have a header, so this cannot be used on an
    // answers-only page.
    static QStringList stats(ReadingResultPage *page) {
        QStringList out;
        for (Stat *s : page->header()->stats())
            out << s->value() + QLatin1Char(' ') + s->caption();
        return out;
    }
    // A located quote is shown with DemiBold runs, so any such range in the paragraph's block
    // counts as emphasis.
    static bool emphasised(SelectableText *text) {
        for (const QTextLayout::FormatRange &r : text->block().formats)
            if (r.format.fontWeight() == QFont::DemiBold)
                return true;
        return false;
    }

private slots:
    // The host must become the active window; if it does not, QVERIFY fails the case before it
    // runs.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(1000, 720));
        QVERIFY(host->showActive());
    }
    // The host is released first because its pages were created while the fixture existed.
    void cleanup() {
        host.reset();
        fx.reset();
    }

    // Answers only, full paper: "Answers", no header, the sheet on screen,
    // each tab badged with its passage's question count in the reading blue;
    // the questions show nothing typed and no marks.
    void answersOnly() {
        // The first full mock test, with three passages and 40 questions.
        const ReadingTest &paper = readingMockTests().front();
        // The answers-only factory takes no answers and no score.
        ReadingResultPage *page = open(ReadingResultPage::answersOnly(std::make_shared<const ReadingTest>(paper)));
        QCOMPARE(page->findChild<AppBar *>()->title(), QStringLiteral("Answers"));
        // There is no score to show, so there is no header.
        QVERIFY(!page->header());
        // Toggle index 1 is the answer sheet. The other cases use 0 for questions and 2 for the
        // passage.
        QCOMPARE(page->viewToggle()->selected(), 1);
        QVERIFY(qobject_cast<AnswerSheetView *>(page->currentView()));
        QCOMPARE(page->tabBar()->count(), 3);
        for (int i = 0; i < 3; ++i) {
            // In answers-only mode a badge is the count of question numbers in its passage.
            QCOMPARE(page->tabBar()->badgeText(i), QString::number(paper.passages[size_t(i)].questionNumbers().size()));
            QCOMPARE(page->tabBar()->badgeColor(i), MockTestColors::reading());
        }
        // Switching to the questions view checks that no typed answers or group instructions
        // appear.
        page->showView(0);
        auto *questions = qobject_cast<QuestionGroupList *>(page->currentView());
        QVERIFY(questions);
        QVERIFY(questions->findChildren<QWidget *>("groupInstruction").isEmpty());
        for (GapField *gap : questions->findChildren<GapField *>())
            QCOMPARE(gap->text(), QString());
        // Only the first block's marks are checked. Its mode shows that questions are marked as
        // answers only, not as right or wrong.
        QCOMPARE(questions->blockViews().front()->marks().mode(), QuestionMarks::Mode::answersOnly);
    }

    // After a sitting of a practice-sized paper: the header without a band,
    // badges green where every answer is right and warm where one is not,
    // typed answers shown as given.
    void afterASitting() {
        // rightAnswers fills every question correctly. Overwriting 15 makes exactly one answer
        // wrong.
        TestAnswers answers = MockFixtures::rightAnswers(fixture.answerKey, fixture.blocks());
        answers.setAnswer(15, QStringLiteral("stone"));
        ReadingResultPage *page = sat(answers);
        QCOMPARE(page->findChild<AppBar *>()->title(), QStringLiteral("Test results"));
        // This paper is practice-sized, so there is no band stat. Accuracy is 16/17, which is
        // 94.1%, shown as 94%.
        QCOMPARE(stats(page), (QStringList{"16/17 Correct", "1 Wrong or blank", "94% Accuracy"}));
        // After a sitting the page opens on the questions view, index 0.
        QCOMPARE(page->viewToggle()->selected(), 0);
        // Passage 1 has 5 questions and all of them are right, so its badge is "5" in the right
        // colour. Passage 3 holds question 15, so 4 of its 5 are right and its badge is "4" in the
        // warm colour.
        QCOMPARE(page->tabBar()->badgeText(0), QStringLiteral("5"));
        QCOMPARE(page->tabBar()->badgeColor(0), MockTestColors::right());
        QCOMPARE(page->tabBar()->badgeText(2), QStringLiteral("4"));
        QCOMPARE(page->tabBar()->badgeColor(2), MockTestColors::warm());
        // Changing the tab replaces the current view with passage 3's questions.
        page->tabBar()->setCurrentIndex(2);
        auto *questions = qobject_cast<QuestionGroupList *>(page->currentView());
        QVERIFY(questions);
        GapField *stone = nullptr;
        // If more than one gap carried number 15, the last one found would be kept.
        for (GapField *gap : questions->findChildren<GapField *>())
            if (gap->number() == 15)
                stone = gap;
        QVERIFY(stone);
        QCOMPARE(stone->text(), QStringLiteral("stone"));
        // In a result the typed answer is shown but cannot be edited.
        QVERIFY(stone->isReadOnly());
    }

    // Locate from passage 1's sheet to question 13 in passage 3: the Passage
    // view, the quote emphasised and scrolled to; Questions and back to
    // Passage shows it without emphasis. A question without an explanation
    // has no Locate.
    void locate() {
        // A short window, which the scroll position computed below is measured against.
        host->resize(900, 420);
        ReadingResultPage *page = sat(MockFixtures::rightAnswers(fixture.answerKey, fixture.blocks()));
        page->showView(1);
        // Question 2 has no explanation, so locate does nothing and the sheet stays selected.
        page->locate(2);
        QCOMPARE(page->viewToggle()->selected(), 1);
        // Question 13 has an explanation in passage 3. Locate switches to the passage view, index
        // 2, and to tab 2.
        page->locate(13);
        QCOMPARE(page->viewToggle()->selected(), 2);
        QCOMPARE(page->tabBar()->currentIndex(), 2);
        ReadingPassageView *view = page->passageView();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->passage().number, 3);
        // The quote sits in the first paragraph, so only paragraph 0 is emphasised.
        QVERIFY(view->highlightedParagraph());
        QVERIFY(emphasised(view->paragraphText(0)));
        QVERIFY(!emphasised(view->paragraphText(1)));
        // Expected scroll is the paragraph's top in the scrolled content minus highlightTop times
        // the viewport height, clamped to the scroll range. For a fraction f, a top of 600 and a
        // 300-pixel viewport, this gives 600 − 300f, or 0 if that is negative.
        const int top = view->highlightedParagraph()->mapTo(view->widget(), QPoint()).y();
        const int expected = std::clamp(int(top - view->viewport()->height() * ReadingPassageView::highlightTop),
                                        0, view->verticalScrollBar()->maximum());
        // QTRY_COMPARE polls, so the scroll may land after locate returns.
        QTRY_COMPARE(view->verticalScrollBar()->value(), expected);

        // Leaving for the questions view and coming back drops the highlight. The passage view may
        // be a new widget, so both a replaced view and the same view without a highlight are
        // accepted.
        page->showView(0);
        page->showView(2);
        QVERIFY(page->passageView() != view || !page->passageView()->highlight());
        QVERIFY(!page->passageView()->highlight());
        QVERIFY(!emphasised(page->passageView()->paragraphText(0)));
        // Changing views keeps the passage tab.
        QCOMPARE(page->tabBar()->currentIndex(), 2);

        // Locate through the sheet's own button, from passage 1.
        page->showPassage(0);
        // Back on passage 1 and its answer sheet, to press a Locate button directly.
        page->showView(1);
        auto *sheet = qobject_cast<AnswerSheetView *>(page->currentView());
        QAbstractButton *locateFirst = nullptr;
        // Takes the first Locate button in findChildren order.
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("Locate") && !locateFirst)
                locateFirst = b;
        QVERIFY(locateFirst);
        QTest::mouseClick(locateFirst, Qt::LeftButton);
        QCOMPARE(page->passageView()->passage().number, 1);
        // The first Locate on passage 1's sheet highlights this quote from passage 1.
        QCOMPARE(*page->passageView()->highlight(), QStringLiteral("buses were cheaper to run"));
    }

    // Pictures of the result page for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_reading_result_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1100, 720)); }
    void screenshots() {
        // Rows come from screenshots_data. With no directory configured, the case is skipped.
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        // Theme font, scale and dark mode come from the current screenshot row. The default theme
        // is restored at the end so later cases are unaffected.
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        // Each picture is taken only after animations settle, and gets the "reading-" prefix.
        const auto save = [&](const QString &name) {
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("reading-" + name));
        };
        const ReadingTest &paper = readingMockTests().front();
        TestAnswers answers = MockFixtures::rightAnswers(paper.answerKey, paper.blocks());
        // Five wrong answers give a mixed result, with marks of both kinds on screen.
        for (int n : {3, 5, 8, 21, 30})
            answers.setAnswer(n, QStringLiteral("wrong"));
        ReadingResultPage *page = open(new ReadingResultPage(std::make_shared<const ReadingTest>(paper), answers, ReadingTestService::grade(paper, answers)));
        save("results-questions");
        page->showView(1);
        save("results-answers");
        // explanations is ordered, so rbegin gives the highest-numbered question that has an
        // explanation.
        page->locate(paper.explanations.rbegin()->first);
        save("results-passage");
        // The result page is popped before the answers-only practice paper is pushed.
        Navigator::pop(host.get());
        open(ReadingResultPage::answersOnly(std::make_shared<const ReadingTest>(readingPracticePapers().front())));
        save("answers-only");
        AppTheme::instance().apply(ThemeSettings{});
    }
};

// Test entry point for this class.
QUILLET_TEST_MAIN(TstMocktestReadingResultPage)
#include "tst_mocktest_reading_result_page.moc"
