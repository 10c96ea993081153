/*
 * Works out the user's country from the system time zone, falling back to the interface or OS
 * locale, and builds media URLs on the storage base that country selects. systemPlatform supplies
 * three callables (zone name, UI-language country, OS locale name) kept in the file-wide platform;
 * setPlatform overrides any of them and reset restores the system ones. initialize reads the zone,
 * maps it through kZones (directly or through kAliases), reads the locale country, sets
 * countryCode with the time zone winning, then logs the result. Every URL builder starts from
 * storageBase, and the log lines are colored only when the two storage endpoints differ.
 */
#include "core/audio/region_service.h"

#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/net/endpoints.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

namespace {
// Keys and values are UTF-16 literals so the tables can be constexpr; they become QStrings only
// when toHash builds a table's hash.
struct Pair {
    const char16_t *key;
    const char16_t *value;
};

// IANA zone to country. Europe/Nicosia and America/Quito are links that
// zone.tab no longer lists; they keep the country of the zone they link to.
constexpr Pair kZones[] = {
    {u"Asia/Tehran", u"IR"},
    {u"Asia/Baghdad", u"IQ"},
    {u"Asia/Kabul", u"AF"},
    {u"Asia/Karachi", u"PK"},
    {u"Asia/Baku", u"AZ"},
    {u"Asia/Yerevan", u"AM"},
    {u"Asia/Tbilisi", u"GE"},
    {u"Asia/Ashgabat", u"TM"},
    {u"Asia/Dubai", u"AE"},
    {u"Asia/Muscat", u"OM"},
    {u"Asia/Qatar", u"QA"},
    {u"Asia/Bahrain", u"BH"},
    {u"Asia/Kuwait", u"KW"},
    {u"Asia/Riyadh", u"SA"},
    {u"Asia/Amman", u"JO"},
    {u"Asia/Beirut", u"LB"},
    {u"Asia/Damascus", u"SY"},
    {u"Asia/Jerusalem", u"IL"},
    {u"Europe/Istanbul", u"TR"},
    {u"Asia/Kolkata", u"IN"},
    {u"Asia/Colombo", u"LK"},
    {u"Asia/Dhaka", u"BD"},
    {u"Asia/Kathmandu", u"NP"},
    {u"Asia/Tashkent", u"UZ"},
    {u"Asia/Almaty", u"KZ"},
    {u"Asia/Bishkek", u"KG"},
    {u"Asia/Dushanbe", u"TJ"},
    {u"Asia/Bangkok", u"TH"},
    {u"Asia/Ho_Chi_Minh", u"VN"},
    {u"Asia/Yangon", u"MM"},
    {u"Asia/Phnom_Penh", u"KH"},
    {u"Asia/Vientiane", u"LA"},
    {u"Asia/Jakarta", u"ID"},
    {u"Asia/Makassar", u"ID"},
    {u"Asia/Kuala_Lumpur", u"MY"},
    {u"Asia/Singapore", u"SG"},
    {u"Asia/Manila", u"PH"},
    {u"Asia/Hong_Kong", u"HK"},
    {u"Asia/Taipei", u"TW"},
    {u"Asia/Shanghai", u"CN"},
    {u"Asia/Urumqi", u"CN"},
    {u"Asia/Tokyo", u"JP"},
    {u"Asia/Seoul", u"KR"},
    {u"Asia/Pyongyang", u"KP"},
    {u"Asia/Ulaanbaatar", u"MN"},
    {u"Europe/London", u"GB"},
    {u"Europe/Dublin", u"IE"},
    {u"Europe/Lisbon", u"PT"},
    {u"Europe/Madrid", u"ES"},
    {u"Europe/Paris", u"FR"},
    {u"Europe/Brussels", u"BE"},
    {u"Europe/Amsterdam", u"NL"},
    {u"Europe/Luxembourg", u"LU"},
    {u"Europe/Berlin", u"DE"},
    {u"Europe/Zurich", u"CH"},
    {u"Europe/Vienna", u"AT"},
    {u"Europe/Rome", u"IT"},
    {u"Europe/Malta", u"MT"},
    {u"Europe/Athens", u"GR"},
    {u"Europe/Nicosia", u"CY"},
    {u"Europe/Sofia", u"BG"},
    {u"Europe/Bucharest", u"RO"},
    {u"Europe/Budapest", u"HU"},
    {u"Europe/Prague", u"CZ"},
    {u"Europe/Bratislava", u"SK"},
    {u"Europe/Warsaw", u"PL"},
    {u"Europe/Vilnius", u"LT"},
    {u"Europe/Riga", u"LV"},
    {u"Europe/Tallinn", u"EE"},
    {u"Europe/Helsinki", u"FI"},
    {u"Europe/Stockholm", u"SE"},
    {u"Europe/Oslo", u"NO"},
    {u"Europe/Copenhagen", u"DK"},
    {u"Atlantic/Reykjavik", u"IS"},
    {u"Europe/Zagreb", u"HR"},
    {u"Europe/Ljubljana", u"SI"},
    {u"Europe/Belgrade", u"RS"},
    {u"Europe/Sarajevo", u"BA"},
    {u"Europe/Skopje", u"MK"},
    {u"Europe/Tirane", u"AL"},
    {u"Europe/Chisinau", u"MD"},
    {u"Europe/Kyiv", u"UA"},
    {u"Europe/Minsk", u"BY"},
    {u"Europe/Moscow", u"RU"},
    {u"Asia/Yekaterinburg", u"RU"},
    {u"Asia/Novosibirsk", u"RU"},
    {u"Asia/Vladivostok", u"RU"},
    {u"Africa/Cairo", u"EG"},
    {u"Africa/Tripoli", u"LY"},
    {u"Africa/Tunis", u"TN"},
    {u"Africa/Algiers", u"DZ"},
    {u"Africa/Casablanca", u"MA"},
    {u"Africa/Khartoum", u"SD"},
    {u"Africa/Addis_Ababa", u"ET"},
    {u"Africa/Nairobi", u"KE"},
    {u"Africa/Kampala", u"UG"},
    {u"Africa/Dar_es_Salaam", u"TZ"},
    {u"Africa/Lagos", u"NG"},
    {u"Africa/Accra", u"GH"},
    {u"Africa/Abidjan", u"CI"},
    {u"Africa/Dakar", u"SN"},
    {u"Africa/Johannesburg", u"ZA"},
    {u"Africa/Harare", u"ZW"},
    {u"Africa/Lusaka", u"ZM"},
    {u"Africa/Maputo", u"MZ"},
    {u"Africa/Luanda", u"AO"},
    {u"Africa/Kinshasa", u"CD"},
    {u"America/New_York", u"US"},
    {u"America/Detroit", u"US"},
    {u"America/Chicago", u"US"},
    {u"America/Denver", u"US"},
    {u"America/Phoenix", u"US"},
    {u"America/Los_Angeles", u"US"},
    {u"America/Anchorage", u"US"},
    {u"Pacific/Honolulu", u"US"},
    {u"America/Toronto", u"CA"},
    {u"America/Vancouver", u"CA"},
    {u"America/Edmonton", u"CA"},
    {u"America/Winnipeg", u"CA"},
    {u"America/Halifax", u"CA"},
    {u"America/Mexico_City", u"MX"},
    {u"America/Tijuana", u"MX"},
    {u"America/Guatemala", u"GT"},
    {u"America/Panama", u"PA"},
    {u"America/Havana", u"CU"},
    {u"America/Santo_Domingo", u"DO"},
    {u"America/Puerto_Rico", u"PR"},
    {u"America/Bogota", u"CO"},
    {u"America/Caracas", u"VE"},
    {u"America/Lima", u"PE"},
    {u"America/Quito", u"EC"},
    {u"America/La_Paz", u"BO"},
    {u"America/Santiago", u"CL"},
    {u"America/Asuncion", u"PY"},
    {u"America/Montevideo", u"UY"},
    {u"America/Argentina/Buenos_Aires", u"AR"},
    {u"America/Sao_Paulo", u"BR"},
    {u"America/Manaus", u"BR"},
    {u"Australia/Sydney", u"AU"},
    {u"Australia/Melbourne", u"AU"},
    {u"Australia/Brisbane", u"AU"},
    {u"Australia/Adelaide", u"AU"},
    {u"Australia/Perth", u"AU"},
    {u"Australia/Darwin", u"AU"},
    {u"Australia/Hobart", u"AU"},
    {u"Pacific/Auckland", u"NZ"},
    {u"Pacific/Fiji", u"FJ"},
    {u"Pacific/Port_Moresby", u"PG"},
};

// Old or legacy zone names, each mapped to a key of kZones. countryForTimezone looks here only
// after a direct miss, then looks the target up in kZones: "Asia/Calcutta" gives "Asia/Kolkata",
// which gives "IN".
constexpr Pair kAliases[] = {
    {u"Iran", u"Asia/Tehran"},
    {u"Israel", u"Asia/Jerusalem"},
    {u"Japan", u"Asia/Tokyo"},
    {u"Turkey", u"Europe/Istanbul"},
    {u"Egypt", u"Africa/Cairo"},
    {u"Asia/Calcutta", u"Asia/Kolkata"},
    {u"Asia/Saigon", u"Asia/Ho_Chi_Minh"},
    {u"Asia/Rangoon", u"Asia/Yangon"},
    {u"Europe/Kiev", u"Europe/Kyiv"},
    {u"US/Eastern", u"America/New_York"},
    {u"US/Pacific", u"America/Los_Angeles"},
    {u"US/Central", u"America/Chicago"},
    {u"US/Mountain", u"America/Denver"},
};

// Display names by code. countryName shows a code missing from this table as the code itself.
constexpr Pair kCountryNames[] = {
    {u"AE", u"United Arab Emirates"},
    {u"AF", u"Afghanistan"},
    {u"AL", u"Albania"},
    {u"AM", u"Armenia"},
    {u"AO", u"Angola"},
    {u"AR", u"Argentina"},
    {u"AT", u"Austria"},
    {u"AU", u"Australia"},
    {u"AZ", u"Azerbaijan"},
    {u"BA", u"Bosnia and Herzegovina"},
    {u"BD", u"Bangladesh"},
    {u"BE", u"Belgium"},
    {u"BG", u"Bulgaria"},
    {u"BH", u"Bahrain"},
    {u"BO", u"Bolivia"},
    {u"BR", u"Brazil"},
    {u"BY", u"Belarus"},
    {u"CA", u"Canada"},
    {u"CD", u"DR Congo"},
    {u"CH", u"Switzerland"},
    {u"CI", u"Côte d'Ivoire"},
    {u"CL", u"Chile"},
    {u"CN", u"China"},
    {u"CO", u"Colombia"},
    {u"CU", u"Cuba"},
    {u"CY", u"Cyprus"},
    {u"CZ", u"Czechia"},
    {u"DE", u"Germany"},
    {u"DK", u"Denmark"},
    {u"DO", u"Dominican Republic"},
    {u"DZ", u"Algeria"},
    {u"EC", u"Ecuador"},
    {u"EE", u"Estonia"},
    {u"EG", u"Egypt"},
    {u"ES", u"Spain"},
    {u"ET", u"Ethiopia"},
    {u"FI", u"Finland"},
    {u"FJ", u"Fiji"},
    {u"FR", u"France"},
    {u"GB", u"United Kingdom"},
    {u"GE", u"Georgia"},
    {u"GH", u"Ghana"},
    {u"GR", u"Greece"},
    {u"GT", u"Guatemala"},
    {u"HK", u"Hong Kong"},
    {u"HR", u"Croatia"},
    {u"HU", u"Hungary"},
    {u"ID", u"Indonesia"},
    {u"IE", u"Ireland"},
    {u"IL", u"Israel"},
    {u"IN", u"India"},
    {u"IQ", u"Iraq"},
    {u"IR", u"Iran"},
    {u"IS", u"Iceland"},
    {u"IT", u"Italy"},
    {u"JO", u"Jordan"},
    {u"JP", u"Japan"},
    {u"KE", u"Kenya"},
    {u"KG", u"Kyrgyzstan"},
    {u"KH", u"Cambodia"},
    {u"KP", u"North Korea"},
    {u"KR", u"South Korea"},
    {u"KW", u"Kuwait"},
    {u"KZ", u"Kazakhstan"},
    {u"LA", u"Laos"},
    {u"LB", u"Lebanon"},
    {u"LK", u"Sri Lanka"},
    {u"LT", u"Lithuania"},
    {u"LU", u"Luxembourg"},
    {u"LV", u"Latvia"},
    {u"LY", u"Libya"},
    {u"MA", u"Morocco"},
    {u"MD", u"Moldova"},
    {u"MK", u"North Macedonia"},
    {u"MM", u"Myanmar"},
    {u"MN", u"Mongolia"},
    {u"MT", u"Malta"},
    {u"MX", u"Mexico"},
    {u"MY", u"Malaysia"},
    {u"MZ", u"Mozambique"},
    {u"NG", u"Nigeria"},
    {u"NL", u"Netherlands"},
    {u"NO", u"Norway"},
    {u"NP", u"Nepal"},
    {u"NZ", u"New Zealand"},
    {u"OM", u"Oman"},
    {u"PA", u"Panama"},
    {u"PE", u"Peru"},
    {u"PG", u"Papua New Guinea"},
    {u"PH", u"Philippines"},
    {u"PK", u"Pakistan"},
    {u"PL", u"Poland"},
    {u"PR", u"Puerto Rico"},
    {u"PT", u"Portugal"},
    {u"PY", u"Paraguay"},
    {u"QA", u"Qatar"},
    {u"RO", u"Romania"},
    {u"RS", u"Serbia"},
    {u"RU", u"Russia"},
    {u"SA", u"Saudi Arabia"},
    {u"SD", u"Sudan"},
    {u"SE", u"Sweden"},
    {u"SG", u"Singapore"},
    {u"SI", u"Slovenia"},
    {u"SK", u"Slovakia"},
    {u"SN", u"Senegal"},
    {u"SY", u"Syria"},
    {u"TH", u"Thailand"},
    {u"TJ", u"Tajikistan"},
    {u"TM", u"Turkmenistan"},
    {u"TN", u"Tunisia"},
    {u"TR", u"Türkiye"},
    {u"TW", u"Taiwan"},
    {u"TZ", u"Tanzania"},
    {u"UA", u"Ukraine"},
    {u"UG", u"Uganda"},
    {u"US", u"United States"},
    {u"UY", u"Uruguay"},
    {u"UZ", u"Uzbekistan"},
    {u"VE", u"Venezuela"},
    {u"VN", u"Vietnam"},
    {u"ZA", u"South Africa"},
    {u"ZM", u"Zambia"},
    {u"ZW", u"Zimbabwe"},
};

// Region codes the language subtag registry replaced, with their successors.
constexpr Pair kDeprecatedRegions[] = {
    {u"BU", u"MM"}, {u"DD", u"DE"}, {u"FX", u"FR"}, {u"TP", u"TL"}, {u"YD", u"YE"}, {u"ZR", u"CD"},
};

// N is known at compile time, so the hash is reserved to its exact size. If a key appeared twice,
// the later row's insert would replace the earlier one.
template <size_t N>
QHash<QString, QString> toHash(const Pair (&rows)[N]) {
    QHash<QString, QString> h;
    h.reserve(qsizetype(N));
    for (const auto &r : rows)
        h.insert(QString::fromUtf16(r.key), QString::fromUtf16(r.value));
    return h;
}

// Each table's hash is a function-local static: it is built on the first call, with initialization
// that C++ makes thread-safe, and every later call returns the same object.
const QHash<QString, QString> &zones() {
    static const auto h = toHash(kZones);
    return h;
}
const QHash<QString, QString> &aliases() {
    static const auto h = toHash(kAliases);
    return h;
}
const QHash<QString, QString> &countryNames() {
    static const auto h = toHash(kCountryNames);
    return h;
}

// Built at static initialization from the system callables. Nothing is read from the system until
// a callable is invoked, and setPlatform and reset replace the callables later.
RegionService::Platform platform = RegionService::systemPlatform();

// While the region picks nothing, what it found (or failed to find) is
// information: plain lines instead of warning yellow and cyan.
void warnOrTell(const QString &text) { RegionService::picksStorage() ? logWarning(text) : logPlain(text); }
// Follows the same rule as warnOrTell, but for notes shown in cyan when the region does pick the
// storage base.
void noteOrTell(const QString &text) { RegionService::picksStorage() ? logCyan(text) : logPlain(text); }
} // namespace

// Each lambda reads the system when it is called, not when the Platform is built, so a kept
// Platform always sees the current zone, languages and environment.
RegionService::Platform RegionService::systemPlatform() {
    Platform p;
    // Throws AppError rather than returning an empty name. initialize and logResolution treat a
    // failed read the same as an unknown zone.
    p.timezoneName = [] {
        const QByteArray id = QTimeZone::systemTimeZoneId();
        if (id.isEmpty())
            throw AppError(QStringLiteral("the system reports no time zone"));
        return QString::fromUtf8(id);
    };
    // Picks the first subtag after the language that has exactly two characters. For "zh-Hans-CN"
    // the parts are zh, Hans and CN; Hans has four characters, so CN is returned. A bare "en", a
    // numeric region such as "es-419", or no UI languages at all (value(0) is empty) all give
    // nullopt. Case is left as the system gives it.
    p.uiLocaleCountry = []() -> std::optional<QString> {
        // The first interface language as a BCP 47 tag, such as en-US or zh-Hans-CN.
        const QStringList parts = QLocale::system().uiLanguages().value(0).split(QLatin1Char('-'));
        for (qsizetype i = 1; i < parts.size(); ++i)
            if (parts[i].size() == 2)
                return parts[i];
        return std::nullopt;
    };
    // Uses the first non-empty of LC_ALL, LC_MESSAGES and LANG, in that order of priority. When
    // all three are empty it returns "C", and "C.UTF-8" is cut down to "C" as well.
    p.osLocaleName = [] {
        for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            QString value = qEnvironmentVariable(var);
            if (value.isEmpty())
                continue;
            // en_US.UTF-8@euro -> en_US
            value = value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
            return value;
        }
        return QStringLiteral("C");
    };
    return p;
}

// A member that p leaves empty keeps the system's callable, so a caller can replace just one of
// the three readers.
void RegionService::setPlatform(Platform p) {
    const Platform system = systemPlatform();
    platform.timezoneName = p.timezoneName ? p.timezoneName : system.timezoneName;
    platform.uiLocaleCountry = p.uiLocaleCountry ? p.uiLocaleCountry : system.uiLocaleCountry;
    platform.osLocaleName = p.osLocaleName ? p.osLocaleName : system.osLocaleName;
}

// Clears everything initialize sets and restores the system readers, so a later initialize starts
// from scratch.
void RegionService::reset() {
    timezoneName.reset();
    timezoneCountry.reset();
    localeCountry.reset();
    countryCode.clear();
    platform = systemPlatform();
}

// The name is trimmed before lookup. A direct hit in kZones wins; otherwise an alias is followed
// one step, so "US/Eastern" gives "America/New_York" and then "US". A name found in neither table,
// such as "UTC", gives nullopt.
std::optional<QString> RegionService::countryForTimezone(const QString &name) {
    const QString key = name.trimmed();
    auto it = zones().constFind(key);
    if (it != zones().constEnd())
        return *it;
    auto alias = aliases().constFind(key);
    if (alias != aliases().constEnd())
        return zones().value(*alias);
    return std::nullopt;
}

// Chooses StorageFirst when isIran() holds, and StorageSecond otherwise.
QString RegionService::storageBase() {
    return Endpoints::url(isIran() ? Endpoint::StorageFirst : Endpoint::StorageSecond);
}

// When both endpoints resolve to the same URL, the country changes nothing about where media comes
// from. The log helpers then fall back to plain lines.
bool RegionService::picksStorage() { return Endpoints::url(Endpoint::StorageFirst) != Endpoints::url(Endpoint::StorageSecond); }

// The authority is the host together with any port and user info, for example
// "media.example:8443".
QString RegionService::storageHost() { return QUrl(storageBase()).authority(); }

// "Unknown" is shown only when no country was found. A code with no entry in the names table, such
// as "TL" produced by the deprecated-region swap, is shown as the bare code.
QString RegionService::countryName() {
    if (countryCode.isEmpty())
        return QStringLiteral("Unknown");
    return countryNames().value(countryCode, countryCode);
}

// The tag is inserted without encoding, unlike the word in vocabAudioUrl.
QString RegionService::sentenceAudioUrl(const QString &tag) {
    return storageBase() + QStringLiteral("/Sentences/") + tag + QStringLiteral(".mp3");
}

// The characters in the exclude list, and the unreserved ones, are kept as they are; everything
// else is escaped. For example, "a/b?" becomes "a%2Fb%3F" and a space becomes "%20".
QString RegionService::vocabAudioUrl(const QString &word) {
    // One path segment whatever the word holds: "#", "?", "/" and "%" are sent as text.
    return storageBase() + QStringLiteral("/Vocabulary/") + QString::fromLatin1(QUrl::toPercentEncoding(word, "!*'()"))
           + QStringLiteral(".mp3");
}

QString RegionService::listeningAudioUrl() {
    return storageBase() + QStringLiteral("/Listening/") + QStringLiteral("Listening.Test.1.mp3");
}

// A reader that throws gives "unknown", so the locale log line still prints.
QString RegionService::platformLocale() {
    try {
        return platform.osLocaleName();
    } catch (const std::exception &) {
        return QStringLiteral("unknown");
    }
}

// The UI language is tried first. Its code is uppercased and a replaced code is swapped for its
// successor, so "bu" gives "BU" and then "MM". Only the UI path gets this swap. An absent or empty
// code falls through to the OS locale.
std::optional<QString> RegionService::readLocaleCountry() {
    if (std::optional<QString> country = platform.uiLocaleCountry(); country && !country->isEmpty()) {
        QString code = country->toUpper();
        for (const auto &r : kDeprecatedRegions)
            if (code == QString::fromUtf16(r.key))
                code = QString::fromUtf16(r.value);
        return code;
    }
    try {
        // The pattern is compiled once, on the first call. It splits on either separator: "en_US"
        // gives "US", while "C" (one piece) and "sr_Latn_RS" (second piece has four letters) give
        // nullopt.
        static const QRegularExpression separators(QStringLiteral("[_-]"));
        const QStringList pieces = platform.osLocaleName().split(separators);
        if (pieces.size() >= 2 && pieces[1].size() == 2)
            return pieces[1].toUpper();
    } catch (const std::exception &e) {
        warnOrTell(QStringLiteral("Region · could not read the locale: ") + errorText(e));
    }
    return std::nullopt;
}

// The zone is read first and the locale second; a failure in one does not stop the other. The
// coroutine awaits nothing and completes before its first suspension.
QCoro::Task<> RegionService::initialize() {
    try {
        const QString name = platform.timezoneName();
        timezoneName = name;
        timezoneCountry = countryForTimezone(name);
    } catch (const std::exception &e) {
        // Both fields are cleared so that values from an earlier run cannot outlive a failed read.
        timezoneName.reset();
        timezoneCountry.reset();
        warnOrTell(QStringLiteral("Region · could not read the timezone: ") + errorText(e));
    }
    localeCountry = readLocaleCountry();
    // The time zone wins over the locale. For example, Europe/Berlin ("DE") with an en-US
    // interface ("US") gives "DE", and logResolution then reports the two as disagreeing. When
    // neither source gives a country, the code stays empty.
    countryCode = timezoneCountry ? *timezoneCountry : localeCountry ? *localeCountry : QString();
    logResolution();
    co_return;
}

// Logs the zone and the locale, each with the country it gave, then the chosen country or why
// there is none, and finally the media base, which is always logged.
void RegionService::logResolution() {
    const QString unknown = QStringLiteral("unknown");
    noteOrTell(QStringLiteral("Region · timezone: ") + timezoneName.value_or(unknown) + QStringLiteral(" → ")
               + timezoneCountry.value_or(unknown));
    noteOrTell(QStringLiteral("Region · locale:   ") + platformLocale() + QStringLiteral(" → ")
               + localeCountry.value_or(unknown));
    if (!countryCode.isEmpty()) {
        // Disagreement is reported only when both countries are known and they differ; a single
        // known source never counts as disagreeing.
        const bool disagree = timezoneCountry && localeCountry && *timezoneCountry != *localeCountry;
        const QString line = QStringLiteral("Region · country: ") + countryName() + QStringLiteral(" (") + countryCode
                             + QStringLiteral(")")
                             + (disagree ? QStringLiteral("  (signals disagree — trusting the timezone)") : QString());
        picksStorage() ? logSuccess(line) : logPlain(line);
    } else if (picksStorage()) {
        // An unknown country still leads to a base: storageBase uses whichever endpoint isIran()
        // selects for an empty code, and this line names its host.
        logWarning(QStringLiteral("Region · country could not be determined — falling back to ") + storageHost());
    } else {
        logPlain(QStringLiteral("Region · country: unknown (not needed: one storage base is set)"));
    }
    logSuccess(QStringLiteral("Region · media base: ") + storageBase());
}
