/*
 * Loads each user setting from the key-value store into its observable at start and writes each
 * later change back. Reads go through small helpers that return none when a key is missing, holds
 * another kind of value or fails a check, so load() falls back to the default. The range and
 * font-name checks log what they replace. Setters update the observable first and return the
 * store's write task, so views see the new value before the save completes. orderedTabs and
 * speakingTimings derive their results from the current observables.
 */
#include "core/settings/settings_service.h"

#include "core/base/log.h"
#include "core/settings/setting_rules.h"

#include <cmath>
#include <limits>

namespace {
// Turns a kind name from KeyValueStore::kindName into words for a warning. Any name not matched
// here is reported as a list of integers.
const char *kindLabel(const QString &kind) {
    if (kind == QLatin1String("bool"))
        return "a boolean";
    if (kind == QLatin1String("int"))
        return "an integer";
    if (kind == QLatin1String("real"))
        return "a real number";
    if (kind == QLatin1String("text"))
        return "a text";
    if (kind == QLatin1String("texts"))
        return "a list of texts";
    return "a list of integers";
}

// Only logs. Every caller then returns none, so the setting takes its default.
void wrongKind(const QString &key, const KeyValueStore::Value &value, const char *expected) {
    logWarning(QStringLiteral("Setting \"%1\" holds %2, not %3; using its default")
                   .arg(key, QLatin1String(kindLabel(KeyValueStore::kindName(value))), QLatin1String(expected)));
}

// The stored value when it has kind T; none when missing or of another kind.
template <typename T>
std::optional<T> readKind(const KeyValueStore &store, const QString &key, const char *expected) {
    auto value = store.read(key);
    if (!value)
        return std::nullopt;
    // get_if gives null when the variant holds another alternative, which falls through to the
    // warning. A present value of the right kind is copied out.
    if (auto *v = std::get_if<T>(&*value))
        return *v;
    wrongKind(key, *value, expected);
    return std::nullopt;
}

std::optional<bool> readBool(const KeyValueStore &store, const QString &key) {
    return readKind<bool>(store, key, "a boolean");
}

std::optional<QString> readText(const KeyValueStore &store, const QString &key) {
    return readKind<QString>(store, key, "a text");
}

std::optional<int> readInt(const KeyValueStore &store, const QString &key) {
    auto value = store.read(key);
    if (!value)
        return std::nullopt;
    // Store integers are 64-bit. A value outside int, such as 3000000000 (above 2147483647), is
    // logged and dropped rather than truncated.
    if (auto *i = std::get_if<std::int64_t>(&*value)) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
            return int(*i);
        logWarning(QStringLiteral("Setting \"%1\" holds %2, out of range; using its default").arg(key).arg(*i));
        return std::nullopt;
    }
    wrongKind(key, *value, "an integer");
    return std::nullopt;
}

// Any number, as a real: a stored integer 1 reads as 1.0.
std::optional<double> readNumber(const KeyValueStore &store, const QString &key) {
    auto value = store.read(key);
    if (!value)
        return std::nullopt;
    // Both reals and integers are accepted here, so a hand-edited whole number still reads as a
    // multiplier or speed.
    if (auto *d = std::get_if<double>(&*value))
        return *d;
    if (auto *i = std::get_if<std::int64_t>(&*value))
        return double(*i);
    wrongKind(key, *value, "a number");
    return std::nullopt;
}

template <typename T>
void load(Observable<T> &observable, const std::optional<T> &stored, T fallback) {
    // A none from any reader, whether from a missing key, a wrong kind or a failed check, sets the
    // fallback. So each observable gets exactly one set() per load.
    observable.set(stored ? *stored : fallback);
}

// A stored value outside what the app can work with (settings.json edited by
// hand) is brought to the nearest end of the range, and the change logged.
template <typename T>
std::optional<T> inRange(const QString &key, std::optional<T> stored, T low, T high, T fallback) {
    // None passes through untouched, which leaves a missing or rejected value to load's fallback.
    if (!stored)
        return stored;
    if constexpr (std::is_floating_point_v<T>) {
        // NaN or infinity cannot be brought into range, because std::clamp would hand NaN back
        // unchanged. So the fallback is returned instead of a bound.
        if (!std::isfinite(*stored)) {
            logWarning(QStringLiteral("Setting \"%1\" holds %2, not a number; using %3").arg(key).arg(*stored).arg(fallback));
            return fallback;
        }
    }
    // Example: a stored hour of 30 with the range 0 to 23 gives 23 and a warning, while 9 passes
    // with no warning.
    const T clamped = std::clamp(*stored, low, high);
    if (clamped != *stored)
        logWarning(QStringLiteral("Setting \"%1\" holds %2, outside %3 to %4; using %5")
                       .arg(key).arg(*stored).arg(low).arg(high).arg(clamped));
    return clamped;
}

// Shared by the podcast gap and the speaking timers, with the range 0 to SettingRules::maxSeconds.
// The fallback 0 only serves non-finite reals, which an int never is, so a stored integer is
// clamped, never replaced.
std::optional<int> seconds(const KeyValueStore &store, const QString &key) {
    return inRange(key, readInt(store, key), 0, SettingRules::maxSeconds, 0);
}

// A family name no font has (a megabyte of text, a line break) is not handed
// to the font system, which would take minutes over it.
std::optional<QString> fontFamilyName(const KeyValueStore &store, const QString &key) {
    std::optional<QString> name = readText(store, key);
    if (!name)
        return name;
    // Any character in the Unicode control category, such as a line break or a tab, rules the name
    // out whatever its length.
    const bool control = std::any_of(name->cbegin(), name->cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (name->size() > SettingRules::maxFontFamilyLength || control) {
        logWarning(QStringLiteral("Setting \"%1\" holds a text of %2 characters%3, not a font family name; using the default")
                       .arg(key)
                       .arg(name->size())
                       .arg(control ? QStringLiteral(" with control characters") : QString()));
        // Returning none lets loadSettings fall back to its default family.
        return std::nullopt;
    }
    return name;
}
} // namespace

SettingsService::SettingsService(KeyValueStore &store) : m_store(store) {}

void SettingsService::loadSettings() {
    // Reads go through a const reference, so loading cannot write to the store.
    const KeyValueStore &s = m_store;
    load(enableHighlight, readBool(s, kEnableHighlight), true);
    load(enablePopupMenu, readBool(s, kEnablePopupMenu), true);

    // The font's old name is shown and used under its current one; the stored
    // text stays until the next setFontFamily.
    QString font = fontFamilyName(s, kFontFamily).value_or(QStringLiteral("Open Sans"));
    if (font == QLatin1String("Source Sans Pro"))
        font = QStringLiteral("Source Sans 3");
    fontFamily.set(font);

    // The range check runs before load. So a stored 3.0 becomes SettingRules::maxTextScale, while
    // a missing or non-numeric value becomes 1.0.
    load(fontSizeMultiplier,
         inRange(kFontSizeMultiplier, readNumber(s, kFontSizeMultiplier), SettingRules::minTextScale,
                 SettingRules::maxTextScale, 1.0),
         1.0);
    // A stored list may name tabs that no longer exist, or name one twice. orderedTabs filters
    // these out when the list is used.
    load(tabOrder, readKind<QStringList>(s, kTabOrder, "a list of texts"), QStringList());
    load(idiomRemindersEnabled, readBool(s, kIdiomRemindersEnabled), true);
    // The hour is clamped to 0 to 23. The 9 passed to inRange is never used for an int, and load's
    // 9 covers a missing or rejected value.
    load(idiomReminderHour, inRange(kIdiomReminderHour, readInt(s, kIdiomReminderHour), 0, 23, 9), 9);
    load(darkMode, readBool(s, kDarkMode), false);

    const auto language = readText(s, kVocabTranslationLanguage);
    // A missing key or a non-text value gives persian here. A text code that matches no language
    // also gives persian, through fromCode.
    vocabLanguage.set(language ? VocabLanguage::fromCode(*language) : VocabLanguage(VocabLanguage::persian));

    load(podcastGapSeconds, seconds(s, kPodcastGapSeconds), 3);
    load(podcastSpeed,
         inRange(kPodcastSpeed, readNumber(s, kPodcastSpeed), SettingRules::minPodcastSpeed,
                 SettingRules::maxPodcastSpeed, 1.0),
         1.0);
    load(speakingReadingSeconds, seconds(s, kSpeakingReadingSeconds), 10);
    load(speakingPart1OverrunSeconds, seconds(s, kSpeakingPart1OverrunSeconds), 10);
    load(speakingLaterOverrunSeconds, seconds(s, kSpeakingLaterOverrunSeconds), 20);
    load(speakingAutoAdvance, readBool(s, kSpeakingAutoAdvance), true);

    const auto source = readText(s, kDictionarySource);
    // What an unrecognised code gives is up to fromCode. A missing or non-text value gives
    // cambridge.
    dictionarySource.set(source ? DictionarySource::fromCode(*source) : DictionarySource(DictionarySource::cambridge));
}

// The observable changes before the write starts, so observers react even if the returned save
// fails later. Values are not range-checked on the way in; only the next load clamps them.
QCoro::Task<> SettingsService::setEnableHighlight(bool value) {
    enableHighlight.set(value);
    return m_store.write(kEnableHighlight, value);
}

QCoro::Task<> SettingsService::setEnablePopupMenu(bool value) {
    enablePopupMenu.set(value);
    return m_store.write(kEnablePopupMenu, value);
}

QCoro::Task<> SettingsService::setFontFamily(QString value) {
    fontFamily.set(value);
    return m_store.write(kFontFamily, value);
}

QCoro::Task<> SettingsService::setFontSizeMultiplier(double value) {
    fontSizeMultiplier.set(value);
    return m_store.write(kFontSizeMultiplier, value);
}

QCoro::Task<> SettingsService::setDarkMode(bool value) {
    darkMode.set(value);
    return m_store.write(kDarkMode, value);
}

QCoro::Task<> SettingsService::setVocabLanguage(VocabLanguage value) {
    vocabLanguage.set(value);
    // Stored as its code, the form that fromCode reads back on the next load.
    return m_store.write(kVocabTranslationLanguage, value.code());
}

QCoro::Task<> SettingsService::setIdiomRemindersEnabled(bool value) {
    idiomRemindersEnabled.set(value);
    return m_store.write(kIdiomRemindersEnabled, value);
}

QCoro::Task<> SettingsService::setReminderHour(int value) {
    idiomReminderHour.set(value);
    // Widened to 64 bits, the integer kind that readInt accepts.
    return m_store.write(kIdiomReminderHour, std::int64_t(value));
}

QCoro::Task<> SettingsService::setDictionarySource(DictionarySource value) {
    dictionarySource.set(value);
    return m_store.write(kDictionarySource, value.code());
}

QCoro::Task<> SettingsService::setPodcastGapSeconds(int value) {
    podcastGapSeconds.set(value);
    return m_store.write(kPodcastGapSeconds, std::int64_t(value));
}

QCoro::Task<> SettingsService::setPodcastSpeed(double value) {
    podcastSpeed.set(value);
    return m_store.write(kPodcastSpeed, value);
}

QCoro::Task<> SettingsService::setSpeakingReadingSeconds(int value) {
    speakingReadingSeconds.set(value);
    return m_store.write(kSpeakingReadingSeconds, std::int64_t(value));
}

QCoro::Task<> SettingsService::setSpeakingPart1OverrunSeconds(int value) {
    speakingPart1OverrunSeconds.set(value);
    return m_store.write(kSpeakingPart1OverrunSeconds, std::int64_t(value));
}

QCoro::Task<> SettingsService::setSpeakingLaterOverrunSeconds(int value) {
    speakingLaterOverrunSeconds.set(value);
    return m_store.write(kSpeakingLaterOverrunSeconds, std::int64_t(value));
}

QCoro::Task<> SettingsService::setSpeakingAutoAdvance(bool value) {
    speakingAutoAdvance.set(value);
    return m_store.write(kSpeakingAutoAdvance, value);
}

QCoro::Task<> SettingsService::setTabOrder(QStringList value) {
    // The parameter is already the service's own copy of the caller's list.
    tabOrder.set(value);
    return m_store.write(kTabOrder, value);
}

QStringList SettingsService::orderedTabs(const QStringList &available) const {
    QStringList result;
    // Example: a saved order of [b, x, a, b] with [a, b, c] available gives b and a from the saved
    // order, dropping x and the second b, and then c from the caller's list.
    for (const QString &name : tabOrder.get())
        if (available.contains(name) && !result.contains(name))
            result << name;
    for (const QString &name : available)
        if (!result.contains(name))
            result << name;
    return result;
}

SpeakingTimings SettingsService::speakingTimings() const {
    // Turns the stored whole seconds into durations, in the field order of SpeakingTimings.
    return SpeakingTimings{
        std::chrono::seconds(speakingReadingSeconds.get()),
        std::chrono::seconds(speakingPart1OverrunSeconds.get()),
        std::chrono::seconds(speakingLaterOverrunSeconds.get()),
        speakingAutoAdvance.get(),
    };
}
