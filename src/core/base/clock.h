#pragma once

#include <QDateTime>
#include <functional>

// The app's one source of "now"; tests replace it to pin the time.
class AppClock {
public:
    static QDateTime now();
    // An empty function restores the system clock.
    static void set(std::function<QDateTime()> clock);
};
