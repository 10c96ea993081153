#pragma once

#include <QString>
#include <functional>
#include <vector>

struct LicenseEntry {
    QString packageName;
    QString text;
};

// Licence texts, produced only when somebody reads them.
class LicenseRegistry {
public:
    using Producer = std::function<std::vector<LicenseEntry>()>;
    static void add(Producer producer);
    static std::vector<LicenseEntry> all();
    static int producerCount();
    static void reset();
};
