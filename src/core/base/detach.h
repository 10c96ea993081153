#pragma once

// Fire-and-forget work, and where its failures go.
//
// detach(task, title) runs a task nobody awaits. When the task fails, the
// failure is logged and reported on the user-error channel with that title,
// so the learner learns that the action did not happen (a favourite, a grade,
// a play count, a notebook save that could not be written). The ui installs a
// sink on the channel that shows a titled error snackbar
// (installErrorSnackbars() in ui/overlay/error_snackbar.h); without a sink
// (tests of core, start-up before the window) failures are only logged.
//
// Pages start every user action that writes through detach, with a title that
// names the action ("Favourite failed"). A page that changed what it shows
// before the write finished catches the failure, shows what is stored again
// and rethrows, so the snackbar still appears.

#include "core/base/errors.h"
#include "core/base/log.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace UserErrors {
using Sink = std::function<void(const QString &title, const QString &message)>;
// Replaces the sink; an empty one leaves failures to the log.
void setSink(Sink sink);
// Tells the learner about a failure (logged in any case).
void report(const QString &title, const QString &message);
} // namespace UserErrors

namespace detail {
template <typename T>
QCoro::Task<> runDetached(QCoro::Task<T> task, QString title) {
    QString failure;
    try {
        co_await std::move(task);
        co_return;
    } catch (const std::exception &e) {
        failure = errorText(e);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    UserErrors::report(title, failure);
}
} // namespace detail

// Runs a task nobody awaits; a failure is logged and reported under title.
template <typename T>
void detach(QCoro::Task<T> &&task, const QString &title = QStringLiteral("Something went wrong")) {
    // Dropping the wrapper task lets the coroutine run on by itself.
    detail::runDetached<T>(std::move(task), title);
}
