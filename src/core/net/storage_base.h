#pragma once

#include <QString>
#include <optional>

class KeyValueStore;

// Where the recordings come from when the learner (or the run command) says
// so: the environment variable QUILLET_STORAGE_BASE, else the settings file's
// "storage_base" text, e.g. "http://127.0.0.1:8880/Quillet". Set, it stands
// in for both regional storage servers; unset, the region picks as before.
namespace StorageBase {

inline const char kEnvironment[] = "QUILLET_STORAGE_BASE";
inline const QString kSettingsKey = QStringLiteral("storage_base");

// The configured base without a trailing "/", or none when nothing usable is
// set (a value that is not an http or https URL is logged and ignored).
std::optional<QString> configured(const KeyValueStore &store);

// Points both storage endpoints at the configured base, when there is one.
void apply(const KeyValueStore &store);

} // namespace StorageBase
