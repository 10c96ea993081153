#pragma once

// A PulseAudio server of the test program's own, shaped like the run's shared
// one (a null sink as the default output, a 440 Hz tone played into it, and
// its monitor remapped as the default input, "quillet_mic"), that a test can
// kill and start again, and whose microphone it can unload, suspend and load
// again, as a desktop's sound misbehaves. Started by main before any sound,
// it is the process's server (PULSE_SERVER), and child processes share it.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Runs pactl against the given server (with that client config, if any);
// its exit code, -1 when it hung or crashed.
int runPactl(const QString &server, const QStringList &arguments, QString *output = nullptr,
             const QString &clientConfig = QString());

class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();

    // The process's own: made and started by use() in main.
    static PrivateSoundServer &instance();
    // Points this process at a new private server and starts it; call it in
    // main after the application object, before any sound.
    static void use();
    // Ends the process's own server, if it has one, and removes its folder;
    // the test programs' end runs it.
    static void endAny();

    // Starts the server and waits until it answers; false when it does not
    // (why() says).
    bool start();
    // Ends it at once, as a crash would.
    void kill();
    // Removes its socket (a server ended cleanly, or its folder cleared), so
    // a client finds nothing to connect to until it is started again.
    bool removeSocket();
    bool running() const;
    QString why() const { return m_why; }

    // The microphone (the remapped source): gone as a headset unplugged
    // when no other microphone can take over (the server moves its streams
    // to a sink's monitor; the sinks are suspended meanwhile, so they get
    // nothing), back, or suspended (its stream gets nothing) and resumed.
    bool unloadMicrophone();
    bool loadMicrophone();
    bool suspendMicrophone(bool suspended);
    // Runs it, with its microphone there and nothing suspended, whatever a
    // test that failed left.
    bool restore();

    // Runs pactl against the server; its exit code.
    int pactl(const QStringList &arguments, QString *output = nullptr) const;

    static constexpr const char *microphone = "quillet_mic";

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_server;
    QString m_why;
    QString m_ended;
};
