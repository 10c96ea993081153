#pragma once

#include "core/audio/audio_recorder.h"

#include <QCoroTask>
#include <QString>
#include <map>
#include <memory>
#include <optional>

// Records the answers of one speaking interview, one file per moment, in a
// folder of its own: <documents>/speaking/<test id>/<ms since epoch>/
// moment_<index>.aac. A finished interview keeps its folder; an aborted one
// is discarded. Every failure is logged and swallowed (the interview goes on
// without that recording); nothing here throws.
class SpeakingRecorder {
public:
    // The platform's recorder unless a test gives its own.
    explicit SpeakingRecorder(std::unique_ptr<AudioRecorderBackend> backend = {});
    ~SpeakingRecorder();
    SpeakingRecorder(const SpeakingRecorder &) = delete;
    SpeakingRecorder &operator=(const SpeakingRecorder &) = delete;

    // Why recording is off after prepare.
    enum class Failure { none, noMicrophone, error };
    // Why the last startMoment records nothing.
    enum class StartFailure { none, diskFull, error };

    // True when this attempt can be recorded: the microphone is there, the
    // encoder too, and the attempt's folder was made.
    QCoro::Task<bool> prepare(QString testId);
    // Starts recording a moment; nothing while unprepared or recording.
    // Refused when the disk is (nearly) full: the engine is never given a
    // file it cannot write.
    QCoro::Task<> startMoment(int index);
    // Stops the recording in progress and keeps its file.
    QCoro::Task<> stopMoment();
    // Throws the attempt away: the recording in progress, the entries and
    // the folder.
    QCoro::Task<> discard();
    // Releases the platform's recorder; stops and deletes nothing.
    void dispose();

    // Moment index to the path of its finished recording.
    const std::map<int, QString> &recordings() const { return m_recordings; }
    std::optional<QString> folder() const { return m_folder; }
    std::optional<int> current() const { return m_current; }
    Failure failure() const { return m_failure; }
    StartFailure startFailure() const { return m_startFailure; }

    // What interrupted recordings (the app killed or crashed mid-answer) left
    // in the attempt folders: unfinished files (moment_<i>.aac.part, and the
    // .aac.m4a of earlier versions) and empty ones.
    // Finished recordings stay. Returns how many files went.
    static int removeInterrupted();

    static RecordingConfig config() { return RecordingConfig{}; }

private:
    std::unique_ptr<AudioRecorderBackend> m_backend;
    std::optional<QString> m_folder;
    std::optional<int> m_current;
    std::map<int, QString> m_recordings;
    Failure m_failure = Failure::none;
    StartFailure m_startFailure = StartFailure::none;
};
