/*
 * Scripted recorder: start logs itself, applies a one-shot start error, refuses a second take,
 * writes a placeholder file and records its path; stop, cancel, dispose and the two loss helpers
 * each clear that path. Starts and stops can be parked as coroutine handles, which the release
 * methods resume in the order they were held.
 */
#include "support/scripted_audio_recorder.h"

#include <QFile>
#include <utility>

QCoro::Task<bool> ScriptedAudioRecorder::hasPermission() { co_return permission; }

void ScriptedAudioRecorder::checkEncoding(const RecordingConfig &) {
    if (!encodingError.isEmpty())
        throw AudioRecorderError(encodingError);
}

void ScriptedAudioRecorder::openInput(RecordingConfig) { inputOpen = true; }

QCoro::Task<> ScriptedAudioRecorder::start(RecordingConfig, QString path) {
    commands << QStringLiteral("start ") + path;
    if (!startError.isEmpty()) {
        // Both fields are cleared, so only the next start fails; startAway chooses the
        // sound-system error over the plain recorder error.
        if (std::exchange(startAway, false))
            throw SoundSystemAwayError(std::exchange(startError, QString()));
        throw AudioRecorderError(std::exchange(startError, QString()));
    }
    if (!recording.isEmpty())
        throw AudioRecorderError(QStringLiteral("already recording"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AudioRecorderError(QStringLiteral("cannot write ") + path);
    file.write("scripted recording");
    file.close();
    recording = path;
    // The file exists and `recording` is set before suspending, so a held start already looks like
    // a running take.
    if (holdStarts)
        co_await Hold{&m_heldStarts};
}

QCoro::Task<std::optional<QString>> ScriptedAudioRecorder::stop() {
    commands << QStringLiteral("stop");
    if (holdStops)
        co_await Hold{&m_held};
    if (!stopError.isEmpty())
        throw AudioRecorderError(stopError);
    // A stop with nothing recording answers nullopt rather than an empty path.
    const QString path = std::exchange(recording, QString());
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

QCoro::Task<> ScriptedAudioRecorder::cancel() {
    commands << QStringLiteral("cancel");
    if (!recording.isEmpty())
        QFile::remove(std::exchange(recording, QString()));
    co_return;
}

void ScriptedAudioRecorder::dispose() {
    commands << QStringLiteral("dispose");
    inputOpen = false;
    if (!recording.isEmpty())
        QFile::remove(std::exchange(recording, QString()));
}

void ScriptedAudioRecorder::loseTake(TakeLoss loss, const QString &why) {
    if (!recording.isEmpty())
        QFile::remove(std::exchange(recording, QString()));
    reportLost(loss, why);
}

void ScriptedAudioRecorder::cutTake(const QString &why, TakeLoss loss) {
    const QString kept = std::exchange(recording, QString());
    // Unlike loseTake, the file stays on disk and its path goes with the report when there was a
    // take.
    reportLost(loss, why, kept.isEmpty() ? std::nullopt : std::optional<QString>(kept));
}

void ScriptedAudioRecorder::releaseStarts() {
    // The list is swapped out before resuming, so a coroutine that holds again joins a fresh list
    // instead of the one being walked.
    for (auto h : std::exchange(m_heldStarts, {}))
        h.resume();
}

void ScriptedAudioRecorder::releaseStops() {
    for (auto h : std::exchange(m_held, {}))
        h.resume();
}
