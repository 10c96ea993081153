/*
 * Keeps the vocabulary list, its learning count and the pronunciation that plays as observables
 * for the screen. Every read of the whole list goes through runLoad, which gives each start a new
 * m_loadGeneration so that only the latest read publishes its rows. Each edit of a word writes to
 * VocabService and then goes through runRefreshRow, which puts that one row back into the list or
 * falls back to a whole read. A pronunciation goes from runPlay, through a download to _audioFile
 * when the file is not stored yet, to startPlaying, and onPlayerState clears playingId once the
 * player moves on. Coroutines hold a QPointer self and check it after each await, because the
 * controller can be destroyed while they wait.
 */
#include "core/vocabulary/vocab_controller.h"

#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/after_first_frame.h"
#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "core/base/log.h"
#include "core/base/next_turn.h"
#include "core/base/service_locator.h"
#include "core/models/row_list.h"
#include "core/net/download.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/vocabulary/vocab_service.h"

#include <QFile>
#include <algorithm>

namespace {
// The title of every pronunciation snackbar, whether the fetch failed, found nothing, or the
// fetched file would not play.
const QString kUnavailable = QStringLiteral("Audio unavailable");

// Wraps a word in straight double quotes for logs and messages: hello becomes "hello".
QString quoted(const QString &word) { return QLatin1Char('"') + word + QLatin1Char('"'); }
} // namespace

VocabController::VocabController() = default;

// Drops the stateChanged connection that watchPlayer made.
VocabController::~VocabController() { disconnect(m_playerConnection); }

void VocabController::onStart() {
    // The tab badge is in the first frame; the list itself is not, and at
    // thousands of words reading it would hold that frame back.
    detach(runCountLearning(QPointer<VocabController>(this)), QStringLiteral("Counting the words in learning failed"));
    // This deferred read passes inSlices as true; later reads through load() fetch everything at
    // once.
    AfterFirstFrame::run(this, [this] {
        detach(runLoad(QPointer<VocabController>(this), true), QStringLiteral("Loading the vocabulary failed"));
    });
}

// The count is a cheap early value for the badge. It is applied only while m_loadGeneration is
// still 0, meaning no load or row refresh has begun, since publish sets the count from real rows.
QCoro::Task<> VocabController::runCountLearning(QPointer<VocabController> self) {
    const int count = co_await VocabService::countLearning();
    // A list read meanwhile counted its own rows.
    if (self && self->m_loadGeneration == 0)
        self->learningCount.set(count);
}

// A whole read for callers, fetched in one piece rather than in slices.
QCoro::Task<> VocabController::load() { return runLoad(QPointer<VocabController>(this)); }

QCoro::Task<> VocabController::runLoad(QPointer<VocabController> self, bool inSlices) {
    // self is dereferenced before any check, so the controller must be alive when this starts.
    // Example: load A takes generation 1 and load B takes 2; if A finishes last, 1 is no longer
    // current and A's rows are dropped.
    const quint64 generation = ++self->m_loadGeneration;
    // m_loadsRunning counts reads in flight, so runRefreshRow can tell when a patched row could be
    // overwritten.
    ++self->m_loadsRunning;
    std::vector<VocabModel> rows;
    try {
        if (inSlices)
            rows = co_await VocabService::getAllVocabInSlices();
        else
            rows = co_await VocabService::getAllVocab();
    } catch (...) {
        // On a failed read the running count is still lowered, and the error is rethrown to
        // whoever awaits or detached the load.
        if (self)
            --self->m_loadsRunning;
        throw;
    }
    // The list's watchers take their own turn.
    if (inSlices && self)
        co_await nextTurn();
    if (!self)
        co_return;
    // The count drops even for a stale read, which keeps m_loadsRunning equal to the reads still
    // waiting.
    --self->m_loadsRunning;
    // A load that started later has the fresher rows.
    if (generation == self->m_loadGeneration)
        self->publish(std::move(rows));
}

QCoro::Task<> VocabController::runRefreshRow(QPointer<VocabController> self, std::int64_t id) {
    // One row is put into the list as shown. A load still running read the
    // list before this change and would overwrite it, and a load or read
    // begun meanwhile may be dropped: then only a whole read is right.
    const bool alone = self->m_loadsRunning == 0;
    // Taking a new generation also stops any earlier load from publishing over the row put in
    // below.
    const quint64 generation = ++self->m_loadGeneration;
    const auto row = co_await VocabService::getByOriginalId(id);
    if (!self)
        co_return;
    // Example: toggling a favourite while the sliced first load still runs makes alone false, so
    // the word is not patched in and a whole runLoad follows. A missing row, a newer generation,
    // or no result from withRowReplaced leads to the same whole read.
    auto rows = alone && generation == self->m_loadGeneration && row
                    ? withRowReplaced(self->words.get(), *row, &VocabModel::originalId)
                    : std::nullopt;
    if (rows)
        self->publish(std::move(*rows));
    else
        co_await runLoad(self);
}

// The badge count is taken from the same rows the list shows, so the two always agree after a
// publish.
void VocabController::publish(std::vector<VocabModel> rows) {
    const int learning = int(std::count_if(rows.begin(), rows.end(), [](const VocabModel &w) {
        return w.learningStatus == LearningStatus::learning;
    }));
    words.set(std::move(rows));
    learningCount.set(learning);
}

QCoro::Task<> VocabController::toggleFavorite(std::int64_t id) {
    // The controller is captured before the await so that the refresh can be skipped if it is
    // destroyed meanwhile.
    QPointer<VocabController> self(this);
    co_await VocabService::toggleFavorite(id);
    if (self)
        co_await runRefreshRow(self, id);
}

QCoro::Task<> VocabController::cycleLearning(std::int64_t id) {
    QPointer<VocabController> self(this);
    const auto &all = words.get();
    // The next status is worked out from the row as the list holds it. A word that is not in the
    // list is left unchanged, and nothing is written.
    auto it = std::find_if(all.begin(), all.end(), [id](const VocabModel &w) { return w.originalId == id; });
    if (it == all.end())
        co_return;
    co_await VocabService::setLearningStatus(id, nextLearningStatus(it->learningStatus));
    if (self)
        co_await runRefreshRow(self, id);
}

// Example: days 10 and hour 9 give today at 09:00 local time plus 864000 seconds. Across a
// spring-forward change, that lands at 10:00.
QDateTime VocabController::reviewDate(int days, int hour) {
    const QDateTime at(AppClock::now().toLocalTime().date(), QTime(hour, 0), Qt::LocalTime);
    // A fixed span: across a clock change the hour moves with it.
    return at.addSecs(qint64(days) * 24 * 3600);
}

QCoro::Task<> VocabController::scheduleReview(VocabModel word, int days) {
    QPointer<VocabController> self(this);
    // The review is kept even when the user refuses notifications.
    co_await NotificationService::instance().requestPermissions();
    const auto *settings = Services::find<SettingsService>();
    // Without a settings service the reminder hour falls back to 9.
    const QDateTime date = reviewDate(days, settings ? settings->idiomReminderHour.get() : 9);
    // The date is stored before the reminder is scheduled, and the list row is read again only
    // after both steps are done.
    co_await VocabService::setNextReviewDate(word.originalId, date);
    co_await NotificationService::instance().scheduleWordReview(word.originalId, date, word.word);
    if (self)
        co_await runRefreshRow(self, word.originalId);
}

QCoro::Task<> VocabController::clearReview(std::int64_t id) {
    QPointer<VocabController> self(this);
    // The stored date is cleared first, then the reminder is cancelled.
    co_await VocabService::setNextReviewDate(id, std::nullopt);
    co_await NotificationService::instance().cancelWordReview(id);
    if (self)
        co_await runRefreshRow(self, id);
}

// ------------------------------------------------------------------ audio

QString VocabController::_audioKey(const QString &word) {
    // Example: "  Apple " gives "apple", while "a/b" or "..x" gives "". A blank word also gives
    // "".
    const QString key = ecma::trimmed(word).toLower();
    // The key names a file in the documents folder and a path on the server.
    if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')) || key.contains(QStringLiteral("..")))
        return QString();
    return key;
}

QString VocabController::_audioFile(const QString &key) {
    // Example: the key "apple" gives <documents>/vocab_apple.mp3.
    return AppPaths::documents() + QStringLiteral("/vocab_") + key + QStringLiteral(".mp3");
}

void VocabController::setDownloading(std::int64_t id, bool busy) {
    // The map is copied, changed and set back so the observable gets a new value. A finished fetch
    // leaves its id mapped to false instead of removing it.
    auto map = downloading.get();
    map.insert(id, busy);
    downloading.set(std::move(map));
}

void VocabController::watchPlayer() {
    AudioPlayer *player = &appAudioPlayer();
    // The connection is made once for each player object. Because m_watched is a QPointer, a
    // destroyed player reads as null and is connected again on the next call.
    if (m_watched == player)
        return;
    disconnect(m_playerConnection);
    m_watched = player;
    m_playerConnection = connect(player, &AudioPlayer::stateChanged, this, [this] { onPlayerState(); });
}

void VocabController::onPlayerState() {
    // Nothing is done while no word is marked playing or no player is watched.
    if (playingId.get() == -1 || !m_watched)
        return;
    const PlayerState s = m_watched->state();
    const auto &source = m_watched->source();
    const bool ours = source && source->location == m_playingPath;
    // Played to its end, stopped, failed, or another clip took the player.
    if (!ours || s.processingState == ProcessingState::Completed || s.processingState == ProcessingState::Idle) {
        playingId.set(-1);
        m_playingPath.clear();
    }
}

QCoro::Task<> VocabController::playWord(VocabModel word) { return runPlay(QPointer<VocabController>(this), std::move(word)); }

QCoro::Task<> VocabController::startPlaying(QPointer<VocabController> self, std::int64_t id, QString path,
                                            QString title) {
    // self is used unchecked here; callers have checked it just before. playingId is set only
    // after the clip has loaded, so a load that throws leaves it unchanged.
    self->watchPlayer();
    co_await loadStoredClip(appAudioPlayer(), localAudio(path, QStringLiteral("Vocabulary"), title));
    if (!self)
        co_return;
    self->m_playingPath = path;
    self->playingId.set(id);
    // Playing runs until the clip stops; nobody waits for that here.
    detach(appAudioPlayer().play(), QStringLiteral("Playback failed"));
}

QCoro::Task<> VocabController::runPlay(QPointer<VocabController> self, VocabModel word) {
    const QString key = _audioKey(word.word);
    // A blank word returns without a log entry; only a word that cannot be a file name is logged.
    if (key.isEmpty()) {
        if (!ecma::trimmed(word.word).isEmpty())
            logWarning(QStringLiteral("No pronunciation file for %1: the word is not a file name").arg(quoted(word.word)));
        co_return;
    }
    const std::int64_t id = word.originalId;
    // A second tap on the word that plays pauses it. The check is repeated after the await because
    // another tap may have started a different word meanwhile.
    if (self->playingId.get() == id) {
        co_await appAudioPlayer().pause();
        if (self && self->playingId.get() == id) {
            self->playingId.set(-1);
            self->m_playingPath.clear();
        }
        co_return;
    }
    const QString path = _audioFile(key);
    // With a stored file, a playing failure is only logged and shows no message, unlike the path
    // after a download below.
    if (QFile::exists(path)) {
        try {
            co_await startPlaying(self, id, path, word.word);
        } catch (const AudioLoadInterrupted &) {
            // A newer tap or another page took the player first.
        } catch (const std::exception &e) {
            logError(QStringLiteral("Playing %1 failed: %2").arg(path, errorText(e)));
        }
        co_return;
    }

    // The busy flag is set before the fetch. It is cleared only if the controller is still alive
    // afterwards.
    self->setDownloading(id, true);
    bool stored = false;
    bool failed = false;
    try {
        // A fetch that finishes but reports nothing stored shows "No pronunciation found"; a fetch
        // that throws shows "Could not load pronunciation".
        stored = co_await downloadFile(QUrl(RegionService::vocabAudioUrl(key)), path);
    } catch (const std::exception &e) {
        failed = true;
        logError(QStringLiteral("Fetching the pronunciation of %1 failed: %2").arg(quoted(word.word), errorText(e)));
    }
    if (!self)
        co_return;
    self->setDownloading(id, false);
    const QString couldNotLoad = QStringLiteral("Could not load pronunciation for ") + quoted(word.word) + QLatin1Char('.');
    if (failed) {
        emit self->messageRequested(kUnavailable, couldNotLoad);
        co_return;
    }
    if (!stored) {
        emit self->messageRequested(kUnavailable,
                                    QStringLiteral("No pronunciation found for ") + quoted(word.word) + QLatin1Char('.'));
        co_return;
    }
    try {
        // A file fetched just now that then fails to play is logged and also reported to the user.
        co_await startPlaying(self, id, path, word.word);
    } catch (const AudioLoadInterrupted &) {
    } catch (const std::exception &e) {
        logError(QStringLiteral("Playing %1 failed: %2").arg(path, errorText(e)));
        if (self)
            emit self->messageRequested(kUnavailable, couldNotLoad);
    }
}
