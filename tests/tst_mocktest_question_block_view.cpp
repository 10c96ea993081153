#include "core/mocktest/objective_test_service.h"
#include "core/mocktest/reading/reading_test_service.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/drawn_contrast.h"
#include "support/mock_fixtures.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "ui/mocktest/block_text.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/gapped_text.h"
#include "ui/mocktest/letter_button.h"
#include "ui/mocktest/number_badge.h"
#include "ui/mocktest/option_tile.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/table_block_view.h"
#include "ui/mocktest/verdict_chip.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/widget_palette.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

namespace {
const std::vector<ChoiceOption> fiveLetters{{"A", "easier than expected"}, {"B", "took too long"},
                                            {"C", "needs more research"}, {"D", "was shared fairly"},
                                            {"E", "should be dropped"}};
const VerdictBlock verdicts{{"TRUE", "FALSE", "NOT GIVEN"}, {{1, "Buses cost less."}, {2, "Trams are new."}}};
const ChoiceBlock choice{4, "What do riders like?", {{"A", "speed"}, {"B", "routes"}, {"C", "tickets"}}};
const MultiSelectBlock pair{{21, 22}, "Which TWO services are free?", fiveLetters};
const TableBlock table{{"Class", "Day", "Notes"},
                       {{"Yoga", "Tuesday", "bring a {3}"}, {"Swimming", "{4}", "line one\n  \nline two {5}"}}};

QuestionResult result(int number, const QString &given, const QStringList &accepted, bool correct) {
    return {number, given, accepted, correct};
}

template <typename T> QList<T *> kids(const QWidget *w) { return w->findChildren<T *>(); }

template <typename T> T *named(const QList<T *> &list, const QString &text) {
    for (T *item : list)
        if (item->text() == text)
            return item;
    return nullptr;
}

// A paragraph of text as the body of a page column; the block view is the
// only thing in it.
struct Window {
    QWidget widget;
    QVBoxLayout *column = new QVBoxLayout(&widget);
    explicit Window(QWidget *view, int width = 700) {
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        column->addStretch();
        widget.resize(width, 900);
        widget.show();
        (void)QTest::qWaitForWindowExposed(&widget);
    }
};
} // namespace

class TstMocktestQuestionBlockView : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    TestAnswers answers;
    GapTexts gaps;
    int changes = 0;

    QuestionBlockView *live(const ContentBlock &block) {
        return new QuestionBlockView(block, answers, gaps, [this] { ++changes; });
    }
    QuestionBlockView *review(const ContentBlock &block, const std::vector<QuestionResult> &results, bool showMarks) {
        return new QuestionBlockView(block, answers, gaps, [this] { ++changes; }, resultsByNumber(results), showMarks);
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        answers = {};
        gaps = {};
        changes = 0;
    }
    void cleanup() { fx.reset(); }

    // A verdict tap stores the label once and turns the chip the accent; the
    // chosen chip cannot be cleared; a stored "not given" selects NOT GIVEN.
    void verdictTap() {
        auto *view = live(verdicts);
        Window w(view);
        const auto chips = kids<VerdictChip>(view);
        QCOMPARE(chips.size(), 6);
        QTest::mouseClick(chips[1], Qt::LeftButton);
        QCOMPARE(answers.answerFor(1), QString("FALSE"));
        QCOMPARE(changes, 1);
        QCOMPARE(chips[1]->stateColor(), MockTestColors::accent());
        QCOMPARE(chips[1]->fillColor().alpha(), 33); // 13 % of the accent
        QCOMPARE(chips[1]->borderWidth(), 1.8);
        QCOMPARE(chips[0]->stateColor(), AppThemeColors(chips[0]).subtleBorder());
        QCOMPARE(chips[0]->labelColor(), AppThemeColors(chips[0]).mutedText());
        QTest::mouseClick(chips[1], Qt::LeftButton);
        QCOMPARE(answers.answerFor(1), QString("FALSE"));
        QVERIFY(chips[1]->mark().selected);

        answers.setAnswer(2, "not given");
        view->refresh();
        QVERIFY(chips[5]->mark().selected);
        QVERIFY(!chips[3]->mark().selected);
    }

    // The keyboard: Tab reaches the chips one by one, arrows move inside a
    // statement's group, Space chooses.
    void verdictKeyboard() {
        auto *view = live(verdicts);
        Window w(view);
        QApplication::setActiveWindow(&w.widget);
        const auto chips = kids<VerdictChip>(view);
        chips[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chips[0], Qt::Key_Right);
        QVERIFY(chips[1]->hasFocus());
        QTest::keyClick(chips[1], Qt::Key_Right);
        QTest::keyClick(chips[2], Qt::Key_Right); // the last of its group stays
        QVERIFY(chips[2]->hasFocus());
        QTest::keyClick(chips[2], Qt::Key_Space);
        QCOMPARE(answers.answerFor(1), QString("NOT GIVEN"));
        QTest::keyClick(chips[2], Qt::Key_Tab);
        QVERIFY(chips[3]->hasFocus());
        QTest::keyClick(chips[3], Qt::Key_Return); // pressed as a click is, briefly
        QTRY_COMPARE(answers.answerFor(2), QString("TRUE"));
    }

    // Without reuse, the letter item 25 holds is disabled (and muted) in the
    // other items' drop-downs but not in its own; with reuse nothing is.
    void boxMatch_data() {
        QTest::addColumn<bool>("reuse");
        QTest::newRow("without reuse") << false;
        QTest::newRow("with reuse") << true;
    }
    void boxMatch() {
        QFETCH(bool, reuse);
        const BoxMatchBlock block{std::nullopt, fiveLetters, {{24, "the survey"}, {25, "the interviews"}, {26, "the poster"}}, reuse};
        auto *view = live(block);
        Window w(view);
        const auto combos = kids<QComboBox>(view);
        QCOMPARE(combos.size(), 3);
        QCOMPARE(combos[1]->currentIndex(), -1);
        QCOMPARE(combos[1]->width(), 76);
        emit combos[1]->activated(4);
        QCOMPARE(answers.answerFor(25), QString("E"));
        QCOMPARE(changes, 1);
        QCOMPARE(combos[1]->currentText(), QString("E"));
        const auto entry = [](QComboBox *c, int i) { return qobject_cast<QStandardItemModel *>(c->model())->item(i); };
        QCOMPARE(entry(combos[0], 4)->isEnabled(), reuse);
        QCOMPARE(entry(combos[2], 4)->isEnabled(), reuse);
        QVERIFY(entry(combos[1], 4)->isEnabled());
        QVERIFY(entry(combos[0], 3)->isEnabled());
        if (!reuse)
            QCOMPARE(entry(combos[0], 4)->foreground().color(), AppThemeColors(combos[0]).mutedText());
        // Moving 25 to A gives E back to the others.
        emit combos[1]->activated(0);
        QVERIFY(entry(combos[0], 4)->isEnabled());
        QCOMPARE(entry(combos[0], 0)->isEnabled(), reuse);
        // Box of options: «A. text».
        QVERIFY(named(kids<BlockText>(view), "A. easier than expected"));
    }

    // The drop-downs are pills like the gap fields, their edge standing out
    // from the card in both themes, thicker with the focus; read as drawn.
    void boxMatchDropDownLook_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void boxMatchDropDownLook() {
        QFETCH(bool, dark);
        AppTheme::instance().setDarkMode(dark);
        const BoxMatchBlock block{std::nullopt, fiveLetters, {{24, "the survey"}, {25, "the interviews"}}, false};
        auto *view = live(block);
        Window w(view);
        QApplication::setActiveWindow(&w.widget);
        // The second one, while the first has the focus.
        kids<QComboBox>(view)[0]->setFocus(Qt::TabFocusReason);
        QComboBox *combo = kids<QComboBox>(view)[1];
        QTRY_VERIFY(!combo->hasFocus());
        const auto shoot = [&] {
            waitForAnimations(&w.widget);
            return w.widget.grab(QRect(combo->mapTo(&w.widget, QPoint()), combo->size())).toImage();
        };
        const QColor card = combo->parentWidget()->grab().toImage().pixelColor(combo->x() - 4, combo->y() + combo->height() / 2);
        // How far in from the left the edge starts on a row, and how many pixels of the edge stand out there.
        const auto edgeStart = [&](const QImage &shot, int y) {
            for (int x = 0; x < shot.width() / 2; ++x)
                if (contrastRatio(shot.pixelColor(x, y), card) >= 1.5)
                    return x;
            return shot.width();
        };
        const auto edgeWidth = [&](const QImage &shot) {
            int n = 0;
            for (int x = 0; x < 6; ++x)
                n += contrastRatio(shot.pixelColor(x, shot.height() / 2), card) >= 3.0;
            return n;
        };
        const QImage idle = shoot();
        const int h = idle.height();
        QVERIFY2(edgeStart(idle, 2) >= h / 4, qPrintable(QString::number(edgeStart(idle, 2))));
        QVERIFY(edgeStart(idle, h / 2) <= 1);
        QVERIFY2(drawnContrast(idle, QRect(0, h / 3, 3, h / 3), card) >= 3.0, "the edge stands out from the card");
        combo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(combo->hasFocus());
        const QImage focused = shoot();
        QVERIFY2(edgeWidth(focused) > edgeWidth(idle), qPrintable(QStringLiteral("%1 / %2").arg(edgeWidth(focused)).arg(edgeWidth(idle))));
        AppTheme::instance().setDarkMode(false);
    }

    // A marked box-matching row: a tick when right, the accepted letters in
    // warm when wrong, and no drop-down takes input.
    void boxMatchMarked() {
        const BoxMatchBlock block{std::nullopt, fiveLetters, {{24, "the survey"}, {25, "the interviews"}}, false};
        answers.setAnswer(24, "A");
        answers.setAnswer(25, "E");
        auto *view = review(block, {result(24, "A", {"A"}, true), result(25, "E", {"B", "C"}, false)}, true);
        Window w(view);
        const auto marks = view->findChildren<BlockText *>("boxMatchMark");
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[0]->text(), QString("✓"));
        QCOMPARE(marks[0]->color(), MockTestColors::right());
        QCOMPARE(marks[1]->text(), QString("B/C"));
        QCOMPARE(marks[1]->color(), MockTestColors::warm());
        for (QComboBox *c : kids<QComboBox>(view))
            QVERIFY(!c->isEnabled());
        QCOMPARE(kids<QComboBox>(view)[1]->currentText(), QString("E"));
    }

    // "Selected 2 of 2" refuses a third pick; unpicking B leaves 1 of 2.
    void multiSelect() {
        auto *view = live(pair);
        Window w(view);
        auto *count = view->findChild<BlockText *>("selectedCount");
        QCOMPARE(count->text(), QString("Selected 0 of 2"));
        const auto tiles = kids<OptionTile>(view);
        QCOMPARE(tiles.size(), 5);
        QVERIFY(tiles[0]->isMulti());
        QTest::mouseClick(tiles[1], Qt::LeftButton);
        QTest::mouseClick(tiles[3], Qt::LeftButton);
        QCOMPARE(count->text(), QString("Selected 2 of 2"));
        QTest::mouseClick(tiles[2], Qt::LeftButton);
        QCOMPARE(answers.multiFor(pair.groupKey()), (std::set<QString>{"B", "D"}));
        QVERIFY(!tiles[2]->mark().selected);
        QCOMPARE(tiles[1]->iconColor(), MockTestColors::accent());
        QCOMPARE(tiles[2]->iconColor(), AppThemeColors(tiles[2]).mutedText());
        QTest::mouseClick(tiles[1], Qt::LeftButton);
        QCOMPARE(count->text(), QString("Selected 1 of 2"));
        QCOMPARE(changes, 4);
    }

    // The table is stacked below 560 px of its own width and a sideways
    // table from 560; a blank cell line is 8 px of space.
    void tableThreshold_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("559") << 559 << true;
        QTest::newRow("560") << 560 << false;
        QTest::newRow("900") << 900 << false;
        QTest::newRow("320") << 320 << true;
    }
    void tableThreshold() {
        QFETCH(int, width);
        auto *view = live(table);
        Window w(view, width);
        auto *t = view->findChild<TableBlockView *>();
        QTRY_COMPARE(t->width(), width);
        QTEST(t->isStacked(), "stacked");
        QCOMPARE(t->wideTable()->isVisible(), !t->isStacked());
        QCOMPARE(t->stackedCards()->isVisible(), t->isStacked());
        // Every gap once on screen; the form not shown holds the same gaps.
        QList<int> shown;
        for (GapField *g : t->shownGaps())
            shown << g->number();
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<int>{3, 4, 5}));
        QCOMPARE(view->gapFields().size(), 6);
        if (!t->isStacked()) {
            QScrollArea *scroll = t->wideTable();
            QCOMPARE(scroll->widget()->width(), TableBlockView::minTableWidth);
            QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, width < TableBlockView::minTableWidth);
        }
        // "line one", 8 px, "line two {5}" (the cell's 2 px between lines once).
        GapField *five = view->gapField(5);
        auto *lineTwo = qobject_cast<GappedText *>(five->parentWidget());
        QVERIFY(lineTwo && lineTwo->hasGaps());
        QWidget *cell = lineTwo->parentWidget();
        GappedText *lineOne = nullptr;
        for (auto *g : cell->findChildren<GappedText *>(Qt::FindDirectChildrenOnly))
            if (g->text() == "line one")
                lineOne = g;
        QVERIFY(lineOne && !lineOne->hasGaps());
        QCOMPARE(lineTwo->y() - (lineOne->geometry().bottom() + 1), TableBlockView::blankLine + 2);
    }

    // Text typed into a gap survives the switch across the threshold (the
    // focus and the caret go to the same gap of the other form) and a view
    // made again from the page's store.
    void gapSurvivesSwitch() {
        auto *view = live(table);
        Window w(view, 800);
        QApplication::setActiveWindow(&w.widget);
        auto *t = view->findChild<TableBlockView *>();
        QTRY_VERIFY(!t->isStacked());
        GapField *wide = view->gapField(4);
        wide->edit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(wide->edit(), "Thursday ");
        QCOMPARE(answers.answerFor(4), QString("Thursday"));
        QCOMPARE(changes, 9);
        QTest::keyClick(wide->edit(), Qt::Key_Left);
        w.widget.resize(500, 900);
        QTRY_VERIFY(t->isStacked());
        GapField *narrow = view->gapField(4);
        QVERIFY(narrow != wide);
        QCOMPARE(narrow->text(), QString("Thursday "));
        QVERIFY(narrow->edit()->hasFocus());
        QCOMPARE(narrow->edit()->cursorPosition(), 8);
        QTest::keyClick(narrow->edit(), Qt::Key_Backspace);
        QCOMPARE(answers.answerFor(4), QString("Thursda"));
        w.widget.resize(800, 900);
        QTRY_VERIFY(!t->isStacked());
        QCOMPARE(wide->text(), QString("Thursda "));

        // A view made again shows the store's text.
        auto *again = live(table);
        Window w2(again, 800);
        QCOMPARE(again->gapField(4)->text(), QString("Thursda "));
    }

    // A keystroke updates in place: the same line edit keeps the focus and
    // the caret; Return moves to the next gap, in the next block too.
    void typingInPlace() {
        const TextBlock first{"Name: Maria {1}, born {2} May.", TextStyleKind::body};
        const TextBlock second{"City gardens give bees a longer {3} season.", TextStyleKind::bullet};
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *a = live(first);
        auto *b = live(second);
        column->addWidget(a);
        column->addWidget(b);
        Window w(page);
        QApplication::setActiveWindow(&w.widget);
        QLineEdit *edit = a->gapField(1)->edit();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, "Kowalsk");
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(answers.answerFor(1), QString("owalsk"));
        QCOMPARE(a->gapField(1)->edit(), edit);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(a->gapField(2)->edit()->hasFocus());
        QTest::keyClick(a->gapField(2)->edit(), Qt::Key_Return);
        QVERIFY(b->gapField(3)->edit()->hasFocus());
        // Emptying a gap removes its answer.
        QTest::keyClicks(b->gapField(3)->edit(), "x");
        QTest::keyClick(b->gapField(3)->edit(), Qt::Key_Backspace);
        QVERIFY(!answers.typed().contains(3));
    }

    // Marked review: a wrong gap is warm with the accepted answers under it,
    // a right one green with nothing under it, a blank one counts as wrong;
    // nothing takes typing.
    void markedGaps_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QString>("under");
        QTest::newRow("wrong") << "wood" << false << MockTestColors::warm() << "metal / metals";
        QTest::newRow("right") << "metal" << true << MockTestColors::right() << "";
        QTest::newRow("blank") << "" << false << MockTestColors::warm() << "metal / metals";
    }
    void markedGaps() {
        QFETCH(QString, typed);
        QFETCH(bool, correct);
        gaps.setText(8, typed);
        auto *view = review(TextBlock{"Made of {8}.", TextStyleKind::body}, {result(8, typed, {"metal", "metals"}, correct)}, true);
        Window w(view);
        GapField *gap = view->gapField(8);
        QTEST(gap->borderColor(), "border");
        QTEST(gap->accepted().value_or(QString()), "under");
        QCOMPARE(gap->text(), typed);
        QVERIFY(gap->isReadOnly());
        QVERIFY(!gap->edit()->isEnabled() || gap->edit()->isReadOnly());
        QTest::keyClicks(gap->edit(), "zz");
        QCOMPARE(gap->text(), typed);
        QCOMPARE(changes, 0);
    }

    // What was typed stays legible in marked review, in both themes, beside
    // the accepted answers: read from the field as drawn.
    void reviewedGapTextIsLegible_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("correct");
        QTest::newRow("light wrong") << false << false;
        QTest::newRow("light right") << false << true;
        QTest::newRow("dark wrong") << true << false;
        QTest::newRow("dark right") << true << true;
    }
    void reviewedGapTextIsLegible() {
        QFETCH(bool, dark);
        QFETCH(bool, correct);
        AppTheme::instance().setDarkMode(dark);
        gaps.setText(8, QStringLiteral("WWWW"));
        auto *view = review(TextBlock{"Made of {8}.", TextStyleKind::body}, {result(8, "WWWW", {"metal"}, correct)}, true);
        Window w(view);
        setBackground(&w.widget, AppThemeColors(view).cardSurface());
        GapField *gap = view->gapField(8);
        QVERIFY(!gap->isEnabled());
        QVERIFY(waitForAnimations(&w.widget));
        const QImage shot = w.widget.grab(QRect(gap->mapTo(&w.widget, QPoint()), gap->size())).toImage();
        const QRect text = gap->edit()->geometry();
        // The pill's fill beside the text.
        const QColor fill = shot.pixelColor(int(gap->pillRect().right()) - 8, int(gap->pillRect().center().y()));
        const double ratio = drawnContrast(shot, text, fill);
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
        if (!correct) {
            // The accepted answers under the pill, on the card.
            const QRect under(0, int(gap->pillRect().bottom()) + 1, gap->width(),
                              gap->height() - int(gap->pillRect().bottom()) - 1);
            const double acceptedRatio = drawnContrast(shot, under, AppThemeColors(view).cardSurface());
            QVERIFY2(acceptedRatio >= 4.5, qPrintable(QString::number(acceptedRatio)));
        }
        AppTheme::instance().setDarkMode(false);
    }

    // A choice answered B whose key is C: B warm, C outlined green, the badge
    // warm; answers-only review colours nothing and takes no taps.
    void markedChoice_data() {
        QTest::addColumn<bool>("showMarks");
        QTest::newRow("marked") << true;
        QTest::newRow("answers only") << false;
    }
    void markedChoice() {
        QFETCH(bool, showMarks);
        answers.setAnswer(4, "B");
        auto *view = review(choice, {result(4, "B", {"C"}, false)}, showMarks);
        Window w(view);
        const auto tiles = kids<OptionTile>(view);
        const QColor neutral = AppThemeColors(view).subtleBorder();
        // A chosen option that no longer takes input is warm in both reviews
        // (the answers-only view has no answers to show).
        QCOMPARE(tiles[1]->stateColor(), MockTestColors::warm());
        QCOMPARE(tiles[2]->stateColor(), showMarks ? MockTestColors::right() : neutral);
        QCOMPARE(tiles[2]->borderWidth(), showMarks ? 1.6 : 1.0);
        QCOMPARE(tiles[0]->stateColor(), neutral);
        QCOMPARE(view->badges().first()->fillColor(), showMarks ? MockTestColors::warm() : MockTestColors::reading());
        QTest::mouseClick(tiles[0], Qt::LeftButton);
        QCOMPARE(answers.answerFor(4), QString("B"));
        QCOMPARE(changes, 0);
        QVERIFY(!tiles[0]->isEnabled());
    }

    // Answers-only review of every kind: no badge, chip, tile, letter or gap
    // carries a result's colour and nothing takes input.
    void answersOnlyColoursNothing() {
        const ReadingTest test = MockFixtures::readingTest();
        TestAnswers none;
        const TestScore score = ReadingTestService::grade(test, none);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        for (const ContentBlock *block : test.blocks())
            column->addWidget(review(*block, score.results, false));
        Window w(page, 800);
        for (NumberBadge *b : kids<NumberBadge>(page))
            QCOMPARE(b->fillColor(), MockTestColors::reading());
        QVERIFY(!kids<MarkButton>(page).isEmpty());
        for (MarkButton *m : kids<MarkButton>(page)) {
            QCOMPARE(m->mark().tone(), Tone::neutral);
            QVERIFY(!m->isEnabled());
        }
        for (GapField *g : kids<GapField>(page)) {
            QCOMPARE(g->borderColor(), MockTestColors::accent());
            QVERIFY(!g->accepted());
            QVERIFY(g->isReadOnly());
        }
        for (QComboBox *c : kids<QComboBox>(page))
            QVERIFY(!c->isEnabled());
    }

    // A heading keeps "{5}" as text; a grid row marks its letters.
    void headingAndGrid() {
        auto *heading = live(TextBlock{"Notes on {5}", TextStyleKind::heading});
        Window w(heading);
        QVERIFY(heading->gapFields().isEmpty());
        QCOMPARE(heading->findChild<BlockText *>("blockHeading")->text(), QString("Notes on {5}"));
        QVERIFY(heading->block().index() == 6);

        const GridBlock grid{std::nullopt, {{"A", "Dr Patel"}, {"B", "Dr Moss"}}, {{13, "a smaller sample"}}};
        auto *view = live(grid);
        Window w2(view);
        const auto letters = kids<LetterButton>(view);
        QCOMPARE(letters.size(), 2);
        QTest::mouseClick(letters[1], Qt::LeftButton);
        QCOMPARE(answers.answerFor(13), QString("B"));
        QCOMPARE(letters[1]->fillColor().alpha(), 38); // 15 %
        QVERIFY(named(kids<BlockText>(view), "A. Dr Patel"));
    }

    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_question_block_view screenshots
    void screenshots_data() { Screenshots::addRows(QSize(900, 640)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        const ListeningTest listening = MockFixtures::listeningTest();
        const ReadingTest reading = MockFixtures::readingTest();
        std::vector<const ContentBlock *> blocks = listening.blocks();
        const auto more = reading.blocks();
        blocks.insert(blocks.end(), more.begin(), more.end());
        AnswerKey key = listening.answerKey;
        key.insert(reading.answerKey.begin(), reading.answerKey.end());

        // Half the answers right, some wrong, some blank.
        TestAnswers given;
        GapTexts typed;
        int i = 0;
        for (const auto &[number, accepted] : key) {
            const QString answer = i % 3 == 0 ? accepted.first() : i % 3 == 1 ? QString("B") : QString();
            ++i;
            given.setAnswer(number, answer);
            typed.setText(number, answer);
        }
        given.toggleMulti("8-9", "B", 2);
        given.toggleMulti("8-9", "E", 2);
        given.toggleMulti("9-10", "A", 2);
        const TestScore score = ObjectiveTestService::grade(key, given, {}, blocks);

        const char *modes[] = {"test", "marked", "answers"};
        for (int mode = 0; mode < 3; ++mode) {
            // The whole column at the window's width, as a page scrolls through it.
            QWidget page;
            setBackground(&page, AppThemeColors::forBrightness(shot->dark).pageBg());
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(18);
            for (const ContentBlock *block : blocks) {
                if (mode == 0)
                    column->addWidget(new QuestionBlockView(*block, given, typed, [] {}));
                else
                    column->addWidget(new QuestionBlockView(*block, given, typed, {}, resultsByNumber(score.results), mode == 1));
            }
            const int width = shot->window.width();
            page.resize(width, 600);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            page.resize(width, column->totalHeightForWidth(width));
            QVERIFY(waitForAnimations(&page));
            page.grab().save(shot->path(QStringLiteral("question-blocks-") + modes[mode]));
        }
        // The tables stacked, on a narrow column.
        QWidget narrow;
        setBackground(&narrow, AppThemeColors::forBrightness(shot->dark).pageBg());
        auto *column = new QVBoxLayout(&narrow);
        column->setSpacing(18);
        for (const ContentBlock *block : blocks)
            if (std::holds_alternative<TableBlock>(*block))
                column->addWidget(new QuestionBlockView(*block, given, typed, {}, resultsByNumber(score.results), true));
        narrow.resize(480, 600);
        narrow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&narrow));
        narrow.resize(480, column->totalHeightForWidth(480));
        QVERIFY(waitForAnimations(&narrow));
        narrow.grab().save(shot->path(QStringLiteral("question-blocks-stacked-tables")));
        AppTheme::instance().apply(ThemeSettings{});
    }
};

QUILLET_TEST_MAIN(TstMocktestQuestionBlockView)
#include "tst_mocktest_question_block_view.moc"
