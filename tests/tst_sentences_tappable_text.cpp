/*
 * Tests how a sentence is split into tappable word pieces, and how TappableSentenceText lays the
 * text out. It also covers hover highlighting, the word menu opened by mouse or keyboard, and live
 * reaction to font and settings changes. init builds a fresh AppFixture and registers a
 * KeyValueStore and SettingsService in Services before any widget is made. cleanup closes any
 * popup still open, puts the theme back to its defaults and drops the fixture. Each widget made by
 * make sends its menu actions to the shared Calls log, which the tests compare against the
 * expected entries.
 */
#include "core/base/service_locator.h"
#include "core/sentences/tappable_words.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/sentences/tappable_sentence_text.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using TappableWords::Piece;

namespace {
// Records each menu action the widget performs, in the order it happens, so a test can compare the
// whole sequence.
struct Calls {
    QStringList log; // "<entry> <word>"
};

// The pieces as "start:text" for readable failures.
QStringList described(const QList<Piece> &pieces) {
    QStringList out;
    for (const auto &p : pieces)
        out << QStringLiteral("%1:%2").arg(p.start).arg(p.text);
    return out;
}

// Stands in for the dictionary action as a coroutine, as WordMenuActions expects for onDictionary.
// The entry text says whether a context widget came with the call.
QCoro::Task<> recordLookUp(Calls *calls, QWidget *context, QString word) {
    calls->log << (context ? QStringLiteral("dictionary ") : QStringLiteral("dictionary without context ")) + word;
    co_return;
}
} // namespace

class TestTappableText : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    SettingsService *settings = nullptr;
    Calls calls;

    // Builds a shown 600 by 80 widget at a fixed font role and colour, so character positions are
    // predictable. The actions capture a pointer to the calls member, so the widget must not
    // outlive the test object. init resets calls before each test.
    std::unique_ptr<TappableSentenceText> make(const QString &text) {
        WordMenuActions actions;
        Calls *log = &calls;
        actions.onDictionary = [log](QWidget *context, QString word) { return recordLookUp(log, context, word); };
        actions.onCopy = [log](QString word) { log->log << QStringLiteral("copy ") + word; };
        actions.onAddToNotebook = [log](QString word) { log->log << QStringLiteral("notebook ") + word; };
        auto w = std::make_unique<TappableSentenceText>(text, actions);
        w->setTextRole(FontRole(16), 1.45);
        w->setTextColor(Qt::black);
        w->resize(600, 80);
        w->show();
        return w;
    }

    // The middle of the character at index.
    static QPoint at(TappableSentenceText &w, qsizetype index) { return w.characterRect(index).center().toPoint(); }

private slots:
    // The fixture must exist before the store is opened and registered. SettingsService is built
    // over that store and kept so tests can change settings while a widget is live.
    void init() {
        fx = std::make_unique<AppFixture>();
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        settings = &Services::put(std::make_unique<SettingsService>(store));
        calls = {};
    }
    // An open menu would outlive the test's widget. The theme is a singleton, so a font change in
    // one test would otherwise carry into the next.
    void cleanup() {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        AppTheme::instance().apply(ThemeSettings{});
        fx.reset();
    }

    // The rows fix how pieces split. ASCII letters, digits and an inner ASCII apostrophe stay in
    // one word. The typographic apostrophe and a non-ASCII letter start a separator piece.
    // Separators mostly have an empty key, though an ASCII quote next to a space gets "'" as its
    // key.
    void pieces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("apostrophe inside") << "Don't stop." << QStringList{"0:Don't", "5: ", "6:stop", "10:."}
                                           << QStringList{"Don't", "", "stop", ""};
        QTest::newRow("quotes around") << "rock 'n' roll" << QStringList{"0:rock", "4: '", "6:n", "7:' ", "9:roll"}
                                       << QStringList{"rock", "'", "n", "'", "roll"};
        QTest::newRow("typographic apostrophe") << "don’t" << QStringList{"0:don", "3:’", "4:t"}
                                                << QStringList{"don", "", "t"};
        QTest::newRow("non-ASCII letter") << "café au" << QStringList{"0:caf", "3:é ", "5:au"}
                                          << QStringList{"caf", "", "au"};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    }
    void pieces() {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QFETCH(QStringList, keys);
        const auto got = TappableWords::pieces(text);
        QCOMPARE(described(got), pieces);
        QStringList gotKeys;
        for (const auto &p : got)
            gotKeys << p.key;
        QCOMPARE(gotKeys, keys);
    }

    // position is an index into text. "" means wordAt returns no word: blanks, punctuation, a
    // hyphen, a one-letter word or an index past the end.
    void wordAt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word"); // "" for none
        QTest::newRow("first word") << "The cat saw the dog" << 1 << "The";
        QTest::newRow("space") << "The cat saw the dog" << 3 << "";
        QTest::newRow("comma") << "Stop, now" << 4 << "";
        QTest::newRow("one letter a") << "a cat" << 0 << "";
        QTest::newRow("one letter I") << "I think" << 0 << "";
        QTest::newRow("apostrophe kept") << "I don't know" << 4 << "don't";
        // Index 3 is the "o" of "don’t". The word comes back with the typographic apostrophe
        // removed, so it reads "dont", not "don".
        QTest::newRow("typographic apostrophe dropped") << "I don’t know" << 3 << "dont";
        QTest::newRow("non-ASCII letter dropped") << "café au lait" << 1 << "caf";
        QTest::newRow("hyphen splits") << "well-known" << 2 << "well";
        QTest::newRow("hyphen itself") << "well-known" << 4 << "";
        QTest::newRow("digits") << "in 2024 only" << 4 << "2024";
        QTest::newRow("past the end") << "cat" << 3 << "";
    }
    void wordAt() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, word);
        QCOMPARE(TappableWords::wordAt(text, position).value_or(QString()), word);
    }

    // size() - 2 is the next-to-last character, inside "harder". Its rectangle is compared before
    // and after a theme change that scales the font by 1.5.
    void layoutFollowsALiveFontChange() {
        auto w = make("Most students find the second part harder");
        const int height = w->heightForWidth(300);
        const qsizetype last = w->text().size() - 2;
        const QRectF before = w->characterRect(last);
        AppTheme::instance().apply(ThemeSettings{"Lato", 1.5, false});
        // The widget takes the theme's font for its role as soon as the theme is applied, without
        // being rebuilt.
        QCOMPARE(w->font(), AppTheme::instance().font(FontRole(16)));
        QVERIFY(w->heightForWidth(300) > height);
        // Words are found where they are drawn now.
        const QRectF after = w->characterRect(last);
        QVERIFY(after.height() > before.height());
        QCOMPARE(w->wordAtPoint(after.center()).value_or(QString()), QString("harder"));
    }

    // The text has a blank before each line feed, so each break also tests that a trailing blank
    // does not push the next line's first character away from the left edge.
    void lineFeedsBreakLines() {
        // A cue card: every point on a line of its own, at the start of the line.
        const QString text = QStringLiteral("You should say: \n- what it is \n- why it matters");
        auto w = make(text);
        const qsizetype second = text.indexOf('\n') + 1, third = text.lastIndexOf('\n') + 1;
        const double pitch = w->characterRect(0).height();
        for (const auto &[index, line] : {std::pair{qsizetype(0), 0}, {second, 1}, {third, 2}}) {
            QCOMPARE(w->characterRect(index).top(), line * pitch);
            QVERIFY(w->characterRect(index).left() < 1);
        }
        // Three lines need three pitches of height, rounded up to whole pixels.
        QCOMPARE(w->heightForWidth(600), int(std::ceil(3 * pitch)));
        // Words after a break are picked where they are drawn.
        QCOMPARE(w->wordAtPoint(at(*w, text.indexOf("why"))), "why");
    }

    // hovered is a character index. highlighted lists every piece whose key equals the hover word.
    // The match is case-sensitive, so hovering "the" does not mark "The". A hover word such as
    // "dont" that is no piece's key marks nothing.
    void hoverHighlightsEveryEqualPiece_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hovered");
        QTest::addColumn<QString>("hoverWord");
        QTest::addColumn<QStringList>("highlighted");
        QTest::newRow("first word only") << "The cat saw the dog" << 1 << "The" << QStringList{"0:The"};
        QTest::newRow("fourth word only") << "The cat saw the dog" << 13 << "the" << QStringList{"12:the"};
        QTest::newRow("space") << "The cat saw the dog" << 3 << "" << QStringList{};
        QTest::newRow("every don't") << "don't say don't" << 2 << "don't" << QStringList{"0:don't", "10:don't"};
        QTest::newRow("typographic apostrophe") << "don’t go" << 1 << "dont" << QStringList{};
        QTest::newRow("ASCII part") << "café and caf" << 1 << "caf" << QStringList{"0:caf", "9:caf"};
        QTest::newRow("hyphenated") << "well-known and well said" << 1 << "well" << QStringList{"0:well", "15:well"};
        QTest::newRow("one letter") << "I am" << 0 << "" << QStringList{};
    }
    void hoverHighlightsEveryEqualPiece() {
        QFETCH(QString, text);
        QFETCH(int, hovered);
        QFETCH(QString, hoverWord);
        QFETCH(QStringList, highlighted);
        auto w = make(text);
        // The mouse is moved to the middle of the hovered character, where the widget must find
        // the word.
        QTest::mouseMove(w.get(), at(*w, hovered));
        QCOMPARE(w->hoverWord().value_or(QString()), hoverWord);
        QCOMPARE(described(w->highlightedPieces()), highlighted);
        // Leaving the text clears it.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.get(), &leave);
        QVERIFY(!w->hoverWord());
        QVERIFY(w->highlightedPieces().isEmpty());
    }

    // entry is the index of the menu action to trigger, in the order Dictionary, Copy word, Add to
    // Notebook.
    void menuEntriesActOnTheWord_data() {
        QTest::addColumn<int>("entry"); // -1: dismissed
        QTest::addColumn<QStringList>("log");
        QTest::newRow("Dictionary") << 0 << QStringList{"dictionary cat"};
        QTest::newRow("Copy word") << 1 << QStringList{"copy cat"};
        QTest::newRow("Add to Notebook") << 2 << QStringList{"notebook cat"};
        QTest::newRow("dismissed") << -1 << QStringList{};
    }
    void menuEntriesActOnTheWord() {
        QFETCH(int, entry);
        QFETCH(QStringList, log);
        auto w = make("The cat sat on the cat");
        QVERIFY(w->cursor().shape() == Qt::PointingHandCursor);
        // Index 5 is inside the first "cat". The click must open a QMenu as the active popup.
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, at(*w, 5));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList labels;
        for (QAction *a : menu->actions())
            labels << a->text();
        QCOMPARE(labels, QStringList({"Dictionary", "Copy word", "Add to Notebook"}));
        // The word stays marked while its menu is open.
        QCOMPARE(w->menuWord().value_or(QString()), "cat");
        // While the menu is open, both "cat" pieces are marked, at 4 and 19.
        QCOMPARE(described(w->highlightedPieces()), QStringList({"4:cat", "19:cat"}));
        if (entry >= 0)
            menu->actions().at(entry)->trigger();
        menu->hide();
        // The menu word clears, and the action's log entry may arrive, after the event loop runs.
        // QTRY waits for both instead of checking at once.
        QTRY_VERIFY(!w->menuWord());
        QTRY_COMPARE(calls.log, log);
        QVERIFY(w->highlightedPieces().isEmpty());
    }

    // Indexes 0, 1 and 8 are the one-letter "I", the first blank and the comma.
    void tapOffAWordOpensNothing() {
        auto w = make("I saw it, too");
        for (int index : {0, 1, 8}) { // "I", the space, the comma
            QTest::mouseClick(w.get(), Qt::LeftButton, {}, at(*w, index));
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(QString::number(index)));
        }
        // A point inside the widget but past the last character must open nothing.
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(590, 70)); // past the end
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Turns the highlight setting and then the popup-menu setting off and back on while one widget
    // stays open. The widget must follow each change without being rebuilt.
    void settingsOffLive() {
        auto w = make("The cat saw the cat");
        waitTask(settings->setEnableHighlight(false));
        // Hovering is not tracked and an open menu's word is not highlighted.
        QTest::mouseMove(w.get(), at(*w, 5));
        QVERIFY(!w->hoverWord());
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, at(*w, 5));
        QVERIFY(QApplication::activePopupWidget());
        QCOMPARE(w->menuWord().value_or(QString()), "cat");
        QVERIFY(w->highlightedPieces().isEmpty());
        QApplication::activePopupWidget()->hide();
        QTRY_VERIFY(!w->menuWord());

        // With popups off, the widget also shows the arrow cursor and takes no focus, so neither
        // mouse nor keyboard can open a menu.
        waitTask(settings->setEnablePopupMenu(false));
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, at(*w, 5));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        QVERIFY(calls.log.isEmpty());

        // Turned on again, both work at once.
        waitTask(settings->setEnableHighlight(true));
        waitTask(settings->setEnablePopupMenu(true));
        QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(w.get(), at(*w, 1));
        // Hovering index 1 marks only "The", showing highlighting is back on.
        QCOMPARE(described(w->highlightedPieces()), QStringList({"0:The"}));
    }

    // The widget sits in a real window behind a button, so Tab has somewhere to move focus from.
    // The window must be active before key clicks reach it.
    void keyboardOpensMenuForMarkedWord() {
        QWidget window;
        auto *before = new QPushButton("before", &window);
        WordMenuActions actions;
        Calls *log = &calls;
        actions.onCopy = [log](QString word) { log->log << QStringLiteral("copy ") + word; };
        auto *text = new TappableSentenceText("I said: don't wait", actions, &window);
        text->setGeometry(0, 40, 500, 60);
        before->setGeometry(0, 0, 80, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(text->hasFocus());
        // keyboardTarget counts pickable words, so 0 is "said": the one-letter "I" is skipped.
        QCOMPARE(text->keyboardTarget(), 0); // "said": "I" cannot be picked
        QCOMPARE(text->hoverWord().value_or(QString()), "said");
        // Right moves to the next pickable word. "don't" follows "said" because the colon is not a
        // word.
        QTest::keyClick(text, Qt::Key_Right);
        QCOMPARE(text->hoverWord().value_or(QString()), "don't");
        QTest::keyClick(text, Qt::Key_Return);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(text->menuWord().value_or(QString()), "don't");
        // Action 1 is Copy word. Only onCopy is set on this widget's actions.
        menu->actions().at(1)->trigger();
        menu->hide();
        QTRY_COMPARE(calls.log, QStringList{"copy don't"});
    }
};

QUILLET_TEST_MAIN(TestTappableText)
#include "tst_sentences_tappable_text.moc"
