#include "core/audio/audio_recorder_qt.h"

#include "core/audio/microphone_capture.h"
#include "core/audio/sound_server.h"
#include "core/base/files.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QtEndian>
#include <algorithm>
#include <chrono>

namespace {
// Where a recording is written until it is finished.
QString partPath(const QString &path) { return path + QStringLiteral(".part"); }
} // namespace

QtAudioRecorderBackend::QtAudioRecorderBackend(QObject *parent) : QObject(parent) {
    SoundServer &server = SoundServer::instance();
    server.anchor();
    // Back from a restart: the input opens as soon as Qt's engine has reconnected.
    connect(&server, &SoundServer::back, this, &QtAudioRecorderBackend::reopenSoon);
    // Every stream on a lost server is gone, an input still opening too.
    connect(&server, &SoundServer::lost, this, [this] {
        if (m_capture)
            inputDied(QStringLiteral("the sound system went away"));
    });
    m_silence.setSingleShot(true);
    m_reopen.setSingleShot(true);
    m_reopen.setInterval(reopenMs);
    connect(&m_reopen, &QTimer::timeout, this, &QtAudioRecorderBackend::reopen);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        // An input that stays silent may never have opened: the next open
        // makes a fresh one.
        releaseInput();
        loseTake(TakeLoss::noSound, QStringLiteral("the microphone sent no sound"));
        reopenSoon();
    });
}

QtAudioRecorderBackend::~QtAudioRecorderBackend() { dispose(); }

QCoro::Task<bool> QtAudioRecorderBackend::hasPermission() {
    co_return !QMediaDevices::defaultAudioInput().isNull();
}

void QtAudioRecorderBackend::checkEncoding(const RecordingConfig &) {
    if (!AacFileWriter::available())
        throw AudioRecorderError(QStringLiteral("this system has no AAC encoder"));
}

void QtAudioRecorderBackend::openInput(RecordingConfig config) {
    m_wantInput = true;
    m_config = config;
    QAudioFormat format;
    format.setSampleRate(config.sampleRate);
    format.setChannelCount(config.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (m_capture && m_format == format)
        return;
    releaseInput();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    // No microphone now, or a sound server Qt has not reconnected to yet:
    // looked at again in a moment.
    if (device.isNull() || !SoundServer::instance().engineConnected()) {
        reopenSoon();
        return;
    }
    m_reopen.stop();
    m_format = format;
    // Opened on its own thread: an input that blocks there leaves the event
    // loop running.
    const int id = ++m_captureId;
    m_capture = new MicrophoneCapture(device, format);
    connect(m_capture, &MicrophoneCapture::opened, this, [this, id](bool ok) {
        if (id == m_captureId && !ok)
            inputDied(QStringLiteral("the microphone could not be opened"));
    });
    connect(m_capture, &MicrophoneCapture::heard, this, [this, id](qint64 at) {
        if (id == m_captureId)
            m_heardAt = at;
    });
    connect(m_capture, &MicrophoneCapture::captured, this, [this, id](const QByteArray &pcm, qint64 at) {
        if (id == m_captureId)
            takeCaptured(pcm, at);
    });
    connect(m_capture, &MicrophoneCapture::failed, this, [this, id](int error) {
        if (id == m_captureId)
            inputDied(QStringLiteral("the microphone stopped (error %1)").arg(error));
    });
    connect(m_capture, &MicrophoneCapture::stalled, this, [this, id] {
        if (id == m_captureId)
            inputDied(QStringLiteral("the microphone stopped sending sound"));
    });
    // A take that waits for an input to open hears it from its own start.
    if (!m_path.isEmpty())
        m_capture->forwardFrom(m_from);
    m_capture->begin();
}

void QtAudioRecorderBackend::reopenSoon() {
    if (m_wantInput && !m_capture && !m_reopen.isActive())
        m_reopen.start();
}

void QtAudioRecorderBackend::reopen() {
    if (m_wantInput && !m_capture)
        openInput(m_config);
}

QCoro::Task<> QtAudioRecorderBackend::start(RecordingConfig config, QString path) {
    // The take's sound is what the microphone hears from now on.
    const qint64 from = MicrophoneCapture::now();
    if (!m_path.isEmpty())
        throw AudioRecorderError(QStringLiteral("already recording"));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw AudioRecorderError(QStringLiteral("no folder for ") + path);
    openInput(config);
    // No input to wait for: no microphone at all.
    if (!m_capture && QMediaDevices::defaultAudioInput().isNull())
        throw AudioRecorderError(QStringLiteral("no microphone is connected"));
    if (m_capture)
        m_capture->forwardFrom(from);
    if (!m_writer.open(partPath(path), config.sampleRate, config.channels, config.bitRate)) {
        QFile::remove(partPath(path));
        if (m_capture)
            m_capture->forwardFrom(-1);
        throw AudioRecorderError(m_writer.error());
    }
    m_path = path;
    m_from = from;
    m_roomCheckAt = 0;
    // Lost unless the input's first sound after the start comes in time.
    m_silence.start(settleMs);
    if (hearing())
        co_return;
    // Still opening (or opening again once Qt's engine has reconnected): the
    // take begins once sound comes, and only then says so.
    m_starting = true;
    m_startFailure.clear();
    QPointer<QtAudioRecorderBackend> self(this);
    while (m_path == path && m_writer.samples() == 0) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(tailBeatMs));
        if (!self)
            throw AudioRecorderError(QStringLiteral("the recorder went"));
    }
    m_starting = false;
    if (m_path != path)
        throw AudioRecorderError(m_startFailure.isEmpty() ? QStringLiteral("the take was called off") : m_startFailure);
}

void QtAudioRecorderBackend::takeCaptured(const QByteArray &pcm, qint64 at) {
    m_heardAt = at;
    if (m_path.isEmpty())
        return; // a read in flight at the stop
    // The frames end at `at` and lie back from there at the sample rate;
    // those before the take's start are dropped.
    const int frameBytes = m_format.bytesPerFrame();
    const qint64 frames = pcm.size() / frameBytes;
    const qint64 sinceStart = (at - m_from) * m_format.sampleRate() / 1'000'000'000;
    const qint64 keep = std::clamp<qint64>(sinceStart, 0, frames);
    if (keep == 0)
        return;
    m_silence.stop();
    // A file that cannot be written is given up at once, before it writes
    // on (a full disk).
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_writer.write(keep == frames ? pcm : pcm.mid((frames - keep) * frameBytes))) {
        const bool full = m_writer.outOfRoom() || diskNearlyFull(folder);
        loseTake(full ? TakeLoss::diskFull : TakeLoss::failed,
                 full ? QStringLiteral("the disk is full") : m_writer.error());
    } else if (m_writer.samples() >= m_roomCheckAt) {
        // FFmpeg reports a write that found the disk full only as it
        // finishes the file: a disk that fills up mid-answer is seen here,
        // once a second, with the room a take is started with.
        m_roomCheckAt = m_writer.samples() + m_format.sampleRate();
        if (diskNearlyFull(folder))
            loseTake(TakeLoss::diskFull, QStringLiteral("the disk is full"));
    }
}

void QtAudioRecorderBackend::inputDied(const QString &why) {
    // Given up: the next open makes a fresh input. A take that still waits
    // for its first sound waits on for that one, up to its limit.
    releaseInput();
    if (!m_path.isEmpty() && !m_starting)
        cutTake(why);
    reopenSoon();
}

void QtAudioRecorderBackend::loseTake(TakeLoss loss, const QString &why) {
    dropTake();
    if (std::exchange(m_starting, false)) {
        // Said by the start that waits for the take.
        m_startFailure = why;
        return;
    }
    reportLost(loss, why);
}

void QtAudioRecorderBackend::cutTake(const QString &why) {
    if (m_starting || m_writer.samples() == 0) {
        loseTake(TakeLoss::noSound, why);
        return;
    }
    const QString path = std::exchange(m_path, QString());
    m_silence.stop();
    std::optional<QString> kept = path;
    QString said = why;
    try {
        finishTake(path);
    } catch (const AudioRecorderError &e) {
        kept.reset();
        said += QStringLiteral(", and ") + e.message();
    }
    reportLost(TakeLoss::failed, said, kept);
}

void QtAudioRecorderBackend::dropTake() {
    m_silence.stop();
    if (m_capture)
        m_capture->forwardFrom(-1);
    m_writer.close();
    if (!m_path.isEmpty())
        QFile::remove(partPath(std::exchange(m_path, QString())));
}

void QtAudioRecorderBackend::releaseInput(int waitMs) {
    if (!m_capture)
        return;
    // What it still sends is ignored; a capture whose open never returns
    // keeps the close queued.
    ++m_captureId;
    disconnect(m_capture, nullptr, this, nullptr);
    std::exchange(m_capture, nullptr)->close(waitMs);
    m_heardAt = -1;
}

QCoro::Task<std::optional<QString>> QtAudioRecorderBackend::stop() {
    if (m_path.isEmpty())
        co_return std::nullopt;
    const QString path = m_path;
    // What was said up to now reaches the file with the input's next read.
    const qint64 until = MicrophoneCapture::now();
    QPointer<QtAudioRecorderBackend> self(this);
    QElapsedTimer waited;
    waited.start();
    // Looked at on a short beat: the input's reads come many times a second,
    // and a signal wait with a time-out woken twice before it runs touches
    // its freed self. A recorder destroyed meanwhile ends the wait.
    while (m_capture && m_heardAt < until && m_path == path && waited.elapsed() < tailMs) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(tailBeatMs));
        if (!self)
            co_return std::nullopt;
    }
    // Lost, cancelled or released meanwhile: said there.
    if (m_path != path)
        co_return std::nullopt;
    m_path.clear();
    m_silence.stop();
    if (m_capture)
        m_capture->forwardFrom(-1);
    if (m_writer.samples() == 0) {
        m_writer.close();
        QFile::remove(partPath(path));
        // An input that sent nothing for a whole take is opened afresh.
        releaseInput();
        reopenSoon();
        throw AudioRecorderError(QStringLiteral("the microphone sent no sound"));
    }
    finishTake(path);
    co_return path;
}

void QtAudioRecorderBackend::finishTake(const QString &path) {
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

bool QtAudioRecorderBackend::isWholeMpeg4(const QString &path) {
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

QCoro::Task<> QtAudioRecorderBackend::cancel() {
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    dropTake();
    co_return;
}

void QtAudioRecorderBackend::dispose() {
    m_wantInput = false;
    m_reopen.stop();
    // Released by the time this returns, unless its open never returned.
    releaseInput(1000);
    // An unfinished take never plays.
    dropTake();
}
