/*
 * Plays a shuffled queue of sentences on the app's shared audio player, each clip followed by a
 * countdown gap. _start detaches runLoop, which for each index fetches the clip, loads it, sets
 * the pace, plays it unless paused, waits for it to finish, counts down the gap and advances.
 * After every await it checks live() against the run number it started with. Skip and restart stop
 * the player, move or reshuffle the queue, and newRun bumps _generation and emits runChanged. That
 * wakes any pending NextChange, so the old loop sees it is stale and ends. dispose bumps the
 * number too and stops the player.
 */
#include "core/sentences/bedtime_podcast_model.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/base/shuffle.h"
#include "core/sentences/sentence_audio.h"
#include "core/settings/settings_service.h"
#include "core/net/download.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <coroutine>
#include <memory>

namespace {
// Suspends until the player's state changes or the model starts a new run,
// closes or goes away. Resumed on a later turn of the event loop, so the
// code that caused the change has finished first.
class NextChange {
public:
    NextChange(const BedtimePodcastModel *model, const ChangeNotifier *player) : m_model(model), m_player(player) {}
    // With the model already gone there is nothing to wait for, so the coroutine does not suspend.
    bool await_ready() const noexcept { return !m_model; }
    void await_suspend(std::coroutine_handle<> h) {
        // Three connections can each fire; the shared flag lets only the first resume the handle,
        // and all of them are dropped so it is never resumed twice.
        auto fired = std::make_shared<bool>(false);
        auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
        auto wake = [h, fired, connections] {
            if (*fired)
                return;
            *fired = true;
            for (const auto &c : *connections)
                QObject::disconnect(c);
            // Resumed through a zero timer on the application object, so the resumption is queued
            // to a later turn of the event loop.
            QTimer::singleShot(0, QCoreApplication::instance(), [h] { h.resume(); });
        };
        auto *app = QCoreApplication::instance();
        // The connections use the application as context rather than the model, so the wake on
        // destroyed can still be delivered.
        connections->push_back(QObject::connect(m_player, &ChangeNotifier::changed, app, wake));
        connections->push_back(QObject::connect(m_model, &BedtimePodcastModel::runChanged, app, wake));
        connections->push_back(QObject::connect(m_model, &QObject::destroyed, app, wake));
    }
    void await_resume() const noexcept {}

private:
    QPointer<const BedtimePodcastModel> m_model;
    const ChangeNotifier *m_player;
};
} // namespace

BedtimePodcastModel::BedtimePodcastModel(std::vector<SentenceModel> sentences, QObject *parent, QRandomGenerator *rng)
    : QObject(parent), m_sentences(std::move(sentences)), m_rng(rng), m_settings(Services::find<SettingsService>()),
      m_tickWait(SecondTicks::make()) {
    // An empty sentence list makes the model done at once, and canStart() is then false.
    _queue = shuffled(m_sentences, m_rng);
    _done = _queue.empty();
}

BedtimePodcastModel::~BedtimePodcastModel() {
    if (!_disposed)
        dispose();
}

BedtimePodcastModel::View BedtimePodcastModel::view() const {
    if (!_started)
        return View::start;
    return done() ? View::finished : View::player;
}

std::optional<SentenceModel> BedtimePodcastModel::current() const {
    if (view() != View::player)
        return std::nullopt;
    // The player view implies the model is not done, so _index is inside the queue.
    return _queue[std::size_t(_index)];
}

QString BedtimePodcastModel::startDescription() const {
    return QString::number(_queue.size())
           + QStringLiteral(" sentences in random order, played straight through. Playback keeps going with the screen off.");
}

QString BedtimePodcastModel::positionText() const {
    return QStringLiteral("%1 of %2").arg(_index + 1).arg(_queue.size());
}

QString BedtimePodcastModel::statusText() const {
    if (_loading)
        return QString();
    if (_paused)
        return QStringLiteral("Paused");
    // _nextIn is 0 outside a gap, so this line shows only during a countdown.
    if (_nextIn >= 1)
        return QStringLiteral("Next in %1 s").arg(_nextIn);
    return QString();
}

QString BedtimePodcastModel::finishedText() const {
    // The same plural for one sentence.
    return QStringLiteral("That's all %1 sentences.").arg(_queue.size());
}

QString BedtimePodcastModel::paceText(double speed) { return QString::number(speed, 'f', 2) + QChar(0x00D7); }
QString BedtimePodcastModel::gapText(int seconds) { return QString::number(seconds) + QStringLiteral("s"); }

double BedtimePodcastModel::pace() const { return m_settings ? m_settings->podcastSpeed() : 1.0; }
int BedtimePodcastModel::gapSeconds() const { return m_settings ? m_settings->podcastGapSeconds() : 3; }

bool BedtimePodcastModel::live(const QPointer<BedtimePodcastModel> &self, quint64 generation) {
    return self && !self->_disposed && self->_generation == generation;
}

void BedtimePodcastModel::_start() {
    if (!canStart())
        return;
    _started = true;
    emit changed();
    // The run captures the current generation; any later newRun or dispose makes it stale.
    detach(_run(_generation), QStringLiteral("Podcast run failed"));
}

// The loop is static and holds the model only through a QPointer, because the coroutine can
// outlive the model.
QCoro::Task<> BedtimePodcastModel::_run(quint64 generation) { return runLoop(QPointer<BedtimePodcastModel>(this), generation); }

QCoro::Task<> BedtimePodcastModel::runLoop(QPointer<BedtimePodcastModel> self, quint64 generation) {
    while (live(self, generation) && self->_index < int(self->_queue.size())) {
        // Copied, not referenced: stopThen may replace _queue while this run awaits.
        const SentenceModel sentence = self->_queue[std::size_t(self->_index)];
        self->_loading = true;
        emit self->changed();
        const std::optional<QString> file = co_await _audioFile(sentence);
        if (!live(self, generation))
            co_return;
        self->_loading = false;
        emit self->changed();
        if (file) {
            AudioPlayer &player = appAudioPlayer();
            // A clip that cannot be set up or played is passed over; its gap still follows.
            try {
                co_await loadStoredClip(player, localAudio(*file, album, audioTitle(sentence.english)));
                if (!live(self, generation))
                    co_return;
                co_await player.setSpeed(self->pace());
                if (!live(self, generation))
                    co_return;
                // While paused, the clip is loaded but left unplayed; the wait below holds until
                // the player reports Completed or Idle.
                if (!self->_paused) {
                    co_await player.play();
                    if (!live(self, generation))
                        co_return;
                }
                // A failed fetch, or an exception from any step, still falls through to the gap
                // below.
                co_await _waitForClip(self, generation);
            } catch (const std::exception &) {
            }
        }
        if (!live(self, generation))
            co_return;
        co_await _waitGap(self, generation);
        if (!live(self, generation))
            co_return;
        // The index moves on only after the gap, and the loop ends once it reaches the queue's
        // size.
        ++self->_index;
        emit self->changed();
    }
    // Only a run that is still current marks the queue finished.
    if (live(self, generation)) {
        self->_done = true;
        emit self->changed();
    }
}

// Any exception becomes nullopt, and runLoop then shows just the gap for that sentence.
QCoro::Task<std::optional<QString>> BedtimePodcastModel::_audioFile(SentenceModel sentence) {
    // No speech synthesis here: a clip that is neither stored nor downloadable is skipped.
    try {
        co_return co_await SentenceAudio::storedOrDownloadedMp3(sentence.tag);
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

QCoro::Task<> BedtimePodcastModel::_waitForClip(QPointer<BedtimePodcastModel> self, quint64 generation) {
    AudioPlayer &player = appAudioPlayer();
    while (live(self, generation)) {
        const ProcessingState s = player.processingState();
        // Idle: the clip failed while playing (or the player was stopped); it will never complete.
        if (s == ProcessingState::Completed || s == ProcessingState::Idle)
            co_return;
        // Wakes on any player change, a new run or the model's destruction, then re-reads the
        // state and liveness.
        co_await NextChange(self.data(), player.playerState.notifier());
    }
}

QCoro::Task<> BedtimePodcastModel::_waitGap(QPointer<BedtimePodcastModel> self, quint64 generation) {
    // Read once: a change during the gap applies from the next one.
    int left = self->gapSeconds();
    const SecondTicks::Wait tick = self->m_tickWait;
    while (live(self, generation) && left >= 1) {
        if (self->_nextIn != left) {
            self->_nextIn = left;
            emit self->changed();
        }
        co_await tick();
        // While paused, ticks pass without counting down, so the countdown freezes. With a 3 s gap
        // it shows 3, 2 and 1, then 0 after the third tick.
        if (live(self, generation) && !self->_paused)
            --left;
    }
    // Reset so that statusText goes empty once the gap is over.
    if (live(self, generation) && self->_nextIn != 0) {
        self->_nextIn = 0;
        emit self->changed();
    }
}

QCoro::Task<> BedtimePodcastModel::_togglePause() {
    // A finished or disposed podcast ignores the toggle.
    if (_disposed || done())
        co_return;
    _paused = !_paused;
    emit changed();
    AudioPlayer &player = appAudioPlayer();
    if (_paused) {
        co_await player.pause();
        co_return;
    }
    // In a gap the clip has completed: resuming only lets the countdown go on.
    // Idle means nothing of ours is loaded yet; the run plays once it is.
    const ProcessingState s = player.processingState();
    if (s != ProcessingState::Completed && s != ProcessingState::Idle)
        co_await player.play();
}

QCoro::Task<> BedtimePodcastModel::_skip() {
    // The last sentence cannot be skipped: with 48 sentences, an index of 47 returns here.
    if (_disposed || _index >= int(_queue.size()) - 1)
        co_return;
    co_await stopThen(QPointer<BedtimePodcastModel>(this), false);
}

QCoro::Task<> BedtimePodcastModel::_restart() {
    if (_disposed)
        co_return;
    co_await stopThen(QPointer<BedtimePodcastModel>(this), true);
}

QCoro::Task<> BedtimePodcastModel::stopThen(QPointer<BedtimePodcastModel> self, bool reshuffle) {
    co_await appAudioPlayer().stop();
    // The model can be closed or destroyed while the stop is awaited.
    if (!self || self->_disposed)
        co_return;
    if (reshuffle) {
        self->_queue = shuffled(self->m_sentences, self->m_rng);
        self->_index = 0;
        self->_done = false;
    } else {
        // Checked again because another skip may have advanced the index during the stop.
        if (self->_index >= int(self->_queue.size()) - 1)
            co_return;
        ++self->_index;
    }
    self->_paused = false;
    self->_nextIn = 0;
    // Set even when restarting from the finished view, so the player view shows again.
    self->_started = true;
    // The new run starts from the adjusted index; the old run is made stale by the bump inside
    // newRun.
    self->newRun();
}

void BedtimePodcastModel::newRun() {
    ++_generation;
    emit runChanged();
    emit changed();
    detach(_run(_generation), QStringLiteral("Podcast run failed"));
}

void BedtimePodcastModel::dispose() {
    if (_disposed)
        return;
    _disposed = true;
    // Bumping the number stales every run, and runChanged wakes their pending waits so they end
    // promptly.
    ++_generation;
    emit runChanged();
    detach(appAudioPlayer().stop(), QStringLiteral("Stopping the podcast failed"));
}

void BedtimePodcastModel::dragPace(double speed) {
    if (m_settings)
        m_settings->podcastSpeed.set(speed);
    // The clip playing now changes speed at once.
    detach(appAudioPlayer().setSpeed(speed), QStringLiteral("Changing the pace failed"));
}

void BedtimePodcastModel::releasePace(double speed) {
    if (m_settings)
        detach(m_settings->setPodcastSpeed(speed), QStringLiteral("Saving the pace failed"));
}

void BedtimePodcastModel::dragGap(double seconds) {
    // Rounded to whole seconds: 2.6 stores 3.
    if (m_settings)
        m_settings->podcastGapSeconds.set(int(std::lround(seconds)));
}

void BedtimePodcastModel::releaseGap(double seconds) {
    if (m_settings)
        detach(m_settings->setPodcastGapSeconds(int(std::lround(seconds))), QStringLiteral("Saving the gap failed"));
}
