/*
 * Declares a scoped capture of Qt messages: construction empties the shared list and starts
 * recording, destruction restores the earlier handler, and lines() returns a copy of what was
 * recorded.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Records every line written to Qt's message handler while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    bool contains(const QString &line) const { return lines().contains(line); }
    int count(const QString &line) const { return int(lines().count(line)); }
    void clear();

    // The exact line the coloured log functions write.
    static QString red(const QString &m) { return coloured("31", m); }
    static QString yellow(const QString &m) { return coloured("33", m); }
    static QString cyan(const QString &m) { return coloured("36", m); }
    static QString green(const QString &m) { return coloured("32", m); }

private:
    // Wraps m in an ANSI colour code and a reset, so red("x") gives "\x1b[31mx\x1b[0m".
    static QString coloured(const char *code, const QString &m) {
        return QStringLiteral("\x1b[") + QLatin1String(code) + QStringLiteral("m") + m + QStringLiteral("\x1b[0m");
    }
    QtMessageHandler m_previous;
};
