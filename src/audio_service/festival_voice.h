#pragma once

#include "audio_service/speech_voice.h"

#include <QString>

#include <mutex>
#include <sys/types.h>

// festival's HTS voice "hts-slt", spoken by one festival process that lives
// as long as this object: each start of festival costs seconds of CPU, so it
// is started once and fed one command after another through a pipe. The
// process ends with this object, with an interrupt, or with this process,
// however that ends; one that died or failed a turn is reaped at once and
// started again for the next.
class FestivalVoice : public SpeechVoice {
public:
    static inline const QString kName = QStringLiteral("hts-slt");

    // Starts festival; throws std::runtime_error when it cannot.
    FestivalVoice();
    ~FestivalVoice() override;
    FestivalVoice(const FestivalVoice &) = delete;
    FestivalVoice &operator=(const FestivalVoice &) = delete;

    QString name() const override { return kName; }
    Pcm speak(const QString &text, double speed = 1.0) override;
    // Kills festival and removes the folder of the turn it was speaking.
    void interrupt() override;

    // Whether festival and the HTS voice are installed.
    static bool available();

private:
    // Starts festival and waits until its voice is loaded; throws when it
    // cannot.
    void start();
    // Ends festival, at once or given a second to finish on its own, and
    // reaps it.
    void end(bool gracefully);
    // Whether festival is there; one that died is reaped.
    bool running();
    Pcm turn(const QString &text, double speed);
    void send(const QByteArray &command);
    // Reads festival's output up to the line `marker`.
    void waitFor(const QByteArray &marker);

    std::mutex m_lock;
    // m_pid, m_interrupted and m_turnDir, against an interrupt from another
    // thread
    std::mutex m_childLock;
    pid_t m_pid = -1;
    bool m_interrupted = false;
    QString m_turnDir; // the folder festival writes the turn being spoken to
    int m_in = -1;  // festival's standard input
    int m_out = -1; // its standard output
    QByteArray m_pending;
    int m_count = 0;
};

// A WAV file's 16-bit mono samples (the first channel of several); throws
// std::runtime_error for anything else.
Pcm readWav(const QByteArray &bytes);
