#pragma once

#include <QString>
#include <concepts>

// One coloured line each in the developer log (Qt's debug output).
void logError(const QString &message);
void logWarning(const QString &message);
void logCyan(const QString &message);
void logSuccess(const QString &message);
// A line in the terminal's own colour: information, neither a fault nor a success.
void logPlain(const QString &message);

template <typename N>
    requires std::integral<N> || std::floating_point<N>
void logError(N n) { logError(QString::number(n)); }
