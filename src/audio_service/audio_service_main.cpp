// quillet-audio: serves the recordings and speaks with an offline voice.
//   quillet-audio [--address 127.0.0.1] [--port 8880] [--folder DIR]
//                 [--request-seconds 30] [--idle-seconds 30]
// With no arguments it serves the recordings that this build made, on the
// loopback address only.
#include "audio_service/audio_server.h"
#include "core/base/quit_signals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillet-audio"));
    // Each log line begins with its time to the second.
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-ddTHH:mm:ss} %{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves Quillet's recordings and speech synthesis."));
    parser.addHelpOption();
    QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                               QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                            QStringLiteral("port"), QStringLiteral("8880"));
    QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("The recordings folder."),
                              QStringLiteral("folder"), QStringLiteral(QUILLET_RECORDINGS_DIR));
    // The help text and the server share the defaults held in Limits.
    const AudioServer::Limits defaults;
    QCommandLineOption requestSeconds(
        QStringLiteral("request-seconds"),
        QStringLiteral("A request's head and body arrive within this from its first byte, else 408."),
        QStringLiteral("seconds"), QString::number(defaults.requestSeconds));
    QCommandLineOption idleSeconds(QStringLiteral("idle-seconds"),
                                   QStringLiteral("A connection without a byte in or out for this long is closed."),
                                   QStringLiteral("seconds"), QString::number(defaults.idleTimeoutSeconds));
    parser.addOptions({address, port, folder, requestSeconds, idleSeconds});
    parser.process(app);

    const QHostAddress host(parser.value(address));
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // toUInt takes any unsigned number, and the quint16 cast below would wrap one past 65535, so
    // it is refused here; a usage error exits 2 and a failure to listen exits 1.
    if (host.isNull() || !portOk || portNumber > 65535) {
        std::fprintf(stderr, "quillet-audio: bad address or port\n");
        return 2;
    }
    AudioServer::Limits limits;
    bool requestOk = false, idleOk = false;
    limits.requestSeconds = parser.value(requestSeconds).toInt(&requestOk);
    limits.idleTimeoutSeconds = parser.value(idleSeconds).toInt(&idleOk);
    // A value that is not a whole number fails toInt, and zero or a negative number is refused as
    // well.
    if (!requestOk || !idleOk || limits.requestSeconds < 1 || limits.idleTimeoutSeconds < 1) {
        std::fprintf(stderr, "quillet-audio: the seconds must be whole numbers from 1\n");
        return 2;
    }
    // A relative --folder is resolved against the current directory; a missing folder only warns,
    // since recordings may appear later.
    const QString root = QDir(parser.value(folder)).absolutePath();
    if (!QDir(root).exists())
        std::fprintf(stderr, "quillet-audio: %s does not exist yet; every recording is 404 until it does\n",
                     qPrintable(root));

    // SIGTERM and SIGINT end the event loop; the server then answers the
    // speech requests still waiting with 503 and stops within a second.
    quitOnTerminationSignals();
    // Writing to a socket whose client has gone then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    AudioServer server(root);
    server.setLimits(limits);
    // bound is the port actually taken, so with --port 0 it is the one the system chose; 0 means
    // listening failed.
    const quint16 bound = server.listen(host, quint16(portNumber));
    if (!bound) {
        std::fprintf(stderr, "quillet-audio: cannot listen on %s:%u\n", qPrintable(host.toString()), portNumber);
        return 1;
    }
    const QString where = host.protocol() == QAbstractSocket::IPv6Protocol
                              ? QStringLiteral("[%1]").arg(host.toString())
                              : host.toString();
    std::printf("quillet-audio: serving %s on http://%s:%u\n", qPrintable(root), qPrintable(where), bound);
    // stdout written to a pipe is fully buffered, so it is flushed for a reader to see the line at
    // once.
    std::fflush(stdout);
    const int rc = app.exec();
    // The server is stopped before "stopped" is printed, so that line follows its last answers.
    server.stop();
    std::printf("quillet-audio: stopped\n");
    std::fflush(stdout);
    return rc;
}
