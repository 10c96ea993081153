#include "core/mocktest/speaking/speaking_recorder.h"

#include "core/audio/audio_recorder_qt.h"
#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/log.h"

#include <QDir>
#include <QFileInfo>

SpeakingRecorder::SpeakingRecorder(std::unique_ptr<AudioRecorderBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<QtAudioRecorderBackend>()) {}

SpeakingRecorder::~SpeakingRecorder() = default;

QCoro::Task<bool> SpeakingRecorder::prepare(QString testId) {
    try {
        if (!co_await m_backend->hasPermission()) {
            logWarning(QStringLiteral("Microphone permission refused — running the interview without recording."));
            m_failure = Failure::noMicrophone;
            co_return false;
        }
        m_backend->checkEncoding(config());
        const QString folder = AppPaths::documents() + QStringLiteral("/speaking/") + testId + QLatin1Char('/') +
                               QString::number(AppClock::now().toMSecsSinceEpoch());
        if (!QDir().mkpath(folder))
            throw AppError(QStringLiteral("cannot make the folder ") + folder);
        m_folder = folder;
        m_failure = Failure::none;
        co_return true;
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not start the recorder: ") + errorText(e));
    }
    m_failure = Failure::error;
    co_return false;
}

QCoro::Task<> SpeakingRecorder::startMoment(int index) {
    if (!m_folder || m_current)
        co_return;
    try {
        const QString path = *m_folder + QStringLiteral("/moment_") + QString::number(index) + QStringLiteral(".aac");
        co_await m_backend->start(config(), path);
        m_current = index;
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not record moment ") + QString::number(index) + QStringLiteral(": ") +
                 errorText(e));
    }
}

QCoro::Task<> SpeakingRecorder::stopMoment() {
    if (!m_current)
        co_return;
    const int index = *std::exchange(m_current, std::nullopt);
    try {
        const std::optional<QString> path = co_await m_backend->stop();
        if (path && QFileInfo(*path).isFile())
            m_recordings[index] = *path;
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not stop recording moment ") + QString::number(index) + QStringLiteral(": ") +
                 errorText(e));
    }
}

QCoro::Task<> SpeakingRecorder::discard() {
    try {
        if (m_current)
            co_await m_backend->cancel();
        m_current.reset();
        m_recordings.clear();
        if (m_folder && QFileInfo(*m_folder).isDir() && !QDir(*m_folder).removeRecursively())
            throw AppError(QStringLiteral("cannot delete ") + *m_folder);
        m_folder.reset();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not discard the recordings: ") + errorText(e));
    }
}

void SpeakingRecorder::dispose() {
    try {
        m_backend->dispose();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not dispose the recorder: ") + errorText(e));
    }
}
