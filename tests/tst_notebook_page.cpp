/*
 * Drives NotebookPage inside a RootOverlayHost window against the database set up under
 * AppFixture, with the app clock pinned so creation and update times compare exactly. Entries are
 * saved straight through NotebookService, then controller().load() is awaited, so the controller
 * and the cards hold them before a test looks. stored() reads the database back, to tell what was
 * written from what is shown. Overlays such as the confirm dialog, the editor sheet and the
 * snackbar are found through the host's top layer, and write failures are forced with SQLite
 * triggers that abort statements.
 */
#include "core/audio/audio_player.h"
#include "core/base/clock.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notebook/notebook_list_model.h"
#include "core/notebook/notebook_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/sentence_rows.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/notebook/notebook_card.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/notebook/notebook_page.h"
#include "ui/shared/selectable_text.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/playback_control_modal.h"
#include "ui/sentences/tappable_sentence_text.h"
#include "ui/shared/card_list.h"
#include "ui/shared/icon_button.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
// The empty view's accessible name joins its two lines with a newline; the font test lists the
// same lines as separate texts.
const QString kEmptyText =
    QStringLiteral("Your notebook is empty.\nTap a word in playback or use \u201cNew\u201d to add an entry.");

// Parses text in Qt's ISODate form; used only to fix the time the clock returns.
QDateTime at(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Keeps the rows' order, so comparing the lists checks order as well as content.
QStringList headwords(const std::vector<NotebookEntry> &rows) {
    QStringList out;
    for (const auto &e : rows)
        out << e.headword;
    return out;
}

// Texts of every QLabel under w, in findChildren order; used to check the confirm dialog's whole
// wording.
QStringList labelTexts(QWidget *w) {
    QStringList out;
    for (auto *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

// Adds a trigger named fail_INSERT or fail_DELETE that aborts each such statement on NotebookEntry
// with the reason disk is full. Dropping the trigger by that name lets those writes succeed again.
void failWrites(const char *when) {
    DatabaseService::handle().sql().exec(
        QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %1 ON NotebookEntry BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
            .arg(QLatin1String(when)));
}
} // namespace

class TestNotebookPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;
    NotebookPage *page = nullptr;
    // The value AppClock returns; tests move it forward to give an edit a later updatedAt.
    QDateTime now;

    NotebookController &controller() { return Services::get<NotebookController>(); }
    // Reads the database directly, not the controller's loaded list.
    std::vector<NotebookEntry> stored() { return waitTask(NotebookService::getAll()); }

    // Saved as given (not through the editor), made minutesAgo before now.
    NotebookEntry add(const QString &headword, int minutesAgo, const QString &description = {},
                      QStringList examples = {}, QStringList related = {}, std::optional<std::int64_t> source = {}) {
        NotebookEntry e;
        e.headword = headword;
        e.description = description;
        e.examples = std::move(examples);
        e.relatedWords = std::move(related);
        e.sourceSentenceId = source;
        // createdAt is minutesAgo minutes before now; 10 gives now minus 600 s. Entries are listed
        // newest first, so a smaller minutesAgo sorts higher.
        e.createdAt = now.addSecs(-60 * minutesAgo);
        e.updatedAt = e.createdAt;
        e.id = waitTask(NotebookService::save(e));
        // Reloading after each save lets the controller and the cards show the new row before the
        // caller checks them.
        waitTask(controller().load());
        return e;
    }

    // Lays the list out first so the card for the id exists with its size; page->card gives null
    // for an id with no card, which the delete tests rely on.
    NotebookCard *cardOf(std::int64_t id) {
        page->list()->layoutNow();
        return page->card(id);
    }
    static QAbstractButton *button(QWidget *w, const QString &name) { return w->findChild<QAbstractButton *>(name); }
    ConfirmDialog *dialog() { return qobject_cast<ConfirmDialog *>(host->topLayer()); }
    NotebookEditorSheet *editor() {
        auto *layer = qobject_cast<BottomSheet *>(host->topLayer());
        // A sheet still closing counts as no editor, so waiting for an editor is not satisfied by
        // the one just dismissed.
        return layer && !layer->isClosing() ? qobject_cast<NotebookEditorSheet *>(layer->content()) : nullptr;
    }
    NotebookEditorSheet *clickAndWaitForEditor(QAbstractButton *b) {
        QTest::mouseClick(b, Qt::LeftButton);
        // Gives null after 5 s with no editor, which the caller's QVERIFY reports.
        if (!QTest::qWaitFor([&] { return editor() != nullptr; }, 5000))
            return nullptr;
        return editor();
    }
    bool waitNoLayer() {
        // True once no overlay layer is left, meaning a dialog or sheet has fully closed.
        return QTest::qWaitFor([&] { return host->topLayer() == nullptr; }, 5000);
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        now = at("2026-03-02T10:00:00");
        // The clock reads the member now on every call, so assigning to now later changes the time
        // the app sees.
        AppClock::set([this] { return now; });
        waitTask(DatabaseService::initialize());
        // The controller is registered before the page is created; controller() fetches this same
        // instance from Services.
        Services::put(std::make_unique<NotebookController>());
        page = new NotebookPage;
        host = std::make_unique<RootOverlayHost>(QSize(1000, 800), page);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Clearing the clipboard makes the copy checks see only what the test itself copied.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        // Restores default theme settings, so a font change made in one test is not seen by the
        // next.
        AppTheme::instance().apply(ThemeSettings{});
        host.reset();
        fx.reset();
    }

    // With no entries the empty view shows with its two-line accessible name and the list is
    // hidden; one entry swaps the two.
    void emptyTextUntilTheFirstEntry() {
        QVERIFY(page->showsEmptyText());
        QVERIFY(page->emptyView()->isVisible());
        QCOMPARE(page->emptyView()->accessibleName(), kEmptyText);
        QVERIFY(!page->list()->isVisible());
        const NotebookEntry e = add("invest", 0);
        QVERIFY(!page->showsEmptyText());
        QVERIFY(page->list()->isVisible());
        NotebookCard *card = cardOf(e.id);
        QVERIFY(card);
        QCOMPARE(card->findChild<SelectableText *>("headwordText")->text(), "invest");
    }

    void cardsFollowTheEntriesNewestFirstWithTheirSections() {
        const NotebookEntry bare = add("bare", 30);
        const NotebookEntry full = add("full", 10, "a note", {"one", "two"}, {"a", "b c"});
        QCOMPARE(page->model()->rowCount(), 2);
        // full was made 10 minutes ago and bare 30, so full takes row 0.
        QCOMPARE(page->list()->rowOfCard(cardOf(full.id)), 0);
        QCOMPARE(page->list()->rowOfCard(cardOf(bare.id)), 1);

        NotebookCard *b = cardOf(bare.id);
        // A card hides the note and related-word copy buttons when it has neither, and shows no
        // example buttons when it has no examples.
        for (const char *name : {"copyNote", "copyRelated"})
            QVERIFY2(!button(b, name)->isVisibleTo(b), name);
        QVERIFY(b->exampleCopyButtons().isEmpty());
        NotebookCard *f = cardOf(full.id);
        for (const char *name : {"copyWord", "editEntry", "deleteEntry", "copyNote", "copyRelated"})
            QVERIFY2(button(f, name)->isVisibleTo(f), name);
        QCOMPARE(f->exampleCopyButtons().size(), 2);
        QCOMPARE(f->chipTexts(), (QStringList{"a", "b c"}));
        // Each card has exactly the height the list measured for it.
        for (NotebookCard *c : {b, f})
            QCOMPARE(c->height(), NotebookCard::heightFor(*c->entry(), c->width()));
        // The note, two examples and the chips make the full card taller than the bare one.
        QVERIFY(f->height() > b->height());
    }

    void copyActionsReportWhatTheyCopied_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::newRow("word") << "copyWord" << "invest" << "Word copied to clipboard";
        QTest::newRow("note") << "copyNote" << "to put money into something" << "Note copied to clipboard";
        QTest::newRow("second example") << "copyExample_1" << "Invest in a good dictionary."
                                        << "Example copied to clipboard";
        QTest::newRow("related words") << "copyRelated" << "a, b" << "Related words copied to clipboard";
    }
    void copyActionsReportWhatTheyCopied() {
        QFETCH(QString, control);
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        // Stored with blanks around the texts, as an older row might be.
        const NotebookEntry e = add(" invest\n", 0, "to put money into something ",
                                    {"They invest in bonds.", " Invest in a good dictionary. "}, {"a", "b"});
        // The object name picks the field, and copyExample_1 is the second example. The copied
        // text is trimmed, and related words are joined with a comma and a space.
        QAbstractButton *b = button(cardOf(e.id), control);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QVERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Copied");
        QCOMPARE(host->snackbar()->message(), message);
    }

    void blankTextIsNotCopied() {
        const NotebookEntry e = add("invest", 0);
        QGuiApplication::clipboard()->setText("before");
        // Calls the card's copy helper directly with only whitespace: the clipboard keeps its old
        // text and no snackbar appears.
        cardOf(e.id)->_copy(" \n\t ", "Note");
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
        QCOMPARE(host->snackbar(), nullptr);
    }

    void longTextIsCutOnTheCardAndCopiedWhole() {
        // One unbroken word of 200,000 characters and a note of 50,000 words.
        const QString word(200000, QLatin1Char('w'));
        // 50,000 repeats of "word " make a 250,000-character note.
        const QString note = QStringLiteral("word ").repeated(50000);
        const NotebookEntry e = add(word, 0, note);
        NotebookCard *card = cardOf(e.id);
        QVERIFY(card);
        // The headword's shown text is capped at TextParagraph::maxChars and the card stays under
        // 20000 px tall, yet Copy puts all 200,000 characters on the clipboard.
        QVERIFY(card->findChild<SelectableText *>("headwordText")->block().shownText().size() <= TextParagraph::maxChars);
        QVERIFY(card->height() < 20000);
        QTest::mouseClick(button(card, "copyWord"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text().size(), word.size());
    }

    // Persian typed into the notebook reads from the right; English beside it from the left.
    void persianTextIsLaidOutRightToLeft() {
        const NotebookEntry e = add(QStringLiteral("\u062E\u0648\u0634\u200C\u0628\u06CC\u0646"), 0,
                                    QStringLiteral("\u06A9\u0633\u06CC \u06A9\u0647 \u0627\u0645\u06CC\u062F\u0648\u0627\u0631 \u0627\u0633\u062A (optimistic)"),
                                    {QStringLiteral("She is optimistic.")});
        NotebookCard *card = cardOf(e.id);
        QVERIFY(card);
        // Finds the leftmost and rightmost columns with a pixel whose lightness differs from the
        // top-left pixel by more than 60; with no ink, left stays at the width and right at -1.
        const auto inkRange = [](QWidget *w) {
            const QImage img = w->grab().toImage();
            const QColor background = img.pixelColor(0, 0);
            int left = img.width(), right = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qAbs(img.pixelColor(x, y).lightness() - background.lightness()) > 60) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return std::pair{left, right};
        };
        for (const char *name : {"headwordText", "descriptionText"}) {
            auto *text = card->findChild<SelectableText *>(name);
            QCOMPARE(text->block().direction, Qt::RightToLeft);
            const auto [left, right] = inkRange(text);
            // Right-to-left text must end within 8 px of the right edge and start past the first
            // third; at a width of 600, ink must end after 592 and start after 200.
            QVERIFY2(right > text->width() - 8 && left > text->width() / 3,
                     qPrintable(QStringLiteral("%1: ink %2-%3 of %4").arg(name).arg(left).arg(right).arg(text->width())));
        }
        auto *example = card->findChild<SelectableText *>("exampleText_0");
        QCOMPARE(example->block().direction, Qt::LeftToRight);
        // The English example must start within 8 px of the left edge.
        QVERIFY(inkRange(example).first < 8);
    }

    void deleteAsksFirst() {
        const NotebookEntry kept = add("kept", 10);
        const NotebookEntry e = add("invest", 0);
        QTest::mouseClick(button(cardOf(e.id), "deleteEntry"), Qt::LeftButton);
        QVERIFY(dialog());
        // The dialog's two labels are its title and a question naming the headword in curly
        // quotes.
        QCOMPARE(labelTexts(dialog()), (QStringList{"Delete entry?", "Remove \u201cinvest\u201d from your notebook?"}));
        QCOMPARE(dialog()->cancelButton()->text(), "Cancel");
        QCOMPARE(dialog()->confirmButton()->text(), "Delete");
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QVERIFY(waitNoLayer());
        QCOMPARE(headwords(stored()), (QStringList{"invest", "kept"}));
        QCOMPARE(page->model()->rowCount(), 2);
        // Enter right after it opens keeps the entry: Cancel is the default.
        QTest::mouseClick(button(cardOf(e.id), "deleteEntry"), Qt::LeftButton);
        QVERIFY(dialog());
        // Return right after opening presses the default button, Cancel, so both entries stay.
        QTest::keyClick(dialog(), Qt::Key_Return);
        QVERIFY(waitNoLayer());
        QCOMPARE(headwords(stored()), (QStringList{"invest", "kept"}));

        QTest::mouseClick(button(cardOf(e.id), "deleteEntry"), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        // The delete completes asynchronously, hence QTRY; afterwards e's card is gone and kept's
        // card remains.
        QTRY_COMPARE(headwords(controller().entries()), QStringList{"kept"});
        QCOMPARE(headwords(stored()), QStringList{"kept"});
        QVERIFY(!cardOf(e.id));
        QVERIFY(cardOf(kept.id));
    }

    void deleteActsOnTheEntryNotOnItsPlace() {
        const NotebookEntry older = add("older", 20);
        const NotebookEntry target = add("target", 10);
        QTest::mouseClick(button(cardOf(target.id), "deleteEntry"), Qt::LeftButton);
        QVERIFY(dialog());
        // While the dialog is open a new entry takes the first place.
        add("newest", 0);
        // The reload moved target from row 0 to row 1; confirming still deletes target, not
        // whatever now sits in row 0.
        QCOMPARE(page->list()->rowOfCard(cardOf(target.id)), 1);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(headwords(controller().entries()), (QStringList{"newest", "older"}));

        // An entry deleted meanwhile: confirming deletes nothing else.
        QTest::mouseClick(button(cardOf(older.id), "deleteEntry"), Qt::LeftButton);
        QVERIFY(dialog());
        // older is deleted while the dialog is open. Confirming then reloads the entries once,
        // deletes nothing else and shows no snackbar.
        waitTask(controller().deleteEntry(older.id));
        QSignalSpy reloads(controller().entries.notifier(), &ChangeNotifier::changed);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(reloads.count(), 1);
        QCOMPARE(headwords(stored()), QStringList{"newest"});
        QCOMPARE(host->snackbar(), nullptr);
    }

    void editShowsTheEntryAndKeepsItsPlace() {
        // Source sentence 7, an empty note and two-item lists: the editor shows the examples one
        // per line and the related words joined with a comma and a space.
        const NotebookEntry e = add("from a sentence", 20, "", {"a", "b"}, {"a", "b"}, 7);
        add("newer", 0);
        NotebookEditorSheet *sheet = clickAndWaitForEditor(button(cardOf(e.id), "editEntry"));
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), "Edit Entry");
        QCOMPARE(sheet->headwordField()->toPlainText(), "from a sentence");
        QCOMPARE(sheet->descriptionField()->toPlainText(), "");
        QCOMPARE(sheet->examplesField()->toPlainText(), "a\nb");
        QCOMPARE(sheet->relatedField()->toPlainText(), "a, b");
        const QString note = QStringLiteral("A longer note that needs more than one line on the card. ").repeated(8);
        sheet->descriptionField()->setPlainText(note);
        // Moving the clock a minute makes updatedAt differ from createdAt.
        now = now.addSecs(60);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(waitNoLayer());
        // The saved note is trimmed. entries().back() is the oldest entry, and this one still is
        // after the edit.
        QTRY_COMPARE(controller().entries().back().description, note.trimmed());

        const NotebookEntry after = controller().entries().back();
        QCOMPARE(after.id, e.id);
        // An edit keeps the id, the creation time and the source sentence; only updatedAt takes
        // the new now, so the order by creation is unchanged.
        QCOMPARE(after.createdAt, e.createdAt);
        QCOMPARE(after.sourceSentenceId, std::optional<std::int64_t>(7));
        QCOMPARE(after.updatedAt, std::optional<QDateTime>(now));
        QCOMPARE(headwords(controller().entries()), (QStringList{"newer", "from a sentence"}));
        // The card shows the new text at its new height.
        NotebookCard *card = cardOf(e.id);
        QCOMPARE(card->findChild<SelectableText *>("descriptionText")->text(), note.trimmed());
        QCOMPARE(card->height(), NotebookCard::heightFor(after, card->width()));
        // The list's row 1 matches the card's new height, so the list measured the row again after
        // the edit.
        QCOMPARE(page->list()->rowRect(1).height(), card->height());
    }

    void closingTheEditorSavesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("Escape") << true;
    }
    void closingTheEditorSavesNothing() {
        QFETCH(bool, escape);
        const NotebookEntry e = add("invest", 0, "note", {"ex"});
        NotebookEditorSheet *sheet = clickAndWaitForEditor(button(cardOf(e.id), "editEntry"));
        QVERIFY(sheet);
        // Typed changes stay in the sheet until Save. Closing by button or by Escape must leave
        // both the controller and the database equal to e.
        sheet->headwordField()->setPlainText("changed");
        sheet->examplesField()->setPlainText("x\ny");
        if (escape)
            QTest::keyClick(sheet->examplesField(), Qt::Key_Escape);
        else
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QVERIFY(waitNoLayer());
        QCOMPARE(controller().entries().front(), e);
        QCOMPARE(stored().front(), e);
        // Opened again, it shows the entry, not what was typed.
        sheet = clickAndWaitForEditor(button(cardOf(e.id), "editEntry"));
        QVERIFY(sheet);
        QCOMPARE(sheet->headwordField()->toPlainText(), "invest");
        QCOMPARE(sheet->examplesField()->toPlainText(), "ex");
    }

    void newEntryNeedsAHeadword() {
        NotebookEditorSheet *sheet = clickAndWaitForEditor(page->newButton());
        QVERIFY(sheet);
        // New opens the sheet with its own title and all four fields blank.
        QCOMPARE(sheet->title(), "Add to Notebook");
        for (QPlainTextEdit *f : {sheet->headwordField(), sheet->descriptionField(), sheet->examplesField(),
                                  sheet->relatedField()})
            QCOMPARE(f->toPlainText(), "");
        // A headword of only whitespace is refused with a snackbar; the sheet stays open, the
        // other field keeps its text and nothing is stored.
        sheet->headwordField()->setPlainText(" \n ");
        sheet->descriptionField()->setPlainText("kept while the sheet stays");
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Please enter a word or sentence");
        QCOMPARE(editor(), sheet);
        QCOMPARE(sheet->descriptionField()->toPlainText(), "kept while the sheet stays");
        QVERIFY(stored().empty());

        sheet->headwordField()->setPlainText("  invest ");
        // The headword is trimmed, and blank or empty related items are dropped: "a, ,b," becomes
        // a and b.
        sheet->relatedField()->setPlainText("a, ,b,");
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(waitNoLayer());
        QTRY_COMPARE(headwords(controller().entries()), QStringList{"invest"});
        const NotebookEntry e = stored().front();
        QCOMPARE(e.relatedWords, (QStringList{"a", "b"}));
        // An entry made from New has no source sentence and is created at the pinned now.
        QCOMPARE(e.sourceSentenceId, std::nullopt);
        QCOMPARE(e.createdAt, now);
        QVERIFY(cardOf(e.id));
    }

    // A save that fails (a full disk) keeps the sheet open with what was
    // typed and says why; Save works once the disk does.
    void failedWritesAreReportedAndLoseNothing_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new entry") << false;
        QTest::newRow("edit") << true;
    }
    void failedWritesAreReportedAndLoseNothing() {
        QFETCH(bool, edit);
        const NotebookEntry kept = add("kept", 10, "old note");
        // With both triggers in place, the save fails in the new-entry row and in the edit row
        // alike.
        failWrites("INSERT");
        failWrites("DELETE");
        LogCapture log;
        NotebookEditorSheet *sheet = clickAndWaitForEditor(edit ? button(cardOf(kept.id), "editEntry") : page->newButton());
        QVERIFY(sheet);
        sheet->headwordField()->setPlainText("invest");
        sheet->descriptionField()->setPlainText("to put money in");
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(host->snackbar() && host->snackbar()->title() == "Error");
        // The snackbar joins a fixed sentence with the database's reason, and the log records the
        // same reason in red.
        QCOMPARE(host->snackbar()->message(), "The entry could not be saved. Statement failed: disk is full.");
        QVERIFY(log.contains(LogCapture::red("Saving the notebook entry failed: Statement failed: disk is full")));
        QCOMPARE(editor(), sheet);
        QCOMPARE(sheet->headwordField()->toPlainText(), "invest");
        QCOMPARE(sheet->descriptionField()->toPlainText(), "to put money in");
        // Save stays enabled, so the same sheet can try again.
        QVERIFY(sheet->saveButton()->isEnabled());
        QCOMPARE(headwords(controller().entries()), QStringList{"kept"});
        QCOMPARE(stored().front().description, "old note");

        // Only the insert trigger is dropped; the retry then succeeds in both rows although the
        // delete trigger is still there.
        DatabaseService::handle().sql().exec("DROP TRIGGER fail_INSERT");
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(waitNoLayer());
        // The edit turns kept into invest and leaves one entry; a new entry adds invest ahead of
        // kept, newest first.
        QTRY_COMPARE(headwords(controller().entries()), edit ? QStringList{"invest"} : (QStringList{"invest", "kept"}));
        QCOMPARE(stored().front().description, "to put money in");
    }

    void failedDeleteIsReportedWithItsReason() {
        const NotebookEntry kept = add("kept", 10);
        failWrites("DELETE");
        LogCapture log;
        QTest::mouseClick(button(cardOf(kept.id), "deleteEntry"), Qt::LeftButton);
        // The delete fails in the database, so the entry and its card stay, and the reason is both
        // shown and logged.
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->message(), "The entry could not be deleted. Statement failed: disk is full.");
        QVERIFY(log.contains(LogCapture::red("Deleting the notebook entry failed: Statement failed: disk is full")));
        QCOMPARE(headwords(controller().entries()), QStringList{"kept"});
        QVERIFY(cardOf(kept.id));
    }

    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("texts");
        // Each row lists texts that must be drawn in the new font once it changes; the entries row
        // includes the capitalized section headings and a chip's text.
        QTest::newRow("empty") << "empty"
                               << QStringList{"Notebook", "Your notebook is empty.",
                                              "Tap a word in playback or use “New” to add an entry.", "New"};
        QTest::newRow("entries") << "entries"
                                 << QStringList{"EXAMPLES", "RELATED WORDS", "investment", "invest",
                                                "to put money into something", "They invest in shares.", "commute"};
        QTest::newRow("editor") << "editor"
                                << QStringList{"Edit Entry", "Word or sentence", "Related words (comma separated)",
                                               "investment, investor", "Save"};
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, view);
        QFETCH(QStringList, texts);
        if (view != "empty") {
            const NotebookEntry e = add("invest", 0, "to put money into something", {"They invest in shares."},
                                        {"investment", "investor"});
            add("commute", 5, "travel to work");
            if (view == "editor") {
                NotebookEditorSheet *sheet = clickAndWaitForEditor(button(cardOf(e.id), "editEntry"));
                QVERIFY(sheet);
                // Waits until the sheet has slid fully in, its bottom on the host's last pixel
                // row, before the font changes.
                QTRY_COMPARE(qobject_cast<BottomSheet *>(host->topLayer())->panelRect().bottom(), host->height() - 1);
            }
        }
        // liveChangeFault gives an empty string when every listed text follows the change, and
        // otherwise a description of what did not.
        const QString fault = TextFontRecorder::liveChangeFault({host.get()}, texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The editor's fields keep room for their lines in the larger font.
        if (NotebookEditorSheet *sheet = editor())
            for (auto *field : sheet->findChildren<QPlainTextEdit *>())
                QTRY_COMPARE(field->height(), field->sizeHint().height());
    }

    void keyboardReachesEveryAction() {
        // Keyboard focus needs an active window.
        QVERIFY(host->showActive());
        add("older", 10);
        add("invest", 0, "note", {"one"}, {"a"});
        page->newButton()->setFocus(Qt::TabFocusReason);
        QStringList reached{QApplication::focusWidget()->objectName()};
        // Nine Tabs from New: invest's card comes first with six buttons, one of them for its only
        // example, then the older card's word, edit and delete buttons.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"notebookNew", "copyWord", "editEntry", "deleteEntry", "copyNote",
                                       "copyExample_0", "copyRelated", "copyWord", "editEntry", "deleteEntry"}));

        // Enter on the New button opens the editor with its headword field focused; Tab walks it.
        page->newButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->newButton(), Qt::Key_Return);
        QTRY_VERIFY(editor());
        NotebookEditorSheet *sheet = editor();
        QTRY_COMPARE(QApplication::focusWidget(), sheet->headwordField());
        QStringList fields;
        // Six Tabs from the headword pass the other three fields, Save and Close, then wrap back
        // to the headword.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            fields << QApplication::focusWidget()->objectName();
        }
        // It stays inside the sheet.
        QCOMPARE(fields, (QStringList{"descriptionField", "examplesField", "relatedField", "editorSave", "editorClose",
                                      "headwordField"}));
        // Enter in a field starts a new line; Escape closes without saving.
        sheet->examplesField()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(sheet->examplesField(), "one");
        // Return inside a field inserts a newline rather than pressing Save.
        QTest::keyClick(sheet->examplesField(), Qt::Key_Return);
        QTest::keyClicks(sheet->examplesField(), "two");
        QCOMPARE(sheet->examplesField()->toPlainText(), "one\ntwo");
        QTest::keyClick(sheet->examplesField(), Qt::Key_Escape);
        QVERIFY(waitNoLayer());
        // Escape saved nothing: only the two entries added earlier are stored.
        QCOMPARE(stored().size(), size_t(2));
    }

    void wordMenuOfThePlaybackSheetStartsAnEntry() {
        // A settings service over the default store is registered for this test only.
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        Services::put(std::make_unique<SettingsService>(store));
        const QString english = QStringLiteral("Young people should invest time in reading.");
        waitTask(DatabaseService::addSentences({sentenceEntry(7, {{"English", english}})}));
        installScriptedAudioPlayer();
        PlaybackSheetActions actions;
        actions.onAddToNotebook = openNotebookEditorForSentence;
        // The playback sheet's Add to Notebook action is set to openNotebookEditorForSentence
        // before the sheet is shown for sentence 7.
        detach(showPlaybackControlModal(page, storedSentence(7), actions));
        QTRY_VERIFY(host->findChild<PlaybackControlModal *>());
        auto *text = host->findChild<PlaybackControlModal *>()->findChild<TappableSentenceText *>("sentenceText");
        QVERIFY(text);
        QTRY_VERIFY(text->isVisible() && text->width() > 0);
        // Clicks two characters into invest, so the tap lands on that word and its menu pops up.
        QTest::mouseClick(text, Qt::LeftButton, {}, text->characterRect(english.indexOf("invest") + 2).center().toPoint());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The third action of the word menu is Add to Notebook; it is triggered directly and the
        // menu hidden.
        QCOMPARE(menu->actions().at(2)->text(), "Add to Notebook");
        menu->actions().at(2)->trigger();
        menu->hide();

        QTRY_VERIFY(editor());
        NotebookEditorSheet *sheet = editor();
        QCOMPARE(sheet->title(), "Add to Notebook");
        // The editor opens with the tapped word as headword, and the saved entry records sentence
        // 7 as its source.
        QCOMPARE(sheet->headwordField()->toPlainText(), "invest");
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(headwords(controller().entries()), QStringList{"invest"});
        QCOMPARE(stored().front().sourceSentenceId, std::optional<std::int64_t>(7));
        // The playback sheet is still open under it.
        QVERIFY(host->findChild<PlaybackControlModal *>());
    }
};

QUILLET_TEST_MAIN(TestNotebookPage)
#include "tst_notebook_page.moc"
