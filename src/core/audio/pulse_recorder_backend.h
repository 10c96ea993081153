#pragma once

#include "core/audio/aac_file_writer.h"
#include "core/audio/audio_recorder.h"
#include "core/audio/pulse_client.h"

#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <vector>

// The platform recorder: a record stream from the sound server's default
// microphone on the app's one sound-server connection (PulseClient), encoded
// by AacFileWriter on the UI thread. Recording counts as allowed when the
// server lists a microphone (or is away: each take then says so). The file
// holds AAC-LC in an MPEG-4 audio container, under the name it was given; it
// is written under that name + ".part" and renamed once finished, so what a
// killed app leaves is never taken for a recording.
//
// The stream is opened ahead (openInput) and runs until dispose(): a start
// only begins writing, from its own instant on. The server's loop thread
// reads it; between takes the sound is dropped there, during a take only the
// take's frames are sent to the UI thread. Each read is stamped with the time
// it arrived and its frames placed back from there at the sample rate, so the
// cut keeps at most the stream's latency from before the start. A start while
// the stream has not sent sound yet resolves once it has; a stop waits for
// the sound heard up to it.
//
// A take ends within two seconds, keeping what it recorded, when the server
// goes, the stream fails, its source is suspended or stops sending, or the
// server moves the stream to a monitor (a monitor is not a microphone: the
// unplugged microphone's stream lands there when another sink remains).
// Moved to another real microphone, the take goes on. The stream is then
// released and opened again as soon as the server and a microphone are
// there; between takes it moves to the server's default microphone when that
// changes, so a microphone that comes back is used from the next take. A
// start while the server is away fails at once, saying so.
//
// A take whose file cannot be written (a disk that filled up: the room left
// is looked at once a second) is lost at once: its file is removed and
// reportLost() says why.
class PulseRecorderBackend : public QObject, public AudioRecorderBackend, private PulseClient::Owner {
    Q_OBJECT
public:
    explicit PulseRecorderBackend(QObject *parent = nullptr);
    ~PulseRecorderBackend() override;

    QCoro::Task<bool> hasPermission() override;
    void checkEncoding(const RecordingConfig &config) override;
    void openInput(RecordingConfig config) override;
    QCoro::Task<> start(RecordingConfig config, QString path) override;
    QCoro::Task<std::optional<QString>> stop() override;
    QCoro::Task<> cancel() override;
    void dispose() override;

    // Whether the stream sends sound now.
    bool hearing() const;
    // Whether a stream is open or opening.
    bool inputOpen() const { return m_openId != 0; }
    // The source the stream records from; empty when none or not known yet.
    QString source() const;
    // The sound the take under way holds so far.
    qint64 takeMs() const;

    // Whether path holds a whole MPEG-4 file: its boxes fill it exactly and
    // its index (written last) is there.
    static bool isWholeMpeg4(const QString &path);
    // Record streams open in this process.
    static int openStreams();

    // Why a start fails while the sound server is away.
    static QString soundSystemAwayText();

    // The longest a take waits for the stream's first sound.
    static constexpr int settleMs = 10000;
    // Tests wait less.
    void setSettleMs(int ms) { m_settleMs = ms; }
    // A take whose stream sends nothing this long after it has sent sound ends.
    static constexpr int stallMs = 1000;
    // The longest a stop waits for the sound heard up to it.
    static constexpr int tailMs = 1000;
    // How often a start's wait for the first sound, and a stop's for the
    // sound up to it, look again.
    static constexpr int tailBeatMs = 10;
    // The stream's reads, and so the precision of a take's cut.
    static constexpr int fragmentMs = 20;

private:
    // PulseClient::Owner, on the loop thread under its lock.
    void contextLost() override;
    void sourceRemoved(uint32_t index) override;
    void sourceChanged(uint32_t index) override;
    void sourceOutputChanged(uint32_t index) override;

    // The stream's callbacks, on the loop thread under its lock.
    static void onStreamState(pa_stream *stream, void *self);
    static void onStreamRead(pa_stream *stream, size_t bytes, void *self);
    static void onStreamMoved(pa_stream *stream, void *self);
    static void onStreamSuspended(pa_stream *stream, void *self);
    static void onSourceInfo(pa_context *context, const pa_source_info *info, int eol, void *self);
    static void onSourceOutputInfo(pa_context *context, const pa_source_output_info *info, int eol, void *self);
    // Asks the server about the stream's source (monitor? suspended?).
    void lookAtSource(uint32_t index);
    // Keeps a question about the stream until it is answered or the stream goes.
    void track(pa_operation *op);
    // Tells the UI thread that the stream (by its id) is no use any more.
    void postDied(TakeLoss loss, const QString &why);
    // Clears the stream's callbacks and lets it go; under the lock.
    void detachStream();

    // UI thread.
    void tryOpen();
    void retarget();
    void streamDied(int id, TakeLoss loss, const QString &why);
    void streamSuspended(int id);
    void takeCaptured(int id, const QByteArray &pcm, qint64 at);
    void watchTake();
    void loseTake(TakeLoss loss, const QString &why);
    void cutTake(TakeLoss loss, const QString &why);
    void finishTake(const QString &path);
    void dropTake();
    void releaseStream();
    // The source a stream should record from: the default one when it is a
    // microphone, else the first microphone; empty when there is none.
    static QString targetSource(const PulseClient::Devices &devices);

    // Shared with the loop thread: the stream fields under its lock.
    pa_stream *m_stream = nullptr;
    int m_streamId = 0;                       // tells the current stream's posts from earlier ones
    uint32_t m_sourceIndex = UINT32_MAX;      // the stream's source, once known
    bool m_followsDefault = false;            // opened on the default source
    int m_frameBytes = 4;
    int m_rate = 44100;
    std::atomic<qint64> m_forwardFrom{-1};    // reads from then on go to the UI thread; -1: none
    std::atomic<qint64> m_lastSoundAt{-1};    // when the stream last sent sound
    std::atomic<bool> m_suspended{false};
    std::vector<pa_operation *> m_queries;    // questions about the stream's source

    // UI thread.
    int m_openId = 0;            // the stream the UI thread has open; 0: none
    int m_settleMs = settleMs;
    AacFileWriter m_writer;
    QString m_path;              // the take's; empty when none
    qint64 m_from = 0;           // the take's first instant (now())
    qint64 m_lastTakeAt = -1;    // when the take's last frames were heard
    long long m_roomCheckAt = 0; // the take's samples at the next look at the disk's room
    QTimer m_watch;              // looks at the take while it runs
    QTimer m_retry;              // opens the stream again while one is wanted
    bool m_wantInput = false;    // opened and not disposed since
    RecordingConfig m_config;
    // The take waits for the stream's first sound; why it failed meanwhile.
    bool m_starting = false;
    QString m_startFailure;
    bool m_startAway = false;    // it failed because the server went
};
