#include "core/mocktest/reading/passage_marks.h"
#include "support/app_fixture.h"
#include "support/mock_fixtures.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/shared/selectable_text.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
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
        ReadingPassageView view(fixture.passages[0], &marks);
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

    // Rubric, title, intro, letters and footnotes as the passage has them; a
    // quote not in the passage emphasises and scrolls nothing.
    void partsAndMissingQuote() {
        ReadingPassageView withNotes(fixture.passages[0], nullptr, QStringLiteral("not in this passage"));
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

        ReadingPassageView lettered(fixture.passages[1]);
        QVERIFY(!lettered.findChild<QWidget *>("footnoteDivider"));
        QVERIFY(!lettered.findChild<QWidget *>("passageIntro"));
        QCOMPARE(lettered.paragraphText(2)->accessibleName(), QStringLiteral("Paragraph C"));
        QCOMPARE(withNotes.paragraphText(2)->accessibleName(), QStringLiteral("Paragraph 3"));
    }
};

QTEST_MAIN(TstMocktestReadingPassageView)
#include "tst_mocktest_reading_passage_view.moc"
