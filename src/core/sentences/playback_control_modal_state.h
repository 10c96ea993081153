#pragma once

#include "core/audio/audio_player.h"
#include "core/models/sentence_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QTimer;

// An A-B range of a clip in milliseconds.
struct PlaybackRange {
    double start = 0;
    double end = 0;
    bool operator==(const PlaybackRange &) const = default;
};

// What the playback sheet does, without its widgets: stepping, play and
// pause, the A-B range, the speed, repeat runs with a wait between plays, and
// counting every play that reaches its end. The sheet shows these values and
// rebuilds on changed().
//
// End of a play: without a range the player's completion; with a range the
// first position at or past its end minus 200 ms while playing and not
// seeking. Each end is handled once: pause, count, then either the next play
// of a run after the interval or a rewind to the range start (or 0).
class PlaybackControlModalState : public QObject {
    Q_OBJECT
public:
    PlaybackControlModalState(SentenceModel sentence, AudioPlayer &player, std::function<void()> onStatsChanged,
                              QObject *parent = nullptr);
    ~PlaybackControlModalState() override;

    static constexpr int minRepeats = 1;
    static constexpr int maxRepeats = 20;
    static constexpr int maxIntervalSeconds = 30;
    static constexpr double minSpeed = 0.5;
    static constexpr double maxSpeed = 1.5;
    static constexpr int speedDivisions = 10;
    // A range play ends this long before the range end: position reports come in steps.
    static constexpr qint64 rangeEndLeadMs = 200;
    // Positions reported this long after a seek are not tested against the range end.
    static constexpr int seekSettleMs = 200;

    const SentenceModel &sentence() const { return m_sentence; }
    AudioPlayer &player() const { return m_player; }
    double speed() const { return m_speed; }
    int repeatCount() const { return m_repeatCount; }
    int intervalSeconds() const { return m_intervalSeconds; }
    bool isRepeating() const { return m_isRepeating; }
    int currentRepeat() const { return m_currentRepeat; }
    const std::optional<PlaybackRange> &activeRange() const { return m_activeRange; }
    PlaybackRange sliderRange() const { return m_sliderRange; }
    // The last duration the player reported; none until it knows one.
    std::optional<qint64> duration() const { return m_duration; }
    bool isHandlingCompletion() const { return m_isHandlingCompletion; }
    bool isSeeking() const { return m_isSeeking; }
    // The active range's ends in whole milliseconds (0 and none without a range).
    qint64 _startDur() const;
    std::optional<qint64> _endDur() const;

    // False once the sheet has started to close: later steps change nothing here.
    bool mounted() const { return !m_disposed; }
    // Ends the three subscriptions and any wait between plays. The player is
    // left as it is; a count already started is still written.
    void dispose();

    // Whether play can do anything: the player knows the clip's length.
    bool audioLoaded() const { return m_player.duration.get() > 0; }

    void setSpeed(double value);
    // Clamped to their limits; they take effect at the next end of a play.
    void setRepeatCount(int value);
    void setIntervalSeconds(int value);
    void setSliderRange(PlaybackRange range);

    QCoro::Task<> _handlePlayPause();
    // One of the seek buttons: step in milliseconds, kept inside the range or the clip.
    QCoro::Task<> seekBy(qint64 stepMs);
    QCoro::Task<> _setRange();
    void _resetRange();
    QCoro::Task<> _playWithRepeat();
    void _stopRepeat();

    // MM:SS, both wrapped at 60 (thumb labels, range tag and caption).
    static QString _fmt(qint64 ms);
    // MM:SS.mmm with unwrapped minutes (the position readout).
    static QString positionText(qint64 ms);
    // One decimal and "x".
    static QString speedText(double speed);
    // Steps of the range slider: one per started half second, 1 to 9999.
    static int rangeDivisions(qint64 durationMs);
    // Where a seek button lands: position + step kept within [lower, upper].
    static qint64 seekTarget(qint64 position, qint64 stepMs, qint64 lower, qint64 upper);

signals:
    void changed();

private:
    void onDuration();
    void onPosition();
    void onPlayerState();
    void startCompletion();
    void wakeInterval();

    static QCoro::Task<> runCompletion(QPointer<PlaybackControlModalState> self);
    static QCoro::Task<> handleCompletion(QPointer<PlaybackControlModalState> self, AudioPlayer *player);
    static QCoro::Task<> onPlaybackFinished(QPointer<PlaybackControlModalState> self, std::int64_t id);
    static QCoro::Task<> safeSeek(QPointer<PlaybackControlModalState> self, AudioPlayer *player, qint64 positionMs);
    static QCoro::Task<> waitInterval(QPointer<PlaybackControlModalState> self, int ms);
    static QCoro::Task<> handlePlayPause(QPointer<PlaybackControlModalState> self);
    static QCoro::Task<> seekByStep(QPointer<PlaybackControlModalState> self, qint64 stepMs);
    static QCoro::Task<> setRange(QPointer<PlaybackControlModalState> self);
    static QCoro::Task<> playWithRepeat(QPointer<PlaybackControlModalState> self);

    SentenceModel m_sentence;
    AudioPlayer &m_player;
    std::function<void()> m_onStatsChanged;

    double m_speed;
    int m_repeatCount = 1;
    int m_intervalSeconds = 0;
    bool m_isRepeating = false;
    int m_currentRepeat = 0;
    std::optional<PlaybackRange> m_activeRange;
    PlaybackRange m_sliderRange{0, 1};
    std::optional<qint64> m_duration;
    bool m_isHandlingCompletion = false;
    bool m_isSeeking = false;
    bool m_disposed = false;
    QMetaObject::Connection m_durationSub;
    QMetaObject::Connection m_positionSub;
    QMetaObject::Connection m_stateSub;
    QPointer<QTimer> m_intervalTimer;
};

// What the tune button of a sentence card does before the sheet opens: loads
// the sentence's stored file into the shared player, paused at its start,
// and clears the list's playing mark. False, with nothing changed, when the
// file is not stored; false too when a newer source took the player first.
QCoro::Task<bool> loadSentenceForPlaybackSheet(SentenceModel sentence);
