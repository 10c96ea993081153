/*
 * Plays an audio source through a PulseAudio stream. load() waits for the server, fetches web URLs
 * through a RemoteMediaStream, and then startDecoding() makes a Playback whose own thread decodes
 * float PCM into a bounded queue. Once the decoder opens, onOpened() creates a corked stream on
 * the server. Its write callback and the decoding thread both call fill(), which moves queued
 * frames into the stream under the loop's lock and drains it at the end. Work from the decoding
 * and loop threads reaches the UI thread through post(), which drops it once the playback is
 * replaced. Seeks raise an epoch so that older sound, drains and completions are ignored, while
 * play and pause only cork or uncork the stream.
 */
#include "core/audio/pulse_audio_backend.h"

#include "core/audio/growing_file_device.h"
#include "core/audio/media_decoder.h"
#include "core/base/log.h"
#include "core/net/remote_media_stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
// How long a download must keep waiting for data before Buffering is reported; a shorter wait
// leaves the state alone.
constexpr int kBufferingAfterMs = 300;
// Interval of position reports while playing.
constexpr int kPositionBeatMs = 100;
// Poll interval while a load waits for the server; waitForServer() adds this to its count each
// beat, so kRetryBeatMs and connectWaitMs are reached in 20 ms steps.
constexpr int kConnectBeatMs = 20;
// While a load waits for a server that is away, it asks for it this often.
constexpr int kRetryBeatMs = 300;
// Media this long or longer (or of unknown length) is long media.
constexpr qint64 kLongMediaUs = 60 * 1000000LL;
// Bytes per interleaved frame: one float per channel.
constexpr int kFrameBytes = MediaDecoder::channels * int(sizeof(float));

// Only http and https URLs go through RemoteMediaStream; other URLs are read as local files.
bool isWebSource(const QUrl &url) { return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"); }

// A decoded block of interleaved samples: mediaUs is the media time of its first frame and speed
// the rate it was decoded at, so fill() can turn a write offset into a media time.
struct PcmChunk {
    std::vector<float> samples;
    size_t offset = 0; // floats already written
    qint64 mediaUs = 0;
    double speed = 1.0;
};
} // namespace

// One loaded source: its decoding thread, the sound it decoded, and its
// stream on the server. Shared by the UI thread, the decoding thread and the
// server loop's thread; `mutex` guards the queue and commands, the loop's
// lock the stream.
struct PulseAudioBackend::Playback : std::enable_shared_from_this<Playback> {
    AudioSource source;
    QPointer<PulseAudioBackend> backend; // UI thread only
    QIODevice *growing = nullptr;        // a download's file, owned by the backend's stream

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<PcmChunk> chunks;
    // Frames in chunks not yet written to the stream; the decoder waits while this is at
    // maxQueuedFrames.
    size_t queuedFrames = 0;
    // Set on open: one second of frames, or four seconds for long media.
    size_t maxQueuedFrames = 0;
    quint64 epoch = 0; // +1 with each seek: older sound is dropped
    // A pending seek target in microseconds; the decoding thread takes it and seeks before
    // decoding more.
    std::optional<qint64> seekUs;
    // Speed the decoder is set to on open and on each seek; seek() changes it under mutex.
    double speed = 1.0;
    bool quit = false;
    bool ended = false;  // all of this epoch is queued
    bool opened = false;
    int rate = 0;
    // Downloads, unknown lengths and anything of a minute or more; these get a larger queue and a
    // larger server buffer.
    bool longMedia = false;

    // Under the loop's lock.
    pa_stream *stream = nullptr;
    // Set once a drain was asked for; drainEpoch is the epoch it was asked in, so a drain answer
    // from before a seek is ignored.
    bool draining = false;
    quint64 drainEpoch = 0;
    // Kept so that it is cancelled with the stream: its answer may come after
    // the stream was dropped, and this playback freed.
    pa_operation *drain = nullptr;
    qint64 headUs = 0; // media time of what was last written
    // Speed of that sound, used to scale the stream's latency into media time.
    double headSpeed = 1.0;

    // Runs run(); dropPlayback() joins it after setting quit.
    std::thread thread;

    void run();
    void fill();
    void cancelDrain();
    void dropStream();
    // Runs f on the UI thread if this is still the backend's playback.
    template <typename F> void post(F f);
};

// The lambda holds only a weak reference, so a queued call never keeps a dropped playback alive,
// and the backend check discards results from a playback that was replaced.
template <typename F> void PulseAudioBackend::Playback::post(F f) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = weak_from_this(), f = std::move(f)] {
            if (const std::shared_ptr<Playback> p = weak.lock(); p && p->backend && p->backend->m_playback == p)
                f(p->backend.data(), p);
        },
        Qt::QueuedConnection);
}

// Decoding thread body: opens the source, reports its duration, then loops until quit, decoding
// into chunks, honouring seeks and waiting while the queue is full.
void PulseAudioBackend::Playback::run() {
    std::unique_ptr<QFile> file;
    QIODevice *device = growing;
    if (!device) {
        QString path = source.location;
        // Assets are resources under ":/"; Url sources here are local file URLs, since web ones
        // arrive as growing.
        if (source.kind == AudioSource::Kind::Asset)
            path = QStringLiteral(":/") + source.location;
        else if (source.kind == AudioSource::Kind::Url)
            path = source.url().toLocalFile();
        file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) {
            const QString what = source.kind == AudioSource::Kind::Asset ? QStringLiteral("No such asset: ")
                                                                         : QStringLiteral("No such file: ");
            post([message = what + source.location](PulseAudioBackend *b, const auto &p) {
                b->onFailed(p, message, AudioFailure::Other);
            });
            return;
        }
        device = file.get();
    }
    MediaDecoder decoder;
    // A stream's data may just have stopped coming: only a whole file or asset is bad media.
    const auto failure = [&decoder, this] {
        return decoder.badMedia() && !growing ? AudioFailure::Media : AudioFailure::Other;
    };
    if (!decoder.open(device)) {
        post([message = decoder.error(), kind = failure()](PulseAudioBackend *b, const auto &p) {
            b->onFailed(p, message, kind);
        });
        return;
    }
    {
        const std::lock_guard lock(mutex);
        rate = decoder.sampleRate();
        // For example a 30 s file at 44100 Hz gets maxQueuedFrames of 44100, and a download
        // 176400.
        longMedia = growing || decoder.durationUs() < 0 || decoder.durationUs() >= kLongMediaUs;
        maxQueuedFrames = size_t(rate) * (longMedia ? 4 : 1);
        opened = true;
        // Speed is read under the lock, as seek() may have changed it before the thread got here.
        decoder.setSpeed(speed);
    }
    post([us = decoder.durationUs(), r = decoder.sampleRate()](PulseAudioBackend *b, const auto &p) {
        b->onOpened(p, us, r);
    });
    bool failed = false;
    for (;;) {
        std::unique_lock lock(mutex);
        // Quit or a seek wake it at any time; decoding goes on only when the last step did not
        // fail, this epoch is not ended and the queue is below its cap, so after a failure the
        // thread waits for a seek or quit.
        wake.wait(lock, [this, &failed] {
            return quit || seekUs || (!failed && !ended && queuedFrames < maxQueuedFrames);
        });
        if (quit)
            return;
        // Epoch before decoding: if a seek comes while the lock is released, the decoded frames
        // belong to the old position and are dropped below.
        const quint64 at = epoch;
        if (seekUs) {
            // Taking the target clears it, so a further seek made during this one is seen on the
            // next pass.
            const qint64 target = *std::exchange(seekUs, std::nullopt);
            decoder.setSpeed(speed);
            lock.unlock();
            // Decoding runs without mutex, so seek() and fill() are not held up by it.
            failed = !decoder.seek(target);
        } else {
            lock.unlock();
            std::vector<float> frames;
            qint64 mediaUs = 0;
            // A false return with an empty error is not a failure; an empty frames vector then
            // marks this epoch ended.
            if (!decoder.next(frames, mediaUs) && !decoder.error().isEmpty())
                failed = true;
            lock.lock();
            if (quit)
                return;
            if (epoch == at && !failed) {
                if (frames.empty()) {
                    ended = true;
                } else {
                    // Counted in frames: samples divided by channels.
                    queuedFrames += frames.size() / MediaDecoder::channels;
                    chunks.push_back({std::move(frames), 0, mediaUs, decoder.speed()});
                }
            }
            lock.unlock();
        }
        // quit is checked first so nothing is posted for a playback that is being dropped.
        if (failed) {
            {
                const std::lock_guard relock(mutex);
                if (quit)
                    return;
            }
            post([message = decoder.error(), kind = failure()](PulseAudioBackend *b, const auto &p) {
                b->onFailed(p, message, kind);
            });
            // Back to the wait, which with failed set now blocks until a seek or quit.
            continue;
        }
        // fill() needs the loop's lock; it is taken here, with mutex released, keeping the
        // loop-lock-first order that seek() uses.
        PulseClient::Lock serverLock;
        fill();
    }
}

// Writes what the stream has room for; at the end, drains it. Under the loop's lock.
void PulseAudioBackend::Playback::fill() {
    // Nothing is written until the stream exists and is READY; the READY callback calls fill() for
    // the first write.
    if (!stream || pa_stream_get_state(stream) != PA_STREAM_READY)
        return;
    size_t room = pa_stream_writable_size(stream);
    // size_t(-1) is the error return of pa_stream_writable_size.
    if (room == size_t(-1))
        return;
    bool wrote = false;
    std::unique_lock lock(mutex);
    // Only whole frames are written; room under one frame is left for the next write callback.
    while (room >= size_t(kFrameBytes) && !chunks.empty()) {
        PcmChunk &c = chunks.front();
        const size_t available = (c.samples.size() - c.offset) / MediaDecoder::channels;
        // room is in bytes, available in frames: with 1000 bytes of room and 8-byte frames at most
        // 125 frames go.
        const size_t frames = std::min(available, room / kFrameBytes);
        // A failed write ends this round; the chunk keeps its offset and is written later.
        if (pa_stream_write(stream, c.samples.data() + c.offset, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            break;
        wrote = true;
        c.offset += frames * MediaDecoder::channels;
        room -= frames * kFrameBytes;
        queuedFrames -= frames;
        // Media time after the write is the chunk's start plus the frames written, converted at
        // rate and scaled by speed: 22050 frames at 44100 Hz and speed 2 add 1 s.
        headUs = c.mediaUs + qint64(double(c.offset / MediaDecoder::channels) * 1e6 / rate * c.speed);
        headSpeed = c.speed;
        if (c.offset >= c.samples.size())
            chunks.pop_front();
    }
    // Once all of this epoch is written a drain is asked for once; draining stays set until a seek
    // clears it.
    if (chunks.empty() && ended && !draining) {
        draining = true;
        drainEpoch = epoch;
        // Any earlier drain operation is released before drain is replaced.
        cancelDrain();
        drain = pa_stream_drain(
            stream,
            [](pa_stream *, int success, void *self) {
                auto *p = static_cast<Playback *>(self);
                quint64 at = 0;
                {
                    const std::lock_guard relock(p->mutex);
                    if (!success || p->epoch != p->drainEpoch)
                        return;
                    at = p->epoch;
                }
                p->post([at](PulseAudioBackend *b, const auto &q) { b->onCompleted(q, at); });
            },
            this);
    }
    lock.unlock();
    // Wakes the decoding thread, which may be waiting on a full queue.
    if (wrote)
        wake.notify_all();
}

// Under the loop's lock.
void PulseAudioBackend::Playback::cancelDrain() {
    // pa_operation_cancel keeps the callback from running; the unref releases this side's
    // reference.
    if (!drain)
        return;
    pa_operation_cancel(drain);
    pa_operation_unref(drain);
    drain = nullptr;
}

// Under the loop's lock.
void PulseAudioBackend::Playback::dropStream() {
    // Callbacks are cleared before the stream is released so none reaches this playback
    // afterwards; stream is left null, so a second call only cancels.
    cancelDrain();
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    PulseClient::releaseStream(std::exchange(stream, nullptr));
}

// Registers with the shared PulseClient and sets up three timers: the position beat, the
// server-wait beat and a one-shot delay before Buffering.
PulseAudioBackend::PulseAudioBackend(QObject *parent) : AudioBackend(parent) {
    PulseClient::instance().addOwner(this);
    m_positionTimer.setInterval(kPositionBeatMs);
    connect(&m_positionTimer, &QTimer::timeout, this, &PulseAudioBackend::reportPosition);
    m_connectWait.setInterval(kConnectBeatMs);
    connect(&m_connectWait, &QTimer::timeout, this, &PulseAudioBackend::waitForServer);
    m_stallDelay.setSingleShot(true);
    m_stallDelay.setInterval(kBufferingAfterMs);
    connect(&m_stallDelay, &QTimer::timeout, this, &PulseAudioBackend::onStreamStalled);
}

PulseAudioBackend::~PulseAudioBackend() {
    // After the quit's shutdown there is no client, and so no stream, left.
    if (PulseClient *client = PulseClient::existing())
        client->removeOwner(this);
    // Stops the decoding thread and releases the stream before the members go.
    dropPlayback();
}

// Detaches the playback first so posted work for it finds no match, then sets quit, wakes the
// decoder and interrupts a download read, releases the stream under the loop's lock and joins the
// thread.
void PulseAudioBackend::dropPlayback() {
    m_positionTimer.stop();
    m_stallDelay.stop();
    m_stalled = false;
    m_loaded = false;
    m_completed = false;
    const std::shared_ptr<Playback> p = std::exchange(m_playback, nullptr);
    if (!p)
        return;
    {
        const std::lock_guard lock(p->mutex);
        p->quit = true;
    }
    p->wake.notify_all();
    if (auto *growing = qobject_cast<GrowingFileDevice *>(p->growing))
        growing->interrupt();
    if (PulseClient::existing()) {
        PulseClient::Lock lock;
        p->dropStream();
        // Cleared with the stream so contextLost() does not drop it a second time.
        if (m_streaming == p.get())
            m_streaming = nullptr;
    }
    if (p->thread.joinable())
        p->thread.join();
}

void PulseAudioBackend::contextLost() {
    // Loop thread, under the lock: the stream goes now, with the connection.
    Playback *p = std::exchange(m_streaming, nullptr);
    // Only the playback that holds a stream is affected; the UI hears of it through post(), which
    // discards it if the playback was replaced meanwhile.
    if (!p)
        return;
    p->dropStream();
    p->post([](PulseAudioBackend *b, const auto &q) { b->onLost(q); });
}

void PulseAudioBackend::onLost(const std::shared_ptr<Playback> &) {
    if (m_completed) {
        // Nothing was under way: the next play loads the clip again.
        dropPlayback();
        // The download goes too, so play() sees neither playback nor stream and loads again.
        m_stream.reset();
        return;
    }
    logWarning(QStringLiteral("The sound system went away while a clip was loaded"));
    fail(SoundSystemText::lost(), AudioFailure::SoundSystem);
}

// m_source stays set, so a later play() starts the load again from m_startAtMs.
void PulseAudioBackend::fail(const QString &message, AudioFailure failure) {
    dropPlayback();
    // A stream that failed is fetched again by the next play; later, as this
    // may be its own report.
    if (m_stream)
        m_stream.release()->deleteLater();
    m_playWanted = false;
    emit errorOccurred(message, failure);
}

// Clears all of the last source, then reports Loading before startLoad(), which may report an
// error at once.
void PulseAudioBackend::load(const AudioSource &source) {
    dropPlayback();
    m_stream.reset();
    m_connectWait.stop();
    m_source = source;
    m_startAtMs = 0;
    m_durationMs = 0;
    m_lastPositionMs = -1;
    m_playWanted = false;
    emit processingStateChanged(ProcessingState::Loading);
    startLoad();
}

// The server and its device list must be known before hasOutput() means anything; a missing local
// file is reported with errorOccurred alone, leaving m_playWanted as it is.
void PulseAudioBackend::startLoad() {
    PulseClient &client = PulseClient::instance();
    if (!client.ready() || !client.devices().known) {
        // The session's first sound, or a server just back: wait for the connection a moment.
        client.retryNow();
        // The wait counts from zero on each load.
        m_connectWaited = 0;
        m_connectWait.start();
        return;
    }
    if (!client.hasOutput()) {
        fail(SoundSystemText::noOutput(), AudioFailure::SoundSystem);
        return;
    }
    if (m_source->kind == AudioSource::Kind::File && !QFileInfo(m_source->location).isFile()) {
        emit errorOccurred(QStringLiteral("No such file: ") + m_source->location, AudioFailure::Other);
        return;
    }
    // Web URLs are decoded from the download's file once it is openable; everything else is
    // decoded straight from disk or resources.
    if (m_source->kind == AudioSource::Kind::Url && isWebSource(m_source->url()))
        startStream();
    else
        startDecoding(nullptr);
}

void PulseAudioBackend::waitForServer() {
    PulseClient &client = PulseClient::instance();
    if (client.ready() && client.devices().known) {
        m_connectWait.stop();
        startLoad();
        return;
    }
    // With 20 ms beats retryNow() runs on every 15th beat (300 ms), and the load fails once
    // connectWaitMs is reached.
    m_connectWaited += kConnectBeatMs;
    if (m_connectWaited % kRetryBeatMs == 0)
        client.retryNow();
    if (m_connectWaited >= connectWaitMs) {
        m_connectWait.stop();
        fail(SoundSystemText::noServer(), AudioFailure::SoundSystem);
    }
}

void PulseAudioBackend::startStream() {
    m_stream = std::make_unique<RemoteMediaStream>(m_source->url());
    RemoteMediaStream *stream = m_stream.get();
    // With the stream as context, nothing of a dropped stream arrives.
    connect(stream, &RemoteMediaStream::openable, stream, [this] { startDecoding(m_stream->device()); },
            Qt::QueuedConnection);
    connect(stream, &RemoteMediaStream::failed, stream, [this](const QString &message) { fail(message, AudioFailure::Other); },
            Qt::QueuedConnection);
    stream->start();
    // After start(), the download's device, if any, reports waiting for data; that drives
    // Buffering through onStreamWaiting().
    if (GrowingFileDevice *device = stream->device())
        connect(device, &GrowingFileDevice::waitingChanged, stream, [this](bool waiting) { onStreamWaiting(waiting); },
                Qt::QueuedConnection);
}

// growing is null for files and assets; a download's device is opened here if it is not open yet.
void PulseAudioBackend::startDecoding(QIODevice *growing) {
    if (growing && !growing->isOpen() && !growing->open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("The downloaded audio could not be read"), AudioFailure::Other);
        return;
    }
    auto p = std::make_shared<Playback>();
    p->source = *m_source;
    p->backend = this;
    p->growing = growing;
    p->speed = m_speed;
    // A resumed play's position becomes the first seek, taken before any decoding.
    if (m_startAtMs > 0)
        p->seekUs = m_startAtMs * 1000;
    m_playback = p;
    // The thread gets a raw pointer; dropPlayback() joins it while holding its own shared
    // reference.
    p->thread = std::thread([p = p.get()] { p->run(); });
}

void PulseAudioBackend::onOpened(const std::shared_ptr<Playback> &p, qint64 durationUs, int rate) {
    // A duration of zero or less (unknown) leaves 0 and emits no durationChanged.
    m_durationMs = durationUs > 0 ? durationUs / 1000 : 0;
    if (m_durationMs > 0)
        emit durationChanged(m_durationMs);
    if (!openStream(p, rate))
        fail(SoundSystemText::noServer(), AudioFailure::SoundSystem);
}

// Creates the server stream from the UI thread under the loop's lock; it starts corked, so nothing
// plays until applyCork() runs on READY.
bool PulseAudioBackend::openStream(const std::shared_ptr<Playback> &p, int rate) {
    PulseClient::Lock lock;
    pa_context *context = PulseClient::instance().context();
    if (!context)
        return false;
    const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, uint32_t(rate), uint8_t(MediaDecoder::channels)};
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
    const QByteArray title = p->source.tag.title.isEmpty() ? QByteArrayLiteral("Quillet") : p->source.tag.title.toUtf8();
    p->stream = pa_stream_new_with_proplist(context, title.constData(), &sampleFormat, nullptr, props);
    pa_proplist_free(props);
    if (!p->stream)
        return false;
    // Milliseconds to bytes: 48000 Hz and 100 ms give 4800 frames, times kFrameBytes.
    const auto bytes = [rate](int ms) { return uint32_t(qint64(rate) * ms / 1000 * kFrameBytes); };
    pa_buffer_attr attr;
    // uint32_t(-1) lets the server choose.
    attr.maxlength = uint32_t(-1);
    // Long media gets a 2 s target and 500 ms before playback starts; short clips 100 ms and 20
    // ms, with ADJUST_LATENCY below.
    attr.tlength = p->longMedia ? bytes(2000) : bytes(100);
    attr.prebuf = p->longMedia ? bytes(500) : bytes(20);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    pa_cvolume volume;
    // Volume is set at connect so the first sound already has it.
    pa_cvolume_set(&volume, MediaDecoder::channels, pa_sw_volume_from_linear(m_volume));
    pa_stream_set_state_callback(
        p->stream,
        [](pa_stream *s, void *self) {
            auto *playback = static_cast<Playback *>(self);
            switch (pa_stream_get_state(s)) {
            case PA_STREAM_READY:
                // On the loop thread: the UI is told, and the first write is made at once.
                playback->post([](PulseAudioBackend *b, const auto &q) { b->onStreamReady(q); });
                playback->fill();
                break;
            case PA_STREAM_FAILED:
                // Its output went (the connection's own loss is told apart).
                if (pa_context_get_state(pa_stream_get_context(s)) == PA_CONTEXT_READY)
                    playback->post([](PulseAudioBackend *b, const auto &q) { b->onFailed(q, SoundSystemText::lost(), AudioFailure::SoundSystem); });
                break;
            default:
                break;
            }
        },
        p.get());
    // Each time the server asks for data, fill() writes from the queue on the loop thread.
    pa_stream_set_write_callback(p->stream, [](pa_stream *, size_t, void *self) { static_cast<Playback *>(self)->fill(); },
                                 p.get());
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING |
                                         PA_STREAM_AUTO_TIMING_UPDATE | (p->longMedia ? 0 : PA_STREAM_ADJUST_LATENCY));
    // On failure the stream is released and onOpened() reports that there is no server.
    if (pa_stream_connect_playback(p->stream, nullptr, &attr, flags, &volume, nullptr) < 0) {
        p->dropStream();
        return false;
    }
    // contextLost() drops this playback's stream when the connection goes.
    m_streaming = p.get();
    return true;
}

void PulseAudioBackend::onStreamReady(const std::shared_ptr<Playback> &) {
    m_loaded = true;
    // A download still stalled keeps Buffering; Ready then comes from onStreamWaiting() when data
    // returns.
    if (!m_stalled)
        emit processingStateChanged(ProcessingState::Ready);
    applyCork();
}

void PulseAudioBackend::onFailed(const std::shared_ptr<Playback> &, const QString &message, AudioFailure failure) {
    fail(message, failure);
}

void PulseAudioBackend::onCompleted(const std::shared_ptr<Playback> &p, quint64 epoch) {
    {
        // A seek or a replay since the drain's answer: that sound still plays.
        const std::lock_guard lock(p->mutex);
        if (p->epoch != epoch)
            return;
    }
    m_positionTimer.stop();
    m_completed = true;
    // The final position is reported as the full duration, not the latency estimate.
    if (m_durationMs > 0)
        emit positionChanged(m_durationMs);
    emit processingStateChanged(ProcessingState::Completed);
}

// Cork state follows m_playWanted; before READY nothing is sent, and onStreamReady() calls this
// again; the position timer runs only while playing.
void PulseAudioBackend::applyCork() {
    if (!m_playback)
        return;
    {
        PulseClient::Lock lock;
        if (!m_playback->stream || pa_stream_get_state(m_playback->stream) != PA_STREAM_READY)
            return;
        pa_operation *o = pa_stream_cork(m_playback->stream, m_playWanted ? 0 : 1, nullptr, nullptr);
        if (o)
            pa_operation_unref(o);
    }
    if (m_playWanted)
        m_positionTimer.start();
    else
        m_positionTimer.stop();
}

void PulseAudioBackend::play() {
    m_playWanted = true;
    // A load already waiting for the server is not started twice.
    if (!m_playback && !m_stream && m_source && !m_connectWait.isActive()) {
        // Stopped (or failed): the media is loaded again, from where it was.
        emit processingStateChanged(ProcessingState::Loading);
        startLoad();
        return;
    }
    applyCork();
}

void PulseAudioBackend::pause() {
    m_playWanted = false;
    applyCork();
    // Reports the paused position once, as the timer has stopped.
    if (m_loaded)
        reportPosition();
}

// m_source is kept, so play() loads again from the start.
void PulseAudioBackend::stop() {
    m_connectWait.stop();
    dropPlayback();
    m_stream.reset();
    m_playWanted = false;
    m_startAtMs = 0;
    m_lastPositionMs = -1;
}

void PulseAudioBackend::seek(qint64 positionMs) {
    positionMs = std::max<qint64>(0, positionMs);
    // With no playback yet, the position is kept for startDecoding() to apply as its first seek.
    if (!m_playback) {
        m_startAtMs = positionMs;
        return;
    }
    const std::shared_ptr<Playback> &p = m_playback;
    m_completed = false;
    {
        // The loop's lock first (its order everywhere), held until the flush:
        // sound the decoder makes for the new position is written after it.
        PulseClient::Lock lock;
        {
            const std::lock_guard guard(p->mutex);
            // A new epoch: decoded chunks, a decode under way and any drain answer from before are
            // ignored.
            ++p->epoch;
            p->seekUs = positionMs * 1000;
            p->speed = m_speed;
            p->chunks.clear();
            p->queuedFrames = 0;
            p->ended = false;
        }
        p->draining = false;
        p->cancelDrain();
        // The head jumps to the target, so position reads count from there minus the latency still
        // reported.
        p->headUs = positionMs * 1000;
        p->headSpeed = m_speed;
        if (p->stream && pa_stream_get_state(p->stream) == PA_STREAM_READY) {
            // The flush drops what the server holds of the old position.
            pa_operation *o = pa_stream_flush(p->stream, nullptr, nullptr);
            if (o)
                pa_operation_unref(o);
        }
    }
    p->wake.notify_all();
    m_lastPositionMs = positionMs;
    emit positionChanged(positionMs);
}

void PulseAudioBackend::setSpeed(double speed) {
    // Non-positive speeds and unchanged ones are ignored.
    if (speed <= 0 || speed == m_speed)
        return;
    // Seeking to the current position at the new speed replaces the sound decoded at the old one;
    // before the stream is ready the last reported position is used.
    m_speed = speed;
    // What is decoded at the old speed goes: the sound goes on from here at the new one.
    if (m_playback)
        seek(m_loaded ? currentPositionMs() : std::max<qint64>(0, m_lastPositionMs));
}

void PulseAudioBackend::setVolume(double volume) {
    // Clamped to 0..1 and kept for the next stream even when nothing is loaded.
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (!m_playback)
        return;
    PulseClient::Lock lock;
    pa_context *context = PulseClient::instance().context();
    if (!context || !m_playback->stream || pa_stream_get_state(m_playback->stream) != PA_STREAM_READY)
        return;
    // Set on the sink input by index, as the stream is already connected.
    pa_cvolume cv;
    pa_cvolume_set(&cv, MediaDecoder::channels, pa_sw_volume_from_linear(m_volume));
    pa_operation *o =
        pa_context_set_sink_input_volume(context, pa_stream_get_index(m_playback->stream), &cv, nullptr, nullptr);
    if (o)
        pa_operation_unref(o);
}

// Media time last written minus what the server still holds: headUs 5000000 with 200000 µs latency
// at speed 1.5 gives 4700 ms; a negative latency adds, and the result is clamped to the duration
// and zero.
qint64 PulseAudioBackend::currentPositionMs() {
    if (!m_playback)
        return std::max<qint64>(0, m_lastPositionMs);
    Playback &p = *m_playback;
    PulseClient::Lock lock;
    pa_usec_t latency = 0;
    int negative = 0;
    if (!p.stream || pa_stream_get_latency(p.stream, &latency, &negative) < 0)
        return std::max<qint64>(0, m_lastPositionMs);
    qint64 us = p.headUs - qint64(double(negative ? -qint64(latency) : qint64(latency)) * p.headSpeed);
    if (m_durationMs > 0)
        us = std::min(us, m_durationMs * 1000);
    return std::max<qint64>(0, us / 1000);
}

void PulseAudioBackend::reportPosition() {
    const qint64 ms = currentPositionMs();
    // Only changes are emitted.
    if (ms == m_lastPositionMs)
        return;
    m_lastPositionMs = ms;
    emit positionChanged(ms);
}

// A wait starts the delay, and only one outlasting kBufferingAfterMs reports Buffering; returning
// data cancels it and restores Ready if the stream was loaded.
void PulseAudioBackend::onStreamWaiting(bool waiting) {
    if (waiting) {
        if (!m_stalled && !m_stallDelay.isActive())
            m_stallDelay.start();
        return;
    }
    m_stallDelay.stop();
    if (m_stalled) {
        m_stalled = false;
        if (m_loaded)
            emit processingStateChanged(ProcessingState::Ready);
    }
}

void PulseAudioBackend::onStreamStalled() {
    // The device is asked again, as its wait may have ended while the timer ran.
    if (!m_stream || !m_stream->device() || !m_stream->device()->waiting())
        return;
    m_stalled = true;
    emit processingStateChanged(ProcessingState::Buffering);
}
