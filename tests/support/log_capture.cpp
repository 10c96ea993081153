/*
 * Installs a process-wide handler that appends each message to one shared list under a mutex and
 * then passes it on to the handler found at install time.
 */
#include "support/log_capture.h"

#include <QMutex>

namespace {
QMutex mutex;
QStringList captured;
QtMessageHandler chained = nullptr;

void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg) {
    {
        QMutexLocker lock(&mutex);
        // The lock ends here, so the previous handler runs unlocked.
        captured << msg;
    }
    if (chained)
        chained(type, ctx, msg);
}
} // namespace

LogCapture::LogCapture() {
    clear();
    m_previous = qInstallMessageHandler(handler);
    chained = m_previous;
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    chained = nullptr;
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&mutex);
    return captured;
}

void LogCapture::clear() {
    QMutexLocker lock(&mutex);
    captured.clear();
}
