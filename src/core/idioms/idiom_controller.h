#pragma once

#include "core/base/observable.h"

// Screen-wide state of the idiom list.
class IdiomController {
public:
    Observable<int> learningCount{0};
    void onStart() {}
};
