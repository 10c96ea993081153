// The normal form every text takes before a voice hears it, the pieces it
// is spoken in, and the texts that broke flite.
#include "audio_service/flite_voice.h"
#include "audio_service/recording_script.h"
#include "audio_service/speech_input.h"
#include "audio_service/voices.h"
#include "core/content/app_sentences.h"
#include "core/models/sentence_model.h"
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
        QVERIFY(SpeechInput::chunks(QString(), 120).isEmpty());
    }

    // Letters read one by one make a few characters last seconds: a piece is
    // cut shorter where it would last longer than the bound at its speed (a
    // word stays whole); ordinary sentences keep their 400-character pieces
    // down to about speed 0.5.
    void piecesAreBoundedInSpeech_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("byCharacters");
        const QString spelt = (QString(40, u'W') + ' ').repeated(10).trimmed();
        const QString slashes = (QStringLiteral("w/w").repeated(13) + ' ').repeated(10).trimmed();
        const QString sentences = QStringLiteral("The proportion of commuters who cycled rose steadily, year on year. ").repeated(30).trimmed();
        QTest::newRow("spelt letters") << spelt << 1.0 << false;
        QTest::newRow("spelt letters, faster") << spelt << 4.0 << false;
        QTest::newRow("spelt letters, slower") << spelt << 0.25 << false;
        QTest::newRow("letters and slashes") << slashes << 1.0 << false;
        QTest::newRow("sentences") << sentences << 1.0 << true;
        QTest::newRow("sentences at 0.5") << sentences << 0.5 << true;
        QTest::newRow("sentences at 0.25") << sentences << 0.25 << false;
    }
    void piecesAreBoundedInSpeech() {
        QFETCH(QString, text);
        QFETCH(double, speed);
        QFETCH(bool, byCharacters);
        const QStringList pieces = PreparedVoice::pieces(text, speed);
        QCOMPARE(pieces.join(QLatin1Char(' ')), text);
        for (const QString &p : pieces)
            QVERIFY2(FliteVoice::spokenSeconds(p) / std::min(1.0, speed) <= PreparedVoice::kMaxPieceSeconds
                         || !p.contains(QLatin1Char(' ')),
                     qPrintable(p));
        if (byCharacters)
            QCOMPARE(pieces, SpeechInput::chunks(text));
        else
            QVERIFY(pieces.size() > SpeechInput::chunks(text).size());
    }

    // The length in speech that cuts the pieces is from above for every
    // voice: ordinary sentences, letters read one by one, pauses.
    void spokenSecondsAreFromAbove_data() {
        QTest::addColumn<QString>("voice");
        for (const QString &name : Voices::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void spokenSecondsAreFromAbove() {
        QFETCH(QString, voice);
        VoicePool pool;
        for (const QString &text : {QStringLiteral("The graph shows a steady rise in the number of households with "
                                                   "access to the internet, while the share without one fell."),
                                    (QString(40, u'W') + ' ').repeated(2).trimmed(), QStringLiteral("A. ").repeated(40).trimmed(),
                                    QStringLiteral("w/w").repeated(13)}) {
            const double said = pool.voice(voice).speak(text).seconds();
            QVERIFY2(said > 0 && said <= FliteVoice::spokenSeconds(text),
                     qPrintable(QStringLiteral("%1 s for %2 s: %3").arg(said).arg(FliteVoice::spokenSeconds(text)).arg(text.left(20))));
        }
    }

    // The built-in texts, at the speeds they are spoken at (sentences and
    // words at 1 by the recordings and at 0.9 by the app, the listening
    // script's turns at their voices' speeds), are cut by characters alone:
    // the bound in speech changes none of their recordings.
    void builtInTextsAreCutByCharactersAlone() {
        QList<QPair<QString, double>> texts;
        for (const BuiltInEntry &e : appSentences()) {
            const QString english = SentenceModel::fromEntry(e).english;
            texts << qMakePair(english, 1.0) << qMakePair(english, 0.9);
        }
        const RecordingScript script =
            readRecordingScript(QStringLiteral(QUILLET_TEST_DATA "/../../src/core/mocktest/listening/listening_test_1_recording.txt"));
        for (const ScriptItem &item : script.items)
            if (item.kind == ScriptItem::Kind::Speech)
                texts << qMakePair(item.spoken, script.voiceOf(item.speaker)->speed);
        QVERIFY(texts.size() > 200);
        int several = 0;
        for (const auto &[text, speed] : std::as_const(texts)) {
            const QString prepared = PreparedVoice::prepared(text);
            const QStringList pieces = PreparedVoice::pieces(prepared, speed);
            QVERIFY2(pieces == SpeechInput::chunks(prepared), qPrintable(QString::number(speed) + ' ' + text.left(60)));
            several += pieces.size() > 1;
        }
        QVERIFY(several > 0); // long turns among them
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
