/*
 * Table-driven checks that pronunciationChips turns pronunciations into playable chips, one per
 * distinct audio URL. Each chip is labelled with region, a space, then transcription, and the part
 * of speech never appears. The rows show that empty URLs and non-web addresses give no chip, and
 * that an empty region or transcription still leaves the separating space.
 */
#include "core/dictionary/pronunciation_chip.h"
#include "support/test_main.h"

#include <QtTest>

using Prons = QList<DictionaryPronunciation>;
using Chips = QList<PronunciationChip>;

class TestPronunciationChips : public QObject {
    Q_OBJECT
private slots:
    void chipsFromPronunciations_data() {
        QTest::addColumn<Prons>("prons");
        QTest::addColumn<Chips>("chips");
        const QString a = "https://media.example/run-uk.mp3", b = "http://media.example/run-us.mp3";
        QTest::newRow("none") << Prons{} << Chips{};
        // The URL a appears twice, so the first pronunciation that names it sets the label: the
        // noun's "/rʌn-again/" is dropped, and b becomes the second chip.
        QTest::newRow("one URL twice: the first labels it")
            << Prons{{"verb", "UK", a, "/rʌn/"}, {"noun", "US", a, "/rʌn-again/"}, {"", "US", b, "/rʌn/"}}
            << Chips{{a, "UK /rʌn/"}, {b, "US /rʌn/"}};
        QTest::newRow("empty URLs give no chip")
            << Prons{{"", "UK", "", "/a/"}, {"", "US", "", "/b/"}} << Chips{};
        QTest::newRow("empty region keeps the blank") << Prons{{"", "", a, "/rʌn/"}} << Chips{{a, " /rʌn/"}};
        QTest::newRow("empty transcription") << Prons{{"", "UK", a, ""}} << Chips{{a, "UK "}};
        // Only http or https addresses with a host pass. Other schemes, relative paths,
        // scheme-relative addresses and a hostless https URL are all dropped. An uppercase scheme
        // is accepted, and the URL is kept exactly as written.
        QTest::newRow("only web addresses are played")
            << Prons{{"", "UK", "file:///etc/passwd", "/x/"},
                     {"", "UK", "javascript:alert(1)", "/x/"},
                     {"", "UK", "/media/run.mp3", "/x/"},
                     {"", "UK", "//media.example/run.mp3", "/x/"},
                     {"", "UK", "https:///no-host.mp3", "/x/"},
                     {"", "UK", "HTTPS://media.example/run.mp3", "/x/"}}
            << Chips{{"HTTPS://media.example/run.mp3", "UK /x/"}};
    }
    void chipsFromPronunciations() {
        QFETCH(Prons, prons);
        QFETCH(Chips, chips);
        QCOMPARE(pronunciationChips(prons), chips);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestPronunciationChips)
#include "tst_dictionary_pronunciation_chips.moc"
