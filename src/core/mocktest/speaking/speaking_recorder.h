#pragma once

#include "core/audio/audio_recorder.h"

#include <QCoroTask>
#include <QString>
#include <functional>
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
    // Why the last take records nothing more: it did not start (a full disk,
    // an error, the sound system away: noSoundSystem), or it ended after its
    // start (the disk filled up: diskFull; no sound came: error; the
    // microphone failed or went silent: stopped; the sound system went:
    // soundSystemLost; both keeping what it recorded).
    enum class TakeFailure { none, diskFull, error, stopped, noSoundSystem, soundSystemLost };

    // True when this attempt can be recorded: the microphone is there, the
    // encoder too, and the attempt's folder was made. The microphone is
    // opened then, so the first take records from its start.
    QCoro::Task<bool> prepare(QString testId);
    // Opens the microphone again if it was given up (after a take lost to
    // it); nothing while it is open or unprepared.
    void listen();
    // Starts recording a moment; nothing while unprepared or recording.
    // Refused when the disk is (nearly) full: the engine is never given a
    // file it cannot write.
    QCoro::Task<> startMoment(int index);
    // Stops the recording in progress and keeps its file.
    QCoro::Task<> stopMoment();
    // Throws the attempt away: the recording in progress, the entries and
    // the folder.
    QCoro::Task<> discard();
    // Releases the platform's recorder and the microphone; a take in
    // progress is dropped unfinished, and nothing else is deleted.
    void dispose();
    // Called when the moment being recorded loses its take, or has it cut
    // short (logged, and current() is none from then on).
    void setLostHandler(std::function<void()> handler) { m_takeLost = std::move(handler); }

    // Moment index to the path of its finished recording.
    const std::map<int, QString> &recordings() const { return m_recordings; }
    std::optional<QString> folder() const { return m_folder; }
    std::optional<int> current() const { return m_current; }
    Failure failure() const { return m_failure; }
    TakeFailure takeFailure() const { return m_takeFailure; }

    // What interrupted recordings (the app killed or crashed mid-answer) left
    // in the attempt folders: unfinished files (moment_<i>.aac.part, and the
    // .aac.m4a of earlier versions) and empty ones.
    // Finished recordings stay. Returns how many files went.
    static int removeInterrupted();

    static RecordingConfig config() { return RecordingConfig{}; }

private:
    void takeLost(TakeLoss loss, const QString &why, const std::optional<QString> &kept);

    std::unique_ptr<AudioRecorderBackend> m_backend;
    std::optional<QString> m_folder;
    std::optional<int> m_current;
    // The backend's take (also while it stops).
    std::optional<int> m_take;
    std::map<int, QString> m_recordings;
    Failure m_failure = Failure::none;
    TakeFailure m_takeFailure = TakeFailure::none;
    std::function<void()> m_takeLost;
    // False once the recorder is gone: a start or stop still running then
    // touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_disposed = false;
};
