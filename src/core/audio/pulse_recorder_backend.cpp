#include "core/audio/pulse_recorder_backend.h"

#include "core/base/files.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtEndian>
#include <algorithm>
#include <chrono>

namespace {
// Where a recording is written until it is finished.
QString partPath(const QString &path) { return path + QStringLiteral(".part"); }

// The monotonic time in nanoseconds that reads are stamped with.
qint64 now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr qint64 msToNs(int ms) { return qint64(ms) * 1'000'000; }

std::atomic<int> openRecordStreams{0};

// How often a running take is looked at (a stalled stream, no first sound).
constexpr int kWatchMs = 100;
// How often a wanted stream that could not be opened is tried again.
constexpr int kRetryMs = 1000;
// The longest the permission waits for the server's first device list.
constexpr int kDevicesWaitMs = 2000;
// A take pressed while the client is not connected asks it to connect and
// waits this long for it.
constexpr int kReconnectWaitMs = 250;
// Sound this recent means the stream's source runs, whatever an older
// answer about it says.
constexpr int kFreshSoundMs = 100;
} // namespace

PulseRecorderBackend::PulseRecorderBackend(QObject *parent) : QObject(parent) {
    PulseClient &client = PulseClient::instance();
    connect(&client, &PulseClient::back, this, &PulseRecorderBackend::tryOpen);
    connect(&client, &PulseClient::devicesChanged, this, &PulseRecorderBackend::retarget);
    // A take that waits for a stream still to be opened fails with the server.
    connect(&client, &PulseClient::lost, this, [this] {
        if (!m_path.isEmpty() && m_starting)
            loseTake(TakeLoss::soundSystem, soundSystemAwayText());
    });
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, &PulseRecorderBackend::watchTake);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &PulseRecorderBackend::tryOpen);
    client.addOwner(this);
}

PulseRecorderBackend::~PulseRecorderBackend() {
    dispose();
    // Gone at quit already: it told this its streams were lost first.
    if (PulseClient *client = PulseClient::existing())
        client->removeOwner(this);
}

QString PulseRecorderBackend::soundSystemAwayText() {
    return QStringLiteral("the computer's sound system is not available");
}

int PulseRecorderBackend::openStreams() { return openRecordStreams.load(); }

QString PulseRecorderBackend::targetSource(const PulseClient::Devices &devices) {
    const PulseClient::Device *first = nullptr;
    for (const PulseClient::Device &source : devices.sources) {
        if (source.monitor)
            continue;
        if (source.name == devices.defaultSource)
            return source.name;
        if (!first)
            first = &source;
    }
    return first ? first->name : QString();
}

QCoro::Task<bool> PulseRecorderBackend::hasPermission() {
    PulseClient &client = PulseClient::instance();
    QPointer<PulseRecorderBackend> self(this);
    QElapsedTimer waited;
    waited.start();
    // The connection is made with the first use: its device list comes a
    // moment later.
    while (!(client.ready() && client.devices().known) && waited.elapsed() < kDevicesWaitMs) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(tailBeatMs));
        if (!self)
            co_return false;
    }
    const PulseClient::Devices devices = client.devices();
    // A server away now may be back for the first answer; each take says so
    // while it is not.
    if (!client.ready() || !devices.known)
        co_return true;
    co_return !targetSource(devices).isEmpty();
}

void PulseRecorderBackend::checkEncoding(const RecordingConfig &) {
    if (!AacFileWriter::available())
        throw AudioRecorderError(QStringLiteral("this system has no AAC encoder"));
}

void PulseRecorderBackend::openInput(RecordingConfig config) {
    m_wantInput = true;
    const bool same = config.sampleRate == m_config.sampleRate && config.channels == m_config.channels;
    m_config = config;
    if (m_openId && same)
        return;
    releaseStream();
    tryOpen();
}

void PulseRecorderBackend::tryOpen() {
    if (!m_wantInput || m_openId)
        return;
    PulseClient &client = PulseClient::instance();
    // Away: opened again once it is back.
    if (!client.ready())
        return;
    const PulseClient::Devices devices = client.devices();
    const QString target = devices.known ? targetSource(devices) : QString();
    if (target.isEmpty()) {
        // No microphone (or not listed yet): looked at again with the next
        // device change, and once a second.
        m_retry.start();
        return;
    }
    const bool followDefault = target == devices.defaultSource;
    PulseClient::Lock lock;
    pa_context *context = client.context();
    if (!client.ready() || !context || pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = uint32_t(m_config.sampleRate);
    sampleFormat.channels = uint8_t(m_config.channels);
    pa_stream *stream = pa_stream_new(context, "Microphone", &sampleFormat, nullptr);
    if (!stream) {
        m_retry.start();
        return;
    }
    pa_stream_set_state_callback(stream, &PulseRecorderBackend::onStreamState, this);
    pa_stream_set_read_callback(stream, &PulseRecorderBackend::onStreamRead, this);
    pa_stream_set_moved_callback(stream, &PulseRecorderBackend::onStreamMoved, this);
    pa_stream_set_suspended_callback(stream, &PulseRecorderBackend::onStreamSuspended, this);
    // Small reads: a take's cut is as precise as they come often.
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(-1);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(fragmentMs) * 1000, &sampleFormat));
    // On the default source the stream follows the server's default; on
    // another (the default is a monitor) it stays there.
    const QByteArray device = target.toUtf8();
    if (pa_stream_connect_record(stream, followDefault ? nullptr : device.constData(), &attr,
                                 PA_STREAM_ADJUST_LATENCY) < 0) {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_moved_callback(stream, nullptr, nullptr);
        pa_stream_set_suspended_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        m_retry.start();
        return;
    }
    m_stream = stream;
    m_openId = ++m_streamId;
    m_sourceIndex = PA_INVALID_INDEX;
    m_frameBytes = int(pa_frame_size(&sampleFormat));
    m_rate = int(sampleFormat.rate);
    m_lastSoundAt = -1;
    m_suspended = false;
    ++openRecordStreams;
    m_retry.stop();
}

void PulseRecorderBackend::releaseStream() {
    // A client shut down at quit has dropped the stream already.
    if (m_openId && PulseClient::existing()) {
        PulseClient::Lock lock;
        if (m_stream)
            detachStream();
    }
    m_openId = 0;
    m_lastSoundAt = -1;
    m_suspended = false;
}

void PulseRecorderBackend::detachStream() {
    pa_stream *stream = std::exchange(m_stream, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_moved_callback(stream, nullptr, nullptr);
    pa_stream_set_suspended_callback(stream, nullptr, nullptr);
    // Questions about it still on their way are answered to nobody.
    for (pa_operation *op : m_queries) {
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_operation_cancel(op);
        pa_operation_unref(op);
    }
    m_queries.clear();
    PulseClient::releaseStream(stream);
    m_sourceIndex = PA_INVALID_INDEX;
    // Hears nothing from now on, before the UI thread learns why.
    m_lastSoundAt = -1;
    --openRecordStreams;
}

void PulseRecorderBackend::retarget() {
    if (!m_wantInput)
        return;
    if (!m_openId) {
        tryOpen();
        return;
    }
    // Never under a take: the microphone that came back is used from the next.
    if (!m_path.isEmpty())
        return;
    const QString target = targetSource(PulseClient::instance().devices());
    const QString current = source();
    if (target.isEmpty() || current.isEmpty() || current == target)
        return;
    releaseStream();
    tryOpen();
}

qint64 PulseRecorderBackend::takeMs() const {
    return m_path.isEmpty() ? 0 : qint64(m_writer.samples()) * 1000 / m_config.sampleRate;
}

QString PulseRecorderBackend::source() const {
    if (!m_openId || !PulseClient::existing())
        return {};
    PulseClient::Lock lock;
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return {};
    const char *name = pa_stream_get_device_name(m_stream);
    return name ? QString::fromUtf8(name) : QString();
}

bool PulseRecorderBackend::hearing() const {
    const qint64 last = m_lastSoundAt.load();
    return m_openId && last >= 0 && !m_suspended.load() && now() - last < msToNs(stallMs);
}

// ---- The loop thread, under its lock ----

void PulseRecorderBackend::postDied(TakeLoss loss, const QString &why) {
    const int id = m_streamId;
    QMetaObject::invokeMethod(
        this, [this, id, loss, why] { streamDied(id, loss, why); }, Qt::QueuedConnection);
}

void PulseRecorderBackend::contextLost() {
    if (!m_stream)
        return;
    detachStream();
    postDied(TakeLoss::soundSystem, QStringLiteral("the computer's sound system went away"));
}

void PulseRecorderBackend::onStreamState(pa_stream *stream, void *userdata) {
    auto *self = static_cast<PulseRecorderBackend *>(userdata);
    if (stream != self->m_stream)
        return;
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        self->m_sourceIndex = pa_stream_get_device_index(stream);
        self->lookAtSource(self->m_sourceIndex);
        if (pa_stream_is_suspended(stream) > 0)
            onStreamSuspended(stream, userdata);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: {
        pa_context *context = pa_stream_get_context(stream);
        if (pa_context_get_state(context) != PA_CONTEXT_READY) {
            self->postDied(TakeLoss::soundSystem, QStringLiteral("the computer's sound system went away"));
            break;
        }
        self->postDied(TakeLoss::failed, QStringLiteral("the microphone stopped (%1)")
                                             .arg(QString::fromUtf8(pa_strerror(pa_context_errno(context)))));
        break;
    }
    default:
        break;
    }
}

void PulseRecorderBackend::onStreamRead(pa_stream *stream, size_t, void *userdata) {
    auto *self = static_cast<PulseRecorderBackend *>(userdata);
    if (stream != self->m_stream)
        return;
    for (;;) {
        const void *data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        const qint64 at = now();
        self->m_lastSoundAt = at;
        self->m_suspended = false;
        // The frames end at `at` and lie back from there at the sample rate;
        // those before the take's start stay here.
        const qint64 from = self->m_forwardFrom.load();
        if (from >= 0 && at >= from) {
            const qint64 frames = qint64(bytes) / self->m_frameBytes;
            const qint64 keep = std::clamp<qint64>((at - from) * self->m_rate / 1'000'000'000, 0, frames);
            if (keep > 0) {
                const qsizetype size = qsizetype(keep * self->m_frameBytes);
                // A hole in the stream is silence.
                const QByteArray pcm =
                    data ? QByteArray(static_cast<const char *>(data) + (frames - keep) * self->m_frameBytes, size)
                         : QByteArray(size, '\0');
                const int id = self->m_streamId;
                QMetaObject::invokeMethod(
                    self, [self, id, pcm, at] { self->takeCaptured(id, pcm, at); }, Qt::QueuedConnection);
            }
        }
        pa_stream_drop(stream);
    }
}

void PulseRecorderBackend::onStreamMoved(pa_stream *stream, void *userdata) {
    auto *self = static_cast<PulseRecorderBackend *>(userdata);
    if (stream != self->m_stream)
        return;
    self->m_sourceIndex = pa_stream_get_device_index(stream);
    // The new source's first sound may take a moment on a busy machine: the
    // stall's second counts from the move.
    if (self->m_lastSoundAt.load() >= 0)
        self->m_lastSoundAt = now();
    self->lookAtSource(self->m_sourceIndex);
}

void PulseRecorderBackend::onStreamSuspended(pa_stream *stream, void *userdata) {
    auto *self = static_cast<PulseRecorderBackend *>(userdata);
    if (stream != self->m_stream)
        return;
    const bool suspended = pa_stream_is_suspended(stream) > 0;
    self->m_suspended = suspended;
    if (!suspended)
        return;
    const int id = self->m_streamId;
    QMetaObject::invokeMethod(self, [self, id] { self->streamSuspended(id); }, Qt::QueuedConnection);
}

void PulseRecorderBackend::lookAtSource(uint32_t index) {
    if (!m_stream || index == PA_INVALID_INDEX)
        return;
    track(pa_context_get_source_info_by_index(pa_stream_get_context(m_stream), index,
                                              &PulseRecorderBackend::onSourceInfo, this));
}

void PulseRecorderBackend::track(pa_operation *op) {
    // Finished questions go as the next one is asked.
    std::erase_if(m_queries, [](pa_operation *query) {
        if (pa_operation_get_state(query) == PA_OPERATION_RUNNING)
            return false;
        pa_operation_unref(query);
        return true;
    });
    if (op)
        m_queries.push_back(op);
}

void PulseRecorderBackend::onSourceInfo(pa_context *, const pa_source_info *info, int eol, void *userdata) {
    auto *self = static_cast<PulseRecorderBackend *>(userdata);
    if (eol || !info || !self->m_stream || info->index != self->m_sourceIndex)
        return;
    if (info->monitor_of_sink != PA_INVALID_INDEX) {
        // Where the server puts the stream of an unplugged microphone while
        // a sink remains: what plays, not what is said.
        self->postDied(TakeLoss::failed, QStringLiteral("the microphone was unplugged"));
        return;
    }
    // An answer asked for while the source was suspended can come after it
    // resumed: a stream that hears sound now is not suspended.
    const qint64 last = self->m_lastSoundAt.load();
    const bool hearsNow = last >= 0 && now() - last < msToNs(kFreshSoundMs);
    if (info->state == PA_SOURCE_SUSPENDED && !hearsNow && pa_stream_get_state(self->m_stream) == PA_STREAM_READY &&
        !self->m_suspended.exchange(true)) {
        const int id = self->m_streamId;
        QMetaObject::invokeMethod(self, [self, id] { self->streamSuspended(id); }, Qt::QueuedConnection);
    }
}

void PulseRecorderBackend::onSourceOutputInfo(pa_context *, const pa_source_output_info *info, int eol,
                                              void *userdata) {
    auto *self = static_cast<PulseRecorderBackend *>(userdata);
    if (eol || !info || !self->m_stream || info->index != pa_stream_get_index(self->m_stream))
        return;
    // Moved without the stream being told (a server that sends no move).
    if (info->source != self->m_sourceIndex) {
        self->m_sourceIndex = info->source;
        self->lookAtSource(info->source);
    }
}

void PulseRecorderBackend::sourceRemoved(uint32_t index) {
    // A stream the server could move is on its new source by now.
    if (m_stream && index == m_sourceIndex)
        postDied(TakeLoss::failed, QStringLiteral("the microphone was unplugged"));
}

void PulseRecorderBackend::sourceChanged(uint32_t index) {
    if (m_stream && index == m_sourceIndex)
        lookAtSource(index);
}

void PulseRecorderBackend::sourceOutputChanged(uint32_t index) {
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY || index != pa_stream_get_index(m_stream))
        return;
    track(pa_context_get_source_output_info(pa_stream_get_context(m_stream), index,
                                            &PulseRecorderBackend::onSourceOutputInfo, this));
}

// ---- The UI thread ----

void PulseRecorderBackend::streamDied(int id, TakeLoss loss, const QString &why) {
    if (id != m_openId)
        return;
    releaseStream();
    if (!m_path.isEmpty()) {
        // A take that still waits for its first sound waits on for another
        // microphone, up to its limit, unless the server went.
        if (!m_starting)
            cutTake(loss, why);
        else if (loss == TakeLoss::soundSystem)
            loseTake(loss, soundSystemAwayText());
    }
    // Another microphone, or this one back: with the next device change, or
    // in a moment. A server that went says when it is back.
    if (m_wantInput && loss != TakeLoss::soundSystem)
        m_retry.start();
}

void PulseRecorderBackend::streamSuspended(int id) {
    // The stream stays: it sends again once its source is resumed.
    if (id == m_openId && !m_path.isEmpty() && !m_starting)
        cutTake(TakeLoss::failed, QStringLiteral("the microphone was suspended"));
}

QCoro::Task<> PulseRecorderBackend::start(RecordingConfig config, QString path) {
    // The take's sound is what the microphone hears from now on.
    const qint64 from = now();
    if (!m_path.isEmpty())
        throw AudioRecorderError(QStringLiteral("already recording"));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw AudioRecorderError(QStringLiteral("no folder for ") + path);
    PulseClient &client = PulseClient::instance();
    if (!client.ready()) {
        // A server just back may wait for the client's next retry: asked now,
        // it answers within a few milliseconds.
        client.retryNow();
        QPointer<PulseRecorderBackend> self(this);
        QElapsedTimer asked;
        asked.start();
        while (!client.ready() && asked.elapsed() < kReconnectWaitMs) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(tailBeatMs));
            if (!self)
                throw AudioRecorderError(QStringLiteral("the recorder went"));
        }
        if (!client.ready())
            throw SoundSystemAwayError(soundSystemAwayText());
        if (!m_path.isEmpty())
            throw AudioRecorderError(QStringLiteral("already recording"));
    }
    openInput(config);
    if (!m_openId) {
        const PulseClient::Devices devices = client.devices();
        if (devices.known && targetSource(devices).isEmpty())
            throw AudioRecorderError(QStringLiteral("no microphone is connected"));
    }
    if (!m_writer.open(partPath(path), config.sampleRate, config.channels, config.bitRate)) {
        QFile::remove(partPath(path));
        throw AudioRecorderError(m_writer.error());
    }
    m_path = path;
    m_from = from;
    m_lastTakeAt = -1;
    m_roomCheckAt = 0;
    m_forwardFrom = from;
    m_watch.start();
    if (hearing())
        co_return;
    // Still opening (or opening again once the server or a microphone is
    // back): the take begins once sound comes, and only then says so.
    m_starting = true;
    m_startFailure.clear();
    m_startAway = false;
    QPointer<PulseRecorderBackend> self(this);
    while (m_path == path && m_writer.samples() == 0) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(tailBeatMs));
        if (!self)
            throw AudioRecorderError(QStringLiteral("the recorder went"));
    }
    m_starting = false;
    if (m_path == path)
        co_return;
    if (m_startAway)
        throw SoundSystemAwayError(m_startFailure);
    throw AudioRecorderError(m_startFailure.isEmpty() ? QStringLiteral("the take was called off") : m_startFailure);
}

void PulseRecorderBackend::takeCaptured(int id, const QByteArray &pcm, qint64 at) {
    // A read in flight at the stop, or from the take before.
    if (id != m_openId || m_path.isEmpty() || at < m_from)
        return;
    m_lastTakeAt = at;
    // A file that cannot be written is given up at once, before it writes
    // on (a full disk).
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_writer.write(pcm)) {
        const bool full = m_writer.outOfRoom() || diskNearlyFull(folder);
        loseTake(full ? TakeLoss::diskFull : TakeLoss::failed,
                 full ? QStringLiteral("the disk is full") : m_writer.error());
    } else if (m_writer.samples() >= m_roomCheckAt) {
        // FFmpeg reports a write that found the disk full only as it
        // finishes the file: a disk that fills up mid-answer is seen here,
        // once a second, with the room a take is started with.
        m_roomCheckAt = m_writer.samples() + m_config.sampleRate;
        if (diskNearlyFull(folder))
            loseTake(TakeLoss::diskFull, QStringLiteral("the disk is full"));
    }
}

void PulseRecorderBackend::watchTake() {
    if (m_path.isEmpty()) {
        m_watch.stop();
        return;
    }
    const qint64 t = now();
    if (m_writer.samples() == 0) {
        if (t - m_from < msToNs(m_settleMs))
            return;
        // A stream that stays silent is opened afresh for the next take.
        releaseStream();
        loseTake(TakeLoss::noSound, QStringLiteral("the microphone sent no sound"));
        tryOpen();
        return;
    }
    // Sent sound, then nothing (a source that stopped without a word).
    const qint64 last = m_lastSoundAt.load();
    if (m_openId && last >= 0 && t - last < msToNs(stallMs))
        return;
    releaseStream();
    cutTake(TakeLoss::failed, QStringLiteral("the microphone stopped sending sound"));
    tryOpen();
}

void PulseRecorderBackend::loseTake(TakeLoss loss, const QString &why) {
    dropTake();
    if (std::exchange(m_starting, false)) {
        // Said by the start that waits for the take.
        m_startFailure = why;
        m_startAway = loss == TakeLoss::soundSystem;
        return;
    }
    reportLost(loss, why);
}

void PulseRecorderBackend::cutTake(TakeLoss loss, const QString &why) {
    if (m_starting || m_writer.samples() == 0) {
        loseTake(loss == TakeLoss::soundSystem ? loss : TakeLoss::noSound, why);
        return;
    }
    m_forwardFrom = -1;
    m_watch.stop();
    const QString path = std::exchange(m_path, QString());
    std::optional<QString> kept = path;
    QString said = why;
    try {
        finishTake(path);
    } catch (const AudioRecorderError &e) {
        kept.reset();
        said += QStringLiteral(", and ") + e.message();
    }
    reportLost(loss, said, kept);
}

void PulseRecorderBackend::dropTake() {
    m_forwardFrom = -1;
    m_watch.stop();
    m_writer.close();
    if (!m_path.isEmpty())
        QFile::remove(partPath(std::exchange(m_path, QString())));
}

QCoro::Task<std::optional<QString>> PulseRecorderBackend::stop() {
    if (m_path.isEmpty())
        co_return std::nullopt;
    const QString path = m_path;
    // What was said up to now reaches the file with the stream's next read.
    const qint64 until = now();
    QPointer<PulseRecorderBackend> self(this);
    QElapsedTimer waited;
    waited.start();
    // Looked at on a short beat: reads come many times a second. A recorder
    // destroyed meanwhile ends the wait.
    while (m_openId && m_lastTakeAt < until && m_path == path && waited.elapsed() < tailMs) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(tailBeatMs));
        if (!self)
            co_return std::nullopt;
    }
    // Lost, cancelled or released meanwhile: said there.
    if (m_path != path)
        co_return std::nullopt;
    m_path.clear();
    m_forwardFrom = -1;
    m_watch.stop();
    if (m_writer.samples() == 0) {
        m_writer.close();
        QFile::remove(partPath(path));
        // A stream that sent nothing for a whole take is opened afresh.
        releaseStream();
        tryOpen();
        throw AudioRecorderError(QStringLiteral("the microphone sent no sound"));
    }
    // A microphone that came back during the take is used from the next.
    retarget();
    finishTake(path);
    co_return path;
}

void PulseRecorderBackend::finishTake(const QString &path) {
    const QString part = partPath(path);
    const bool finished = m_writer.finish();
    const bool full = m_writer.outOfRoom();
    m_writer.close();
    // A file that could not be finished never plays.
    if (!finished || !isWholeMpeg4(part)) {
        QFile::remove(part);
        throw AudioRecorderError(full || diskNearlyFull(QFileInfo(path).absolutePath())
                                     ? QStringLiteral("the disk is full, so the file could not be finished")
                                     : QStringLiteral("the file could not be finished"));
    }
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw AudioRecorderError(QStringLiteral("could not rename ") + part);
    }
}

bool PulseRecorderBackend::isWholeMpeg4(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Top-level boxes, each a 32-bit size (1: a 64-bit one follows; 0: to the
    // end) and a type, that fill the file exactly, one of them the index.
    const qint64 size = f.size();
    qint64 at = 0;
    bool index = false;
    while (at < size) {
        if (!f.seek(at))
            return false;
        const QByteArray head = f.read(16);
        if (head.size() < 8)
            return false;
        quint64 box = qFromBigEndian<quint32>(head.constData());
        if (box == 1)
            box = head.size() == 16 ? qFromBigEndian<quint64>(head.constData() + 8) : 0;
        else if (box == 0)
            box = quint64(size - at);
        if (box < 8 || box > quint64(size - at))
            return false;
        index = index || head.mid(4, 4) == "moov";
        at += qint64(box);
    }
    return index;
}

QCoro::Task<> PulseRecorderBackend::cancel() {
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    dropTake();
    co_return;
}

void PulseRecorderBackend::dispose() {
    m_wantInput = false;
    m_retry.stop();
    releaseStream();
    // An unfinished take never plays.
    dropTake();
}
