#pragma once

#include "core/audio/audio_recorder.h"

#include <QString>
#include <QStringList>
#include <coroutine>
#include <vector>

// A recorder driven by the test: it writes a small file at the path it is
// given when it starts, and the test decides whether the microphone is
// there, what fails and when a stop answers.
class ScriptedAudioRecorder : public AudioRecorderBackend {
public:
    // Commands as received: "start <path>", "stop", "cancel", "dispose".
    QStringList commands;
    bool permission = true;
    // Thrown by checkEncoding when set.
    QString encodingError;
    // Thrown by the next start when set (then cleared).
    QString startError;
    // Whether that start says the sound system is away.
    bool startAway = false;
    // Thrown by every stop when set.
    QString stopError;
    // A stop waits until releaseStops() while set.
    bool holdStops = false;
    // A start (its file written) waits until releaseStarts() while set, as
    // a microphone that is slow to start.
    bool holdStarts = false;
    // Where the recording in progress goes; empty when none.
    QString recording;
    // The microphone was opened ahead and not released since.
    bool inputOpen = false;

    QCoro::Task<bool> hasPermission() override;
    void checkEncoding(const RecordingConfig &config) override;
    void openInput(RecordingConfig config) override;
    QCoro::Task<> start(RecordingConfig config, QString path) override;
    QCoro::Task<std::optional<QString>> stop() override;
    QCoro::Task<> cancel() override;
    void dispose() override;

    int heldStops() const { return int(m_held.size()); }
    void releaseStops();
    int heldStarts() const { return int(m_heldStarts.size()); }
    void releaseStarts();
    // The take in progress is lost as the platform's loses it (a disk that
    // fills mid-answer): its file goes and the loss is reported.
    void loseTake(TakeLoss loss, const QString &why);
    // The take in progress ends as the platform's ends one whose microphone
    // (or sound system) died: its file is kept and the loss reported.
    void cutTake(const QString &why, TakeLoss loss = TakeLoss::failed);

private:
    struct Hold {
        std::vector<std::coroutine_handle<>> *held;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { held->push_back(h); }
        void await_resume() const noexcept {}
    };
    std::vector<std::coroutine_handle<>> m_held;
    std::vector<std::coroutine_handle<>> m_heldStarts;
};
