#pragma once

#include "util/errors.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <exception>
#include <optional>
#include <type_traits>

// Runs the event loop until a task ends and gives its result or rethrows its
// exception. QCoro::waitFor never returns from a task that throws, so tests
// that expect a failure use this instead. Throws AppError when the task has
// not ended within the time limit.
namespace awaitdetail {
struct Nothing {};

template <typename T, typename Slot>
QCoro::Task<> collect(QCoro::Task<T> task, std::optional<Slot> *out, std::exception_ptr *error, bool *done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->emplace();
        } else {
            out->emplace(co_await std::move(task));
        }
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}
} // namespace awaitdetail

template <typename T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 30000) {
    using Slot = std::conditional_t<std::is_void_v<T>, awaitdetail::Nothing, T>;
    std::optional<Slot> value;
    std::exception_ptr error;
    bool done = false;
    awaitdetail::collect<T, Slot>(std::move(task), &value, &error, &done);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!done)
        throw AppError(QStringLiteral("The task did not finish in time"));
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}
