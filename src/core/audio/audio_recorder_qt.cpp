#include "core/audio/audio_recorder_qt.h"

#include "core/audio/microphone_capture.h"
#include "core/base/files.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QtEndian>
#include <chrono>

namespace {
// Where a recording is written until it is finished.
QString partPath(const QString &path) { return path + QStringLiteral(".part"); }
} // namespace

QtAudioRecorderBackend::QtAudioRecorderBackend(QObject *parent) : QObject(parent) {}

QtAudioRecorderBackend::~QtAudioRecorderBackend() { dispose(); }

QCoro::Task<bool> QtAudioRecorderBackend::hasPermission() {
    co_return !QMediaDevices::defaultAudioInput().isNull();
}

void QtAudioRecorderBackend::checkEncoding(const RecordingConfig &) {
    if (!AacFileWriter::available())
        throw AudioRecorderError(QStringLiteral("this system has no AAC encoder"));
}

QCoro::Task<> QtAudioRecorderBackend::start(RecordingConfig config, QString path) {
    if (!m_path.isEmpty())
        throw AudioRecorderError(QStringLiteral("already recording"));
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw AudioRecorderError(QStringLiteral("no audio input"));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw AudioRecorderError(QStringLiteral("no folder for ") + path);
    QAudioFormat format;
    format.setSampleRate(config.sampleRate);
    format.setChannelCount(config.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!m_writer.open(partPath(path), config.sampleRate, config.channels, config.bitRate)) {
        QFile::remove(partPath(path));
        throw AudioRecorderError(m_writer.error());
    }
    m_error.clear();
    m_capturing = false;
    m_path = path;
    // Opened on its own thread: an input that blocks there leaves the event
    // loop and the wait below running.
    const int id = ++m_captureId;
    m_capture = new MicrophoneCapture(device, format);
    connect(m_capture, &MicrophoneCapture::opened, this, [this, id](bool ok) {
        if (id == m_captureId && !ok)
            fail(QStringLiteral("the microphone could not be opened"));
    });
    connect(m_capture, &MicrophoneCapture::captured, this, [this, id](const QByteArray &pcm) {
        if (id == m_captureId)
            takeCaptured(pcm);
    });
    connect(m_capture, &MicrophoneCapture::failed, this, [this, id](int error) {
        if (id == m_captureId)
            fail(QStringLiteral("the microphone stopped (error %1)").arg(error));
    });
    m_capture->begin();
    // The input's first sound can come a second or two after it opened
    // (longer on a loaded machine): only then is the answer being recorded,
    // and a stop before it would keep nothing.
    const int take = ++m_take;
    QPointer<QtAudioRecorderBackend> self(this);
    while (!m_capturing && m_error.isEmpty() && m_take == take) {
        const bool woke =
            (co_await qCoro(this, &QtAudioRecorderBackend::settled, std::chrono::milliseconds(settleMs))).has_value();
        if (!self)
            co_return; // not reached: a destroyed recorder's wait never wakes
        if (!woke && !m_capturing && m_take == take)
            fail(QStringLiteral("the microphone sent no sound"));
    }
    if (m_take != take)
        throw AudioRecorderError(QStringLiteral("the recorder was released while starting"));
    if (!m_error.isEmpty()) {
        const QString why = m_error;
        m_writer.close();
        QFile::remove(partPath(std::exchange(m_path, QString())));
        throw AudioRecorderError(why);
    }
}

void QtAudioRecorderBackend::takeCaptured(const QByteArray &pcm) {
    if (!m_capture || !m_error.isEmpty())
        return;
    // A file that cannot be written is given up at once, before it writes
    // on (a full disk).
    if (!m_writer.write(pcm)) {
        fail(m_writer.error());
    } else if (!m_capturing && m_writer.samples() > 0) {
        m_capturing = true;
        emit settled();
    }
}

void QtAudioRecorderBackend::takeQueued() {
    // The capture's signals wait in this object's queue.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void QtAudioRecorderBackend::fail(const QString &why) {
    if (!m_error.isEmpty())
        return;
    m_error = why;
    releaseInput();
    emit settled();
}

void QtAudioRecorderBackend::releaseInput() {
    if (!m_capture)
        return;
    // What it still sends is ignored; a capture whose open never returns
    // keeps the close queued.
    ++m_captureId;
    disconnect(m_capture, nullptr, this, nullptr);
    std::exchange(m_capture, nullptr)->close();
}

QCoro::Task<std::optional<QString>> QtAudioRecorderBackend::stop() {
    if (m_path.isEmpty())
        co_return std::nullopt;
    const QString path = std::exchange(m_path, QString());
    const QString part = partPath(path);
    endWait();
    takeQueued();
    releaseInput();
    // Nothing captured: nothing to keep.
    if (m_error.isEmpty() && m_writer.samples() == 0) {
        m_writer.close();
        QFile::remove(part);
        co_return std::nullopt;
    }
    const bool finished = m_error.isEmpty() && m_writer.finish();
    const bool writeFailed = !m_writer.error().isEmpty();
    m_writer.close();
    // A file that could not be finished never plays.
    if (!finished || !isWholeMpeg4(part)) {
        QFile::remove(part);
        const QString folder = QFileInfo(path).absolutePath();
        if (!writeFailed && !m_error.isEmpty()) // the microphone failed
            throw AudioRecorderError(m_error);
        throw AudioRecorderError(diskNearlyFull(folder) ? QStringLiteral("the disk is full, so the file could not be finished")
                                                        : QStringLiteral("the file could not be finished"));
    }
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw AudioRecorderError(QStringLiteral("could not rename ") + part);
    }
    co_return path;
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
    const QString path = m_path;
    std::optional<QString> written;
    try {
        written = co_await stop();
    } catch (const AudioRecorderError &) {
        // Thrown away either way.
    }
    if (!path.isEmpty()) {
        QFile::remove(path);
        QFile::remove(partPath(path));
    }
    if (written)
        QFile::remove(*written);
}

void QtAudioRecorderBackend::dispose() {
    releaseInput();
    m_writer.close();
    // An unfinished take never plays.
    if (!m_path.isEmpty())
        QFile::remove(partPath(std::exchange(m_path, QString())));
    endWait();
}

void QtAudioRecorderBackend::endWait() {
    // A queued wake-up, dropped when the recorder is destroyed first.
    ++m_take;
    emit settled();
}
