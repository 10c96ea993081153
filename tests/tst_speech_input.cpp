// The normal form every text takes before a voice hears it, and the texts
// that broke flite.
#include "audio_service/flite_voice.h"
#include "audio_service/speech_input.h"
#include "audio_service/voices.h"
#include "support/test_main.h"

#include <QtTest>

class TstSpeechInput : public QObject {
    Q_OBJECT

private slots:
    void textTakesTheNormalForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");
        const QString longWord(2000, QLatin1Char('x'));
        QTest::newRow("plain") << "The library opens at nine." << "The library opens at nine.";
        QTest::newRow("punctuation run") << "Really" + QString(400, u'?') + " yes" << "Really??? yes";
        QTest::newRow("run spread over spaces") << "Hello, " + QString(". ").repeated(360) + "end." << "Hello, . . end.";
        QTest::newRow("mixed marks") << "word.,?!;:)]}\"'.,?!" << "word.,?";
        QTest::newRow("control characters") << "one\ttwo\nthree\x01\x1f\x7f four\r" << "one two three four";
        QTest::newRow("accents") << "café naïve Zoë" << "cafe naive Zoe";
        QTest::newRow("typography") << "‘It’s’ “so” — well… yes–no" << "'It's' \"so\" - well... yes-no";
        QTest::newRow("currency without amount") << "in £ and €" << "in pounds and euros";
        QTest::newRow("other scripts and emoji") << "hello мир 世界 مرحبا 🙂 end" << "hello end";
        QTest::newRow("fullwidth and ligatures") << "ＡＢＣ ﬁne" << "ABC fine";
        QTest::newRow("long word cut") << longWord + " end" << QString(40, u'x') + " end";
        QTest::newRow("only spaces") << " \t\u00a0\u3000\u200b\n " << "";
        QTest::newRow("empty") << "" << "";
    }
    void textTakesTheNormalForm() {
        QFETCH(QString, text);
        QFETCH(QString, normal);
        QCOMPARE(SpeechInput::normalised(text), normal);
        QCOMPARE(SpeechInput::normalised(normal), normal);
    }

    // A long text goes in pieces that end at sentence ends where it can, and
    // nothing is lost between them.
    void longTextsGoInBoundedPieces() {
        const QString sentence = QStringLiteral("The proportion of commuters who cycled rose steadily, year on year.");
        const QString text = SpeechInput::normalised(QStringList(30, sentence).join(QLatin1Char(' ')));
        const QStringList pieces = SpeechInput::chunks(text, 200);
        QVERIFY(pieces.size() >= 10);
        for (const QString &p : pieces) {
            QVERIFY2(p.size() <= 200, qPrintable(p));
            QVERIFY2(p.endsWith(QLatin1Char('.')), qPrintable(p));
        }
        QCOMPARE(pieces.join(QLatin1Char(' ')), text);
        // One long sentence is cut at a comma, else at a space.
        const QString run = SpeechInput::normalised(QString("word, ").repeated(100) + QString("word ").repeated(100));
        for (const QString &p : SpeechInput::chunks(run, 120))
            QVERIFY2(p.size() <= 120 && !p.startsWith(QLatin1Char(' ')), qPrintable(p));
        QCOMPARE(SpeechInput::chunks(QStringLiteral("short"), 120), QStringList{"short"});
        // Slower speech, shorter pieces: no piece lasts longer than 400
        // characters at the voice's own pace.
        for (const QString &p : PreparedVoice::pieces(text, 0.25))
            QVERIFY2(p.size() <= 100, qPrintable(p));
        QCOMPARE(PreparedVoice::pieces(text, 0.25).join(QLatin1Char(' ')), text);
        QVERIFY(SpeechInput::chunks(QString(), 120).isEmpty());
    }

    // Texts that corrupted flite's heap and aborted the service, and a word
    // it spelt for minutes: every flite voice, called straight and through
    // the pool the service uses, says them or refuses them and carries on.
    void fliteSurvivesTheTextsThatBrokeIt() {
        const QStringList texts{QStringLiteral("word") + QString(400, u'.'),
                                QStringLiteral("Hello there") + QString(".,?!").repeated(100) + " more words",
                                QStringLiteral("a") + QString(";:").repeated(200),
                                QString(2000, u'x'),
                                QString(400, u'!')};
        VoicePool pool;
        for (const char *voice : {"flite-rms", "flite-awb", "flite-slt", "flite-kal16"}) {
            FliteVoice direct(voice);
            for (const QString &text : texts) {
                for (SpeechVoice *v : {static_cast<SpeechVoice *>(&direct), static_cast<SpeechVoice *>(&pool.voice(voice))}) {
                    try {
                        const Pcm pcm = v->speak(text);
                        QVERIFY(pcm.sampleRate > 0);
                        QVERIFY2(pcm.seconds() < 60, qPrintable(text.left(20)));
                    } catch (const std::runtime_error &) {
                        // a clean refusal ("!!!" alone has nothing to say)
                    }
                }
            }
            QVERIFY(direct.speak(QStringLiteral("Still here.")).seconds() > 0.3);
        }
    }
};

QUILLET_GUILESS_TEST_MAIN(TstSpeechInput)
#include "tst_speech_input.moc"
