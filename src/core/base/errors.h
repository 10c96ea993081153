#pragma once

#include <QString>
#include <stdexcept>

// The app's failure type: every service throws this (or a subclass) and the
// place where a user action ends catches it.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class TypeError : public AppError {
public:
    using AppError::AppError;
};

class FormatError : public AppError {
public:
    using AppError::AppError;
};

// code: SQLite's primary result code (SQLITE_READONLY, SQLITE_FULL, ...), 0 when none.
class DatabaseError : public AppError {
public:
    explicit DatabaseError(const QString &message, int code = 0) : AppError(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// Text of any caught exception, for log lines and error windows.
inline QString errorText(const std::exception &e) {
    if (auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    return QString::fromStdString(e.what());
}

// What did not happen and why, for the learner: "The entry could not be
// saved. The disk is full: … cannot be written."
inline QString withReason(const QString &what, const QString &reason) {
    if (reason.isEmpty())
        return what;
    const QChar last = reason.back();
    const bool ended = last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?');
    return what + QLatin1Char(' ') + reason + (ended ? QString() : QStringLiteral("."));
}
