/*
 * Writes messages to Qt's debug output, wrapping all but the plain ones in ANSI colour codes.
 */
#include "core/base/log.h"

#include <QDebug>

namespace {
void colouredLine(const char *code, const QString &message) {
    // Code 31 gives ESC[31m (red) before the message; ESC[0m after it restores the terminal's
    // colour.
    const QString line = QStringLiteral("\x1b[") + QLatin1String(code) + QStringLiteral("m") + message
                         + QStringLiteral("\x1b[0m");
    qDebug().noquote() << line;
}
} // namespace

void logError(const QString &message) { colouredLine("31", message); }
void logWarning(const QString &message) { colouredLine("33", message); }
void logCyan(const QString &message) { colouredLine("36", message); }
void logSuccess(const QString &message) { colouredLine("32", message); }
void logPlain(const QString &message) { qDebug().noquote() << message; }
