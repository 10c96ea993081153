// The audio service against nginx serving the same folder on loopback, both
// started here, loaded with wrk: 6.6 KB word clips on one kept-alive
// connection, a 10.8 MB listening recording at 128 connections; then 150
// clients that ask for the recording and read nothing while a normal client
// asks for word clips on fresh connections; 400 readers of the recording at
// 2 KB/s while another client asks for word clips. Prints requests/s, median
// latency and peak resident memory side by side. Then the speech API at its
// worst, for each voice at speed 0.25: 2,000 characters of letters read one
// by one, alone and four and five at once, and 2,000 characters of ordinary
// text, with a short request sent just after them; how long each takes, and
// the peak memory of the service and of festival, and the service's after.
// Usage: bench_audio_service [seconds per wrk run, default 10]
//        bench_audio_service --sharing [seconds, default 60]: the speech
// places shared between clients, alone (see sharingRun).
#include "audio_service/audio_server.h"
#include "bench_support.h"
#include "core/content/app_sentences.h"
#include "core/models/sentence_model.h"
#include "support/raw_http.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {
const int kClips = 100;

struct Server {
    QString name;
    QProcess process;
    QByteArray base;
    double peakMiB = 0;

    // Every process of the server (nginx: its master and workers).
    QStringList pids() const {
        const QString pid = QString::number(process.processId());
        return QStringList{pid} + children(pid);
    }
    // The children of every thread of a process (festival is started by one
    // of the service's own threads).
    static QStringList children(const QString &pid) {
        QStringList out;
        for (const QString &task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QByteArray listed = readAll(QStringLiteral("/proc/%1/task/%2/children").arg(pid, task));
            for (const QByteArray &c : listed.simplified().split(' '))
                if (!c.isEmpty())
                    out << QString::fromLatin1(c);
        }
        return out;
    }
    void sample() {
        double sum = 0;
        for (const QString &pid : pids())
            sum += std::max(0.0, bench::residentMiB(pid));
        peakMiB = std::max(peakMiB, sum);
    }
    static QByteArray readAll(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

struct Figures {
    double requestsPerSecond = 0;
    double p50Ms = 0;
};

double toMs(const QString &value, const QString &unit) {
    const double v = value.toDouble();
    return unit == QLatin1String("us") ? v / 1000 : unit == QLatin1String("s") ? v * 1000 : v;
}

// One wrk run against the server, its memory sampled meanwhile.
Figures runWrk(Server &server, const QStringList &args, const QString &path) {
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"), args + QStringList{"--latency", QString::fromLatin1(server.base) + path});
    wrk.waitForStarted();
    while (!wrk.waitForFinished(100))
        server.sample();
    const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
    Figures f;
    static const QRegularExpression rps(QStringLiteral("Requests/sec:\\s+([0-9.]+)"));
    static const QRegularExpression p50(QStringLiteral("\\s50%\\s+([0-9.]+)(us|ms|s)"));
    f.requestsPerSecond = rps.match(out).captured(1).toDouble();
    const auto m = p50.match(out);
    f.p50Ms = toMs(m.captured(1), m.captured(2));
    // A run with errors measures the errors.
    if (f.requestsPerSecond == 0 || out.contains(QLatin1String("Non-2xx")) || out.contains(QLatin1String("Socket errors")))
        QTextStream(stderr) << server.name << ": wrk said:\n" << out << wrk.readAllStandardError();
    return f;
}

struct Stalled {
    double medianMs = 0;
    double worstMs = 0;
};

// 150 readers of the recording that read nothing, and a normal client's
// word clips on fresh connections meanwhile.
Stalled stalledReaders(Server &server) {
    const quint16 port = portOf(server.base);
    std::vector<std::unique_ptr<RawClient>> stalled;
    for (int i = 0; i < 150; ++i) {
        stalled.push_back(std::make_unique<RawClient>(port));
        stalled.back()->send("GET /Quillet/Listening/Listening.Test.1.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    QThread::msleep(500);
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
        server.sample();
        QElapsedTimer t;
        t.start();
        RawClient c(port);
        c.send(QStringLiteral("GET /Quillet/Vocabulary/word%1.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                   .arg(i % kClips + 1)
                   .toLatin1());
        const RawClient::Read r = c.read(10000);
        times.push_back(r.status() == 200 ? bench::ms(t.nsecsElapsed()) : 10000);
        QThread::msleep(50);
    }
    server.sample();
    return {bench::median(times), *std::max_element(times.begin(), times.end())};
}

struct Readers {
    int answered = 0, inTime = 0, asked = 0; // of the clips; inTime: within 1 s
    double medianMs = 0, worstMs = 0;
    int connections = 0; // the readers made, shut ones made again
};

// 400 readers of the recording, each from an address of its own (so each
// within its address's share), taking 2 KB/s each (200
// bytes every 0.1 s, a small receive buffer), connecting again as soon as
// they are shut; once they have held the connections for two windows of
// the service's reader rate, a client from another address asks for 20 word
// clips on fresh connections, 0.25 s apart.
Readers slowReaders(Server &server) {
    const quint16 port = portOf(server.base);
    Crowd readers(port, {"127.0.1.1", 400, 400, "GET /Quillet/Listening/Listening.Test.1.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
                         200, std::chrono::milliseconds(100), 4096});
    for (int i = 0; i < 120; ++i) {
        QThread::msleep(100);
        server.sample();
    }
    Readers out;
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        server.sample();
        QElapsedTimer t;
        t.start();
        RawClient c(port, "127.0.0.3");
        c.send(QStringLiteral("GET /Quillet/Vocabulary/word%1.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                   .arg(i % kClips + 1)
                   .toLatin1());
        const RawClient::Read r = c.read(10000, RawClient::whole);
        const double ms = r.status() == 200 ? bench::ms(t.nsecsElapsed()) : 10000;
        times.push_back(ms);
        ++out.asked;
        out.answered += r.status() == 200;
        out.inTime += ms < 1000;
        QThread::msleep(250);
    }
    out.medianMs = bench::median(times);
    out.worstMs = *std::max_element(times.begin(), times.end());
    out.connections = readers.connections();
    return out;
}

struct SpeechRun {
    QList<int> statuses;           // of the long requests
    double firstS = 0, lastS = 0;  // when the first and the last of them was answered
    int shortStatus = 0;
    double shortS = 0;
    double serviceMiB = 0, festivalMiB = 0, afterMiB = 0;
};

// `count` requests of `input` at speed 0.25 at once and, when asked,
// "Hello there." at speed 1 sent 0.3 s after them; the peak memory of the
// service and of festival meanwhile, and the service's 2 s after the last
// answer.
SpeechRun speechRun(Server &service, const QString &voice, const QString &input, int count, bool withShort) {
    auto body = [&voice](const QString &text, double speed) {
        return speechPost(QJsonDocument(QJsonObject{{"input", text}, {"voice", voice}, {"speed", speed}})
                              .toJson(QJsonDocument::Compact));
    };
    struct Asked {
        std::unique_ptr<RawClient> client;
        QByteArray bytes;
        int status = 0;
        double seconds = 0;
        QElapsedTimer since;
    };
    const quint16 port = portOf(service.base);
    std::vector<Asked> asked(size_t(count + (withShort ? 1 : 0)));
    for (size_t i = 0; i < asked.size(); ++i) {
        const bool isShort = withShort && i + 1 == asked.size();
        if (isShort)
            QThread::msleep(300);
        // Each from an address of its own: one address holds at most two places.
        asked[i].client = std::make_unique<RawClient>(port, QByteArray("127.0.0.") + QByteArray::number(2 + i));
        asked[i].since.start();
        asked[i].client->send(isShort ? body(QStringLiteral("Hello there."), 1.0) : body(input, 0.25));
    }
    const QString pid = QString::number(service.process.processId());
    SpeechRun run;
    QElapsedTimer t;
    t.start();
    for (bool waiting = true; waiting && t.elapsed() < 900000;) {
        run.serviceMiB = std::max(run.serviceMiB, bench::residentMiB(pid));
        double festival = 0;
        for (const QString &child : Server::children(pid))
            festival += std::max(0.0, bench::residentMiB(child));
        run.festivalMiB = std::max(run.festivalMiB, festival);
        waiting = false;
        for (Asked &a : asked) {
            if (a.status)
                continue;
            const RawClient::Read r = a.client->read(10);
            a.bytes += r.bytes;
            if (RawClient::whole(a.bytes) || r.closed) {
                a.status = a.bytes.startsWith("HTTP/1.") ? a.bytes.mid(9, 3).toInt() : -1;
                a.seconds = a.since.elapsed() / 1000.0;
            }
            waiting = waiting || !a.status;
        }
    }
    for (int i = 0; i < count; ++i) {
        run.statuses << asked[size_t(i)].status;
        run.firstS = i ? std::min(run.firstS, asked[size_t(i)].seconds) : asked[size_t(i)].seconds;
        run.lastS = std::max(run.lastS, asked[size_t(i)].seconds);
    }
    if (withShort) {
        run.shortStatus = asked.back().status;
        run.shortS = asked.back().seconds;
    }
    QThread::msleep(2000);
    run.afterMiB = bench::residentMiB(pid);
    return run;
}

// Clients asking for speech one request at a time, each from an address of
// its own for `seconds`: polite ones ask for the built-in sentences in turn
// and come back after Retry-After when refused; greedy ones ask for `long`
// at speed 0.25 again at once, whatever the answer. Per polite client: its
// first answer's time (-1: none) and its answers.
struct Sharing {
    std::vector<double> firstS;
    std::vector<int> answered;
};
Sharing sharingRun(quint16 port, int polite, int greedy, const QString &longText, int seconds) {
    QStringList sentences;
    for (const BuiltInEntry &e : appSentences())
        sentences << SentenceModel::fromEntry(e).english;
    struct Client {
        QByteArray from;
        bool greedy = false;
        std::unique_ptr<RawClient> socket;
        QByteArray bytes;
        qint64 nextAt = 0;
        int text = 0;
        double firstS = -1;
        int answered = 0;
    };
    std::vector<Client> clients;
    for (int i = 0; i < polite + greedy; ++i)
        clients.push_back({"127.0.0." + QByteArray::number(2 + i), i >= polite, nullptr, {}, 0, i * 6, -1, 0});
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000LL) {
        for (Client &c : clients) {
            if (!c.socket) {
                if (t.elapsed() < c.nextAt)
                    continue;
                c.socket = std::make_unique<RawClient>(port, c.from);
                const QString input = c.greedy ? longText : sentences[c.text % sentences.size()];
                c.socket->send(speechPost(QJsonDocument(QJsonObject{{"input", input}, {"speed", c.greedy ? 0.25 : 1.0}})
                                              .toJson(QJsonDocument::Compact)));
                c.bytes.clear();
            }
            const RawClient::Read r = c.socket->read(1);
            c.bytes += r.bytes;
            if (!RawClient::whole(c.bytes) && !r.closed)
                continue;
            const int status = c.bytes.startsWith("HTTP/1.") ? c.bytes.mid(9, 3).toInt() : 0;
            c.socket.reset();
            if (status == 200) {
                ++c.answered;
                ++c.text;
                if (c.firstS < 0)
                    c.firstS = t.elapsed() / 1000.0;
            }
            c.nextAt = t.elapsed() + (status == 503 && !c.greedy ? 2000 : 0);
        }
    }
    Sharing out;
    for (const Client &c : clients)
        if (!c.greedy) {
            out.firstS.push_back(c.firstS);
            out.answered.push_back(c.answered);
        }
    return out;
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool startNginx(Server &server, const QString &dir, const QString &root) {
    const quint16 port = freePort();
    QDir(dir).mkpath(QStringLiteral("temp"));
    // The usual static-file set-up: sendfile, no Nagle, kept-alive
    // connections, one worker per core; workers as this user (root's
    // nginx would hand them to nobody, who cannot read the temporary
    // folder); pid, logs and temp files here.
    const QString conf = QStringLiteral(
                             "daemon off;\nuser %4;\nworker_processes auto;\npid %1/nginx.pid;\n"
                             "error_log %1/error.log;\n"
                             "events { worker_connections 1024; }\n"
                             "http {\n  access_log off;\n  sendfile on;\n  tcp_nopush on;\n  tcp_nodelay on;\n"
                             "  keepalive_requests 1000000;\n  default_type audio/mpeg;\n"
                             "  client_body_temp_path %1/temp/body;\n  proxy_temp_path %1/temp/proxy;\n"
                             "  fastcgi_temp_path %1/temp/fastcgi;\n  uwsgi_temp_path %1/temp/uwsgi;\n"
                             "  scgi_temp_path %1/temp/scgi;\n"
                             "  server {\n    listen 127.0.0.1:%2;\n    location /Quillet/ { alias %3/; }\n  }\n}\n")
                             .arg(dir)
                             .arg(port)
                             .arg(root)
                             .arg(QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    QFile f(dir + QStringLiteral("/nginx.conf"));
    if (!f.open(QIODevice::WriteOnly) || f.write(conf.toUtf8()) < 0)
        return false;
    f.close();
    server.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.process.start(QStringLiteral("nginx"), {"-p", dir, "-e", dir + QStringLiteral("/error.log"), "-c",
                                                   dir + QStringLiteral("/nginx.conf")});
    if (!server.process.waitForStarted())
        return false;
    server.base = "http://127.0.0.1:" + QByteArray::number(port);
    for (int i = 0; i < 100; ++i) {
        RawClient c(port);
        if (c.connected())
            return true;
        QThread::msleep(50);
    }
    return false;
}

void stop(Server &server) {
    server.process.terminate();
    if (!server.process.waitForFinished(5000))
        server.process.kill();
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc > 1 && QByteArray(argv[1]) == "--sharing") {
        const int seconds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 60;
        QTemporaryDir dir;
        QProcess process;
        process.setStandardErrorFile(QProcess::nullDevice());
        const QByteArray base = startAudioService(process, dir.path());
        if (base.isEmpty()) {
            out << "could not start the service\n";
            return 1;
        }
        const QString ordinary = QStringLiteral("The graph shows a steady rise in the number of households with "
                                                "access to the internet over the decade. ")
                                     .repeated(30)
                                     .left(AudioServer::Limits{}.maxInputChars);
        auto print = [&out](const char *what, const Sharing &s) {
            QStringList first, answered;
            for (size_t i = 0; i < s.firstS.size(); ++i) {
                first << (s.firstS[i] < 0 ? QStringLiteral("none") : QString::number(s.firstS[i], 'f', 1));
                answered << QString::number(s.answered[i]);
            }
            out << what << ": first answer (s) " << first.join(' ') << "; answers " << answered.join(' ') << '\n';
            out.flush();
        };
        print("8 polite clients", sharingRun(portOf(base), 8, 0, ordinary, seconds));
        print("1 polite client beside 5 greedy ones", sharingRun(portOf(base), 1, 5, ordinary, seconds));
        process.terminate();
        process.waitForFinished(10000);
        return 0;
    }
    const int seconds = bench::roundsArg(argc, argv, 10);

    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/recordings");
    QDir().mkpath(root + QStringLiteral("/Vocabulary"));
    QDir().mkpath(root + QStringLiteral("/Listening"));
    QRandomGenerator gen(67);
    auto write = [&gen](const QString &path, qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(gen.bounded(256));
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == size;
    };
    for (int i = 1; i <= kClips; ++i)
        write(root + QStringLiteral("/Vocabulary/word%1.mp3").arg(i), 6600);
    write(root + QStringLiteral("/Listening/Listening.Test.1.mp3"), 10800000);
    QFile script(dir.path() + QStringLiteral("/clips.lua"));
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("local i = 0\nrequest = function()\n  i = i %% %1 + 1\n"
                                "  return wrk.format(nil, \"/Quillet/Vocabulary/word\" .. i .. \".mp3\")\nend\n")
                     .arg(kClips)
                     .toUtf8()
                     .replace("%%", "%"));
    script.close();

    Server service, nginx;
    service.name = QStringLiteral("quillet-audio");
    nginx.name = QStringLiteral("nginx");
    // The service logs a line per request; the log is not what is measured.
    service.process.setStandardErrorFile(QProcess::nullDevice());
    service.base = startAudioService(service.process, root);
    if (service.base.isEmpty() || !startNginx(nginx, dir.path(), root)) {
        out << "could not start the service or nginx\n";
        return 1;
    }
    const QString d = QString::number(seconds) + QLatin1Char('s');
    const QStringList clips{"-t1", "-c1", "-d", d, "-s", script.fileName()};
    const QStringList large{"-t4", "-c128", "-d", d, "--timeout", "30s"};

    out << "case                                 quillet-audio            nginx                ratio\n";
    out.flush();
    auto row = [&out](const QString &name, const Figures &a, const Figures &b) {
        out << QStringLiteral("%1 %2 req/s p50 %3 ms  %4 req/s p50 %5 ms  %6x\n")
                   .arg(name, -34)
                   .arg(a.requestsPerSecond, 8, 'f', 0)
                   .arg(a.p50Ms, 6, 'f', 2)
                   .arg(b.requestsPerSecond, 8, 'f', 0)
                   .arg(b.p50Ms, 6, 'f', 2)
                   .arg(a.requestsPerSecond / std::max(1.0, b.requestsPerSecond), 0, 'f', 2);
        out.flush();
    };
    Figures a = runWrk(service, clips, {}), b = runWrk(nginx, clips, {});
    row(QStringLiteral("word clips, 1 kept-alive connection"), a, b);
    a = runWrk(service, large, QStringLiteral("/Quillet/Listening/Listening.Test.1.mp3"));
    b = runWrk(nginx, large, QStringLiteral("/Quillet/Listening/Listening.Test.1.mp3"));
    row(QStringLiteral("10.8 MB recording, 128 connections"), a, b);
    const Stalled sa = stalledReaders(service), sb = stalledReaders(nginx);
    out << QStringLiteral("%1 median %2 ms worst %3 ms   median %4 ms worst %5 ms\n")
               .arg(QStringLiteral("word clip beside 150 stalled readers"), -34)
               .arg(sa.medianMs, 0, 'f', 2)
               .arg(sa.worstMs, 0, 'f', 1)
               .arg(sb.medianMs, 0, 'f', 2)
               .arg(sb.worstMs, 0, 'f', 1);
    const Readers readers = slowReaders(service);
    out << QStringLiteral("%1 %2 of %3 answered, %4 within 1 s, median %5 ms, worst %6 ms (readers connected %7 times)\n")
               .arg(QStringLiteral("word clip beside 400 readers at 2 KB/s"), -34)
               .arg(readers.answered)
               .arg(readers.asked)
               .arg(readers.inTime)
               .arg(readers.medianMs, 0, 'f', 2)
               .arg(readers.worstMs, 0, 'f', 1)
               .arg(readers.connections);
    out << QStringLiteral("%1 %2 MiB                 %3 MiB\n")
               .arg(QStringLiteral("peak resident memory (all runs)"), -34)
               .arg(service.peakMiB, 6, 'f', 1)
               .arg(nginx.peakMiB, 6, 'f', 1);
    out.flush();
    stop(nginx);
    // The worst input the service takes: 2,000 characters of letters read
    // one by one ("W" is "double you"), which reach the bound of minutes of
    // speech; and the longest ordinary text.
    const QString letters = (QString(40, u'W') + ' ').repeated(50).left(AudioServer::Limits{}.maxInputChars);
    const QString ordinary = QStringLiteral("The graph shows a steady rise in the number of households with access "
                                            "to the internet over the decade. ")
                                 .repeated(30)
                                 .left(AudioServer::Limits{}.maxInputChars);
    struct Case {
        const char *name;
        QString input;
        int count;
        bool withShort;
    };
    const std::vector<Case> cases{{"2,000 letters", letters, 1, true},
                                  {"2,000 letters", letters, 4, true},
                                  {"2,000 letters", letters, 5, false},
                                  {"2,000 ordinary", ordinary, 1, true}};
    for (const QString &voice : {QStringLiteral("flite-rms"), QStringLiteral("hts-slt")}) {
        for (const Case &c : cases) {
            const SpeechRun s = speechRun(service, voice, c.input, c.count, c.withShort);
            QStringList statuses;
            for (int status : s.statuses)
                statuses << QString::number(status);
            out << QStringLiteral("speech, %1: %2 x %3 at 0.25: %4 in %5-%6 s")
                       .arg(voice)
                       .arg(c.count)
                       .arg(QLatin1String(c.name))
                       .arg(statuses.join(' '))
                       .arg(s.firstS, 0, 'f', 1)
                       .arg(s.lastS, 0, 'f', 1);
            if (c.withShort)
                out << QStringLiteral("; \"Hello there.\" 0.3 s after: %1 in %2 s").arg(s.shortStatus).arg(s.shortS, 0, 'f', 2);
            out << QStringLiteral("; peak %1 MiB, %2 MiB 2 s after; festival %3 MiB\n")
                       .arg(s.serviceMiB, 0, 'f', 1)
                       .arg(s.afterMiB, 0, 'f', 1)
                       .arg(s.festivalMiB, 0, 'f', 1);
            out.flush();
        }
    }
    stop(service);
    return 0;
}
