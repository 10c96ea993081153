/*
 * Helpers for tests that run the app binary as a child process: a private environment under a root
 * folder, command wrappers that drop root's capabilities through setpriv or give a folder a small
 * tmpfs in a private mount namespace through unshare, start and exit helpers with time limits, and
 * a re-exec of the test binary without privileges. A wrapper returns nullopt when its tool is
 * missing or, for the disk, when a probe run fails.
 */
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <unistd.h>

namespace child {

QString appBinary() { return QStringLiteral(QUILLET_APP_BINARY); }

// Every per-user folder points inside root; the runtime folder is owner-only, and the offscreen
// platform lets the child run with no display.
QProcessEnvironment environment(const QString &root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = root + QStringLiteral("/home");
    const QString runtime = root + QStringLiteral("/runtime");
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

std::optional<QStringList> withoutPrivileges(const QStringList &command) {
    if (::geteuid() != 0)
        return command;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return std::nullopt;
    return QStringList{setpriv, QStringLiteral("--bounding-set=-all"), QStringLiteral("--inh-caps=-all"), QStringLiteral("--")}
           + command;
}

std::optional<QStringList> withSmallDisk(const QString &folder, int sizeKb, const QStringList &command) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return std::nullopt;
    // The shell gets folder as $0, mounts a tmpfs of sizeKb kilobytes on it, then execs the
    // command from its remaining arguments.
    const QStringList wrapped = QStringList{unshare, QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                                            QStringLiteral("-c"),
                                            QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$0\" && exec \"$@\"").arg(sizeKb),
                                            folder}
                                + command;
    // Probe: the same wrapper around a command that does nothing.
    QProcess probe;
    QDir().mkpath(folder);
    // The six wrapper arguments after unshare, with /bin/true as the command, test whether the
    // mount is allowed here; the folder must exist before mounting.
    probe.start(wrapped.first(), wrapped.mid(1, 6) + QStringList{QStringLiteral("/bin/true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    return wrapped;
}

bool start(QProcess &process, const QStringList &command, const QProcessEnvironment &env) {
    process.setProcessEnvironment(env);
    process.start(command.first(), command.mid(1));
    return process.waitForStarted(10000);
}

int exitCode(QProcess &process, int timeoutMs) {
    // A child that outlives the limit is killed and gives -1, as does one that crashed.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void dropPrivileges(int argc, char **argv) {
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QUILLET_TEST_UNPRIVILEGED"))
        return;
    QStringList command;
    for (int i = 0; i < argc; ++i)
        command << QString::fromLocal8Bit(argv[i]);
    const auto wrapped = withoutPrivileges(command);
    if (!wrapped)
        return;
    // Marks the re-executed process so it does not wrap itself again.
    qputenv("QUILLET_TEST_UNPRIVILEGED", "1");
    // The byte arrays keep the strings alive for the char pointers execv receives; args[0] is the
    // setpriv path from findExecutable.
    std::vector<QByteArray> bytes;
    for (const QString &part : *wrapped)
        bytes.push_back(part.toLocal8Bit());
    std::vector<char *> args;
    for (auto &b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    // Not replaced: the tests that need it skip.
}

// Writable when a temporary file can be opened there; the file is removed when the probe goes out
// of scope.
bool canWriteIn(const QString &folder) {
    QTemporaryFile probe(folder + QStringLiteral("/probe-XXXXXX"));
    return probe.open();
}

} // namespace child
