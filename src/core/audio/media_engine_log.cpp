/*
 * Sets FFmpeg's log threshold to errors only, when libavutil is built in.
 */
#include "core/audio/media_engine_log.h"

#if defined(QUILLET_HAVE_AVUTIL)
extern "C" {
#include <libavutil/log.h>
}
#endif

void quietMediaEngineLog() {
#if defined(QUILLET_HAVE_AVUTIL)
    av_log_set_level(AV_LOG_ERROR);
#endif
}
