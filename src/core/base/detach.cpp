/*
 * Keeps the one user-error sink; report logs every failure first, then passes it to the sink if
 * one is set.
 */
#include "core/base/detach.h"

namespace {
UserErrors::Sink &sink() {
    static UserErrors::Sink s;
    return s;
}
} // namespace

void UserErrors::setSink(Sink s) { sink() = std::move(s); }

void UserErrors::report(const QString &title, const QString &message) {
    logError(title + QStringLiteral(": ") + message);
    if (sink())
        sink()(title, message);
}
