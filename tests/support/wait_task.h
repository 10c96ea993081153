#pragma once

#include "core/base/errors.h"

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

// Runs the event loop until a task ends and returns its result or rethrows
// its failure. (QCoro::waitFor never returns when the task throws.)
namespace wait_detail {
template <typename T>
QCoro::Task<> runner(QCoro::Task<T> task, QEventLoop *loop, bool *done, std::optional<T> *out,
                     std::exception_ptr *error) {
    try {
        out->emplace(co_await std::move(task));
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
    loop->quit();
}

inline QCoro::Task<> runnerVoid(QCoro::Task<> task, QEventLoop *loop, bool *done, std::exception_ptr *error) {
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
    loop->quit();
}
} // namespace wait_detail

template <typename T>
T waitTask(QCoro::Task<T> &&task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        wait_detail::runnerVoid(std::move(task), &loop, &done, &error);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> out;
        wait_detail::runner<T>(std::move(task), &loop, &done, &out, &error);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
        return std::move(*out);
    }
}

// The failure text of a task, or "" when it succeeds.
inline QString failureOf(QCoro::Task<> task) {
    try {
        waitTask(std::move(task));
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}
