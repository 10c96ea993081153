#pragma once

// A headless PipeWire of the test program's own, as a Debian 12 desktop
// runs it: pipewire, then wireplumber, then pipewire-pulse (its PulseAudio
// server, which the app's client talks to), each with the program's own
// runtime, config, state and home folders and a private session bus. Its
// config gives it a null output "p_out" (the default sink) and a microphone
// "p_mic" hearing whatever plays into the null sink "mic_feed", where a
// 440 Hz tone plays in a loop. Both live in pipewire itself, so they
// survive restarts of pipewire-pulse, as hardware would.
//
// pipewire-pulse can be restarted as a desktop restarts it: behind a socket
// the test holds (socket activation: clients connecting meanwhile wait), or
// with no socket at all for a while. Everything started ends with the
// program (a crashed test takes it along too).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class PrivatePipeWire {
public:
    PrivatePipeWire();
    ~PrivatePipeWire();

    // The process's own: made and started by use() in main.
    static PrivatePipeWire &instance();
    // Points this process at a new private PipeWire (PULSE_SERVER, a client
    // config that never spawns a server) and starts it when installed; call
    // it in main after the application object, before any sound.
    static void use();
    // Ends the process's own, if any, and removes its folder.
    static void endAny();

    // The programs it needs that this machine lacks; empty when all are there.
    static QStringList missingPrograms();

    // Starts the whole stack and waits until its pulse server lists the
    // output and the microphone; false when it does not (why() says).
    bool start();
    void stop();
    QString why() const { return m_why; }

    enum class Restart { heldSocket, noSocket };
    // Ends pipewire-pulse (as a desktop's service manager does). With
    // heldSocket the test listens on its socket from then on and passes it
    // to every later start: a client connecting meanwhile waits. With
    // noSocket the socket is gone until the next start.
    bool stopPulse(Restart how);
    // Starts pipewire-pulse again (behind the held socket, if one is held)
    // and waits until it answers.
    bool startPulse();
    bool pulseRunning() const;
    // Runs it all, pipewire-pulse answering and the tone heard, whatever a
    // test that failed left.
    bool restore();

    // Mutes or unmutes the tone played into the microphone.
    bool muteTone(bool muted);

    // Runs pactl against its pulse server; its exit code.
    int pactl(const QStringList &arguments, QString *output = nullptr) const;
    // The pulse server's address, for clients started by a test.
    QString pulseServer() const;

    static constexpr const char *output = "p_out";
    static constexpr const char *microphone = "p_mic";
    static constexpr const char *microphoneFeed = "mic_feed";

private:
    std::unique_ptr<QProcess> launch(const QString &program, const QStringList &arguments, const QString &log,
                                     int heldSocket = -1, bool ownGroup = false) const;
    bool startTone();
    QString logTail(const QString &log) const;
    QString runtimeDir() const;

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_bus, m_pipewire, m_sessionManager, m_pulse, m_tone;
    int m_heldSocket = -1;
    QString m_why;
};
