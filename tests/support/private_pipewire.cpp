/*
 * Runs a private audio stack for tests: a session bus, pipewire, wireplumber and pipewire-pulse,
 * all kept in one temporary folder that the XDG and bus variables point at. Its config adds a null
 * output and a microphone fed by a looping 440 Hz tone. One instance per process is made on
 * demand; use() points this process's pulse clients at it and starts it. start() brings up bus,
 * pipewire, session manager, pulse server and tone in that order, waiting for each before the
 * next. stopPulse() and startPulse() let a test take the pulse server away, with or without its
 * socket held, and restore() returns to the started state.
 */
#include "support/private_pipewire.h"

#include "support/private_sound_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {
// The null output, the microphone's feed, and the loopback that makes the
// feed's sound the microphone's: pipewire's own objects, so they outlive
// restarts of its pulse server.
constexpr const char *kConfig = R"conf(context.objects = [
  { factory = adapter
    args = { factory.name = support.null-audio-sink node.name = p_out node.description = "Speakers (null)"
             media.class = Audio/Sink object.linger = true audio.position = [ FL FR ] priority.session = 2000 } }
  { factory = adapter
    args = { factory.name = support.null-audio-sink node.name = mic_feed node.description = "mic feed"
             media.class = Audio/Sink object.linger = true audio.position = [ FL FR ] priority.session = 100 } }
]
context.modules = [
  { name = libpipewire-module-loopback
    args = { node.description = "Microphone (tone)"
             capture.props = { node.name = mic_cap target.object = mic_feed stream.capture.sink = true node.passive = true audio.position = [ FL FR ] }
             playback.props = { node.name = p_mic media.class = Audio/Source audio.position = [ FL FR ] priority.session = 2000 } } }
]
)conf";

// Frames per second for both tone.raw and pw-cat's --rate.
constexpr int kRate = 48000;

// Null until instance() first runs, and again after endAny().
PrivatePipeWire *processPipeWire = nullptr;

// The event loop turns meanwhile: a test's own measure of it sees no
// stall of ours.
bool waitUntil(const std::function<bool()> &done, int timeoutMs) { return QTest::qWaitFor(done, timeoutMs); }

// Makes the parent folder first; true only when every byte was written.
bool writeText(const QString &path, const QByteArray &text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A second of 440 Hz at half scale, 48 kHz stereo s16: played again and
// again, it joins without a click (440 whole periods).
QByteArray toneSecond() {
    // 48000 frames × 2 channels × 2 bytes = 192000 bytes; every sample is written below, so
    // nothing stays uninitialized.
    QByteArray pcm(kRate * 4, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < kRate; ++i)
        out[2 * i] = out[2 * i + 1] = qToLittleEndian(qint16(16384 * std::sin(2 * M_PI * 440 * i / kRate)));
    return pcm;
}
} // namespace

PrivatePipeWire::PrivatePipeWire() : m_dir(QStringLiteral("/tmp/quillet-pipewire.XXXXXX")) {}

PrivatePipeWire::~PrivatePipeWire() { stop(); }

PrivatePipeWire &PrivatePipeWire::instance() {
    if (!processPipeWire)
        processPipeWire = new PrivatePipeWire;
    return *processPipeWire;
}

// Deleting runs stop() through the destructor; clearing the pointer makes the next instance()
// build a fresh stack in a new folder.
void PrivatePipeWire::endAny() { delete std::exchange(processPipeWire, nullptr); }

// An empty list means every program start() launches, or that pactl needs, is on PATH.
QStringList PrivatePipeWire::missingPrograms() {
    QStringList missing;
    for (const char *program : {"pipewire", "wireplumber", "pipewire-pulse", "pw-cat", "pactl", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            missing << QString::fromLatin1(program);
    return missing;
}

// The variables are set before start and whatever its outcome, so this process's pulse clients are
// always aimed at the private server path.
void PrivatePipeWire::use() {
    PrivatePipeWire &pw = instance();
    qputenv("PULSE_SERVER", pw.pulseServer().toLocal8Bit());
    // No client of this process starts a PulseAudio of its own when the
    // server is away (start() writes it).
    qputenv("PULSE_CLIENTCONFIG", pw.m_dir.filePath(QStringLiteral("client.conf")).toLocal8Bit());
    // Starts only when every program exists; a failed start is only warned about.
    if (missingPrograms().isEmpty() && !pw.start())
        qWarning("The test's own PipeWire did not start: %s", qPrintable(pw.why()));
}

QString PrivatePipeWire::runtimeDir() const { return m_dir.filePath(QStringLiteral("run")); }

QString PrivatePipeWire::pulseServer() const { return QStringLiteral("unix:") + runtimeDir() + "/pulse/native"; }

// Each child gets the private folders as runtime, config, state and home, and a bus address inside
// the runtime folder. Variables that could lead it to another pulse, pipewire, Wayland or
// socket-activation setup are removed.
std::unique_ptr<QProcess> PrivatePipeWire::launch(const QString &program, const QStringList &arguments,
                                                  const QString &log, int heldSocket, bool ownGroup) const {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), m_dir.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + runtimeDir() + "/bus");
    env.insert(QStringLiteral("DISPLAY"), QString());
    for (const char *name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR",
                             "PIPEWIRE_CONFIG_DIR", "WAYLAND_DISPLAY", "LISTEN_FDS", "LISTEN_PID", "LISTEN_FDNAMES"})
        env.remove(QString::fromLatin1(name));
    // LISTEN_FDS=1 follows the service manager's socket-passing rule: one socket waits at fd 3.
    // startPulse's shell supplies LISTEN_PID.
    if (heldSocket >= 0)
        env.insert(QStringLiteral("LISTEN_FDS"), QStringLiteral("1"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Output and errors go to one log opened for append, so restarts add to it and logTail shows
    // the latest lines.
    process->setStandardOutputFile(m_dir.filePath(log), QIODevice::Append);
    // Runs in the child between fork and exec. dup2 onto fd 3 gives a copy without close-on-exec;
    // a socket already at fd 3 still carries its SOCK_CLOEXEC and needs the flag cleared instead.
    process->setChildProcessModifier([heldSocket, ownGroup] {
        // A test that crashes takes its daemons with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Its own process group lets stop() kill the tone's shell and pw-cat together.
        if (ownGroup)
            ::setpgid(0, 0);
        // The listening socket as the service manager passes it: fd 3.
        if (heldSocket == 3)
            ::fcntl(3, F_SETFD, 0);
        else if (heldSocket >= 0)
            ::dup2(heldSocket, 3);
    });
    // A failed start is not checked here; callers watch state() for NotRunning.
    process->start(program, arguments);
    return process;
}

// The last 600 bytes of a log, or empty when it cannot be read, for failure messages.
QString PrivatePipeWire::logTail(const QString &log) const {
    QFile file(m_dir.filePath(log));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(600)) : QString();
}

bool PrivatePipeWire::start() {
    // A running pipewire counts as a started stack; anything else is stopped before starting over.
    if (m_pipewire && m_pipewire->state() == QProcess::Running)
        return true;
    stop();
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no folder for it");
        return false;
    }
    const QString run = runtimeDir();
    QDir().mkpath(run);
    // Owner-only access, as the XDG runtime folder rules require.
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(m_dir.filePath(QStringLiteral("state")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
    if (!writeText(m_dir.filePath(QStringLiteral("client.conf")), "autospawn = no\n") ||
        !writeText(m_dir.filePath(QStringLiteral("config/pipewire/pipewire.conf.d/quillet-test.conf")), kConfig) ||
        !writeText(m_dir.filePath(QStringLiteral("tone.raw")), toneSecond())) {
        m_why = QStringLiteral("its files could not be written");
        return false;
    }
    // Records the reason and stops everything launched so far, so a failed start leaves no daemons
    // behind.
    const auto fail = [this](const QString &why) {
        m_why = why;
        stop();
        return false;
    };

    m_bus = launch(QStringLiteral("dbus-daemon"),
                   {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + run + "/bus"},
                   QStringLiteral("bus.log"));
    // The wait ends when the socket file appears or the daemon exits. State is checked again
    // afterwards, so an exit counts as failure even though it ended the wait.
    if (!waitUntil([&] { return QFileInfo::exists(run + "/bus") || m_bus->state() == QProcess::NotRunning; }, 10000) ||
        m_bus->state() == QProcess::NotRunning)
        return fail(QStringLiteral("its session bus did not start: ") + logTail(QStringLiteral("bus.log")));

    m_pipewire = launch(QStringLiteral("pipewire"), {}, QStringLiteral("pipewire.log"));
    if (!waitUntil([&] { return QFileInfo::exists(run + "/pipewire-0") || m_pipewire->state() == QProcess::NotRunning; },
                   10000) ||
        m_pipewire->state() == QProcess::NotRunning)
        return fail(QStringLiteral("pipewire did not start: ") + logTail(QStringLiteral("pipewire.log")));

    // Not waited for here; its work shows in the pulse listing checked below.
    m_sessionManager = launch(QStringLiteral("wireplumber"), {}, QStringLiteral("wireplumber.log"));
    if (!startPulse())
        return fail(m_why);
    // The session manager links the loopback to its feed and names the
    // defaults; the pulse server then lists both.
    QString sinks, sources;
    const bool listed = waitUntil(
        [&] {
            return m_sessionManager->state() == QProcess::Running && pactl({"list", "short", "sinks"}, &sinks) == 0 &&
                   sinks.contains(QLatin1String(output)) && pactl({"list", "short", "sources"}, &sources) == 0 &&
                   sources.contains(QLatin1String(microphone));
        },
        15000);
    if (!listed)
        return fail(QStringLiteral("its pulse server lists no test output and microphone (sinks: %1; sources: %2; "
                                   "wireplumber: %3)")
                        .arg(sinks, sources, logTail(QStringLiteral("wireplumber.log"))));
    // The defaults are set explicitly and not left to the session manager's choice.
    if (pactl({"set-default-sink", output}) != 0 || pactl({"set-default-source", microphone}) != 0)
        return fail(QStringLiteral("the default output and microphone could not be set"));
    if (!startTone())
        return fail(m_why);
    return true;
}

// The shell feeds tone.raw, passed as $0, to pw-cat over and over, aimed at microphoneFeed. The
// tone counts as started once the pulse server lists a pw-cat sink input.
bool PrivatePipeWire::startTone() {
    // pipewire's own client, so a restart of the pulse server leaves it
    // playing; its loop and player end together (a process group).
    m_tone = launch(QStringLiteral("/bin/sh"),
                    {"-c",
                     QStringLiteral("while cat \"$0\"; do :; done | pw-cat -p --target %1 --format s16 --rate %2 "
                                    "--channels 2 -")
                         .arg(QLatin1String(microphoneFeed))
                         .arg(kRate),
                     m_dir.filePath(QStringLiteral("tone.raw"))},
                    QStringLiteral("tone.log"), -1, true);
    QString inputs;
    if (!waitUntil(
            [&] {
                return m_tone->state() == QProcess::Running && pactl({"list", "sink-inputs"}, &inputs) == 0 &&
                       inputs.contains(QLatin1String("application.name = \"pw-cat\""));
            },
            10000)) {
        m_why = QStringLiteral("the microphone's tone did not play: ") + logTail(QStringLiteral("tone.log"));
        return false;
    }
    return true;
}

// Stops in reverse of start order, giving each process 5 s to end on terminate before a kill, and
// closes any held socket.
void PrivatePipeWire::stop() {
    // The tone's loop and player, as a group.
    if (m_tone && m_tone->state() != QProcess::NotRunning && m_tone->processId() > 0)
        ::kill(-pid_t(m_tone->processId()), SIGKILL);
    for (std::unique_ptr<QProcess> *process : {&m_tone, &m_pulse, &m_sessionManager, &m_pipewire, &m_bus}) {
        if (!*process)
            continue;
        (*process)->terminate();
        if (!(*process)->waitForFinished(5000)) {
            (*process)->kill();
            (*process)->waitForFinished(5000);
        }
        process->reset();
    }
    if (m_heldSocket >= 0)
        ::close(std::exchange(m_heldSocket, -1));
}

bool PrivatePipeWire::pulseRunning() const { return m_pulse && m_pulse->state() == QProcess::Running; }

// Stops the pulse server. With noSocket, the socket file is removed and any held socket closed, so
// clients find no server; it returns true only if the file is gone. Otherwise this process binds
// and listens on the path itself, so connections queue in its backlog until startPulse hands the
// socket to the next pipewire-pulse.
bool PrivatePipeWire::stopPulse(Restart how) {
    if (m_pulse) {
        m_pulse->terminate();
        if (!m_pulse->waitForFinished(5000)) {
            m_pulse->kill();
            m_pulse->waitForFinished(5000);
        }
        m_pulse.reset();
    }
    const QString path = runtimeDir() + "/pulse/native";
    if (how == Restart::noSocket) {
        if (m_heldSocket >= 0)
            ::close(std::exchange(m_heldSocket, -1));
        QFile::remove(path);
        return !QFileInfo::exists(path);
    }
    // A socket already held is kept for the next start.
    if (m_heldSocket >= 0)
        return true;
    // bind fails on an existing path, so a leftover socket file is removed first.
    QFile::remove(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // sun_path must also hold the terminating zero, which the zeroed address{} supplies.
    if (size_t(encoded.size()) >= sizeof address.sun_path) {
        m_why = QStringLiteral("the socket's path is too long");
        return false;
    }
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    // Close-on-exec keeps it out of every child except the one launch places on fd 3.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 128) != 0) {
        m_why = QStringLiteral("the socket could not be held: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_heldSocket = fd;
    return true;
}

bool PrivatePipeWire::startPulse() {
    if (pulseRunning())
        return true;
    QDir().mkpath(runtimeDir() + "/pulse");
    // LISTEN_PID names the process the socket is for: the shell's, which
    // exec keeps.
    m_pulse = launch(QStringLiteral("/bin/sh"),
                     {"-c", m_heldSocket >= 0 ? "export LISTEN_PID=$$; exec pipewire-pulse" : "exec pipewire-pulse"},
                     QStringLiteral("pipewire-pulse.log"), m_heldSocket);
    // Ready once pactl info succeeds, within 20 s; an exited server fails at once.
    if (!waitUntil([&] { return pactl({"info"}) == 0 || m_pulse->state() == QProcess::NotRunning; }, 20000) ||
        m_pulse->state() == QProcess::NotRunning) {
        m_why = QStringLiteral("pipewire-pulse did not answer: ") + logTail(QStringLiteral("pipewire-pulse.log"));
        return false;
    }
    return true;
}

// start() returns at once while pipewire runs, so only the pulse server, the tone, its mute state
// and the defaults are restored.
bool PrivatePipeWire::restore() {
    if (!start() || !startPulse())
        return false;
    if ((!m_tone || m_tone->state() != QProcess::Running) && !startTone())
        return false;
    return muteTone(false) && pactl({"set-default-sink", output}) == 0 &&
           pactl({"set-default-source", microphone}) == 0;
}

// Each chunk after "Sink Input #" starts with the input's index; "Sink Input #42\n..." yields
// "42". Only the first pw-cat input is changed, and false means none was found.
bool PrivatePipeWire::muteTone(bool muted) {
    QString inputs;
    if (pactl({"list", "sink-inputs"}, &inputs) != 0)
        return false;
    for (const QString &input : inputs.split(QStringLiteral("Sink Input #")))
        if (input.contains(QLatin1String("application.name = \"pw-cat\"")))
            return pactl({"set-sink-input-mute", input.section(QLatin1Char('\n'), 0, 0).trimmed(), muted ? "1" : "0"}) ==
                   0;
    return false;
}

// Goes through runPactl with this stack's server address and the client.conf written by start().
int PrivatePipeWire::pactl(const QStringList &arguments, QString *output) const {
    return runPactl(pulseServer(), arguments, output, m_dir.filePath(QStringLiteral("client.conf")));
}
