#pragma once

#include "core/base/second_ticks.h"
#include "core/models/sentence_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QRandomGenerator;
class SettingsService;

// The bedtime podcast without its widgets: a shuffled queue played one clip
// after another on the shared player, each followed by a countdown gap.
//
// Every skip, reshuffle and close starts a new run number; a run whose number
// is no longer current stops at its next check and never touches the state or
// the player again.
class BedtimePodcastModel : public QObject {
    Q_OBJECT
public:
    enum class View { start, player, finished };

    static inline const QString album = QStringLiteral("Bedtime podcast");

    // rng: the shuffle's random source; null takes the global one.
    explicit BedtimePodcastModel(std::vector<SentenceModel> sentences, QObject *parent = nullptr,
                                 QRandomGenerator *rng = nullptr);
    ~BedtimePodcastModel() override;

    const std::vector<SentenceModel> &sentences() const { return m_sentences; }
    const std::vector<SentenceModel> &queue() const { return _queue; }
    int index() const { return _index; }
    bool paused() const { return _paused; }
    bool started() const { return _started; }
    bool disposed() const { return _disposed; }
    bool done() const { return _done || _index >= int(_queue.size()); }
    bool loading() const { return _loading; }
    int nextIn() const { return _nextIn; }
    quint64 generation() const { return _generation; }
    View view() const;
    // The sentence on the player view; none on the other views.
    std::optional<SentenceModel> current() const;

    // Texts of the three views.
    QString startDescription() const;
    bool canStart() const { return !_started && !_queue.empty(); }
    QString positionText() const; // "3 of 48"
    // "Paused", "Next in 3 s" or empty; a spinner stands in for it while loading.
    QString statusText() const;
    QString finishedText() const;
    static QString paceText(double speed);
    static QString gapText(int seconds);

    double pace() const;
    int gapSeconds() const;

    void _start();
    QCoro::Task<> _run(quint64 generation);
    QCoro::Task<> _togglePause();
    QCoro::Task<> _skip();
    QCoro::Task<> _restart();
    // Leaving the page: ends every run and stops the player.
    void dispose();

    // Sliders: while dragging the value shows (and the pace plays) at once;
    // it is stored when the drag ends.
    void dragPace(double speed);
    void releasePace(double speed);
    void dragGap(double seconds);
    void releaseGap(double seconds);

signals:
    // Anything shown changed.
    void changed();
    // A new run started or the page closed: waits end early to look.
    void runChanged();

private:
    static bool live(const QPointer<BedtimePodcastModel> &self, quint64 generation);
    static QCoro::Task<> runLoop(QPointer<BedtimePodcastModel> self, quint64 generation);
    static QCoro::Task<std::optional<QString>> _audioFile(SentenceModel sentence);
    static QCoro::Task<> _waitForClip(QPointer<BedtimePodcastModel> self, quint64 generation);
    static QCoro::Task<> _waitGap(QPointer<BedtimePodcastModel> self, quint64 generation);
    static QCoro::Task<> stopThen(QPointer<BedtimePodcastModel> self, bool reshuffle);
    void newRun();

    std::vector<SentenceModel> m_sentences;
    QRandomGenerator *m_rng;
    SettingsService *m_settings;
    // The gap countdown's seconds; tests step them by hand.
    SecondTicks::Wait m_tickWait;

    std::vector<SentenceModel> _queue;
    int _index = 0;
    bool _paused = false;
    bool _started = false;
    bool _disposed = false;
    bool _done = false;
    quint64 _generation = 0;
    bool _loading = false;
    int _nextIn = 0;
};
