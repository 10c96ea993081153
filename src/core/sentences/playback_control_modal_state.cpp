/*
 * Runs the playback sheet's controls over the shared AudioPlayer and emits changed() after each
 * change the sheet shows. A range play ends when the reported position gets close to the range
 * end; a play without a range ends when the player reports completion. Both ends go through
 * runCompletion, which logs any failure. handleCompletion pauses, counts the play in the database,
 * and then either waits the interval and seeks back for the run's next play, or rewinds and ends
 * the run. The coroutines hold the object through a QPointer and check it and mounted() again
 * after awaits, because the sheet can close while they are suspended.
 */
#include "core/sentences/playback_control_modal_state.h"

#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/models/database_service.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/sentence_audio.h"
#include "core/net/download.h"

#include <QCoroTimer>
#include <QFile>
#include <QTimer>
#include <chrono>

PlaybackControlModalState::PlaybackControlModalState(SentenceModel sentence, AudioPlayer &player,
                                                     std::function<void()> onStatsChanged, QObject *parent)
    : QObject(parent), m_sentence(std::move(sentence)), m_player(player), m_onStatsChanged(std::move(onStatsChanged)),
      m_speed(player.speed.get()) {
    m_durationSub = m_player.duration.onChanged(this, [this] { onDuration(); });
    m_positionSub = m_player.position.onChanged(this, [this] { onPosition(); });
    m_stateSub = m_player.playerState.onChanged(this, [this] { onPlayerState(); });
    // The duration is known at once when the clip was loaded before the sheet opened.
    onDuration();
}

PlaybackControlModalState::~PlaybackControlModalState() { dispose(); }

void PlaybackControlModalState::dispose() {
    QObject::disconnect(m_durationSub);
    QObject::disconnect(m_positionSub);
    QObject::disconnect(m_stateSub);
    // Once m_disposed is set, suspended coroutines stop changing state. Waking the wait lets a
    // waiting run resume, find itself unmounted and finish.
    m_disposed = true;
    wakeInterval();
}

// The range ends are doubles cut to whole milliseconds. Without a range the start is 0 and the end
// is empty, so callers fall back to the clip's length.
qint64 PlaybackControlModalState::_startDur() const { return m_activeRange ? qint64(m_activeRange->start) : 0; }

std::optional<qint64> PlaybackControlModalState::_endDur() const {
    if (!m_activeRange)
        return std::nullopt;
    return qint64(m_activeRange->end);
}

// ------------------------------------------------------------------ listeners

void PlaybackControlModalState::onDuration() {
    const qint64 d = m_player.duration.get();
    // A zero or negative duration means the clip's length is not known yet. A known duration
    // resets the slider to the whole clip but leaves m_activeRange as it is.
    if (d <= 0 || !mounted())
        return;
    m_duration = d;
    m_sliderRange = PlaybackRange{0, double(d)};
    emit changed();
}

void PlaybackControlModalState::onPosition() {
    if (!mounted() || m_isSeeking || m_isHandlingCompletion || !m_player.playing() || !m_activeRange)
        return;
    // With a range ending at 3000 ms, the first reported position of 2800 ms or more counts as the
    // end. Reports are ignored while seeking, while an end is being handled, and while paused.
    if (double(m_player.position.get()) >= m_activeRange->end - double(rangeEndLeadMs))
        startCompletion();
}

void PlaybackControlModalState::onPlayerState() {
    // With a range, its end decides; the clip's own end is not the end of a play.
    if (!mounted() || m_activeRange || m_player.processingState() != ProcessingState::Completed)
        return;
    startCompletion();
}

void PlaybackControlModalState::startCompletion() {
    detach(runCompletion(QPointer<PlaybackControlModalState>(this)), QStringLiteral("Handling the end of a play failed"));
}

// ------------------------------------------------------------------ end of a play

QCoro::Task<> PlaybackControlModalState::runCompletion(QPointer<PlaybackControlModalState> self) {
    AudioPlayer *player = &self->m_player;
    try {
        co_await handleCompletion(self, player);
    } catch (const std::exception &e) {
        // Nobody awaits this step: log it, end the run and leave the sheet usable.
        logError(QStringLiteral("Playback sheet: ") + errorText(e));
        // The busy flags are cleared whenever the object still exists, so a later end can be
        // handled. The run itself is reset only while the sheet is mounted.
        if (self) {
            self->m_isHandlingCompletion = false;
            self->m_isSeeking = false;
            if (self->mounted()) {
                self->m_isRepeating = false;
                self->m_currentRepeat = 0;
                emit self->changed();
            }
        }
    }
}

QCoro::Task<> PlaybackControlModalState::handleCompletion(QPointer<PlaybackControlModalState> self, AudioPlayer *player) {
    // Both listeners and repeated state events may report one end; it is handled once.
    if (!self || self->m_isHandlingCompletion)
        co_return;
    // This is set before the first await, so a second report that arrives during the pause or the
    // count returns at the check above.
    self->m_isHandlingCompletion = true;
    const std::int64_t id = self->m_sentence.originalId;
    qint64 start = self->_startDur();
    co_await player->pause();
    co_await onPlaybackFinished(self, id);
    // The start is read again because the range may have been set or reset while the database
    // calls ran.
    if (self)
        start = self->_startDur();
    // playWithRepeat starts at 1, so with a count of 3 the run plays three times. The end of play
    // 3 fails this test and falls through to the rewind below.
    if (self && self->mounted() && self->m_isRepeating && self->m_currentRepeat < self->m_repeatCount) {
        if (self->m_intervalSeconds > 0)
            co_await waitInterval(self, self->m_intervalSeconds * 1000);
        if (self && self->mounted() && self->m_isRepeating) {
            self->m_currentRepeat += 1;
            emit self->changed();
            // This is cleared before the seek so that the next play's end is accepted. The
            // m_isSeeking flag set by safeSeek keeps onPosition quiet until the seek settles.
            self->m_isHandlingCompletion = false;
            co_await safeSeek(self, player, self->_startDur());
            // Stopped or closed while the seek settled: no further play.
            if (self && self->mounted() && self->m_isRepeating)
                detach(player->play(), QStringLiteral("Playback failed"));
            co_return;
        }
        // Stopped or closed during the wait: the run ends here without seeking back.
        if (self)
            self->m_isHandlingCompletion = false;
        co_return;
    }
    // Outside a run, or after its last play, the player goes back to the start read above (the
    // range start or 0).
    co_await safeSeek(self, player, start);
    if (self && self->mounted()) {
        self->m_isRepeating = false;
        self->m_currentRepeat = 0;
        emit self->changed();
    }
    if (self)
        self->m_isHandlingCompletion = false;
}

QCoro::Task<> PlaybackControlModalState::onPlaybackFinished(QPointer<PlaybackControlModalState> self, std::int64_t id) {
    // The count is written even when the sheet has closed meanwhile.
    co_await DatabaseService::incrementPlaybacks(id);
    const std::optional<SentenceModel> row = co_await DatabaseService::getSentenceByOriginalId(id);
    // A missing row or a closed sheet skips only the local count and the stats callback.
    if (!row || !self || !self->mounted())
        co_return;
    self->m_sentence.numOfPlaybacks = row->numOfPlaybacks;
    emit self->changed();
    if (self && self->m_onStatsChanged) {
        // The callback is copied first, so the call does not run from a member that could be
        // destroyed during it.
        auto notify = self->m_onStatsChanged;
        notify();
    }
}

QCoro::Task<> PlaybackControlModalState::safeSeek(QPointer<PlaybackControlModalState> self, AudioPlayer *player,
                                                  qint64 positionMs) {
    if (self)
        self->m_isSeeking = true;
    co_await player->seek(positionMs);
    // m_isSeeking stays true for seekSettleMs after the seek, so positions reported from before
    // the seek cannot count as a range end.
    co_await QCoro::sleepFor(std::chrono::milliseconds(seekSettleMs));
    if (self && self->mounted())
        self->m_isSeeking = false;
}

QCoro::Task<> PlaybackControlModalState::waitInterval(QPointer<PlaybackControlModalState> self, int ms) {
    // Owned by nobody but this wait: it still fires when the sheet is gone,
    // and stopping the run or closing the sheet ends it at once.
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // This is held in a QPointer, so wakeInterval finds the timer while the wait runs and finds
    // null once deleteLater has run.
    self->m_intervalTimer = timer;
    timer->start(ms);
    co_await timer;
    timer->deleteLater();
}

void PlaybackControlModalState::wakeInterval() {
    // Restarting an active timer at 0 ms makes it fire on the next pass of the event loop, so the
    // waiting coroutine resumes early.
    if (m_intervalTimer && m_intervalTimer->isActive())
        m_intervalTimer->start(0);
}

// ------------------------------------------------------------------ controls

void PlaybackControlModalState::setSpeed(double value) {
    m_speed = value;
    emit changed();
    // The shown speed changes at once; the player call is not awaited.
    detach(m_player.setSpeed(value), QStringLiteral("Setting the speed failed"));
}

void PlaybackControlModalState::setRepeatCount(int value) {
    // Out-of-range values are clamped, so 25 becomes 20. An unchanged value emits nothing.
    value = std::clamp(value, minRepeats, maxRepeats);
    if (value == m_repeatCount)
        return;
    m_repeatCount = value;
    emit changed();
}

void PlaybackControlModalState::setIntervalSeconds(int value) {
    // 0 means no wait between plays; 45 becomes 30.
    value = std::clamp(value, 0, maxIntervalSeconds);
    if (value == m_intervalSeconds)
        return;
    m_intervalSeconds = value;
    emit changed();
}

void PlaybackControlModalState::setSliderRange(PlaybackRange range) {
    if (range == m_sliderRange)
        return;
    // Only the slider selection changes here; it becomes the active range through _setRange.
    m_sliderRange = range;
    emit changed();
}

QCoro::Task<> PlaybackControlModalState::_handlePlayPause() {
    return handlePlayPause(QPointer<PlaybackControlModalState>(this));
}

QCoro::Task<> PlaybackControlModalState::handlePlayPause(QPointer<PlaybackControlModalState> self) {
    AudioPlayer *player = &self->m_player;
    if (player->playing()) {
        // Pausing always ends a run.
        self->m_isRepeating = false;
        emit self->changed();
        co_await player->pause();
        co_return;
    }
    // No known duration means nothing is loaded, so play does nothing.
    if (player->duration.get() <= 0)
        co_return;
    const bool completed = player->processingState() == ProcessingState::Completed;
    // Play goes on from where the clip is unless that spot is finished. With a range, a completed
    // clip or a position at or past the range end goes back to the range start. Without a range,
    // only a completed clip goes back to 0.
    if (self->m_activeRange) {
        if (completed || player->position.get() >= *self->_endDur())
            co_await safeSeek(self, player, self->_startDur());
    } else if (completed) {
        co_await safeSeek(self, player, 0);
    }
    if (self && self->mounted())
        detach(player->play(), QStringLiteral("Playback failed"));
}

QCoro::Task<> PlaybackControlModalState::seekBy(qint64 stepMs) {
    return seekByStep(QPointer<PlaybackControlModalState>(this), stepMs);
}

QCoro::Task<> PlaybackControlModalState::seekByStep(QPointer<PlaybackControlModalState> self, qint64 stepMs) {
    AudioPlayer *player = &self->m_player;
    const qint64 lower = self->_startDur();
    // With a 5000 ms clip and no range, position 4500 with step +1000 lands at 5000, and position
    // 300 with step −1000 lands at 0.
    const qint64 upper = self->_endDur().value_or(std::max<qint64>(0, player->duration.get()));
    co_await safeSeek(self, player, seekTarget(player->position.get(), stepMs, lower, upper));
}

QCoro::Task<> PlaybackControlModalState::_setRange() { return setRange(QPointer<PlaybackControlModalState>(this)); }

QCoro::Task<> PlaybackControlModalState::setRange(QPointer<PlaybackControlModalState> self) {
    // No range can be set before the duration is known.
    if (!self->m_duration)
        co_return;
    self->m_activeRange = self->m_sliderRange;
    emit self->changed();
    const qint64 position = self->m_player.position.get();
    // A position outside [start, end) moves to the start, so the next play stays inside the range.
    if (position < self->_startDur() || position >= *self->_endDur())
        co_await safeSeek(self, &self->m_player, self->_startDur());
}

void PlaybackControlModalState::_resetRange() {
    m_activeRange.reset();
    // Without a known duration the old slider values stay.
    if (m_duration)
        m_sliderRange = PlaybackRange{0, double(*m_duration)};
    emit changed();
}

QCoro::Task<> PlaybackControlModalState::_playWithRepeat() {
    return playWithRepeat(QPointer<PlaybackControlModalState>(this));
}

QCoro::Task<> PlaybackControlModalState::playWithRepeat(QPointer<PlaybackControlModalState> self) {
    // A second tap during a run changes nothing. The count starts at 1 for the play about to
    // begin.
    if (self->m_isRepeating || !self->mounted())
        co_return;
    AudioPlayer *player = &self->m_player;
    self->m_isRepeating = true;
    self->m_currentRepeat = 1;
    emit self->changed();
    co_await safeSeek(self, player, self->_startDur());
    if (self && self->mounted() && self->m_isRepeating)
        detach(player->play(), QStringLiteral("Playback failed"));
}

void PlaybackControlModalState::_stopRepeat() {
    if (!mounted())
        return;
    m_isRepeating = false;
    m_currentRepeat = 0;
    emit changed();
    // A run waiting between plays ends now rather than when the wait is over.
    wakeInterval();
    // Pausing is not awaited; a completion still pending sees m_isRepeating false and starts no
    // further play.
    detach(m_player.pause(), QStringLiteral("Pausing failed"));
}

// ------------------------------------------------------------------ formats

QString PlaybackControlModalState::_fmt(qint64 ms) {
    // Minutes wrap at 60: 3,725,000 ms (62 min 5 s) shows 02:05.
    const qint64 minutes = (ms / 60000) % 60;
    const qint64 seconds = (ms / 1000) % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString PlaybackControlModalState::positionText(qint64 ms) {
    // Minutes do not wrap here: 3,725,432 ms gives 62:05.432.
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg((ms % 60000) / 1000, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// A speed of 1.0 gives "1.0x".
QString PlaybackControlModalState::speedText(double speed) { return QString::number(speed, 'f', 1) + QLatin1Char('x'); }

int PlaybackControlModalState::rangeDivisions(qint64 durationMs) {
    // Adding 499 rounds up, so 1200 ms gives 3 divisions, and 0 or a negative value gives the
    // minimum of 1.
    const qint64 halves = (std::max<qint64>(0, durationMs) + 499) / 500;
    return int(std::clamp<qint64>(halves, 1, 9999));
}

qint64 PlaybackControlModalState::seekTarget(qint64 position, qint64 stepMs, qint64 lower, qint64 upper) {
    return std::min(std::max(position + stepMs, lower), upper);
}

// ------------------------------------------------------------------ opening

QCoro::Task<bool> loadSentenceForPlaybackSheet(SentenceModel sentence) {
    const QString path = co_await SentenceAudio::getMp3File(sentence.tag);
    // A missing file returns before the player is touched.
    if (!QFile::exists(path))
        co_return false;
    AudioPlayer &player = appAudioPlayer();
    try {
        co_await loadStoredClip(player, localAudio(path, QStringLiteral("Sentences"), audioTitle(sentence.english)));
    } catch (const AudioLoadInterrupted &) {
        co_return false; // a newer tap took the player
    }
    co_await player.pause();
    // Clearing the playing mark keeps every card from counting this clip's completion as its own
    // play.
    CTRLHomePage().playingId.set(-1);
    co_return true;
}
