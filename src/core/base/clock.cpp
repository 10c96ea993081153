/*
 * Returns the installed clock's time converted to local time, or the system time when none is set.
 */
#include "core/base/clock.h"

namespace {
std::function<QDateTime()> &override() {
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime AppClock::now() { return override() ? override()().toLocalTime() : QDateTime::currentDateTime(); }
void AppClock::set(std::function<QDateTime()> c) { override() = std::move(c); }
