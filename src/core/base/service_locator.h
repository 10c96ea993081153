#pragma once

#include "core/base/errors.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

// The app-wide lookup of services and controllers by type. Registration runs
// the object's start hook (a member `void onStart()`) when it has one.
class Services {
public:
    template <typename T>
    static T &put(std::unique_ptr<T> object) {
        T *raw = object.get();
        auto holder = std::shared_ptr<void>(object.release(), [](void *p) { delete static_cast<T *>(p); });
        registry()[std::type_index(typeid(T))] = holder;
        order().push_back(std::type_index(typeid(T)));
        if constexpr (requires(T &t) { t.onStart(); })
            raw->onStart();
        return *raw;
    }

    template <typename T>
    static T *find() {
        auto it = registry().find(std::type_index(typeid(T)));
        return it == registry().end() ? nullptr : static_cast<T *>(it->second.get());
    }

    template <typename T>
    static T &get() {
        if (T *t = find<T>())
            return *t;
        throw AppError(QStringLiteral("%1 is not registered").arg(QString::fromLatin1(typeid(T).name())));
    }

    template <typename T>
    static bool has() { return find<T>() != nullptr; }

    // Drops every registration, newest first. Tests use it between runs.
    static void reset();

private:
    static std::map<std::type_index, std::shared_ptr<void>> &registry();
    static std::vector<std::type_index> &order();
};
