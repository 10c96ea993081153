/*
 * Keeps the registry map and the registration order as function-local statics, so reset() can drop
 * services newest first.
 */
#include "core/base/service_locator.h"

std::map<std::type_index, std::shared_ptr<void>> &Services::registry() {
    static std::map<std::type_index, std::shared_ptr<void>> r;
    return r;
}

std::vector<std::type_index> &Services::order() {
    static std::vector<std::type_index> o;
    return o;
}

void Services::reset() {
    auto &o = order();
    while (!o.empty()) {
        registry().erase(o.back());
        o.pop_back();
    }
    registry().clear();
}
