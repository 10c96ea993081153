// The offline voices and the recordings step's cache.
#include "audio_service/festival_voice.h"
#include "audio_service/recordings.h"
#include "audio_service/voices.h"
#include "support/media_probe.h"
#include "support/test_files.h"
#include "support/test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {
// Speaks a tone as long as the text, and counts its calls.
class CountingVoice : public SpeechVoice {
public:
    explicit CountingVoice(std::atomic<int> *calls) : m_calls(calls) {}
    QString name() const override { return QStringLiteral("count"); }
    Pcm speak(const QString &text, double) override {
        ++*m_calls;
        if (text == QLatin1String("fail"))
            throw std::runtime_error("cannot say that");
        Pcm pcm;
        pcm.samples.assign(size_t(160 * text.size()), 3000);
        return pcm;
    }

private:
    std::atomic<int> *m_calls;
};

double probeSeconds(const QString &path) { return probeMedia(path).value("format_duration").toDouble(); }
} // namespace

class TstSpeechRecordings : public QObject {
    Q_OBJECT

private slots:
    void onlyMissingOrChangedRecordingsAreMade() {
        QTemporaryDir dir;
        std::atomic<int> calls{0};
        VoicePool voices([&calls](const QString &) { return std::make_unique<CountingVoice>(&calls); });
        auto jobs = [](const QString &first) {
            return std::vector<RecordingJob>{speechJob("Sentences/A.mp3", first, "count", "e1"),
                                             speechJob("Sentences/B.mp3", "bravo", "count", "e1"),
                                             speechJob("Vocabulary/café.mp3", "café", "count", "e1")};
        };
        RecordingsResult r = makeRecordings(dir.path(), jobs("alpha"), voices, 2);
        QCOMPARE(r.made, 3);
        QCOMPARE(calls.load(), 3);
        QVERIFY(probeSeconds(dir.filePath("Vocabulary/café.mp3")) > 0.0);

        r = makeRecordings(dir.path(), jobs("alpha"), voices, 2);
        QCOMPARE(r.made, 0);
        QCOMPARE(r.kept, 3);
        QCOMPARE(calls.load(), 3);

        // A changed text, a changed engine and a file lost by hand are made again.
        r = makeRecordings(dir.path(), jobs("alpha two"), voices, 2);
        QCOMPARE(r.made, 1);
        std::vector<RecordingJob> other = jobs("alpha two");
        other[1] = speechJob("Sentences/B.mp3", "bravo", "count", "e2");
        QVERIFY(QFile::remove(dir.filePath("Vocabulary/café.mp3")));
        r = makeRecordings(dir.path(), other, voices, 2);
        QCOMPARE(r.made, 2);
        QCOMPARE(r.kept, 1);

        // Content that is gone leaves no recording behind; a failure names
        // its recording and leaves no file, and the rest are made.
        std::vector<RecordingJob> fewer{other[0], speechJob("Sentences/C.mp3", "fail", "count", "e1")};
        r = makeRecordings(dir.path(), fewer, voices, 2);
        QCOMPARE(r.removed, 2);
        QCOMPARE(r.failed.size(), 1);
        QVERIFY(r.failed.first().startsWith("Sentences/C.mp3: cannot say that"));
        QVERIFY(!QFile::exists(dir.filePath("Sentences/B.mp3")));
        QVERIFY(!QFile::exists(dir.filePath("Sentences/C.mp3")));
        QVERIFY(QFile::exists(dir.filePath("Sentences/A.mp3")));
        // A failed recording is tried again next time.
        fewer[1] = speechJob("Sentences/C.mp3", "charlie", "count", "e1");
        QCOMPARE(makeRecordings(dir.path(), fewer, voices, 1).made, 1);
    }

    // Every chosen voice speaks, and slower is longer.
    void theVoicesSpeakAtTheAskedSpeed_data() {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<int>("rate");
        QTest::newRow("flite-rms") << "flite-rms" << 16000;
        QTest::newRow("flite-awb") << "flite-awb" << 16000;
        QTest::newRow("flite-slt") << "flite-slt" << 16000;
        QTest::newRow("flite-kal16") << "flite-kal16" << 16000;
        QTest::newRow("hts-slt") << "hts-slt" << 32000;
    }
    void theVoicesSpeakAtTheAskedSpeed() {
        QFETCH(QString, voice);
        QFETCH(int, rate);
        QVERIFY(Voices::names().contains(voice));
        auto v = Voices::make(voice);
        const QString text = QStringLiteral("The library opens at a quarter to nine.");
        const Pcm normal = v->speak(text, 1.0);
        QCOMPARE(normal.sampleRate, rate);
        QVERIFY2(normal.seconds() > 1.0 && normal.seconds() < 6.0, qPrintable(QString::number(normal.seconds())));
        const Pcm slow = v->speak(text, 0.6);
        QVERIFY2(slow.seconds() > normal.seconds() * 1.3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(slow.seconds()).arg(normal.seconds())));
    }

    // festival is fed through one pipe: quotes, backslashes and brackets in a
    // line must not end its command early or leave it waiting.
    void festivalTakesAnyTextInOneProcess() {
        FestivalVoice v;
        for (const QString &text : {QStringLiteral("She said \"yes\" (twice) \\ then left; ok?"),
                                    QStringLiteral("\")) (quit) (\""), QStringLiteral("Thank you.")}) {
            const Pcm pcm = v.speak(text);
            QVERIFY2(pcm.seconds() > 0.3, qPrintable(text));
        }
    }

    void unknownVoicesAreRefused() {
        QVERIFY(!Voices::known("af_heart"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Voices::make("nobody"));
    }
};

QUILLET_GUILESS_TEST_MAIN(TstSpeechRecordings)
#include "tst_speech_recordings.moc"
