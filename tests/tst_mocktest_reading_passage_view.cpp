#include "core/mocktest/reading/passage_marks.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/drawn_contrast.h"
#include "support/mock_fixtures.h"
#include "support/test_main.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/shared/selectable_text.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/widget_palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

class TstMocktestReadingPassageView : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    const ReadingTest fixture = MockFixtures::readingTest();

    static QList<QTextLayout::FormatRange> formats(ReadingPassageView *view, int paragraph) {
        return view->paragraphText(paragraph)->block().formats;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
    }
    void cleanup() {
        AppTheme::instance().apply(ThemeSettings{});
        fx.reset();
    }

    // The bar follows the selection: a caret in another paragraph leaves it,
    // a caret in the selected one hides it; the swatches take no focus. A
    // mark is 32 % opaque in the light theme and 40 % in the dark.
    void selectionAndBar() {
        PassageMarks marks;
        ReadingPassageView view(std::make_shared<const ReadingPassage>(fixture.passages[0]), &marks);
        view.resize(600, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QApplication::setActiveWindow(&view);
        SelectableText *first = view.paragraphText(0), *second = view.paragraphText(1);
        first->setFocus(Qt::MouseFocusReason);
        first->setSelection(3, 8);
        QVERIFY(view.highlighterBar()->isVisible());
        QCOMPARE(view.selection()->paragraph, 0);
        second->setSelection(4, 4);
        QVERIFY(view.highlighterBar()->isVisible());
        first->setSelection(5, 5);
        QVERIFY(!view.highlighterBar()->isVisible());
        QVERIFY(!view.selection());

        first->setSelection(0, 5);
        for (QAbstractButton *swatch : view.highlighterBar()->findChildren<QAbstractButton *>())
            QCOMPARE(swatch->focusPolicy(), Qt::NoFocus);
        auto *red = view.highlighterBar()->findChild<QAbstractButton *>("swatchRed");
        QCOMPARE(red->toolTip(), QStringLiteral("Red"));
        QCOMPARE(view.highlighterBar()->findChild<QAbstractButton *>("swatchClear")->toolTip(),
                 QStringLiteral("Clear highlight"));
        QTest::mouseClick(red, Qt::LeftButton);
        QCOMPARE(marks.of(1, 0), (MarkList{{0, 5, Highlighter::red}}));
        QCOMPARE(formats(&view, 0).size(), 1);
        QCOMPARE(formats(&view, 0)[0].format.background().color().alpha(), 82);
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), 1.0, true});
        QCOMPARE(formats(&view, 0)[0].format.background().color().alpha(), 102);
    }

    // The bar stands on a card that shows against the page in both themes:
    // its edge, read as drawn over a bare stretch of the page, at 3:1.
    void highlighterBarCardShows_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void highlighterBarCardShows() {
        QFETCH(bool, dark);
        AppTheme::instance().setDarkMode(dark);
        PassageMarks marks;
        QWidget page;
        const QColor pageBg = AppThemeColors(&page).pageBg();
        setBackground(&page, pageBg);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *view = new ReadingPassageView(std::make_shared<const ReadingPassage>(fixture.passages[0]), &marks);
        column->addWidget(view);
        // Taller than the passage: the bar stands on the bare page below it.
        page.resize(600, 3000);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::setActiveWindow(&page);
        view->paragraphText(0)->setFocus(Qt::MouseFocusReason);
        view->paragraphText(0)->setSelection(0, 5);
        QWidget *bar = view->highlighterBar();
        QVERIFY(bar->isVisible());
        QVERIFY(waitForAnimations(&page));
        const QImage shot = page.grab(QRect(bar->mapTo(&page, QPoint()), bar->size())).toImage();
        QCOMPARE(shot.pixelColor(0, 0), pageBg);
        // Down the middle, from the page above the card into the card.
        const double edge = drawnContrast(shot, QRect(shot.width() / 2, 0, 1, 11), pageBg);
        QVERIFY2(edge >= 3.0, qPrintable(QString::number(edge)));
        // The card itself, over the swatches, is the card colour.
        QCOMPARE(shot.pixelColor(shot.width() / 2, 11), AppThemeColors(&page).cardSurface());
    }

    // Rubric, title, intro, letters and footnotes as the passage has them; a
    // quote not in the passage emphasises and scrolls nothing.
    void partsAndMissingQuote() {
        ReadingPassageView withNotes(std::make_shared<const ReadingPassage>(fixture.passages[0]), nullptr, QStringLiteral("not in this passage"));
        withNotes.resize(500, 300);
        withNotes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&withNotes));
        QVERIFY(withNotes.findChild<QWidget *>("footnoteDivider"));
        QVERIFY(withNotes.findChild<QWidget *>("passageIntro"));
        QVERIFY(!withNotes.highlightedParagraph());
        QTest::qWait(50);
        QCOMPARE(withNotes.verticalScrollBar()->value(), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(formats(&withNotes, i).isEmpty());

        ReadingPassageView lettered(std::make_shared<const ReadingPassage>(fixture.passages[1]));
        QVERIFY(!lettered.findChild<QWidget *>("footnoteDivider"));
        QVERIFY(!lettered.findChild<QWidget *>("passageIntro"));
        QCOMPARE(lettered.paragraphText(2)->accessibleName(), QStringLiteral("Paragraph C"));
        QCOMPARE(withNotes.paragraphText(2)->accessibleName(), QStringLiteral("Paragraph 3"));
    }
};

QUILLET_TEST_MAIN(TstMocktestReadingPassageView)
#include "tst_mocktest_reading_passage_view.moc"
