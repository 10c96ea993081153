#include "ui/mocktest/reading/reading_paper_page.h"

#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_test_page.h"

QWidget *readingPaperPage(const ReadingTest &paper, ReadingPaperView view) {
    if (view == ReadingPaperView::test)
        return new ReadingTestPage(paper);
    return ReadingResultPage::answersOnly(paper);
}
