#include "core/audio/media_engine_log.h"
#include "core/base/log.h"
#include "support/log_capture.h"
#include "support/test_main.h"

#include <QtTest>

#if defined(QUILLET_HAVE_AVUTIL)
extern "C" {
#include <libavutil/log.h>
}
#endif

class TestMediaEngineLog : public QObject {
    Q_OBJECT
private slots:
    void chatterIsDroppedTheRestKept() {
        LogCapture log;
        quietMediaEngineLog();
        qDebug() << ">>>> listing codecs";
        logError("Failed to fetch MP3:boom");
        qDebug() << "a plain debug line";
        qWarning() << ">>>> a warning stays";
        QCOMPARE(log.lines(), (QStringList{LogCapture::red("Failed to fetch MP3:boom"), "a plain debug line",
                                           ">>>> a warning stays"}));
#if defined(QUILLET_HAVE_AVUTIL)
        // FFmpeg keeps its errors and drops its notes ("Estimating duration from bitrate" is a warning).
        QCOMPARE(av_log_get_level(), AV_LOG_ERROR);
#endif
    }
};

QUILLET_TEST_MAIN(TestMediaEngineLog)
#include "tst_audio_media_engine_log.moc"
