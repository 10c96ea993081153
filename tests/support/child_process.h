#pragma once

// App processes in tests: the app binary with a home of its own, and the ways
// a test makes a file unwritable or a disk full even when the suite runs as
// root (which writes anywhere and may mount).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace child {

// build/src/app/quillet
QString appBinary();

// HOME, the XDG folders and the runtime folder (mode 0700) inside root, the
// offscreen platform; everything else as the test runs.
QProcessEnvironment environment(const QString &root);

// command run without the capabilities that let root write to read-only files
// and folders; none when that cannot be done here.
std::optional<QStringList> withoutPrivileges(const QStringList &command);

// command run in a mount namespace of its own with a tmpfs of sizeKb mounted
// on folder; none when mounting is not allowed here.
std::optional<QStringList> withSmallDisk(const QString &folder, int sizeKb, const QStringList &command);

// Starts command (program and arguments) with env; false when it does not start.
bool start(QProcess &process, const QStringList &command, const QProcessEnvironment &env);

// Waits for the process to end; its exit code, or -1 when it crashed or did
// not end within timeoutMs (it is killed then).
int exitCode(QProcess &process, int timeoutMs = 60000);

// Re-runs the current test binary without root's write-anywhere capabilities
// when it runs as root, so tests of read-only files behave as for a user.
// Returns when nothing needs doing or it cannot be done.
void dropPrivileges(int argc, char **argv);

// Whether this process can create a file in folder (root usually can).
bool canWriteIn(const QString &folder);

} // namespace child
