/*
 * Runs the whole app on its Idioms tab over idioms stored in a test database and checks what a
 * learner sees and can do there: the filter chips, the Practice and tab badges, opening cards and
 * their sections, the status chip and heart, live font changes, keyboard focus order, the settings
 * button and the return from practice. init builds a fixture with a recording notification
 * backend, a settings service over a key-value store and an open database; each test stores its
 * rows, then openTab registers the controllers and shows MainApp. The recorded backend calls and
 * the controller pointer let tests check that every change re-arms the reminder.
 */
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/idioms/idiom_controller.h"
#include "core/notebook/notebook_controller.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "support/app_fixture.h"
#include "support/idiom_rows.h"
#include "support/recording_notification_backend.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/idioms/idiom_card.h"
#include "ui/idioms/idiom_practice_page.h"
#include "ui/idioms/idioms_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/settings/setting_page.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/card_list.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/icon_button.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

using Status = LearningStatus;

namespace {
// Lists each chip's label with a * after the selected one, e.g. All, Favorite*, Learning.
QStringList chipLabels(IdiomsPage &page) {
    QStringList out;
    for (auto *chip : page.findChild<AppBarChipBar *>("idiomsChipBar")->chips())
        out << chip->data().label + (chip->data().selected ? "*" : "");
    return out;
}

// An idiom with every optional section filled, so each card section has something to show.
IdiomModel full(std::int64_t id) {
    IdiomModel m = idiomRow(id, "Bite the bullet", "To face something difficult.", {"We had to bite the bullet."});
    m.origin = "From surgery before anaesthetics.";
    m.ieltsExamples = {{"Work", "Have you ever faced a hard choice?", "Yes, I had to bite the bullet."}};
    m.relatedIdioms = {"face the music"};
    return m;
}
} // namespace

// Registered so these types can be QFETCH columns.
Q_DECLARE_METATYPE(IdiomFilter)
Q_DECLARE_METATYPE(IdiomModel)

class TestIdiomsPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<MainApp> app;
    // Owned by NotificationService after setBackend; kept to read the calls and scheduled
    // reminders.
    RecordingNotificationBackend *backend = nullptr;
    // Owned by Services; kept to read the loaded idioms directly.
    IdiomController *controller = nullptr;

    // The app on its Idioms tab over the stored idioms, their first load done;
    // null when it does not come.
    IdiomsPage *openTab() {
        // Controllers are registered before MainApp is built, so the app finds them when it is
        // created.
        controller = &Services::put(std::make_unique<IdiomController>());
        Services::put(std::make_unique<VocabController>());
        Services::put(std::make_unique<NotebookController>());
        app = std::make_unique<MainApp>();
        app->resize(900, 760);
        app->show();
        // Index 1 is the Idioms tab; its page is built lazily by DeferredPage, so the wait below
        // is needed before content() exists.
        app->shell()->setCurrentIndex(1);
        auto *deferred = qobject_cast<DeferredPage *>(app->shell()->page(1));
        if (!QTest::qWaitFor([&] { return deferred->built(); }))
            return nullptr;
        auto *page = qobject_cast<IdiomsPage *>(deferred->content());
        // A practice count with a value marks the first load as done.
        if (!page || !QTest::qWaitFor([&] { return page->isVisible() && page->practiceCount().has_value(); }))
            return nullptr;
        return page;
    }

    // Lays out the list first so the card exists; the header is clicked only when closed, so
    // calling it twice leaves the card open.
    IdiomCard *openCard(IdiomsPage &page, std::int64_t id) {
        page.list()->layoutNow();
        IdiomCard *card = page.card(id);
        if (card && !card->expanded())
            QTest::mouseClick(card->headerButton(), Qt::LeftButton);
        return page.card(id);
    }

    // The name of the shown body: idiomList when rows show, idiomsEmpty when the filter leaves
    // none.
    QString body(IdiomsPage &page) { return page.findChild<QStackedWidget *>()->currentWidget()->objectName(); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        auto fake = std::make_unique<RecordingNotificationBackend>();
        backend = fake.get();
        NotificationService::instance().setBackend(std::move(fake));
        // The store is registered before SettingsService, which is built over it.
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        Services::put(std::make_unique<SettingsService>(store));
        AppFixture::openDatabase();
    }
    // The app goes before the fixture, and the theme is reset to defaults so a text scale set by
    // one test does not reach the next.
    void cleanup() {
        app.reset();
        AppTheme::instance().apply(ThemeSettings{});
        fx.reset();
        AppTheme::instance().apply(ThemeSettings{});
    }

    void filters_data() {
        QTest::addColumn<IdiomFilter>("filter");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QList<std::int64_t>>("shown");
        QTest::newRow("all") << IdiomFilter::all << QStringList{"All*", "Favorite", "Learning"}
                             << QList<std::int64_t>{1, 2, 3, 4};
        QTest::newRow("favourites") << IdiomFilter::favorite << QStringList{"All", "Favorite*", "Learning"}
                                    << QList<std::int64_t>{1, 3};
        QTest::newRow("learning") << IdiomFilter::learning << QStringList{"All", "Favorite", "Learning*"}
                                  << QList<std::int64_t>{2, 3};
    }
    void filters() {
        QFETCH(IdiomFilter, filter);
        QFETCH(QStringList, chips);
        QFETCH(QList<std::int64_t>, shown);
        // Stored as 4, 3, 2, 1: id 1 favourite, id 3 favourite and learning, id 2 learning, id 4
        // learned; shown ids still come out ascending.
        std::vector<IdiomModel> rows = {idiomRow(4), idiomRow(3), idiomRow(2), idiomRow(1)};
        rows[3].isFavorite = true;
        rows[1].isFavorite = true;
        rows[1].learningStatus = Status::learning;
        rows[2].learningStatus = Status::learning;
        rows[0].learningStatus = Status::learned;
        storeIdioms(rows);
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        // The chips sit in the order All, Favorite, Learning.
        const int index = filter == IdiomFilter::all ? 0 : filter == IdiomFilter::favorite ? 1 : 2;
        QTest::mouseClick(page.findChild<AppBarChipBar *>()->chips().at(index), Qt::LeftButton);
        QCOMPARE(page.filter(), filter);
        QCOMPARE(chipLabels(page), chips);
        QCOMPARE(page.shownIds(), shown);
        QCOMPARE(body(page), "idiomList");
        // The Practice badge counts idioms in learning, whatever the chip.
        QCOMPARE(page.findChild<IconButton *>("idiomsPracticeButton")->badge(), "2");
        QCOMPARE(app->shell()->badgeText(1), "2");
    }

    // The Practice badge sits at the dumbbell's top end corner and reaches
    // outward as it grows, inside its button, leaving most of the icon clear.
    void practiceBadgeLeavesTheIconClear_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("count");
        QTest::newRow("1") << 1.0 << "1";
        QTest::newRow("1 at text scale 1.5") << 1.5 << "1";
        QTest::newRow("120 at text scale 1.5") << 1.5 << "120";
    }
    void practiceBadgeLeavesTheIconClear() {
        QFETCH(double, scale);
        QFETCH(QString, count);
        // Set before the tab opens, so the theme is built at this scale.
        Services::find<SettingsService>()->fontSizeMultiplier.set(scale);
        storeIdioms({Status::learning});
        IdiomsPage *page = openTab();
        QVERIFY(page);
        QCOMPARE(AppTheme::instance().textScale(), scale);
        auto *practice = page->findChild<IconButton *>("idiomsPracticeButton");
        QCOMPARE(practice->badge(), "1");
        // A wider text shows how the badge grows: 120 is longer than 1.
        if (count != practice->badge())
            practice->setBadge(count, Qt::yellow, Qt::black);
        // The button resizes after its badge changes, so the geometry is read once it has settled.
        QTRY_COMPARE(practice->size(), practice->sizeHint());
        const QRectF icon = practice->iconRect(), badge = practice->badgeRect();
        QVERIFY(QRectF(practice->rect()).contains(badge));
        const QRectF covered = icon.intersected(badge);
        // The badge may cover at most a quarter of the icon's area.
        QVERIFY2(covered.width() * covered.height() <= 0.25 * icon.width() * icon.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(covered.width()).arg(covered.height())));
        QVERIFY(badge.left() > icon.center().x());
    }

    void noFavouritesShowsTheEmptyText() {
        storeIdioms({Status::none, Status::learning});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        page.setFilter(IdiomFilter::favorite);
        QCOMPARE(body(page), "idiomsEmpty");
        // With no favourites the list gives way to the empty text.
        QCOMPARE(page.findChild<QLabel *>("idiomsEmpty")->text(), "No idioms here yet");
    }

    void builtInListEndsWithTheFooter() {
        waitTask(IdiomService::seedIdioms(appIdioms()));
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        // The built-in idioms fill 30 rows, after which the footer follows.
        QCOMPARE(page.list()->rowCount(), 30);
        auto *footer = qobject_cast<GrowingListFooter *>(page.list()->footer());
        QCOMPARE(footer->text(), QString::fromUtf8("New idioms are added regularly — this list is growing fast."));
        // The cards are measured as they are drawn: the list can reach its end.
        page.list()->scrollToRow(29);
        // Cards are made as they are drawn, so the last one appears only after the scroll.
        QTRY_VERIFY(page.card(30));
        QCOMPARE(page.card(30)->idiom().idiom, storedIdiom(30).idiom);
    }

    // The chip's three taps go none, learning, learned and back; the database,
    // both badges and the reminder follow each one.
    void statusChipCycles() {
        storeIdioms({Status::none, Status::learning});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        IdiomCard *card = openCard(page, 1);
        QCOMPARE(card->statusChip()->text(), "Remind me");
        const struct {
            QString label;
            Status stored;
            QString badge;
        } steps[] = {{"Learning", Status::learning, "2"}, {"Learned", Status::learned, "1"}, {"Remind me", Status::none, "1"}};
        for (const auto &step : steps) {
            backend->calls.clear();
            QTest::mouseClick(page.card(1)->statusChip(), Qt::LeftButton);
            QTRY_COMPARE(page.card(1)->statusChip()->text(), step.label);
            QCOMPARE(storedIdiom(1).learningStatus, step.stored);
            QCOMPARE(app->shell()->badgeText(1), step.badge);
            QTRY_COMPARE(page.findChild<IconButton *>("idiomsPracticeButton")->badge(), step.badge);
            // Each tap re-arms the reminder 1001 by cancelling and scheduling it again.
            QCOMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
        }
        // The card stayed open throughout.
        QVERIFY(page.card(1)->expanded());
    }

    void learningFilterDropsTheCardAtOnce() {
        storeIdioms({Status::learning, Status::learning});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        page.setFilter(IdiomFilter::learning);
        openCard(page, 2);
        QTest::mouseClick(page.card(2)->statusChip(), Qt::LeftButton);
        QTRY_COMPARE(page.shownIds(), QList<std::int64_t>{1});
        // One tap moves a learning idiom to learned, so it leaves the Learning filter without a
        // reload by hand.
        QCOMPARE(storedIdiom(2).learningStatus, Status::learned);
    }

    void heartTogglesTheFavourite() {
        storeIdioms({Status::none});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        IconButton *heart = openCard(page, 1)->favoriteButton();
        QCOMPARE(heart->toolTip(), "Add to Favorite");
        QCOMPARE(heart->glyph(), Icons::FavoriteBorder);
        QTest::mouseClick(heart, Qt::LeftButton);
        QTRY_VERIFY(storedIdiom(1).isFavorite);
        // Looked up again, as the check below reads the button after the change.
        heart = page.card(1)->favoriteButton();
        QCOMPARE(heart->glyph(), Icons::Favorite);
        QCOMPARE(heart->toolTip(), "Remove from Favorite");
    }

    // An open card shows the sections its idiom has, in order.
    void openedCardSections_data() {
        QTest::addColumn<IdiomModel>("idiom");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("everything") << full(1) << QStringList{"Examples", "Origin", "IELTS examples", "Related idioms"};
        IdiomModel examplesOnly = full(1);
        examplesOnly.origin.reset();
        examplesOnly.ieltsExamples.clear();
        examplesOnly.relatedIdioms.clear();
        QTest::newRow("examples only") << examplesOnly << QStringList{"Examples"};
        IdiomModel blankOrigin = full(1);
        // An origin of only whitespace counts as none, so its section is left out.
        blankOrigin.origin = " ";
        QTest::newRow("blank origin") << blankOrigin << QStringList{"Examples", "IELTS examples", "Related idioms"};
        IdiomModel nothing = examplesOnly;
        nothing.examples.clear();
        QTest::newRow("nothing but the actions") << nothing << QStringList{};
    }
    void openedCardSections() {
        QFETCH(IdiomModel, idiom);
        QFETCH(QStringList, sections);
        storeIdioms(std::vector<IdiomModel>{idiom, idiomRow(2)});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        IdiomCard *card = page.card(1);
        QVERIFY(!card->statusChip()->isVisible());
        QVERIFY(card->sectionTitles().isEmpty());
        // The closed height is kept to compare with the open and closed-again card.
        const int closed = card->height();
        card = openCard(page, 1);
        QVERIFY(card->statusChip()->isVisible());
        QVERIFY(card->favoriteButton()->isVisible());
        QCOMPARE(card->sectionTitles(), sections);
        // The card below moves down to make room.
        QVERIFY(card->height() > closed);
        // Retried, as the card below moves only once the list lays out again.
        QTRY_VERIFY(page.card(2)->geometry().top() >= card->geometry().bottom());
        QTest::mouseClick(card->headerButton(), Qt::LeftButton);
        QVERIFY(!page.card(1)->expanded());
        QCOMPARE(page.card(1)->height(), closed);
    }

    // A live change of family and text size reaches every text of the tab,
    // painted or not, and the examples stay in italics.
    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("italic");
        QTest::newRow("list") << "list"
                              << QStringList{"Idioms", "All", "Favorite", "Learning", "Bite the bullet",
                                             "To face something difficult.", "idiom 2", "meaning 2",
                                             "New idioms are added regularly — this list is growing fast."}
                              << QStringList{};
        QTest::newRow("open card") << "open"
                                   << QStringList{"Bite the bullet", "Remind me", "Examples",
                                                  "• We had to bite the bullet.", "Origin",
                                                  "From surgery before anaesthetics.", "IELTS examples", "Work",
                                                  "Q: Have you ever faced a hard choice?",
                                                  "Yes, I had to bite the bullet.", "Related idioms", "face the music"}
                                   << QStringList{"• We had to bite the bullet."};
        QTest::newRow("empty") << "empty" << QStringList{"Idioms", "Favorite", "No idioms here yet"} << QStringList{};
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, state);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, italic);
        storeIdioms(std::vector<IdiomModel>{full(1), idiomRow(2)});
        IdiomsPage *page = openTab();
        QVERIFY(page);
        if (state == "open")
            QVERIFY(openCard(*page, 1)->expanded());
        else if (state == "empty")
            page->setFilter(IdiomFilter::favorite);
        // An empty result means every listed text followed the change and the italic ones kept
        // italics; any other text is the failure.
        const QString fault = TextFontRecorder::liveChangeFault({page}, texts, italic);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void keyboardOpensAndChangesACard() {
        storeIdioms({Status::none});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        // The window must be active for focus and key presses to reach its widgets.
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        auto *practice = page.findChild<IconButton *>("idiomsPracticeButton");
        practice->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->accessibleName();
        }
        // From the Practice button, four Tabs reach the three chips and then the first card's
        // header.
        QCOMPARE(reached, (QStringList{"All", "Favorite", "Learning", "idiom 1"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(page.card(1)->expanded());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page.card(1)->statusChip());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(storedIdiom(1).learningStatus, Status::learning);
        // The chip keeps the focus after the reload that follows the change.
        QTRY_COMPARE(QApplication::focusWidget(), page.card(1)->statusChip());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page.card(1)->favoriteButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(storedIdiom(1).isFavorite);
    }

    void settingButtonOpensTheSettingsPage() {
        storeIdioms({Status::none});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto *button = tab->findChild<IconButton *>("idiomsSettingsButton");
        QVERIFY(button->isVisible());
        QCOMPARE(button->toolTip(), "Setting");
        QTest::mouseClick(button, Qt::LeftButton);
        // The settings page is pushed on the overlay host above the shell.
        QTRY_VERIFY(qobject_cast<Setting *>(app->host()->topPage()));
    }

    // Back from practice after grading three new idioms: the list, both badges
    // and the reminder count them.
    void returnFromPracticeReloads() {
        storeIdioms({Status::none, Status::none, Status::none});
        IdiomsPage *tab = openTab();
        QVERIFY(tab);
        auto &page = *tab;
        // No idiom is in learning yet, so the badge is empty.
        QCOMPARE(page.findChild<IconButton *>("idiomsPracticeButton")->badge(), "");
        QTest::mouseClick(page.findChild<IconButton *>("idiomsPracticeButton"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<IdiomPracticePage *>(app->host()->topPage()));
        auto *practice = qobject_cast<IdiomPracticePage *>(app->host()->topPage());
        IdiomPracticeModel *model = practice->model();
        // The session can start only once the page reaches its setup phase.
        QTRY_COMPARE(model->phase(), IdiomPracticeModel::Phase::setup);
        model->setMode(IdiomMode::flashcard);
        waitTask(model->_startSession());
        for (int i = 0; i < 3; ++i) {
            model->reveal();
            // Grading each idiom good moves it from none into learning, as the reload checks below
            // show.
            waitTask(model->_grade(IdiomGrade::good));
        }
        // Grading alone re-arms nothing: the reload after practice does.
        QCOMPARE(app->shell()->badgeText(1), "");
        backend->calls.clear();
        // Leaving practice reloads the list, which updates both badges and re-arms the reminder
        // with three idioms.
        app->host()->pop();
        QTRY_COMPARE(page.findChild<IconButton *>("idiomsPracticeButton")->badge(), "3");
        QCOMPARE(app->shell()->badgeText(1), "3");
        QCOMPARE(controller->idioms()[2].learningStatus, Status::learning);
        QCOMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
        QCOMPARE(backend->scheduled.at(1001).body,
                 "You have 3 idioms to review. Keep going until you've fully learned them!");
    }
};

QUILLET_TEST_MAIN(TestIdiomsPage)
#include "tst_idioms_page.moc"
