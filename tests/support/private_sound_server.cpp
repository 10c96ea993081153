#include "support/private_sound_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>
#include <utility>

namespace {
QString socketIn(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("native")); }

// Keeps the null sink rendering in small blocks. Left with no stream asking
// for a latency (a moment while a stream moves between the remapped
// microphones), it renders seconds at once, and the microphone a stream
// moves to then sends nothing for up to two seconds: a stall no real
// microphone has.
const QString kSteadyListener =
    QStringLiteral("module-loopback source=quillet_null.monitor sink=quillet_drain latency_msec=20 "
                   "source_dont_move=true sink_dont_move=true");

const QString kMicrophoneModule =
    QStringLiteral("module-remap-source master=quillet_null.monitor source_name=quillet_mic");
} // namespace

PrivateSoundServer::PrivateSoundServer() : m_dir(QStringLiteral("/tmp/quillet-sound.XXXXXX")) {}

PrivateSoundServer::~PrivateSoundServer() { kill(); }

namespace {
// Made by use(); ended by endAny() (the process ends without running its
// statics' destructors).
PrivateSoundServer *processServer = nullptr;
} // namespace

PrivateSoundServer &PrivateSoundServer::instance() {
    if (!processServer)
        processServer = new PrivateSoundServer;
    return *processServer;
}

void PrivateSoundServer::endAny() {
    delete std::exchange(processServer, nullptr);
}

void PrivateSoundServer::use() {
    PrivateSoundServer &server = instance();
    qputenv("PULSE_SERVER", ("unix:" + socketIn(server.m_dir)).toLocal8Bit());
    if (!server.start())
        qWarning("The test's own sound server did not start: %s", qPrintable(server.why()));
}

bool PrivateSoundServer::start() {
    if (running())
        return true;
    if (m_server) {
        // It ended by itself: what it said goes with the next failure.
        m_ended = QStringLiteral("it had ended (exit %1, %2); ")
                      .arg(m_server->exitCode())
                      .arg(m_server->exitStatus() == QProcess::CrashExit ? "crashed" : "exited");
        m_server.reset();
    }
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no folder for it");
        return false;
    }
    m_server = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("pulse")));
    env.remove(QStringLiteral("PULSE_SERVER"));
    // Not on the run's session bus, where another test's server holds the name.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("DISPLAY"), QString());
    m_server->setProcessEnvironment(env);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its server with it.
    m_server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_server->setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server->start(QStringLiteral("pulseaudio"),
                    {"-n", "--use-pid-file=no", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketIn(m_dir),
                     "--load=module-null-sink sink_name=quillet_null",
                     "--load=module-sine sink=quillet_null frequency=440", "--load=module-null-sink sink_name=quillet_drain",
                     "--load=" + kSteadyListener,
                     "--load=" + kMicrophoneModule});
    if (!m_server->waitForStarted(10000)) {
        m_why = QStringLiteral("pulseaudio did not start: ") + m_server->errorString();
        m_server.reset();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (pactl({"info"}) != 0) {
        if (waited.elapsed() > 30000 || m_server->state() == QProcess::NotRunning) {
            QFile log(m_dir.filePath(QStringLiteral("server.log")));
            log.open(QIODevice::ReadOnly);
            m_why = m_ended + QStringLiteral("pulseaudio did not answer: ") +
                    QString::fromLocal8Bit(log.readAll().right(600));
            kill();
            return false;
        }
        QTest::qWait(20);
    }
    pactl({"set-default-sink", "quillet_null"});
    pactl({"set-default-source", microphone});
    return true;
}

void PrivateSoundServer::kill() {
    if (!m_server)
        return;
    m_server->kill();
    m_server->waitForFinished(10000);
    m_server.reset();
}

bool PrivateSoundServer::removeSocket() { return QFile::remove(socketIn(m_dir)); }

bool PrivateSoundServer::running() const { return m_server && m_server->state() == QProcess::Running; }

int PrivateSoundServer::pactl(const QStringList &arguments, QString *output) const {
    return runPactl("unix:" + socketIn(m_dir), arguments, output);
}

int runPactl(const QString &server, const QStringList &arguments, QString *output, const QString &clientConfig) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), server);
    if (!clientConfig.isEmpty())
        env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("pactl"), arguments);
    // The event loop turns meanwhile: a server starting on a busy machine
    // can keep pactl a second or more, and what a test watches (the app's
    // reconnection, its loop's beat) goes on as it would with a real one.
    if (!QTest::qWaitFor([&run] { return run.state() == QProcess::NotRunning; }, 10000)) {
        run.kill();
        run.waitForFinished();
        return -1;
    }
    if (run.error() == QProcess::FailedToStart)
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(run.readAll());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

bool PrivateSoundServer::unloadMicrophone() {
    QString modules;
    if (pactl({"list", "short", "modules"}, &modules) != 0 || pactl({"suspend-sink", "quillet_null", "1"}) != 0 ||
        pactl({"suspend-sink", "quillet_drain", "1"}) != 0)
        return false;
    for (const QString &line : modules.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("source_name=quillet_mic")))
            return pactl({"unload-module", line.section(QLatin1Char('\t'), 0, 0)}) == 0;
    return false;
}

bool PrivateSoundServer::loadMicrophone() {
    if (pactl(QStringList{"load-module"} + kMicrophoneModule.split(QLatin1Char(' '))) != 0 ||
        pactl({"suspend-sink", "quillet_null", "0"}) != 0 || pactl({"suspend-sink", "quillet_drain", "0"}) != 0)
        return false;
    return pactl({"set-default-source", microphone}) == 0;
}

bool PrivateSoundServer::restore() {
    if (!start())
        return false;
    QString sources;
    if (pactl({"list", "short", "sources"}, &sources) != 0)
        return false;
    if (!sources.contains(QLatin1String(microphone)) && !loadMicrophone())
        return false;
    return pactl({"suspend-sink", "quillet_null", "0"}) == 0 && pactl({"suspend-sink", "quillet_drain", "0"}) == 0 &&
           suspendMicrophone(false) &&
           pactl({"set-default-source", microphone}) == 0;
}

bool PrivateSoundServer::suspendMicrophone(bool suspended) {
    return pactl({"suspend-source", microphone, suspended ? "1" : "0"}) == 0;
}
