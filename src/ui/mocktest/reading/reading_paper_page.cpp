/*
 * Chooses the page for a paper: the timed test page for the test view, otherwise the result page
 * in its answers-only form.
 */
#include "ui/mocktest/reading/reading_paper_page.h"

#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_test_page.h"

QWidget *readingPaperPage(std::shared_ptr<const ReadingTest> paper, ReadingPaperView view) {
    if (view == ReadingPaperView::test)
        return new ReadingTestPage(std::move(paper));
    return ReadingResultPage::answersOnly(std::move(paper));
}
