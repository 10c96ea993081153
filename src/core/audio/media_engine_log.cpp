#include "core/audio/media_engine_log.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#if defined(QUILLET_HAVE_AVUTIL)
extern "C" {
#include <libavutil/log.h>
}
#endif

namespace {
QtMessageHandler g_next = nullptr;

void dropChatter(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // The plugin's listing lines begin with ">>>>"; the app's own lines begin
    // with a colour code.
    if (type == QtDebugMsg && message.startsWith(QLatin1String(">>>>")))
        return;
    if (g_next) {
        g_next(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

void quietMediaEngineLog() {
#if defined(QUILLET_HAVE_AVUTIL)
    av_log_set_level(AV_LOG_ERROR);
#endif
    if (!g_next)
        g_next = qInstallMessageHandler(dropChatter);
}
