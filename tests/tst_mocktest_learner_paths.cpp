/*
 * Sits every built-in listening, reading, writing and speaking paper twice, through the whole app,
 * the way a learner reaches it. Each sitting starts from the skill's list, goes through the
 * briefing to the test, answers with mouse and keys, submits, reads the results, and returns to
 * the list by Escape. Time is advanced by hand through ManualTicks, and audio is played by a
 * scripted backend. The small helpers find visible widgets and click them after scrolling them
 * into view. STEP ends the current helper as soon as a check has failed, so later steps never act
 * on a null widget.
 */
#include "core/mocktest/listening/listening_tests.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "core/mocktest/reading/reading_review.h"
#include "core/mocktest/reading/reading_sitting.h"
#include "core/mocktest/speaking/speaking_interview.h"
#include "core/mocktest/speaking/speaking_tests.h"
#include "core/mocktest/writing/writing_tests.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/manual_ticks.h"
#include "support/scripted_audio_backend.h"
#include "support/test_main.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/listening/listening_result_page.h"
#include "ui/mocktest/listening/listening_test_list_page.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/mocktest/mark_button.h"
#include "ui/mocktest/mock_test_page.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_test_list_page.h"
#include "ui/mocktest/reading/reading_test_page.h"
#include "ui/mocktest/speaking/speaking_result_page.h"
#include "ui/mocktest/speaking/speaking_samples_page.h"
#include "ui/mocktest/speaking/speaking_test_list_page.h"
#include "ui/mocktest/speaking/speaking_test_page.h"
#include "ui/mocktest/writing/writing_result_page.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/mocktest/writing/writing_test_list_page.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/segmented_button.h"
#include "ui/shared/selectable_text.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QtTest>

// Every built-in paper sat as a learner reaches it: from the Mock Test tab
// through the skill's list and the briefing to the test, answered with the
// mouse and keys on the widgets on screen, submitted, its results read, and
// sat a second time. The pages here are made by the app itself, so whatever
// a page keeps must outlive the list, the briefing and the page before it.
// A step that may fail: the rest of the walk would only trip over its null.
#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

namespace {
// The order counts: a skill's value is its index among the hub cards and the int stored in each
// data row.
enum class Skill { listening, reading, writing, speaking };

// The visible widgets of a kind under a widget, in tree order.
template <typename T> QList<T *> shown(const QWidget *root) {
    // findChildren returns children in tree order, so the first match is the first visible one in
    // that order.
    QList<T *> out;
    for (T *w : root->findChildren<T *>())
        if (w->isVisible())
            out << w;
    return out;
}

// Scrolls every scroll area that holds the widget to it, then clicks it.
void click(QWidget *w) {
    // A failed QVERIFY here only returns from click itself; callers wrap it in STEP to stop their
    // own walk too.
    QVERIFY(w);
    // Each enclosing scroll area is asked in turn, so a widget inside nested scroll areas is
    // brought into view by each of them.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(w);
    // The object name is the failure message, which tells which widget stayed hidden.
    QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The visible widgets of that object name.
QList<QWidget *> named(const QWidget *root, const char *name) {
    QList<QWidget *> out;
    for (QWidget *w : shown<QWidget>(root))
        if (w->objectName() == QLatin1String(name))
            out << w;
    return out;
}

// Matches the visible text or the accessible name, for buttons that show only an icon; returns
// null when none matches, which click then reports.
QAbstractButton *buttonNamed(const QWidget *root, const QString &text) {
    for (QAbstractButton *b : shown<QAbstractButton>(root))
        if (b->text() == text || b->accessibleName() == text)
            return b;
    return nullptr;
}

void clickTab(BottomTabBar *bar, int index) {
    QVERIFY(bar->isVisible());
    // Clicks the middle of that item's rectangle and checks that the bar then reports the item as
    // selected.
    const QRect item = bar->item(index)->geometry();
    QTest::mouseClick(bar, Qt::LeftButton, {}, item.center());
    QCOMPARE(bar->currentIndex(), index);
}

// Types into the first few answer gaps on screen, then picks the first
// option of each kind that is on screen.
void answerSome(QWidget *page, const QString &text) {
    // Only the first two visible gaps get text; Return finishes each entry.
    const QList<GapField *> gaps = shown<GapField>(page);
    for (GapField *gap : gaps.mid(0, 2)) {
        STEP(click(gap->edit()));
        QTest::keyClicks(gap->edit(), text);
        QTest::keyClick(gap->edit(), Qt::Key_Return);
    }
    QSet<QByteArray> kinds;
    // Only the first enabled option of each MarkButton subclass is clicked, by class name, so one
    // option of each kind is picked on the page.
    for (MarkButton *option : shown<MarkButton>(page))
        if (option->isEnabled() && !kinds.contains(option->metaObject()->className())) {
            kinds.insert(option->metaObject()->className());
            STEP(click(option));
        }
}
} // namespace

class TstMocktestLearnerPaths : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Drives the tests' timers: tick(n) moves them on in place of waiting in real time.
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<MainApp> app;
    // Set by installScriptedAudioPlayer in init and released in cleanup; sitListening waits for
    // its enginePlaying flag.
    ScriptedAudioBackend *audio = nullptr;

    OverlayHost *host() const { return app->host(); }
    // Null unless the top page is a T, so QTRY loops can poll it until the expected page is
    // pushed.
    template <typename T> T *top() const { return qobject_cast<T *>(host()->topPage()); }

    // The skill's list, from the Mock Test tab of the bottom bar.
    QWidget *openList(Skill skill) {
        // The bar is taken as five equal slots and the fourth (index 3) is clicked at its centre:
        // with a width of 500, item is 100 and the click lands at x = 350.
        QWidget *bar = app->shell()->navigationBar();
        const int item = bar->width() / 5;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(item * 3 + item / 2, bar->height() / 2));
        auto *tab = qobject_cast<DeferredPage *>(app->shell()->page(3));
        // The tab's page is built on first use, so the test waits until it is built and shown; it
        // returns null if that never happens.
        if (!QTest::qWaitFor([tab] { return tab->built() && tab->content()->isVisible(); }))
            return nullptr;
        auto *hub = qobject_cast<MockTestPage *>(tab->content());
        // The skill's list is pushed on top of the overlay host, and that top page is returned.
        click(hub->cards()[int(skill)]);
        return host()->topPage();
    }
    // The paper index is the data row's index; for reading, that index runs across the mock tests
    // and then the practice papers, so it must follow the card order of the list page.
    static QWidget *card(QWidget *list, Skill skill, int paper) {
        switch (skill) {
        case Skill::listening:
            return qobject_cast<ListeningTestListPage *>(list)->cards()[paper];
        case Skill::reading:
            return qobject_cast<ReadingTestListPage *>(list)->cards()[paper];
        case Skill::writing:
            return qobject_cast<WritingTestListPage *>(list)->cards()[paper];
        case Skill::speaking:
            return qobject_cast<SpeakingTestListPage *>(list)->cards()[paper];
        }
        return nullptr;
    }
    // A tap on the paper's card and, once the briefing is up, on one of its buttons.
    void brief(QWidget *list, Skill skill, int paper, const QString &button = {}) {
        STEP(click(card(list, skill, paper)));
        BriefingSheet *briefing = nullptr;
        // The briefing sits inside the top layer, so the test polls until that layer exists and
        // holds one.
        QTRY_VERIFY((briefing = host()->topLayer() ? host()->topLayer()->findChild<BriefingSheet *>() : nullptr));
        QTRY_VERIFY(briefing->isVisible());
        // An empty label means the "briefingStart" button; any other label is matched by text.
        click(button.isEmpty() ? briefing->findChild<QWidget *>("briefingStart") : buttonNamed(briefing, button));
    }
    // Escape, as a learner leaves a page or a sheet.
    void escape() {
        // Escape goes to the focused widget, because that is where a real key press would land;
        // with no focus it goes to the top page.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : host()->topPage(), Qt::Key_Escape);
    }
    void closeSheet() {
        QTRY_VERIFY(qobject_cast<BottomSheet *>(host()->topLayer()));
        // Animations must finish before Escape, or the key can arrive while the sheet is still
        // opening.
        QVERIFY(waitForAnimations(host()));
        escape();
        QTRY_VERIFY(!host()->topLayer());
    }
    // Submit, then the confirmation's "Submit".
    void submit(TimedTestPage *page) {
        STEP(click(page->submitButton()));
        ConfirmDialog *dialog = nullptr;
        // Submit opens a confirmation dialog as the top layer, and the walk confirms through that
        // dialog's button.
        QTRY_VERIFY((dialog = qobject_cast<ConfirmDialog *>(host()->topLayer())));
        click(dialog->confirmButton());
    }
    // The window across the width at which the reading paper splits, and back.
    void resizeAcross() {
        // 40 px below the split width, then 160 px above it, which is the size set in init. The
        // short waits let each layout settle.
        app->resize(ReadingSitting::splitWidth - 40, 600);
        QTest::qWait(30);
        app->resize(ReadingSitting::splitWidth + 160, 700);
        QTest::qWait(30);
    }

    void sitListening(QWidget *list, int paper) {
        STEP(brief(list, Skill::listening, paper));
        ListeningTestPage *page = nullptr;
        QTRY_VERIFY((page = top<ListeningTestPage>()));
        // The walk waits for the audio to start before it answers anything.
        QTRY_VERIFY(audio->enginePlaying);
        STEP(answerSome(page, QStringLiteral("Harbour")));
        // The first part is answered with "Harbour" above, every later part with "12".
        for (int part = 1; part < page->tabBar()->count(); ++part) {
            STEP(clickTab(page->tabBar(), part));
            STEP(answerSome(page, QStringLiteral("12")));
        }
        ticks->tick(30);
        resizeAcross();
        // The walk returns to the first part before submitting.
        STEP(clickTab(page->tabBar(), 0));
        STEP(submit(page));
        ListeningResultPage *result = nullptr;
        QTRY_VERIFY((result = top<ListeningResultPage>()));
        // The result parts are visited from last to first.
        for (int part = result->tabBar()->count() - 1; part >= 0; --part)
            STEP(clickTab(result->tabBar(), part));
        resizeAcross();
        escape();
        QTRY_COMPARE(host()->topPage(), list);
    }

    void highlightTwice(ReadingPassageView *view) {
        QVERIFY(view);
        // Two passes, one per colour, alternating between paragraphs 0 and 1.
        const Highlighter colours[] = {Highlighter::yellow, Highlighter::green};
        for (int i = 0; i < 2; ++i) {
            SelectableText *text = view->paragraphText(i % 2);
            text->setFocus(Qt::TabFocusReason);
            // Six Shift+Right presses select six characters from the caret, which makes the
            // highlighter bar appear.
            for (int k = 0; k < 6; ++k)
                QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
            QTRY_VERIFY(view->highlighterBar()->isVisible());
            // Each swatch is found by "swatch" plus its colour's label; picking one clears the
            // selection and leaves a format on the paragraph.
            STEP(click(view->highlighterBar()->findChild<QWidget *>("swatch" + highlighterLabel(colours[i]))));
            QVERIFY(!view->selection());
            QVERIFY(!text->block().formats.isEmpty());
        }
    }
    // The first visible passage view, or null; highlightTwice and readAnswers check for null.
    static ReadingPassageView *shownPassage(QWidget *page) {
        const QList<ReadingPassageView *> views = shown<ReadingPassageView>(page);
        return views.isEmpty() ? nullptr : views.first();
    }
    // Locate on two rows of the answer sheet, each time from the sheet,
    // and the explanation of the first row, opened twice.
    void readAnswers(ReadingResultPage *result) {
        const int tabs = result->tabBar()->count();
        for (int round = 0; round < 2; ++round) {
            if (tabs > 1)
                STEP(clickTab(result->tabBar(), round == 0 ? tabs - 1 : 0));
            STEP(click(result->viewToggle()->segments()[1]));
            const QList<QWidget *> locates = named(result->currentView(), "locate");
            // A view with no Locate buttons is skipped; this round only checks locating.
            if (locates.isEmpty())
                continue;
            STEP(click(locates[round % locates.size()]));
            // Locate switches to the passage, which must then show a highlighted paragraph.
            QTRY_VERIFY(shownPassage(result));
            QVERIFY(shownPassage(result)->highlightedParagraph());
        }
        // Back to the view with the buttons, since Locate moved away from it.
        STEP(click(result->viewToggle()->segments()[1]));
        // The first Explain button is opened and closed twice, to check it opens again after
        // closing.
        for (int i = 0; i < 2; ++i) {
            const QList<QWidget *> explain = named(result->currentView(), "explain");
            if (explain.isEmpty())
                break;
            STEP(click(explain.first()));
            STEP(closeSheet());
        }
        STEP(click(result->viewToggle()->segments()[0]));
        // Segments 0 and 2 are clicked last, so every view of the toggle is shown once.
        STEP(click(result->viewToggle()->segments()[2]));
    }

    void sitReading(QWidget *list, int paper) {
        STEP(brief(list, Skill::reading, paper));
        ReadingTestPage *page = nullptr;
        QTRY_VERIFY((page = top<ReadingTestPage>()));
        // The window from init is wider than the split width, so the page starts split.
        QTRY_VERIFY(page->isSplit());
        // A fresh sitting: nothing answered yet.
        QCOMPARE(page->sitting().answers().typed().size(), size_t(0));
        STEP(answerSome(page, QStringLiteral("water")));
        STEP(highlightTwice(shownPassage(page)));
        for (int passage = 1; passage < page->tabBar()->count(); ++passage) {
            STEP(clickTab(page->tabBar(), passage));
            STEP(answerSome(page, QStringLiteral("stone")));
            STEP(highlightTwice(shownPassage(page)));
        }
        // One pane: the questions, the passage with its marks, then split again.
        app->resize(ReadingSitting::splitWidth - 40, 600);
        QTRY_VERIFY(!page->isSplit());
        // With one pane, answers are given under segment 1 and highlights made under segment 0.
        STEP(click(page->paneToggle()->segments()[1]));
        STEP(answerSome(page, QStringLiteral("fire")));
        STEP(click(page->paneToggle()->segments()[0]));
        STEP(highlightTwice(shownPassage(page)));
        if (page->tabBar()->count() > 1)
            STEP(clickTab(page->tabBar(), 0));
        app->resize(ReadingSitting::splitWidth + 160, 700);
        QTRY_VERIFY(page->isSplit());
        // At least one answer must have been kept in the first passage through the pane switches
        // and the resizing.
        QVERIFY(page->sitting().answeredIn(0) > 0);
        // The clock is moved on before submitting.
        ticks->tick(61);
        STEP(submit(page));
        ReadingResultPage *result = nullptr;
        QTRY_VERIFY((result = top<ReadingResultPage>()));
        QVERIFY(result->header());
        STEP(readAnswers(result));
        resizeAcross();
        escape();
        QTRY_COMPARE(host()->topPage(), list);

        // The second visit skips the test and opens the results straight away, in answers-only
        // review.
        STEP(brief(list, Skill::reading, paper, QStringLiteral("Skip to answers")));
        QTRY_VERIFY((result = top<ReadingResultPage>()));
        QVERIFY(result->review().isAnswersOnly());
        STEP(readAnswers(result));
        escape();
        QTRY_COMPARE(host()->topPage(), list);
    }

    void sitWriting(QWidget *list, int paper) {
        // The paper index also picks the test from writingTests(), so its tasks match the tabs of
        // the page.
        const WritingTest &test = writingTests()[size_t(paper)];
        STEP(brief(list, Skill::writing, paper));
        WritingTestPage *page = nullptr;
        QTRY_VERIFY((page = top<WritingTestPage>()));
        for (int task = 0; task < int(test.tasks.size()); ++task) {
            if (task > 0)
                STEP(clickTab(page->tabBar(), task));
            QTextEdit *editor = page->taskEditor(task)->editor();
            // A click on the viewport focuses the editor before typing.
            STEP(click(editor->viewport()));
            QTest::keyClicks(editor, QStringLiteral("The chart shows a steady rise."));
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, QStringLiteral("In conclusion, it grew."));
        }
        resizeAcross();
        STEP(clickTab(page->tabBar(), 0));
        ticks->tick(120);
        STEP(submit(page));
        WritingResultPage *result = nullptr;
        QTRY_VERIFY((result = top<WritingResultPage>()));
        // The samples of each task that has them, each opened twice.
        const QList<QWidget *> compare = named(result, "compareButton");
        for (QWidget *button : compare)
            for (int i = 0; i < 2; ++i) {
                STEP(click(button));
                STEP(closeSheet());
            }
        resizeAcross();
        escape();
        QTRY_COMPARE(host()->topPage(), list);

        for (const WritingTask &task : test.tasks)
            if (!task.samples.empty()) {
                // The label carries the task number and sample count: task 2 with three samples
                // gives "Skip to Task 2 sample answers (3)". Each button opens a sheet, closed
                // before the next one.
                STEP(brief(list, Skill::writing, paper,
                      QStringLiteral("Skip to Task %1 sample answers (%2)").arg(task.number).arg(task.samples.size())));
                STEP(closeSheet());
            }
    }

    void sitSpeaking(QWidget *list, int paper) {
        STEP(brief(list, Skill::speaking, paper));
        SpeakingTestPage *page = nullptr;
        QTRY_VERIFY((page = top<SpeakingTestPage>()));
        // The QPointer turns null if the page is destroyed, so on() can tell both that case and a
        // page that is no longer on top.
        QPointer<SpeakingTestPage> live(page);
        // The recorder is set up first; a loaded machine takes its time.
        QTRY_VERIFY_WITH_TIMEOUT(page->mainButton()->isVisible(), 20000);
        resizeAcross();
        // Each moment: a few seconds, then the main button; the notes of the
        // long turn typed while preparing. The last press ends the interview.
        const auto on = [&] { return live && host()->topPage() == page; };
        // At most 100 moments; the loop also stops once the page is no longer the live top page.
        for (int moment = 0; on() && moment < 100; ++moment) {
            const int index = page->interview().index();
            const auto button = page->interview().button();
            ticks->tick(3);
            if (!on())
                break;
            if (page->notesField()->isVisible() && page->notesField()->isEnabled()) {
                STEP(click(page->notesField()->viewport()));
                QTest::keyClicks(page->notesField(), QStringLiteral("old map"));
            }
            // If the interview moved on during the tick, that moment passes without a press.
            if (!on() || page->interview().index() != index)
                continue;
            STEP(click(page->mainButton()));
            // The answer is recorded from the press on: its mark shows at once,
            // or, while the microphone is still getting ready, once its sound flows.
            if (button == SpeakingInterview::Button::startAnswering && !page->interview().noMicrophone()) {
                const auto shown = [&](const char *name) { return page->findChild<QWidget *>(name)->isVisible(); };
                QVERIFY(shown("recordingIndicator") || shown("microphoneGettingReady"));
                QTRY_VERIFY_WITH_TIMEOUT(!on() || page->interview().index() != index || shown("recordingIndicator"),
                                         15000);
            }
            // Waits until the interview finishes, moves to another moment or offers another
            // button, so the next pass sees a new state.
            QTRY_VERIFY_WITH_TIMEOUT(!on() || page->interview().finished() || page->interview().index() != index ||
                                         page->interview().button() != button,
                                     20000);
        }
        SpeakingResultPage *result = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((result = top<SpeakingResultPage>()), 20000);
        const QList<QWidget *> samples = named(result, "modelAnswers");
        // The speaking result must offer at least one model-answer button; i % count reuses it
        // when there is only one.
        QVERIFY(!samples.isEmpty());
        for (int i = 0; i < 2; ++i) {
            STEP(click(samples[i % samples.size()]));
            STEP(closeSheet());
        }
        resizeAcross();
        escape();
        QTRY_COMPARE(host()->topPage(), list);

        STEP(brief(list, Skill::speaking, paper, QStringLiteral("Skip to samples")));
        // The samples page is opened straight from the briefing, without sitting the test.
        QTRY_VERIFY(top<SpeakingSamplesPage>());
        escape();
        QTRY_COMPARE(host()->topPage(), list);
    }

private slots:
    // The database, services, clock and scripted audio are set up before MainApp is built. The
    // window starts wider than the split width and must be active for key events.
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->openDatabase();
        AppFixture::registerServices();
        ticks = std::make_unique<ManualTicks>();
        audio = installScriptedAudioPlayer();
        AppTheme::instance().apply(ThemeSettings{});
        app = std::make_unique<MainApp>();
        app->resize(ReadingSitting::splitWidth + 160, 700);
        app->show();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }
    // Teardown runs in the reverse order: the app first, then the clock and audio, then the
    // fixture.
    void cleanup() {
        app.reset();
        ticks.reset();
        releaseAppAudioPlayer();
        fx.reset();
    }

    // Each paper twice in a row, then back to the list each time.
    void sitEveryPaperTwice_data() {
        QTest::addColumn<int>("skillIndex");
        QTest::addColumn<int>("paper");
        // The fold gathers the titles of every list given, in order, and numbers the rows across
        // all of them: reading gives the mock tests first, then the practice papers continuing the
        // count.
        const auto rows = [](Skill skill, const char *name, const auto &...papers) {
            QStringList titles;
            (..., [&titles](const auto &list) {
                for (const auto &t : list)
                    titles << t.title;
            }(papers));
            for (int i = 0; i < titles.size(); ++i)
                QTest::addRow("%s: %s", name, qPrintable(titles[i])) << int(skill) << i;
        };
        rows(Skill::listening, "listening", listeningTests());
        rows(Skill::reading, "reading", readingMockTests(), readingPracticePapers());
        rows(Skill::writing, "writing", writingTests());
        rows(Skill::speaking, "speaking", speakingTests());
    }
    void sitEveryPaperTwice() {
        QFETCH(int, skillIndex);
        const auto skill = Skill(skillIndex);
        QFETCH(int, paper);
        // The list is opened once, and both sittings start from it, since each sitting returns to
        // it.
        QWidget *list = openList(skill);
        QVERIFY(list);
        for (int sitting = 0; sitting < 2; ++sitting) {
            switch (skill) {
            case Skill::listening:
                sitListening(list, paper);
                break;
            case Skill::reading:
                sitReading(list, paper);
                break;
            case Skill::writing:
                sitWriting(list, paper);
                break;
            case Skill::speaking:
                sitSpeaking(list, paper);
                break;
            }
            // A failed check only returns from the sit helper, so the loop stops here before the
            // second sitting.
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QUILLET_TEST_MAIN(TstMocktestLearnerPaths)
#include "tst_mocktest_learner_paths.moc"
