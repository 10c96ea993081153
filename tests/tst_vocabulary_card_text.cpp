/*
 * Checks VocabCardText's helpers with data tables: splitting a part-of-speech string into a label
 * and an optional note, wording a due date relative to a given time, the review reminder line, and
 * the copy text built from a definition and an example. Dates are parsed as local times, and main
 * sets a fixed time zone before the application starts, so the rows that cross clock changes give
 * the same result on any machine.
 */
#include "core/vocabulary/vocab_card_text.h"
#include "support/test_main.h"

#include <QtTest>
#include <ctime>

namespace {
// An ISO string with no offset is read as local time, which is what the clock-change rows rely on.
QDateTime local(const QString &text) { return QDateTime::fromString(text, Qt::ISODate); }
using VocabCardText::PosLabel;
} // namespace

// Registers PosLabel with the meta-type system, so it can be a QTest data column.
Q_DECLARE_METATYPE(PosLabel)

class TestVocabCardText : public QObject {
    Q_OBJECT
private slots:
    void splitPos_data() {
        QTest::addColumn<QString>("pos"); // "<none>" for an absent value
        QTest::addColumn<PosLabel>("expected");
        QTest::newRow("label and note") << "noun (person)" << PosLabel{"noun", QString("person")};
        QTest::newRow("label alone") << "verb" << PosLabel{"verb", std::nullopt};
        // A string that is only a parenthesised note keeps the whole trimmed string as label and
        // the inner text as note.
        QTest::newRow("note alone keeps itself as label") << "(informal)" << PosLabel{"(informal)", QString("informal")};
        QTest::newRow("blanks around") << "  adjective  ( formal )  " << PosLabel{"adjective", QString("formal")};
        QTest::newRow("empty note") << "noun ()" << PosLabel{"noun", std::nullopt};
        QTest::newRow("nested parentheses") << "noun (the florist's (shop))"
                                            << PosLabel{"noun", QString("the florist's (shop)")};
        // Text after the closing parenthesis stops the split: the whole trimmed string becomes the
        // label with no note.
        QTest::newRow("text after the parentheses") << "noun (a) b" << PosLabel{"noun (a) b", std::nullopt};
        // Blank and absent input both give a default PosLabel.
        QTest::newRow("blanks only") << "   " << PosLabel{};
        QTest::newRow("absent") << "<none>" << PosLabel{};
    }
    void splitPos() {
        QFETCH(QString, pos);
        QFETCH(PosLabel, expected);
        const auto value = pos == "<none>" ? std::nullopt : std::optional<QString>(pos);
        const PosLabel got = VocabCardText::splitPos(value);
        QCOMPARE(got.label, expected.label);
        QCOMPARE(got.note, expected.note);
    }

    void formatDate_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        // The wording counts calendar days in local time, not 24-hour spans, and always adds the
        // day, month and time.
        QTest::newRow("tomorrow") << "2026-03-04T15:00:00" << "2026-03-05T09:00:00" << "tomorrow (5 Mar, 09:00)";
        QTest::newRow("ten days") << "2026-03-04T15:00:00" << "2026-03-14T09:00:00" << "in 10 days (14 Mar, 09:00)";
        QTest::newRow("earlier today") << "2026-03-04T15:00:00" << "2026-03-04T08:05:00" << "today (4 Mar, 08:05)";
        QTest::newRow("later today") << "2026-03-04T15:00:00" << "2026-03-04T23:59:00" << "today (4 Mar, 23:59)";
        // A date already past reads as today.
        QTest::newRow("passed") << "2026-03-04T15:00:00" << "2026-02-27T09:00:00" << "today (27 Feb, 09:00)";
        // One minute before midnight to midnight two days later is just over 24 hours, yet it
        // counts as two calendar days.
        QTest::newRow("just after midnight") << "2026-12-30T23:59:00" << "2027-01-01T00:00:00"
                                             << "in 2 days (1 Jan, 00:00)";
        // 29 March 2026 has 23 hours here: still one calendar day ahead.
        QTest::newRow("into a short day") << "2026-03-28T12:00:00" << "2026-03-29T09:00:00"
                                          << "tomorrow (29 Mar, 09:00)";
        // Paired with the short-day row, this shows that a 23- or 25-hour day between the two
        // times does not change the day count.
        QTest::newRow("after a long day") << "2026-10-24T10:00:00" << "2026-10-26T09:00:00"
                                          << "in 2 days (26 Oct, 09:00)";
    }
    void formatDate() {
        QFETCH(QString, now);
        QFETCH(QString, date);
        QFETCH(QString, text);
        QCOMPARE(VocabCardText::formatDate(local(date), local(now)), text);
        // A date kept in UTC reads in local time all the same.
        QCOMPARE(VocabCardText::formatDate(local(date).toUTC(), local(now)), text);
    }

    void reviewText() {
        const QDateTime now = local("2026-03-04T15:00:00");
        // No date gives a fixed line; a date gives a fixed prefix followed by formatDate's text.
        QCOMPARE(VocabCardText::reviewText(std::nullopt, now), "No review scheduled");
        QCOMPARE(VocabCardText::reviewText(local("2026-03-05T09:00:00"), now),
                 "Review reminder: tomorrow (5 Mar, 09:00)");
    }

    void meaningCopyText_data() {
        QTest::addColumn<QString>("definition"); // "<none>" for absent
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("copied");
        // The example is wrapped in curly quotes and set on its own line after the definition.
        QTest::newRow("both") << "A seller of flowers." << "Ask the florist." << "A seller of flowers.\n“Ask the florist.”";
        QTest::newRow("no example") << "A seller of flowers." << "<none>" << "A seller of flowers.";
        // An empty definition is dropped like an absent one, leaving only the quoted example, with
        // no leading newline.
        QTest::newRow("empty definition") << "" << "Ask the florist." << "“Ask the florist.”";
        QTest::newRow("neither") << "<none>" << "" << "";
    }
    void meaningCopyText() {
        QFETCH(QString, definition);
        QFETCH(QString, example);
        QFETCH(QString, copied);
        auto opt = [](const QString &s) { return s == "<none>" ? std::nullopt : std::optional<QString>(s); };
        // The first field of the meaning is always absent here; only the definition and the
        // example vary.
        QCOMPARE(VocabCardText::meaningCopyText({std::nullopt, opt(definition), opt(example)}), copied);
    }
};

int main(int argc, char **argv) {
    // Fixed zone so the clock-change cases mean the same everywhere.
    qputenv("TZ", "Europe/London");
    tzset();
    QCoreApplication app(argc, argv);
    endTests(runTests<TestVocabCardText>(argc, argv));
}
#include "tst_vocabulary_card_text.moc"
