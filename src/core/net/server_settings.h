#pragma once

#include <QString>
#include <optional>

class KeyValueStore;

// The servers a learner (or the run command, or a lab) points the app at.
// Each comes from an environment variable, else a text in the settings file;
// unset, the built-in address holds (the region picks the storage server).
//   storage base  QUILLET_STORAGE_BASE  "storage_base"  e.g. http://127.0.0.1:8880/Quillet
//                 stands in for both regional storage servers
//   speech server QUILLET_SPEECH_URL    "speech_url"    e.g. http://speech.lab.example:8880
namespace ServerSettings {

inline const char kStorageEnvironment[] = "QUILLET_STORAGE_BASE";
inline const QString kStorageKey = QStringLiteral("storage_base");
inline const char kSpeechEnvironment[] = "QUILLET_SPEECH_URL";
inline const QString kSpeechKey = QStringLiteral("speech_url");

// The configured address without a trailing "/", or none when nothing usable
// is set (a value that is not an http or https URL is logged and ignored).
std::optional<QString> storageBase(const KeyValueStore &store);
std::optional<QString> speechUrl(const KeyValueStore &store);

// Points the endpoints at what is configured.
void apply(const KeyValueStore &store);

} // namespace ServerSettings
