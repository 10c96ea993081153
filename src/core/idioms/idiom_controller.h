#pragma once

#include "core/base/observable.h"

#include <QCoroTask>

// Screen-wide state of the idiom list.
class IdiomController {
public:
    Observable<int> learningCount{0};
    void onStart() {}

    // Re-arms the idiom reminder from the reminder settings and the number of
    // idioms in the learning state. A notification failure reaches the caller.
    QCoro::Task<> syncReminder();
};
