#include "ui/mocktest/reading/reading_paper_page.h"

#include "ui/mocktest/coming_soon_page.h"
#include "ui/theme/mock_test_colors.h"

QWidget *readingPaperPage(const ReadingTest &, ReadingPaperView) {
    return new ComingSoonPage(QStringLiteral("Reading"), Icons::ChromeReaderMode, MockTestColors::reading());
}
