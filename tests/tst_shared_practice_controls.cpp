/*
 * Checks the practice screens' shared widgets and theme helpers. It covers the dark and light
 * palettes and how colours are toned, the side gutter that caps content width, and the header's
 * counter and progress. It also covers the answer options' layout, colours, animation and tapping,
 * the primary and grade buttons, the session summary, the app bar chips, the growing list footer,
 * the gallery page and decorated line edits. Checks on geometry and pixels first show their widget
 * and wait until it is exposed or active.
 */
#include "support/animations.h"
#include "support/test_main.h"
#include "ui/dev/practice_gallery.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

class TstPracticeControls : public QObject {
    Q_OBJECT
private slots:
    // Several tests call setDarkMode or setTextScale on the one shared theme instance; resetting
    // it here keeps those changes from carrying into the next test.
    void init() { AppTheme::instance().apply(ThemeSettings{}); }

    void practiceTone_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<uint>("dark");
        // In dark mode the expected values move each channel, alpha included, 30 percent of the
        // way to 255: 0 becomes 77 (76.5 rounded) and a 0x80 alpha becomes 0xA6, while white stays
        // white. Light mode must give back every colour unchanged.
        QTest::newRow("warning") << 0xFFFBBF24u << qRgba(0xFC, 0xD2, 0x66, 0xFF);
        QTest::newRow("black") << 0xFF000000u << qRgba(77, 77, 77, 0xFF);
        QTest::newRow("translucent") << 0x80000000u << qRgba(77, 77, 77, 0xA6);
        QTest::newRow("white") << 0xFFFFFFFFu << 0xFFFFFFFFu;
    }

    void practiceTone() {
        QFETCH(uint, color);
        QFETCH(uint, dark);
        const QColor c = QColor::fromRgba(color);
        QCOMPARE(PracticeTheme::forBrightness(true).practiceTone(c).rgba(), dark);
        QCOMPARE(PracticeTheme::forBrightness(false).practiceTone(c).rgba(), color);
    }

    void practiceColours() {
        const PracticeTheme d = PracticeTheme::forBrightness(true), l = PracticeTheme::forBrightness(false);
        // Each row pairs one dark and one light palette entry with the exact ARGB value each must
        // return.
        const QList<std::tuple<QColor, QColor, uint, uint>> table = {
            {d.practiceBorder(), l.practiceBorder(), 0xFF283241, 0xFFE1E7EF},
            {d.practiceRaised(), l.practiceRaised(), 0xFF1C242E, 0xFFF6F8FB},
            {d.practiceAccent(), l.practiceAccent(), 0xFF14A3C2, 0xFF0B87A6},
            {d.practiceCard(), l.practiceCard(), 0xFF141A22, 0xFFFFFFFF},
            {d.practiceInfo(), l.practiceInfo(), 0xFF818CF8, 0xFF4F46E5},
            {d.practiceError(), l.practiceError(), 0xFFF87171, 0xFFDC2626},
            {d.practiceWarning(), l.practiceWarning(), 0xFFFBBF24, 0xFFD97706},
            {d.practiceSuccess(), l.practiceSuccess(), 0xFF34D399, 0xFF059669},
            {d.practiceAppBar(), l.practiceAppBar(), 0xFF111821, 0xFF2A416A},
            {d.practiceBg(), l.practiceBg(), 0xFF0A0E13, 0xFFF2F5F9},
        };
        for (const auto &[dark, light, wantDark, wantLight] : table) {
            QCOMPARE(dark.rgba(), wantDark);
            QCOMPARE(light.rgba(), wantLight);
        }
    }

    void gutter_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("side");
        // The side margin is half of however much the window is wider than maxWidth, and zero when
        // it is not wider: (1200-800)/2 = 200 and (1000-600)/2 = 200.
        QTest::newRow("narrow") << 600 << 800 << 0;
        QTest::newRow("exact") << 800 << 800 << 0;
        QTest::newRow("wide") << 1200 << 800 << 200;
        QTest::newRow("custom max") << 1000 << 600 << 200;
    }

    void gutter() {
        QFETCH(int, window);
        QFETCH(int, maxWidth);
        QFETCH(int, side);
        QWidget w;
        w.resize(window, 300);
        QWidget inner(&w);
        // The gutter is asked for on a child that was never resized, so the expected margins show
        // it follows the enclosing window's width.
        const QMargins m = practiceGutter(&inner, maxWidth);
        QCOMPARE(m, QMargins(side, 0, side, 0));
    }

    void headerCounterAndBar_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("progress");
        // The counter shows the index plus one over the total, even with a total of 0 (1 / 0).
        // Progress is (index+1)/total, so 3/20 = 0.15 and 20/20 = 1; with a total of 0 it is 0.
        QTest::newRow("empty") << 0 << 0 << "1 / 0" << 0.0;
        QTest::newRow("last") << 19 << 20 << "20 / 20" << 1.0;
        QTest::newRow("third") << 2 << 20 << "3 / 20" << 0.15;
    }

    void headerCounterAndBar() {
        QFETCH(int, index);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(double, progress);
        PracticeHeader h(new PracticeBadge(Icons::Bolt, QStringLiteral("Cloze"), Qt::blue), index, total);
        QCOMPARE(h.counterText(), text);
        // Adding 1 to both sides lets qFuzzyCompare handle the expected 0.0, because it cannot
        // compare against zero directly.
        QVERIFY(qFuzzyCompare(1.0 + h.progress(), 1.0 + progress));
    }

    void headerSitsInTheGutter() {
        QWidget window;
        window.resize(1200, 400);
        auto *header = new PracticeHeader(new PracticeBadge(Icons::Bolt, QStringLiteral("Cloze"), Qt::blue), 0, 5, &window);
        header->setGeometry(0, 0, 1200, header->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A 1200 px window gets a 200 px gutter, and 16 px of padding puts the badge at 216.
        // Vertically the badge is centred in the space left after 14 px above and 18 px below.
        QCOMPARE(header->badge()->x(), 200 + 16);
        QCOMPARE(header->badge()->y(), 14 + (header->sizeHint().height() - 14 - 18 - header->badge()->height()) / 2);
        window.resize(600, 400);
        header->setGeometry(0, 0, 600, header->sizeHint().height());
        // At 600 px there is no gutter, so only the 16 px padding is left.
        QCOMPARE(header->badge()->x(), 16);
    }

    void optionMarkerAndDirection() {
        // Index 3 gives the letter D. The marker is a 28 px square 14 px in from the leading edge,
        // centred on the tile, and the text starts 12 px after it: 14+28+12 = 54.
        PracticeOption d(QStringLiteral("fourth"), PracticeOptionState::idle, {}, 3);
        d.resize(400, d.heightForWidth(400));
        QCOMPARE(d.markerLetter(), QStringLiteral("D"));
        QCOMPARE(d.markerRect(), QRectF(14, d.tileRect().center().y() - 14, 28, 28));
        QCOMPARE(d.textRect().left(), 14.0 + 28 + 12);

        // Without an index there is no letter and the marker rect is null, so the text starts at
        // the 14 px padding.
        PracticeOption plain(QStringLiteral("no marker"), PracticeOptionState::idle);
        plain.resize(400, plain.heightForWidth(400));
        QCOMPARE(plain.markerLetter(), QString());
        QVERIFY(plain.markerRect().isNull());
        QCOMPARE(plain.textRect().left(), 14.0);

        // Right to left, the marker moves to the right edge (400-14) and the trailing area to the
        // left padding. The text must fit between them, 12 px from the marker and 8 px from the
        // trailing area; the 0.01 allows for floating-point rounding.
        PracticeOption rtl(QStringLiteral("پاسخ"), PracticeOptionState::correct, {}, 0, Qt::RightToLeft, 16);
        rtl.resize(400, rtl.heightForWidth(400));
        QCOMPARE(rtl.markerRect().right(), 400.0 - 14);
        QCOMPARE(rtl.trailingRect().left(), 14.0);
        QVERIFY(rtl.textRect().right() <= rtl.markerRect().left() - 12 + 0.01);
        QVERIFY(rtl.textRect().left() >= rtl.trailingRect().right() + 8 - 0.01);
        QCOMPARE(rtl.markerLetter(), QStringLiteral("A"));
        // Ten pixels below every tile.
        QCOMPARE(rtl.tileRect().height(), rtl.height() - 10.0);
    }

    void optionLookByState_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("state");
        QTest::addColumn<uint>("fill");
        QTest::addColumn<uint>("border");
        QTest::addColumn<double>("width");
        // The row names show states 0 to 3 as idle, correct, wrong and dimmed. Idle and dimmed
        // share the raised fill, the plain border and a 1 px width. Correct and wrong use the
        // success or error colour as a 2 px border, and as a fill with alpha 26 in light mode and
        // 38 in dark mode.
        QTest::newRow("light idle") << false << 0 << 0xFFF6F8FBu << 0xFFE1E7EFu << 1.0;
        QTest::newRow("light correct") << false << 1 << ((26u << 24) | 0x059669u) << 0xFF059669u << 2.0;
        QTest::newRow("light wrong") << false << 2 << ((26u << 24) | 0xDC2626u) << 0xFFDC2626u << 2.0;
        QTest::newRow("light dimmed") << false << 3 << 0xFFF6F8FBu << 0xFFE1E7EFu << 1.0;
        QTest::newRow("dark correct") << true << 1 << ((38u << 24) | 0x34D399u) << 0xFF34D399u << 2.0;
        QTest::newRow("dark wrong") << true << 2 << ((38u << 24) | 0xF87171u) << 0xFFF87171u << 2.0;
    }

    void optionLookByState() {
        QFETCH(bool, dark);
        QFETCH(int, state);
        QFETCH(uint, fill);
        QFETCH(uint, border);
        QFETCH(double, width);
        AppTheme::instance().setDarkMode(dark);
        PracticeOption o(QStringLiteral("x"), PracticeOptionState(state), {}, 0);
        QCOMPARE(o.currentFill().rgba(), fill);
        QCOMPARE(o.currentBorder().rgba(), border);
        QCOMPARE(o.currentBorderWidth(), width);
        // Only the correct and wrong states reserve a trailing area.
        QCOMPARE(o.trailingRect().isNull(), state == 0 || state == 3);
    }

    void optionStateChangeAnimates() {
        PracticeOption o(QStringLiteral("x"), PracticeOptionState::idle, {}, 0);
        o.resize(300, 60);
        o.setState(PracticeOptionState::correct);
        // The border starts from the old look and reaches the new one at the
        // animation's end.
        QCOMPARE(o.currentBorder().rgba(), 0xFFE1E7EFu);
        QVERIFY(animating(&o));
        // The border colour and width reach the correct state's values only after the running
        // animation has finished.
        QVERIFY(waitForAnimations(&o));
        QCOMPARE(o.currentBorder().rgba(), 0xFF059669u);
        QCOMPARE(o.currentBorderWidth(), 2.0);
    }

    void optionTapsOnlyWithCallback() {
        int taps = 0;
        // The tile is the top 50 of the 60 px, since the tile is 10 px shorter than the widget, so
        // a click at y 20 lands on it.
        PracticeOption tappable(QStringLiteral("x"), PracticeOptionState::idle, [&taps] { ++taps; }, 0);
        tappable.resize(300, 60);
        QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(100, 20));
        QCOMPARE(taps, 1);
        // The space below the tile is not part of it.
        QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(100, 55));
        // A click at y 55 falls in the 10 px strip below the tile, so the count stays at 1.
        QCOMPARE(taps, 1);
        // The space key taps too, calling the callback a second time.
        QTest::keyClick(&tappable, Qt::Key_Space);
        QCOMPARE(taps, 2);

        // This option is dimmed and has no callback: clicking emits no tapped signal, and
        // tappable() is false.
        PracticeOption inert(QStringLiteral("x"), PracticeOptionState::dimmed, {}, 0);
        QSignalSpy spy(&inert, &PracticeOption::tapped);
        inert.resize(300, 60);
        QTest::mouseClick(&inert, Qt::LeftButton, {}, QPoint(100, 20));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!inert.tappable());
    }

    void optionTextWraps() {
        const QString longText = QStringLiteral("a long answer option that certainly needs more than one line at this width");
        PracticeOption o(longText, PracticeOptionState::idle, {}, 0);
        // The long text wraps onto more lines at 220 px than at 2000 px, so the option gets
        // taller.
        QVERIFY(o.heightForWidth(220) > o.heightForWidth(2000));
        // One short line: the 28 px marker sets the height.
        PracticeOption s(QStringLiteral("ok"), PracticeOptionState::idle, {}, 0);
        // The lower bound is the 28 px marker plus 24 px more, plus the 10 px strip below the
        // tile: 62.
        QVERIFY(s.heightForWidth(400) >= 28 + 24 + 10);
    }

    void primaryButtonDisabledWithoutCallback() {
        // Built without a callback the button starts disabled. With one it is enabled, a click
        // calls it once, and it takes any spare width in its row.
        PracticePrimaryButton off(QStringLiteral("Check"), Icons::Done);
        QVERIFY(!off.isEnabled());
        int presses = 0;
        PracticePrimaryButton on(QStringLiteral("Check"), Icons::Done, [&presses] { ++presses; });
        on.resize(300, on.sizeHint().height());
        QVERIFY(on.isEnabled());
        QTest::mouseClick(&on, Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(on.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    void gradeButtonsShareTheRow() {
        // Four buttons in an 800 px row with no margins or spacing must each get exactly 200, even
        // the one with a much longer label.
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        QList<PracticeGradeButton *> buttons;
        for (const QString &label : {QStringLiteral("Again"), QStringLiteral("Hard"), QStringLiteral("Good"),
                                     QStringLiteral("Easy, a much longer label")})
            buttons << new PracticeGradeButton(label, Qt::red);
        for (auto *b : buttons)
            layout->addWidget(b);
        row.resize(800, 60);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        for (auto *b : buttons)
            QCOMPARE(b->width(), 200);
    }

    // A short summary in a tall window keeps its items together at the top:
    // the gaps are the design's, whatever the window's height.
    void summaryKeepsTogetherInATallWindow() {
        PracticeSummaryView::Session session;
        session.reviewed = QStringLiteral("1 word reviewed");
        session.classes = {{QStringLiteral("Good"), 1, Qt::green}};
        PracticeSummaryView view(session, PracticeSummaryView::Look{});
        view.resize(600, 1400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *title = view.findChild<QLabel *>(QStringLiteral("summaryTitle"));
        auto *reviewed = view.findChild<QLabel *>(QStringLiteral("summaryReviewed"));
        // The -1 turns QRect's inclusive bottom into the number of pixels between the title and
        // the line below it; QTRY allows for layout that is still pending after the show.
        QTRY_COMPARE(reviewed->geometry().top() - title->geometry().bottom() - 1, PracticeSummaryView::Look{}.titleGap);
        auto *again = view.findChild<QWidget *>(QStringLiteral("practiceAgain"));
        // The bottom edge of the practice-again control, mapped into the view, must stay above 700
        // in a 1400 px tall view.
        QVERIFY(again->mapTo(&view, QPoint(0, again->height())).y() < 700);
    }

    // The reason of a row worth another look is slanted, also after the
    // theme sets every font again.
    void summaryReasonStaysSlanted() {
        PracticeSummaryView::Session session;
        session.reviewed = QStringLiteral("2 words reviewed");
        session.classes = {{QStringLiteral("Struggled"), 1, Qt::red}, {QStringLiteral("Good"), 1, Qt::green}};
        session.needsWork = {{QStringLiteral("Catering"), QStringLiteral("Answered wrong")}};
        session.itemName = QStringLiteral("needsWorkWord");
        PracticeSummaryView view(session, PracticeSummaryView::Look{});
        view.resize(600, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *reason = view.findChild<QLabel *>(QStringLiteral("needsWorkReason"));
        QVERIFY(reason->font().italic());
        // Changing the text scale makes the theme set fonts again. The reason must then match the
        // theme's font for the slanted 11.5 role, and still be italic.
        AppTheme::instance().setTextScale(1.3);
        QTRY_COMPARE(reason->font(), AppTheme::instance().font(FontRole(11.5).slanted()));
        QVERIFY(reason->font().italic());
    }

    void chipBar() {
        AppBarChipBar empty;
        // An empty bar keeps its 38 px height and holds no chips.
        QCOMPARE(empty.height(), 38);
        QVERIFY(empty.chips().isEmpty());

        int tapped = -1;
        QList<AppBarChipData> items;
        for (int i = 0; i < 20; ++i)
            items << AppBarChipData{QStringLiteral("Category %1").arg(i), i == 0, [&tapped, i] { tapped = i; }};
        AppBarChipBar bar(items);
        bar.resize(300, 38);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.chips().size(), 20);
        QCOMPARE(bar.chips()[0]->height(), 28);
        // Twenty chips cannot fit in 300 px, so the scroll area gets a horizontal range.
        QVERIFY(bar.scrollArea()->horizontalScrollBar()->maximum() > 0);
        QTest::mouseClick(bar.chips()[1], Qt::LeftButton);
        QCOMPARE(tapped, 1);
        // Reusing the chips keeps their widgets, so the selection can animate.
        AppBarChip *second = bar.chips()[1];
        // The geometry before the selection change, to compare against afterwards.
        QList<QRect> places;
        for (const AppBarChip *chip : bar.chips())
            places << chip->geometry();
        items[0].selected = false;
        items[1].selected = true;
        bar.setItems(items);
        // A list of the same length reuses the existing chip widgets and gives them the new data.
        QCOMPARE(bar.chips()[1], second);
        QVERIFY(second->data().selected);
        // No chip moves or changes size with the selection.
        QApplication::sendPostedEvents();
        for (int i = 0; i < bar.chips().size(); ++i)
            QCOMPARE(bar.chips()[i]->geometry(), places[i]);
        // An empty list removes every chip.
        bar.setItems({});
        QVERIFY(bar.chips().isEmpty());
    }

    void footerWrapsCentred() {
        GrowingListFooter footer(QStringLiteral("New words are added regularly — this list is growing fast."));
        const int wide = footer.heightForWidth(1200);
        const int narrow = footer.heightForWidth(220);
        // Wrapping at 220 px makes the footer taller than the single line it needs at 1200 px.
        QVERIFY(narrow > wide);
        // Padding 20 above and 28 below the row.
        QVERIFY(wide >= 20 + 18 + 28);
    }

    void galleryBuildsInBothThemes() {
        for (bool dark : {false, true}) {
            AppTheme::instance().setDarkMode(dark);
            PracticeGallery gallery;
            gallery.resize(480, 900);
            const QImage shot = gallery.grab().toImage();
            // grab renders the gallery without showing it; the pixel 2 px in from the bottom-right
            // corner must be the practice background of the current theme.
            QVERIFY(!shot.isNull());
            // The page background of the practice screens.
            QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2).rgba(),
                     PracticeTheme::forBrightness(dark).practiceBg().rgba());
        }
    }

    void practiceFieldIsMarked() {
        QLineEdit field;
        // The decoration sets the placeholder and marks the field with a practiceInput property
        // set to true.
        practiceInputDecoration(&field, QStringLiteral("Type here"));
        QCOMPARE(field.placeholderText(), QStringLiteral("Type here"));
        QVERIFY(field.property("practiceInput").toBool());
    }

    // A centred practice field shows its hint while focused and empty (Qt
    // hides it there); typed text is centred; clearing brings the hint back.
    void centredFieldShowsItsHintWhileFocused_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("scale");
        // The hint must show in both palettes, and also when a 1.5 text scale makes the font
        // larger.
        QTest::newRow("light") << false << 1.0;
        QTest::newRow("dark, text scale 1.5") << true << 1.5;
    }
    void centredFieldShowsItsHintWhileFocused() {
        QFETCH(bool, dark);
        QFETCH(double, scale);
        ThemeSettings theme;
        theme.darkMode = dark;
        theme.textScale = scale;
        AppTheme::instance().apply(theme);
        const QString hint = QStringLiteral("Type the missing word");
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *field = new QLineEdit;
        auto *bare = new QLineEdit; // the same field without a hint
        for (QLineEdit *f : {field, bare}) {
            practiceInputDecoration(f, f == field ? hint : QString());
            f->setAlignment(Qt::AlignCenter); // as the cards set it, after the decoration
            column->addWidget(f);
        }
        window.resize(420, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The hint's right half (the cursor waits at its left end) differs from the bare field.
        const int hintW = field->fontMetrics().horizontalAdvance(hint);
        // Starting 2 px right of centre and stopping 4 px short of half the hint's width keeps the
        // region inside the hint's right half.
        const QRect rightHalf(field->width() / 2 + 2, 0, hintW / 2 - 4, field->height());
        const auto shot = [&](QLineEdit *f) { return f->grab(rightHalf).toImage(); };
        // The bare field is grabbed while it holds focus, so its cursor and focus styling match
        // the hinted field's and only the hint can differ.
        bare->setFocus();
        QTRY_VERIFY(bare->hasFocus());
        const QImage empty = shot(bare);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(shot(field) != empty);
        // The hint sits in the middle: its two halves hold ink alike.
        const QRect leftHalf(field->width() / 2 - hintW / 2 + 4, 0, hintW / 2 - 4, field->height());
        QVERIFY(field->grab(leftHalf).toImage() != bare->grab(leftHalf).toImage());

        QTest::keyClicks(field, "cat");
        const int textW = field->fontMetrics().horizontalAdvance(QStringLiteral("cat"));
        field->grab(); // the line edit places its text when it paints
        // After "cat" the cursor should sit at the right end of the centred text, half the field
        // width plus half the text width, give or take 6 px.
        const int cursorX = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        QVERIFY2(std::abs(cursorX - (field->width() / 2 + textW / 2)) <= 6, qPrintable(QString::number(cursorX)));
        field->clear();
        // Once cleared, the field is empty and still focused, so the hint has to come back.
        QVERIFY(shot(field) != empty);
    }
};

QUILLET_TEST_MAIN(TstPracticeControls)
#include "tst_shared_practice_controls.moc"
