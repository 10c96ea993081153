/*
 * Tests the VocabWordDetails widget by showing a fully filled VocabModel in a 700 by 1200
 * RootOverlayHost and finding children by object name. Checked children include section titles,
 * definitions, chips, skill tags, speaking items and copy areas. fullWord covers edge cases: a
 * meaning without Pos, one with an empty definition, a lower-case skill, a missing scenario and an
 * answer made of blanks. Tapping or pressing Return on a copy area must set the clipboard and
 * raise a snackbar through the host.
 */
#include "support/app_fixture.h"
#include "support/root_overlay_host.h"
#include "support/test_main.h"
#include "support/visible_widgets.h"
#include "ui/overlay/snackbar.h"
#include "ui/vocabulary/vocab_word_details.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QtTest>

namespace {
std::optional<QString> opt(const QString &s) { return s == "<none>" ? std::nullopt : std::optional<QString>(s); }

VocabModel fullWord() {
    VocabModel w;
    w.originalId = 1;
    w.word = "Florist";
    w.meanings = {{QString("noun (person)"), QString("A person who sells flowers."), QString("Ask the florist.")},
                  {QString("verb"), QString("To sell flowers."), std::nullopt},
                  {std::nullopt, QString(""), QString("Only an example.")}};
    w.variants = {{QString("floristry"), QString("noun"), QString("the trade")}, {QString("florists"), {}, {}}};
    w.examples = {{QString("Writing"), QString("Task 2"), QString("Shops are closing.")},
                  {QString("writing"), std::nullopt, QString("Lower case skill.")}};
    // The third answer is only spaces, to check that it is shown but not copied.
    w.speakingQnA = {{std::nullopt, QString("Do you buy flowers?"), {"One.", "Two.", "   "}, std::nullopt},
                     {QString("Part 1"), QString("Why?"), {}, QString("Give a reason.")}};
    return w;
}
} // namespace

class TestVocabWordDetails : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;
    VocabWordDetails *details = nullptr;

    // Each call replaces the host, so only one word is shown at a time.
    void show(const VocabModel &word) {
        details = new VocabWordDetails(word);
        host = std::make_unique<RootOverlayHost>(QSize(700, 1200), details);
        host->show();
    }
    // Areas come back in creation order: meanings, then examples, then answers.
    QList<QAbstractButton *> copyAreas() const { return details->findChildren<QAbstractButton *>("copyable"); }

private slots:
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() {
        host.reset();
        fx.reset();
    }

    void sectionsInOrderOnlyWithContent() {
        show(fullWord());
        // Sections appear in a fixed order. setWord rebuilds them, so a word with only variants
        // shows only Word forms, and an empty word leaves no labels and a height of 0.
        QCOMPARE(textsOf(details->findChildren<QLabel *>("sectionTitle")),
                 QStringList({"Meanings", "Word forms", "IELTS in context", "Speaking practice"}));
        VocabModel some;
        some.variants = {{QString("x"), {}, {}}};
        details->setWord(some);
        QCOMPARE(textsOf(details->findChildren<QLabel *>("sectionTitle")), QStringList{"Word forms"});
        details->setWord(VocabModel{});
        QVERIFY(details->findChildren<QLabel *>().isEmpty());
        QCOMPARE(details->heightForWidth(600), 0);
    }

    void meaningsShowPartOfSpeechAndNote() {
        show(fullWord());
        const auto definitions = details->findChildren<QLabel *>("definition");
        QCOMPARE(definitions.size(), 3);
        // The note goes before the definition; the chip holds the label alone.
        QVERIFY(definitions[0]->text().contains("(person) </span>A person who sells flowers."));
        QVERIFY(!definitions[1]->text().contains("("));
        QCOMPARE(details->findChildren<QWidget *>("posChip").size(), 2); // none for the third
        // Examples are wrapped in curly quotes. The second meaning has none, so only two appear.
        QCOMPARE(textsOf(details->findChildren<QLabel *>("meaningExample")),
                 QStringList({"“Ask the florist.”", "“Only an example.”"}));
        QCOMPARE(textsOf(details->findChildren<QLabel *>("variant")).size(), 2);
        // A variant without pos or note ends with its form's span.
        QVERIFY(details->findChildren<QLabel *>("variant")[1]->text().endsWith("florists</span>"));
    }

    void skillTags_data() {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<int>("icon");
        // Skills match case-sensitively. Any other skill, including lower-case writing, or no
        // skill at all falls back to the default colour and icon.
        QTest::newRow("Reading") << "Reading" << QRgb(0xFF38BDF8) << int(Icons::ChromeReaderMode);
        QTest::newRow("Writing") << "Writing" << QRgb(0xFFFB923C) << int(Icons::EditNote);
        QTest::newRow("Speaking") << "Speaking" << QRgb(0xFF2DD4BF) << int(Icons::RecordVoiceOver);
        QTest::newRow("Listening") << "Listening" << QRgb(0xFFF472B6) << int(Icons::Headphones);
        QTest::newRow("lower case falls to the default") << "writing" << QRgb(0xFF818CF8) << int(Icons::School);
        QTest::newRow("absent") << "<none>" << QRgb(0xFF818CF8) << int(Icons::School);
    }
    void skillTags() {
        QFETCH(QString, skill);
        QFETCH(QRgb, color);
        QFETCH(int, icon);
        QCOMPARE(VocabWordDetails::_skillColor(opt(skill)).rgba(), color);
        QCOMPARE(int(VocabWordDetails::_skillIcon(opt(skill))), icon);
    }

    void examplesAreTaggedInCapitals() {
        show(fullWord());
        const auto tags = details->findChildren<QLabel *>("skillTag");
        QCOMPARE(tags.size(), 2);
        // Tags print the skill in capitals, so both Writing and writing read WRITING even though
        // the lower-case one takes the default colour.
        QVERIFY(tags[0]->text().contains(">WRITING</span>"));
        QVERIFY(tags[0]->text().contains("Task 2"));
        QVERIFY(tags[1]->text().contains(">WRITING</span>"));
        QVERIFY(!tags[1]->text().contains("\u00B7")); // no scenario, no separator
    }

    void speakingItems() {
        show(fullWord());
        const auto items = details->findChildren<QWidget *>("speakingItem");
        QCOMPARE(items.size(), 2);
        // An absent part or tip adds no chip or label. Answers are numbered from 1, including the
        // blank one.
        QVERIFY(!items[0]->findChild<QWidget *>("partChip"));
        QVERIFY(!items[0]->findChild<QLabel *>("tip"));
        QCOMPARE(textsOf(items[0]->findChildren<QLabel *>("answer")), QStringList({"One.", "Two.", "   "}));
        for (int n : {1, 2, 3})
            QVERIFY(items[0]->findChild<QWidget *>(QStringLiteral("answerNumber_%1").arg(n)));
        QVERIFY(items[1]->findChild<QWidget *>("partChip"));
        QCOMPARE(items[1]->findChild<QLabel *>("tip")->text(), "Give a reason.");
        QVERIFY(items[1]->findChildren<QLabel *>("answer").isEmpty());
    }

    void tapCopies_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("copied"); // "" copies nothing
        QTest::addColumn<QString>("message");
        QTest::newRow("meaning with example") << 0 << "A person who sells flowers.\n“Ask the florist.”"
                                              << "Meaning copied to clipboard";
        QTest::newRow("meaning without example") << 1 << "To sell flowers." << "Meaning copied to clipboard";
        // With an empty definition only the quoted example is copied, with no leading newline.
        QTest::newRow("empty definition") << 2 << "“Only an example.”" << "Meaning copied to clipboard";
        QTest::newRow("example") << 3 << "Shops are closing." << "Example copied to clipboard";
        // Area 6 is the second answer: 3 meanings plus 2 examples come first.
        QTest::newRow("answer") << 6 << "Two." << "Answer copied to clipboard";
        // Area 7 is the blank-only answer, which copies nothing and shows no snackbar.
        QTest::newRow("answer of blanks") << 7 << "" << "";
    }
    void tapCopies() {
        QFETCH(int, area);
        QFETCH(QString, copied);
        QFETCH(QString, message);
        show(fullWord());
        // The clipboard is preset, so a tap that copies nothing leaves this text in place.
        QGuiApplication::clipboard()->setText("before");
        const auto areas = copyAreas();
        QCOMPARE(areas.size(), 8); // 3 meanings, 2 examples, 3 answers
        QTest::mouseClick(areas[area], Qt::LeftButton);
        if (copied.isEmpty()) {
            QCOMPARE(QGuiApplication::clipboard()->text(), "before");
            QVERIFY(!host->snackbar());
            return;
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Copied");
        QCOMPARE(host->snackbar()->message(), message);
        // The keyboard copies too.
        QGuiApplication::clipboard()->setText("before");
        // Return on the focused area must copy the same text as a tap.
        areas[area]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(areas[area], Qt::Key_Return);
        // QTRY_COMPARE keeps polling, so the copy may happen after the key event is processed.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    }
};

QUILLET_TEST_MAIN(TestVocabWordDetails)
#include "tst_vocabulary_word_details.moc"
