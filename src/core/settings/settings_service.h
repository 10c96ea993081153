#pragma once

#include "core/base/observable.h"
#include "core/settings/dictionary_source.h"
#include "core/mocktest/speaking_timings.h"
#include "core/settings/vocab_language.h"
#include "core/storage/key_value_store.h"

#include <QCoroTask>
#include <QStringList>

// Every user setting as an observable value, persisted under its own key in
// the key-value store. Views read the values and call the setters; a setter
// changes the value at once and completes when the store holds it. Callers
// that do not wait hand the task to detach(), so a failed save is logged.
class SettingsService {
public:
    // Store keys.
    static inline const QString kEnableHighlight = QStringLiteral("enable_highlight");
    static inline const QString kEnablePopupMenu = QStringLiteral("enable_popup_menu");
    static inline const QString kFontFamily = QStringLiteral("font_family");
    static inline const QString kFontSizeMultiplier = QStringLiteral("font_size_multiplier");
    static inline const QString kDarkMode = QStringLiteral("dark_mode");
    static inline const QString kVocabTranslationLanguage = QStringLiteral("vocab_translation_language");
    static inline const QString kIdiomRemindersEnabled = QStringLiteral("idiom_reminders_enabled");
    static inline const QString kIdiomReminderHour = QStringLiteral("idiom_reminder_hour");
    static inline const QString kDictionarySource = QStringLiteral("dictionary_source");
    static inline const QString kPodcastGapSeconds = QStringLiteral("podcast_gap_seconds");
    static inline const QString kPodcastSpeed = QStringLiteral("podcast_speed");
    static inline const QString kSpeakingReadingSeconds = QStringLiteral("speaking_reading_seconds");
    static inline const QString kSpeakingPart1OverrunSeconds = QStringLiteral("speaking_part1_overrun_seconds");
    static inline const QString kSpeakingLaterOverrunSeconds = QStringLiteral("speaking_later_overrun_seconds");
    static inline const QString kSpeakingAutoAdvance = QStringLiteral("speaking_auto_advance");
    static inline const QString kTabOrder = QStringLiteral("tab_order");
    // Kept in the same store by vocabulary practice; this service never touches it.
    static inline const QString kVocabStruggledIds = QStringLiteral("vocab_struggled_ids");

    explicit SettingsService(KeyValueStore &store);
    SettingsService(const SettingsService &) = delete;
    SettingsService &operator=(const SettingsService &) = delete;

    // Registration hook: loads the stored values.
    void onStart() { loadSettings(); }
    // Reads every key once. A missing key, or one holding another kind of
    // value, gives the default (the latter with a warning). A number outside
    // what its control offers (text scale 0.8-1.5, hour 0-23, pace 0.5-1.5,
    // seconds 0-3600) is brought into range, and a font family text no font
    // can have gives the default; both are logged.
    void loadSettings();

    KeyValueStore &store() const { return m_store; }

    Observable<bool> enableHighlight{true};
    Observable<bool> enablePopupMenu{true};
    Observable<QString> fontFamily{QStringLiteral("Open Sans")};
    Observable<double> fontSizeMultiplier{1.0};
    Observable<bool> darkMode{false};
    Observable<VocabLanguage> vocabLanguage{VocabLanguage::persian};
    Observable<bool> idiomRemindersEnabled{true};
    Observable<int> idiomReminderHour{9};
    Observable<DictionarySource> dictionarySource{DictionarySource::cambridge};
    Observable<int> podcastGapSeconds{3};
    Observable<double> podcastSpeed{1.0};
    Observable<int> speakingReadingSeconds{10};
    Observable<int> speakingPart1OverrunSeconds{10};
    Observable<int> speakingLaterOverrunSeconds{20};
    Observable<bool> speakingAutoAdvance{true};
    Observable<QStringList> tabOrder;

    QCoro::Task<> setEnableHighlight(bool value);
    QCoro::Task<> setEnablePopupMenu(bool value);
    QCoro::Task<> setFontFamily(QString value);
    QCoro::Task<> setFontSizeMultiplier(double value);
    QCoro::Task<> setDarkMode(bool value);
    QCoro::Task<> setVocabLanguage(VocabLanguage value);
    QCoro::Task<> setIdiomRemindersEnabled(bool value);
    QCoro::Task<> setReminderHour(int value);
    QCoro::Task<> setDictionarySource(DictionarySource value);
    QCoro::Task<> setPodcastGapSeconds(int value);
    QCoro::Task<> setPodcastSpeed(double value);
    QCoro::Task<> setSpeakingReadingSeconds(int value);
    QCoro::Task<> setSpeakingPart1OverrunSeconds(int value);
    QCoro::Task<> setSpeakingLaterOverrunSeconds(int value);
    QCoro::Task<> setSpeakingAutoAdvance(bool value);
    QCoro::Task<> setTabOrder(QStringList value);

    // The saved order's names that are still available (each once), then the
    // other available names in the caller's order.
    QStringList orderedTabs(const QStringList &available) const;
    SpeakingTimings speakingTimings() const;

private:
    KeyValueStore &m_store;
};
