#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// Decides once at start-up which country the user is in, and with it which
// audio storage server to use; then builds the media URLs for the run.
class RegionService {
public:
    RegionService() = delete;

    // The two audio storage servers; both serve the same paths.

    // Set by initialize(), read for the rest of the run.
    static inline std::optional<QString> timezoneName;
    static inline std::optional<QString> timezoneCountry;
    static inline std::optional<QString> localeCountry;
    static inline QString countryCode; // empty when no signal gave one

    static QCoro::Task<> initialize();

    static std::optional<QString> countryForTimezone(const QString &name);
    static bool isIran() { return countryCode == QStringLiteral("IR"); }
    // Whether the country chooses the storage server: not while one storage
    // base stands in for both (set by the run command or the settings file).
    static bool picksStorage();
    static QString storageBase();
    static QString storageHost();
    static QString countryName();

    // The tag goes in as given (the built-in tags are plain); the word is
    // percent-encoded as one path segment. No case change.
    static QString sentenceAudioUrl(const QString &tag);
    static QString vocabAudioUrl(const QString &word);
    static QString listeningAudioUrl();

    // Where the platform facts come from. A provider throws when it cannot read.
    struct Platform {
        std::function<QString()> timezoneName;
        std::function<std::optional<QString>()> uiLocaleCountry;
        std::function<QString()> osLocaleName;
    };
    static Platform systemPlatform();
    // Tests feed their own facts (the storage bases are Endpoints).
    static void setPlatform(Platform platform);
    // Forgets the resolution and restores the system platform.
    static void reset();

private:
    static std::optional<QString> readLocaleCountry();
    static QString platformLocale();
    static void logResolution();
};
