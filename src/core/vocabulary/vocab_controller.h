#pragma once

#include "core/base/observable.h"

// Screen-wide state of the vocabulary list.
class VocabController {
public:
    Observable<int> learningCount{0};
    void onStart() {}
};
