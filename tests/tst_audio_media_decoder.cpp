#include "core/audio/media_decoder.h"
#include "support/process_memory.h"
#include "support/test_main.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The player's decoder on its own, without a sound server.
class TestMediaDecoder : public QObject {
    Q_OBJECT
private slots:
    // Decoding a long recording at a changed speed keeps the memory of one
    // piece at a time: every decoded frame is given back once the tempo
    // filter has taken it.
    void aLongRecordingAtAnotherSpeedKeepsNothing_data() {
        QTest::addColumn<double>("speed");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("0.8x") << 0.8;
        QTest::newRow("1.5x") << 1.5;
    }
    void aLongRecordingAtAnotherSpeedKeepsNothing() {
        QFETCH(double, speed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.mp3"));
        QCOMPARE(QProcess::execute(QStringLiteral("ffmpeg"),
                                   {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                    "sine=frequency=440:duration=300", "-ac", "2", "-b:a", "64k", "-y", path}),
                 0);
        const auto decodeAll = [&](qint64 *frames) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            MediaDecoder decoder;
            QVERIFY2(decoder.open(&file), qPrintable(decoder.error()));
            decoder.setSpeed(speed);
            std::vector<float> piece;
            qint64 at = 0;
            *frames = 0;
            while (decoder.next(piece, at))
                *frames += qint64(piece.size()) / MediaDecoder::channels;
            QVERIFY2(decoder.error().isEmpty(), qPrintable(decoder.error()));
            // Five minutes of it, at that speed.
            const double seconds = double(*frames) / decoder.sampleRate() * speed;
            QVERIFY2(seconds > 299 && seconds < 301, qPrintable(QString::number(seconds)));
        };
        qint64 frames = 0;
        decodeAll(&frames); // what the libraries allocate once
        const double before = residentMiB();
        decodeAll(&frames);
        if (kResidentMemoryTells)
            QVERIFY2(residentMiB() < before + 8,
                     qPrintable(QStringLiteral("%1 -> %2 MiB").arg(before).arg(residentMiB())));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestMediaDecoder)
#include "tst_audio_media_decoder.moc"
