/*
 * Checks that quietMediaEngineLog sets FFmpeg's log level to errors only, so warnings are not
 * printed. Builds without libavutil skip the check.
 */
#include "core/audio/media_engine_log.h"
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
    void notesAreDroppedErrorsKept() {
#if defined(QUILLET_HAVE_AVUTIL)
        quietMediaEngineLog();
        // "Estimating duration from bitrate" is a warning.
        QCOMPARE(av_log_get_level(), AV_LOG_ERROR);
#else
        QSKIP("built without FFmpeg's libavutil");
#endif
    }
};

QUILLET_TEST_MAIN(TestMediaEngineLog)
#include "tst_audio_media_engine_log.moc"
