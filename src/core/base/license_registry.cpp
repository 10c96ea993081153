/*
 * Holds a process-wide list of producers; nothing runs until all() calls them.
 */
#include "core/base/license_registry.h"

namespace {
std::vector<LicenseRegistry::Producer> &producers() {
    static std::vector<LicenseRegistry::Producer> p;
    return p;
}
} // namespace

void LicenseRegistry::add(Producer producer) { producers().push_back(std::move(producer)); }

// Calls every producer afresh on each call, in the order added, and joins their entries into one
// list.
std::vector<LicenseEntry> LicenseRegistry::all() {
    std::vector<LicenseEntry> out;
    for (const auto &p : producers())
        for (auto &e : p())
            out.push_back(std::move(e));
    return out;
}

int LicenseRegistry::producerCount() { return int(producers().size()); }
void LicenseRegistry::reset() { producers().clear(); }
