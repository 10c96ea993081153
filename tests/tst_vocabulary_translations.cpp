/*
 * Checks the built-in translation table against the appVocab list. Every built-in id must have
 * text for each of five language codes. Look-ups with an unknown id, an unsupported code, an empty
 * code or a differently written code must return an empty string.
 */
#include "core/content/app_vocab.h"
#include "core/content/vocab_translations.h"
#include "support/test_main.h"

#include <QtTest>

namespace {
const QStringList kCodes = {"ar", "de", "tr", "es", "fr"};

std::int64_t firstBuiltInId() {
    // With an empty built-in list, id 1 is used, so the data rows can still be built.
    return appVocab().isEmpty() ? 1 : appVocab().first().value("_id").toLongLong();
}
} // namespace

class TestVocabTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyBuiltInWordHasAllFiveLanguages() {
        for (const auto &entry : appVocab()) {
            const std::int64_t id = entry.value("_id").toLongLong();
            for (const QString &code : kCodes)
                QVERIFY2(!vocabTranslation(id, code).isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(id).arg(code)));
        }
    }

    void unknownIdOrCodeGivesEmptyText_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("code");
        // This takes the largest id, not the id of the last entry, so last + 1 lies beyond every
        // built-in id.
        std::int64_t last = 0;
        for (const auto &entry : appVocab())
            last = std::max<std::int64_t>(last, entry.value("_id").toLongLong());
        QTest::newRow("id after the list") << qint64(last + 1) << "de";
        QTest::newRow("id 0") << qint64(0) << "fr";
        QTest::newRow("negative id") << qint64(-1) << "ar";
        // Persian travels with the word's row, never in this table.
        QTest::newRow("Persian") << qint64(firstBuiltInId()) << "fa";
        QTest::newRow("no code") << qint64(firstBuiltInId()) << "";
        QTest::newRow("code in capitals") << qint64(firstBuiltInId()) << "DE";
        QTest::newRow("language name") << qint64(firstBuiltInId()) << "german";
    }
    void unknownIdOrCodeGivesEmptyText() {
        QFETCH(qint64, id);
        QFETCH(QString, code);
        QCOMPARE(vocabTranslation(id, code), QString());
    }
};

QUILLET_GUILESS_TEST_MAIN(TestVocabTranslations)
#include "tst_vocabulary_translations.moc"
