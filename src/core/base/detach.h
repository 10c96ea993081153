#pragma once

#include "core/base/errors.h"
#include "core/base/log.h"

#include <QCoroTask>
#include <QString>

namespace detail {
template <typename T>
QCoro::Task<> runDetached(QCoro::Task<T> task, QString what) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        logError(what + QStringLiteral(": ") + errorText(e));
    } catch (...) {
        logError(what + QStringLiteral(": unknown error"));
    }
}
} // namespace detail

// Runs a task nobody awaits; a failure is logged instead of lost.
template <typename T>
void detach(QCoro::Task<T> &&task, const QString &what = QStringLiteral("Background task failed")) {
    // Dropping the wrapper task lets the coroutine run on by itself.
    detail::runDetached<T>(std::move(task), what);
}
