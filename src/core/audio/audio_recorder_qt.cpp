#include "core/audio/audio_recorder_qt.h"

#include "core/base/files.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>
#include <QtEndian>
#include <chrono>

namespace {
QMediaFormat recordingFormat() {
    QMediaFormat format(QMediaFormat::Mpeg4Audio);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    return format;
}
} // namespace

QtAudioRecorderBackend::QtAudioRecorderBackend(QObject *parent) : QObject(parent) {}

QtAudioRecorderBackend::~QtAudioRecorderBackend() { dispose(); }

QCoro::Task<bool> QtAudioRecorderBackend::hasPermission() {
    co_return !QMediaDevices::defaultAudioInput().isNull();
}

void QtAudioRecorderBackend::checkEncoding(const RecordingConfig &) {
    QMediaFormat container(QMediaFormat::Mpeg4Audio);
    if (!container.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::AAC))
        throw AudioRecorderError(QStringLiteral("this system has no AAC encoder"));
}

void QtAudioRecorderBackend::ensureSession() {
    if (m_recorder)
        return;
    m_session = std::make_unique<QMediaCaptureSession>();
    m_input = std::make_unique<QAudioInput>();
    m_recorder = std::make_unique<QMediaRecorder>();
    m_session->setAudioInput(m_input.get());
    m_session->setRecorder(m_recorder.get());
    connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, this, &QtAudioRecorderBackend::settled);
    connect(m_recorder.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error error, const QString &text) {
                if (error == QMediaRecorder::NoError)
                    return;
                m_error = text.isEmpty() ? QStringLiteral("recorder error %1").arg(int(error)) : text;
                // A file the engine cannot write is given up at once, before
                // it writes on (a full disk).
                if (m_recorder->recorderState() != QMediaRecorder::StoppedState)
                    m_recorder->stop();
                emit settled();
            });
}

QCoro::Task<> QtAudioRecorderBackend::waitFor(int state, QString what) {
    using namespace std::chrono;
    QPointer<QtAudioRecorderBackend> self(this);
    while (self && m_recorder && int(m_recorder->recorderState()) != state && m_error.isEmpty()) {
        const bool changed =
            (co_await qCoro(this, &QtAudioRecorderBackend::settled, milliseconds(settleMs))).has_value();
        if (!self)
            throw AudioRecorderError(QStringLiteral("the recorder was released while ") + what);
        if (!changed)
            throw AudioRecorderError(QStringLiteral("timed out while ") + what);
    }
    if (!self || !m_recorder)
        throw AudioRecorderError(QStringLiteral("the recorder was released while ") + what);
    if (!m_error.isEmpty())
        throw AudioRecorderError(m_error);
}

QCoro::Task<> QtAudioRecorderBackend::start(RecordingConfig config, QString path) {
    ensureSession();
    if (m_recorder->recorderState() != QMediaRecorder::StoppedState)
        throw AudioRecorderError(QStringLiteral("already recording"));
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw AudioRecorderError(QStringLiteral("no audio input"));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw AudioRecorderError(QStringLiteral("no folder for ") + path);
    m_input->setDevice(device);
    m_recorder->setMediaFormat(recordingFormat());
    m_recorder->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    m_recorder->setAudioBitRate(config.bitRate);
    m_recorder->setAudioSampleRate(config.sampleRate);
    m_recorder->setAudioChannelCount(config.channels);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
    m_error.clear();
    m_path = path;
    m_recorder->record();
    try {
        co_await waitFor(int(QMediaRecorder::RecordingState), QStringLiteral("starting"));
    } catch (...) {
        if (m_recorder)
            m_recorder->stop();
        removeWritten(std::exchange(m_path, QString()));
        throw;
    }
}

void QtAudioRecorderBackend::removeWritten(const QString &path) {
    const QString written = m_recorder ? m_recorder->actualLocation().toLocalFile() : QString();
    if (!written.isEmpty())
        QFile::remove(written);
    if (!path.isEmpty())
        QFile::remove(path);
}

QCoro::Task<std::optional<QString>> QtAudioRecorderBackend::stop() {
    if (!m_recorder || m_path.isEmpty())
        co_return std::nullopt;
    const QString path = std::exchange(m_path, QString());
    try {
        if (m_recorder->recorderState() != QMediaRecorder::StoppedState) {
            m_recorder->stop();
            co_await waitFor(int(QMediaRecorder::StoppedState), QStringLiteral("finishing ") + path);
        }
        // Stopped by an error while recording: what it wrote cannot be trusted.
        if (!m_error.isEmpty())
            throw AudioRecorderError(m_error);
    } catch (...) {
        removeWritten(path);
        throw;
    }
    // The engine may add its own extension; the file keeps the name it was given.
    const QString written = m_recorder ? m_recorder->actualLocation().toLocalFile() : QString();
    const QString file = !written.isEmpty() && QFileInfo::exists(written) ? written : path;
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) {
        removeWritten(path);
        co_return std::nullopt;
    }
    // The engine says nothing when it cannot finish the file (no room for
    // its index at the end), and such a file never plays.
    if (!isWholeMpeg4(file)) {
        removeWritten(path);
        const QString folder = QFileInfo(path).absolutePath();
        throw AudioRecorderError(diskNearlyFull(folder) ? QStringLiteral("the disk is full, so the file could not be finished")
                                                        : QStringLiteral("the file could not be finished"));
    }
    if (file != path) {
        QFile::remove(path);
        if (!QFile::rename(file, path))
            throw AudioRecorderError(QStringLiteral("could not rename ") + file);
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
    if (!path.isEmpty())
        QFile::remove(path);
    if (written)
        QFile::remove(*written);
}

void QtAudioRecorderBackend::dispose() {
    if (m_recorder)
        disconnect(m_recorder.get(), nullptr, this, nullptr);
    m_recorder.reset();
    m_input.reset();
    m_session.reset();
    m_path.clear();
}
