#include "audio_service/audio_server.h"

#include "audio_service/connection_room.h"
#include "audio_service/content_lengths.h"
#include "audio_service/log_throttle.h"
#include "audio_service/mp3_encoder.h"
#include "audio_service/prepared_voice.h"
#include "audio_service/speech_admission.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

#include <microhttpd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/openat2.h>
#include <linux/tcp.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
qint64 nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const QString kPrefix = QStringLiteral("/Quillet/");
const QByteArray kSpeechPath = "/v1/audio/speech";
// The voice the speech request's own default names.
const QString kRequestDefaultVoice = QStringLiteral("af_heart");

struct Answer {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

Answer text(int status, const QByteArray &reason) {
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, reason + '\n'};
}

Answer busy(const QByteArray &reason) {
    Answer a = text(503, reason);
    a.headers.emplaceBack("Retry-After", "2");
    return a;
}

// One request from its head to its answer (libmicrohttpd's request context).
struct Request {
    QString line; // address, method and target, for the log
    qint64 started = 0;
    bool speech = false;
    bool answered = false;
    bool sent = false; // the answer was queued (else the connection closes unanswered)
    bool queued = false; // handed to the speaker
    bool dropped = false; // its client went before its answer: closed unanswered, logged as such
    QByteArray body;
    std::optional<Answer> spoken; // set under the speaker's lock before the connection resumes, taken once answered
};

// One connection (its socket context), so that it can give way when the
// connections run short, and a request that arrives too slowly is cut.
struct Connection : ConnectionRoom::Seat {
    using State = ConnectionRoom::State;
    MHD_Connection *mhd = nullptr;
    int fd = -1;
    QString peer; // its client's address, for the log
    // The bytes it had received when its last request became whole: any
    // beyond are the next request's, even those sent while it was answered.
    quint64 receivedBefore = 0;
    QString method, target; // of the request arriving, once read; for the log
};

// The bytes a connection has received so far; 0 when the kernel does not say.
quint64 bytesReceived(int fd) {
    tcp_info info = {};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0
        || size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return 0;
    return info.tcpi_bytes_received;
}

// The bytes of its answers a connection's client has acknowledged so far.
std::optional<quint64> bytesTaken(int fd) {
    tcp_info info = {};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0
        || size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return std::nullopt;
    return info.tcpi_bytes_acked;
}

// A speech request whose answer has not gone out.
struct Waiter {
    MHD_Connection *connection = nullptr;
    Request *request = nullptr;
    QString address; // the client's, to share places between clients
    int fd = -1;     // its socket, to see whether the client has gone
};

// Whether the client closed or reset its end: a client that stops sending
// is gone for the library too.
bool clientGone(int fd) {
    pollfd p{fd, POLLRDHUP, 0};
    return fd >= 0 && ::poll(&p, 1, 0) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

// A speech request and how far it is spoken.
struct Job {
    Waiter waiter;
    AudioServer::Speech speech;
    // Cut before any piece is spoken, on the speaker's thread: counting a
    // piece's phones takes flite's lock, which a synthesis holds for seconds.
    QStringList pieces;
    qsizetype next = 0;               // the next piece to speak
    double seconds = 0;               // of speech so far
    std::unique_ptr<Mp3Encoder> mp3;  // made at the first piece's sample rate
};

// The voice speaking and the requests waiting for it. Its thread holds it
// too: a stop may leave a synthesis to end on its own.
struct Speaker {
    explicit Speaker(VoiceFactory factory) : voices(std::move(factory)) {}
    VoicePool voices;
    int maxSpeechMinutes = 0;
    SpeechAdmission admission;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> queue;         // waiting for their next turn
    std::optional<Waiter> current; // the one whose piece is being spoken
    bool stopping = false;
    bool ended = false;            // the speaker's thread has returned
    int inFlight = 0; // accepted speech requests whose answer has not gone out
    // Connections the speaker's thread is resuming outside the lock: the
    // library must outlive each call.
    int resuming = 0;
};

Answer pastItsMinutes(const Speaker &s) {
    return text(413, "input is longer than " + QByteArray::number(s.maxSpeechMinutes)
                         + (s.maxSpeechMinutes == 1 ? " minute" : " minutes") + " of speech");
}

// The estimate of a text's length in speech is from above: our voices
// speak ordinary text in 0.75-0.9 of it. Past the bound by this much, no
// voice would end within it.
constexpr double kEstimateMargin = 1.5;

// A new request cut into its pieces, without a word spoken: refused at once
// when its length in speech, estimated from above, is well past the bound
// (the cutting stops there: letters read one by one take flite's text
// analysis a second or more for 2,000 characters).
std::optional<Answer> cutTurn(const Speaker &s, Job &job) {
    try {
        const double most = s.maxSpeechMinutes * 60.0 * kEstimateMargin;
        double seconds = 0;
        job.pieces = PreparedVoice::pieces(job.speech.prepared, job.speech.speed, &seconds, most);
        if (job.pieces.isEmpty())
            throw std::runtime_error("the text has nothing a voice can say");
        if (seconds > most)
            return pastItsMinutes(s);
        return std::nullopt;
    } catch (const std::exception &e) {
        return text(500, QByteArray("synthesis failed: ") + e.what());
    }
}

// One turn of the request: its next piece spoken, levelled and encoded.
// Its answer when that was the last piece, or when it failed or went past
// its minutes of speech (the answer has not begun, so 413 is still open).
std::optional<Answer> speakTurn(Speaker &s, Job &job) {
    try {
        Pcm pcm = s.voices.voice(job.speech.voice).speakPiece(job.pieces[job.next], job.speech.speed);
        if (job.mp3 && pcm.sampleRate != job.mp3->sampleRate())
            throw std::runtime_error("the voice changed its sample rate within one text");
        job.seconds += pcm.seconds();
        // Counted as spoken too: within the margin, and should a voice be
        // slower than the estimate.
        if (job.seconds > s.maxSpeechMinutes * 60.0)
            return pastItsMinutes(s);
        // Levelled piece by piece: the whole text is never held.
        levelPeak(pcm);
        if (!job.mp3)
            job.mp3 = std::make_unique<Mp3Encoder>(pcm.sampleRate);
        job.mp3->add(pcm.samples);
        if (++job.next < job.pieces.size())
            return std::nullopt;
        return Answer{200, {{"Content-Type", "audio/mpeg"}}, job.mp3->finish()};
    } catch (const std::exception &e) {
        return text(500, QByteArray("synthesis failed: ") + e.what());
    }
}

// Requests whose client has gone leave the queue unspoken; false when none
// had. Their connections are resumed to be closed, under no lock.
bool dropGone(Speaker &s, std::unique_lock<std::mutex> &guard) {
    std::vector<Job> gone;
    for (auto it = s.queue.begin(); it != s.queue.end();) {
        if (!clientGone(it->waiter.fd)) {
            ++it;
            continue;
        }
        Request *r = it->waiter.request;
        r->dropped = true;
        qInfo().noquote() << QStringLiteral("%1 - 0 %2ms (client gone; %3)")
                                 .arg(r->line)
                                 .arg(nowMs() - r->started)
                                 .arg(it->pieces.isEmpty() ? QStringLiteral("not spoken")
                                                           : QStringLiteral("%1 of %2 pieces spoken")
                                                                 .arg(it->next)
                                                                 .arg(it->pieces.size()));
        gone.push_back(std::move(*it));
        it = s.queue.erase(it);
    }
    if (gone.empty())
        return false;
    ++s.resuming;
    s.changed.notify_all();
    guard.unlock();
    for (const Job &job : gone)
        MHD_resume_connection(job.waiter.connection);
    gone.clear();
    malloc_trim(0);
    guard.lock();
    --s.resuming;
    s.changed.notify_all();
    return true;
}

// One piece of the request at the front at a time, then it goes to the back:
// requests take turns, so a short one waits for one piece of a long one,
// never for all of it, and only one piece's samples are held at a time. A
// new request is cut into pieces before the next piece is spoken, keeping
// its place, so one past its bound is refused at once. Between pieces,
// requests whose client has gone are dropped.
void speakLoop(const std::shared_ptr<Speaker> &s) {
    std::unique_lock guard(s->lock);
    for (;;) {
        s->changed.wait(guard, [&] { return s->stopping || !s->queue.empty(); });
        if (s->queue.empty())
            break;
        if (dropGone(*s, guard))
            continue;
        const auto uncut = std::find_if(s->queue.begin(), s->queue.end(), [](const Job &j) { return j.pieces.isEmpty(); });
        const bool cutting = uncut != s->queue.end();
        const auto at = cutting ? uncut - s->queue.begin() : 0;
        Job job = std::move(s->queue[size_t(at)]);
        s->queue.erase(s->queue.begin() + at);
        s->current = job.waiter;
        guard.unlock();
        std::optional<Answer> done = cutting ? cutTurn(*s, job) : speakTurn(*s, job);
        guard.lock();
        if (!s->current) // a stop answered it meanwhile
            continue;
        s->current.reset();
        if (!done && s->stopping)
            done = busy("the service is stopping");
        if (!done) {
            // Only additions at the back happen meanwhile: its place is as it was.
            s->queue.insert(cutting ? s->queue.begin() + std::min<qsizetype>(at, qsizetype(s->queue.size())) : s->queue.end(),
                            std::move(job));
            continue;
        }
        job.waiter.request->spoken = std::move(*done);
        ++s->resuming;
        s->changed.notify_all();
        guard.unlock();
        MHD_resume_connection(job.waiter.connection);
        // What the answer took in the engine and the encoder goes back to
        // the system, not only to this process's heap: here, once per
        // answer, where it holds up no connection.
        job = {};
        malloc_trim(0);
        guard.lock();
        --s->resuming;
        s->changed.notify_all();
    }
    s->ended = true;
    s->changed.notify_all();
}

// Request targets reach the handler as sent: decoding here would cut a
// path at an encoded NUL.
size_t keepEscapes(void *, MHD_Connection *, char *s) { return std::strlen(s); }

// The library's word on a connection it drops comes for each one: the
// first of each kind in an interval is written, the rest counted.
void logFromLibrary(void *throttle, const char *format, va_list args) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    const QString line = QString::fromUtf8(message).trimmed();
    if (static_cast<LogThrottle *>(throttle)->admit(QByteArray(format), line, nowMs()))
        qWarning().noquote() << QStringLiteral("libmicrohttpd: %1").arg(line);
}

QString peerOf(MHD_Connection *c) {
    const MHD_ConnectionInfo *info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return info && info->client_addr ? QHostAddress(info->client_addr).toString() : QStringLiteral("?");
}

Connection *connectionOf(MHD_Connection *c) {
    const MHD_ConnectionInfo *info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Connection *>(info->socket_context) : nullptr;
}
} // namespace

struct AudioServer::Impl {
    QString root;
    Limits limits;
    std::shared_ptr<Speaker> speaker;
    std::thread speakerThread;
    MHD_Daemon *daemon = nullptr;

    std::mutex connectionsLock;
    // Every connection, and which gives way when they run short.
    ConnectionRoom room;
    // Connections shut to make room: a line per address and interval.
    LogThrottle cutLog{10000, QStringLiteral("other addresses")};
    LogThrottle libraryLog{10000, QStringLiteral("other messages")};
    std::thread watchThread;
    bool watching = false;
    std::condition_variable watchChanged;


    // The body is handed to the library, which frees it once it is sent: an
    // answer is held once.
    MHD_Result answer(MHD_Connection *c, Request *r, Answer a) {
        auto *body = new QByteArray(std::move(a.body));
        const qint64 length = body->size();
        MHD_Response *response =
            MHD_create_response_from_buffer_with_free_callback_cls(size_t(length), body->data(), &freeBody, body);
        if (!response)
            delete body;
        return queue(c, r, response, a.status, a.headers, length);
    }
    static void freeBody(void *body) { delete static_cast<QByteArray *>(body); }

    MHD_Result queue(MHD_Connection *c, Request *r, MHD_Response *response, int status,
                     const QList<QPair<QByteArray, QByteArray>> &headers, qint64 length) {
        r->answered = true;
        if (!response)
            return MHD_NO;
        if (!claim(c)) {
            MHD_destroy_response(response);
            return MHD_NO;
        }
        for (const auto &[name, value] : headers)
            MHD_add_response_header(response, name.constData(), value.constData());
        const MHD_Result queued = MHD_queue_response(c, unsigned(status), response);
        MHD_destroy_response(response);
        r->sent = queued == MHD_YES;
        qInfo().noquote() << QStringLiteral("%1 %2 %3 %4ms%5")
                                 .arg(r->line)
                                 .arg(status)
                                 .arg(length)
                                 .arg(nowMs() - r->started)
                                 .arg(r->sent ? QString() : QStringLiteral(" (closed unanswered)"));
        return queued;
    }

    MHD_Result serveFile(MHD_Connection *c, Request *r, const QByteArray &target, const char *method) {
        const bool head = std::strcmp(method, MHD_HTTP_METHOD_HEAD) == 0;
        if (!head && std::strcmp(method, MHD_HTTP_METHOD_GET) != 0) {
            Answer a = text(405, "only GET and HEAD");
            a.headers.emplaceBack("Allow", "GET, HEAD");
            return answer(c, r, a);
        }
        const int fd = openRecording(root, QString::fromUtf8(QByteArray::fromPercentEncoding(target)));
        struct stat st = {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            return answer(c, r, text(404, "not found"));
        }
        const qint64 size = st.st_size;
        QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "audio/mpeg"}, {"Accept-Ranges", "bytes"}};
        const auto range = parseRange(MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Range"), size);
        if (range && !*range) {
            ::close(fd);
            Answer a = text(416, "range not satisfiable");
            a.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
            return answer(c, r, a);
        }
        qint64 first = 0, length = size;
        int status = 200;
        if (range) {
            first = (*range)->first;
            length = (*range)->last - first + 1;
            status = 206;
            headers.append({"Content-Range", "bytes " + QByteArray::number(first) + '-'
                                                 + QByteArray::number((*range)->last) + '/' + QByteArray::number(size)});
        }
        // Sent from the descriptor (sendfile), never read into memory; the
        // response closes it.
        MHD_Response *response = MHD_create_response_from_fd_at_offset64(uint64_t(length), fd, uint64_t(first));
        if (!response)
            ::close(fd);
        return queue(c, r, response, status, headers, head ? 0 : length);
    }

    MHD_Result speech(MHD_Connection *c, Request *r) {
        if (r->queued) { // resumed with the speaker's answer
            std::optional<Answer> spoken;
            {
                std::lock_guard guard(speaker->lock);
                spoken.swap(r->spoken);
                if (r->dropped) { // nobody to answer
                    r->answered = true;
                    return MHD_NO;
                }
            }
            return answer(c, r, spoken ? std::move(*spoken) : text(500, "no answer"));
        }
        auto parsed = parseSpeech(r->body, limits);
        if (const auto *refusal = std::get_if<Refusal>(&parsed))
            return answer(c, r, text(refusal->status, refusal->reason));
        const QString address = peerOf(c);
        const MHD_ConnectionInfo *socket = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        std::unique_lock guard(speaker->lock);
        if (speaker->stopping)
            return answer(c, r, busy("the service is stopping"));
        QStringList holders;
        for (const Job &job : speaker->queue)
            holders << job.waiter.address;
        if (speaker->current)
            holders << speaker->current->address;
        if (!speaker->admission.admit(address, holders, nowMs()))
            return answer(c, r, busy("busy, try again shortly"));
        if (!claim(c, true))
            return MHD_NO;
        // Suspended before the speaker can see it, so its resume always
        // follows.
        MHD_suspend_connection(c);
        r->queued = true;
        ++speaker->inFlight;
        Job job;
        job.waiter = {c, r, address, socket ? socket->connect_fd : -1};
        job.speech = std::move(std::get<Speech>(parsed));
        speaker->queue.push_back(std::move(job));
        speaker->changed.notify_all();
        return MHD_YES;
    }

    // libmicrohttpd closes a connection whose answer is queued in the first
    // call, before the body: only refusals go out then; the rest is answered
    // once the request is whole, so the connection can stay alive.
    MHD_Result onRequest(MHD_Connection *c, const char *url, const char *method, const char *upload,
                         size_t *uploadSize, void **context) {
        auto *r = static_cast<Request *>(*context);
        if (!r) {
            r = new Request;
            *context = r;
            r->started = nowMs();
            r->line = peerOf(c) + QLatin1Char(' ') + QLatin1String(method) + QLatin1Char(' ') + QString::fromUtf8(url);
            headArrived(c, QLatin1String(method));
            // The library reads the body by the first; a server or proxy
            // beside it may read it by another.
            if (contentLengthsDisagree(c))
                return answer(c, r, text(400, "two different Content-Length headers"));
            r->speech = kSpeechPath == url;
            if (r->speech && std::strcmp(method, MHD_HTTP_METHOD_POST) != 0) {
                Answer a = text(405, "only POST");
                a.headers.emplaceBack("Allow", "POST");
                return answer(c, r, a);
            }
            bool announced = false;
            const qulonglong length =
                QByteArray(MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)).toULongLong(&announced);
            const bool chunked = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING);
            // A body announced too large, or one sent to a file, is refused
            // before any of it is read.
            if (!r->speech && ((announced && length > 0) || chunked))
                return serveFile(c, r, url, method);
            if (r->speech && announced && length > qulonglong(limits.maxBodyBytes))
                return tooLarge(c, r);
            return MHD_YES;
        }
        if (*uploadSize) {
            const size_t size = *uploadSize;
            *uploadSize = 0;
            if (r->answered)
                return MHD_YES;
            if (r->body.size() + qint64(size) > limits.maxBodyBytes)
                return tooLarge(c, r); // a chunked body: it cannot be kept alive, so a refusal closes it
            r->body.append(upload, qsizetype(size));
            return MHD_YES;
        }
        if (r->answered)
            return MHD_YES;
        return r->speech ? speech(c, r) : serveFile(c, r, url, method);
    }

    MHD_Result tooLarge(MHD_Connection *c, Request *r) {
        return answer(c, r, text(413, "the body is larger than " + QByteArray::number(limits.maxBodyBytes) + " bytes"));
    }

    void onCompleted(MHD_Connection *c, void **context, MHD_RequestTerminationCode code) {
        auto *r = static_cast<Request *>(*context);
        *context = nullptr;
        if (r) {
            // One shut here is told by the line of its cut.
            if (r->sent && code != MHD_REQUEST_TERMINATED_COMPLETED_OK && !wasCut(c))
                qInfo().noquote() << r->line + QStringLiteral(" (client gone)");
            if (r->queued) {
                std::lock_guard guard(speaker->lock);
                --speaker->inFlight;
                speaker->changed.notify_all();
            }
            delete r;
        }
        waitingAgain(c, code == MHD_REQUEST_TERMINATED_COMPLETED_OK);
    }

    // Every connection has a seat in the room; when they run short one
    // gives way (ConnectionRoom says which) and is shut, and the library then
    // closes it as a client that left.
    void onConnection(MHD_Connection *c, void **context, MHD_ConnectionNotificationCode code) {
        std::lock_guard guard(connectionsLock);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto *conn = new Connection;
            conn->mhd = c;
            const MHD_ConnectionInfo *info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            conn->fd = info ? info->connect_fd : -1;
            const MHD_ConnectionInfo *address = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            conn->address = ConnectionRoom::addressOf(address ? address->client_addr : nullptr);
            conn->peer = peerOf(c);
            const qint64 now = nowMs();
            room.add(conn, now);
            *context = conn;
            makeRoom(now, conn);
            return;
        }
        auto *conn = static_cast<Connection *>(*context);
        if (!conn)
            return;
        room.remove(conn);
        delete conn;
        *context = nullptr;
    }

    // Under connectionsLock: while the connections run short, the one the
    // room names gives way. Ahead of anyone too (no newcomer), from the
    // watch thread: at its limit the library takes no new connection, so
    // room must be there before one comes.
    void makeRoom(qint64 now, Connection *newcomer) {
        while (room.tight()) {
            auto *conn = static_cast<Connection *>(room.victim(now, newcomer));
            if (!conn)
                return;
            giveWay(conn, newcomer, now);
            if (conn == newcomer)
                return;
        }
    }

    void giveWay(Connection *conn, const Connection *newcomer, qint64 now) {
        QString why;
        if (conn == newcomer)
            why = QStringLiteral("new, from an address over its share");
        else if (conn->state == Connection::State::Answering)
            why = QStringLiteral("reading %1 bytes/s").arg(qRound64(conn->rate));
        else if (conn->state == Connection::State::Receiving)
            why = QStringLiteral("its request arriving for %1 s").arg((now - conn->since) / 1000.0, 0, 'f', 1);
        else
            why = QStringLiteral("idle %1 s").arg((now - conn->waitingSince) / 1000.0, 0, 'f', 1);
        room.cut(conn);
        ::shutdown(conn->fd, SHUT_RDWR);
        if (cutLog.admit(conn->address, conn->peer, now))
            qInfo().noquote() << QStringLiteral("%1 connection shut to make room (%2)").arg(conn->peer, why);
    }

    // Lines held back in an interval that ended, one for each kind.
    void tellHeld(qint64 now) {
        const qint64 seconds = cutLog.intervalMs() / 1000;
        for (const LogThrottle::Held &h : cutLog.ended(now))
            qInfo().noquote() << QStringLiteral("%1 %2 more connections shut to make room in the last %3 s")
                                     .arg(h.label)
                                     .arg(h.count)
                                     .arg(seconds);
        for (const LogThrottle::Held &h : libraryLog.ended(now))
            qWarning().noquote() << QStringLiteral("libmicrohttpd: %1 more like \"%2\" in the last %3 s")
                                        .arg(h.count)
                                        .arg(h.label)
                                        .arg(seconds);
    }

    bool wasCut(MHD_Connection *c) {
        std::lock_guard guard(connectionsLock);
        const Connection *conn = connectionOf(c);
        return conn && conn->state == Connection::State::Cut;
    }

    // The request line came: its deadline runs, unless its first bytes
    // were seen before.
    void receiving(MHD_Connection *c, const char *target) {
        std::lock_guard guard(connectionsLock);
        Connection *conn = connectionOf(c);
        if (!conn)
            return;
        conn->target = QString::fromUtf8(target);
        if (conn->state == Connection::State::Waiting) {
            conn->state = Connection::State::Receiving;
            conn->since = nowMs();
        }
    }

    void headArrived(MHD_Connection *c, const QString &method) {
        std::lock_guard guard(connectionsLock);
        if (Connection *conn = connectionOf(c))
            conn->method = method;
    }

    // The request is whole and is answered now (its answer goes out, or,
    // `speaking`, it waits for the voice): no deadline cuts it, and it gives
    // way only as a slow reader. False when it was cut first (its 408 went
    // out, or it gave way): the caller closes it unanswered.
    bool claim(MHD_Connection *c, bool speaking = false) {
        std::lock_guard guard(connectionsLock);
        Connection *conn = connectionOf(c);
        if (!conn)
            return true;
        if (conn->state == Connection::State::Cut)
            return false;
        if (conn->state != Connection::State::Answering) {
            conn->state = Connection::State::Answering;
            conn->receivedBefore = bytesReceived(conn->fd);
        }
        ConnectionRoom::startAnswer(*conn, speaking);
        return true;
    }

    // Its request ended: `answered`, it is kept alive for the next one.
    void waitingAgain(MHD_Connection *c, bool answered) {
        std::lock_guard guard(connectionsLock);
        Connection *conn = connectionOf(c);
        if (!conn || conn->state == Connection::State::Cut)
            return;
        conn->state = Connection::State::Waiting;
        conn->waitingSince = nowMs();
        conn->keptAlive = answered;
        conn->method.clear();
        conn->target.clear();
    }

    // A few times a second: a Waiting connection that received a byte is
    // Receiving from then on, and one Receiving for longer than the deadline
    // is told 408 and shut. Bytes that keep coming do not move the deadline,
    // as they move the library's idle time-out. What each reader's client
    // has taken is measured, and room is made ahead of newcomers.
    void watchDeadlines() {
        std::unique_lock guard(connectionsLock);
        while (watching) {
            watchChanged.wait_for(guard, std::chrono::milliseconds(200));
            const qint64 now = nowMs();
            for (ConnectionRoom::Seat *seat : room.seats()) {
                auto *conn = static_cast<Connection *>(seat);
                if (conn->state == Connection::State::Waiting && bytesReceived(conn->fd) > conn->receivedBefore) {
                    conn->state = Connection::State::Receiving;
                    conn->since = now;
                }
                if (conn->state == Connection::State::Receiving && now - conn->since >= limits.requestSeconds * 1000LL) {
                    room.cut(conn);
                    tooSlow(conn);
                } else if (conn->state == Connection::State::Answering && !conn->speaking) {
                    if (const auto taken = bytesTaken(conn->fd))
                        room.measure(*conn, now, *taken);
                }
            }
            makeRoom(now, nullptr);
            tellHeld(now);
        }
    }

    // Written here, not queued through the library: it answers a request
    // only once the request is whole. Nothing else writes to a connection
    // whose request is still arriving.
    void tooSlow(Connection *conn) {
        const QByteArray body = "the request did not arrive whole within " + QByteArray::number(limits.requestSeconds) + " s\n";
        const QByteArray bytes = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\n"
                                 "Content-Type: text/plain; charset=utf-8\r\nContent-Length: "
                                 + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        [[maybe_unused]] const ssize_t n = ::send(conn->fd, bytes.constData(), size_t(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        ::shutdown(conn->fd, SHUT_RDWR);
        // The log's one line per request; "-" for what did not arrive.
        auto known = [](const QString &part) { return part.isEmpty() ? QStringLiteral("-") : part; };
        qInfo().noquote() << QStringLiteral("%1 %2 %3 408 %4 %5ms (not whole within %6 s)")
                                 .arg(peerOf(conn->mhd), known(conn->method), known(conn->target))
                                 .arg(body.size())
                                 .arg(nowMs() - conn->since)
                                 .arg(limits.requestSeconds);
    }
};

namespace {
MHD_Result onRequest(void *cls, MHD_Connection *c, const char *url, const char *method, const char *,
                     const char *upload, size_t *uploadSize, void **context) {
    return static_cast<AudioServer::Impl *>(cls)->onRequest(c, url, method, upload, uploadSize, context);
}
void onCompleted(void *cls, MHD_Connection *c, void **context, MHD_RequestTerminationCode code) {
    static_cast<AudioServer::Impl *>(cls)->onCompleted(c, context, code);
}
void onConnection(void *cls, MHD_Connection *c, void **context, MHD_ConnectionNotificationCode code) {
    static_cast<AudioServer::Impl *>(cls)->onConnection(c, context, code);
}
void *onUri(void *cls, const char *uri, MHD_Connection *c) {
    static_cast<AudioServer::Impl *>(cls)->receiving(c, uri);
    return nullptr; // the request's context is made at its head
}

// `relative` opened below the folder `base` without following any link;
// -1 when it cannot be. Non-blocking, so that a FIFO put in the folder
// cannot hold a thread.
int openBeneath(int base, const QByteArray &relative) {
    open_how how = {};
    how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, base, relative.constData(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return int(fd);
    // A kernel before 5.6, or a sandbox that refuses the call: each part on
    // its own, none through a link (the parts are checked: no dot segments).
    const QList<QByteArray> parts = relative.split('/');
    int dir = base;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(dir, parts[i].constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir != base)
            ::close(dir);
        if (next < 0)
            return -1;
        dir = next;
    }
    const int file = ::openat(dir, parts.last().constData(), int(how.flags) | O_NOFOLLOW);
    if (dir != base)
        ::close(dir);
    return file;
}
} // namespace

AudioServer::AudioServer(QString root, VoiceFactory factory) : d(std::make_unique<Impl>()) {
    d->root = std::move(root);
    d->speaker = std::make_shared<Speaker>(std::move(factory));
}

AudioServer::~AudioServer() { stop(); }

void AudioServer::setLimits(Limits limits) { d->limits = limits; }

QString AudioServer::root() const { return d->root; }

quint16 AudioServer::listen(const QHostAddress &address, quint16 port) {
    if (d->daemon)
        return 0;
    sockaddr_storage storage = {};
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, sizeof bytes.c);
        flags |= MHD_USE_IPv6;
    } else if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
    } else {
        return 0;
    }
    const Limits &l = d->limits;
    // A sixteenth of the connections stays free for newcomers.
    d->room = ConnectionRoom({l.maxConnections, std::max(1, l.maxConnections / 16), l.youngMs, l.readerWindowMs,
                              l.minReaderBytesPerSecond});
    d->daemon = MHD_start_daemon(
        flags, port, nullptr, nullptr, &::onRequest, d.get(), MHD_OPTION_EXTERNAL_LOGGER, &logFromLibrary,
        &d->libraryLog,
        MHD_OPTION_SOCK_ADDR, &storage, MHD_OPTION_THREAD_POOL_SIZE, unsigned(l.threads),
        MHD_OPTION_CONNECTION_LIMIT, unsigned(l.maxConnections), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        size_t(l.memoryPerConnection), MHD_OPTION_CONNECTION_TIMEOUT, unsigned(l.idleTimeoutSeconds),
        MHD_OPTION_NOTIFY_COMPLETED, &::onCompleted, d.get(), MHD_OPTION_NOTIFY_CONNECTION, &::onConnection,
        d.get(), MHD_OPTION_URI_LOG_CALLBACK, &::onUri, d.get(), MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr,
        MHD_OPTION_END);
    if (!d->daemon)
        return 0;
    const MHD_DaemonInfo *info = MHD_get_daemon_info(d->daemon, MHD_DAEMON_INFO_BIND_PORT);
    const quint16 bound = info ? info->port : 0;
    if (!bound) {
        MHD_stop_daemon(d->daemon);
        d->daemon = nullptr;
        return 0;
    }
    {
        std::lock_guard guard(d->speaker->lock);
        d->speaker->maxSpeechMinutes = l.maxSpeechMinutes;
        d->speaker->admission.setLimits({l.maxWaiting + 1, l.maxPerAddress});
    }
    d->speakerThread = std::thread([speaker = d->speaker] { speakLoop(speaker); });
    d->watching = true;
    d->watchThread = std::thread([impl = d.get()] { impl->watchDeadlines(); });
    return bound;
}

void AudioServer::stop() {
    if (!d->daemon)
        return;
    {
        std::lock_guard guard(d->connectionsLock);
        d->watching = false;
        d->watchChanged.notify_all();
    }
    d->watchThread.join();
    Speaker &s = *d->speaker;
    std::vector<Waiter> cut;
    std::unique_lock guard(s.lock);
    s.stopping = true;
    for (Job &job : s.queue) {
        job.waiter.request->spoken = busy("the service is stopping");
        cut.push_back(job.waiter);
    }
    s.queue.clear();
    s.changed.notify_all();
    // The piece being spoken may end the request in its grace time; else the
    // request is cut too and the voice interrupted (festival and its files
    // end now; flite cannot be cut, so its thread may be left to end alone).
    s.changed.wait_for(guard, std::chrono::milliseconds(d->limits.stopGraceMs), [&] { return !s.current; });
    if (s.current) {
        s.current->request->spoken = busy("the service is stopping");
        cut.push_back(*s.current);
        s.current.reset();
        guard.unlock();
        s.voices.interruptAll();
        guard.lock();
    }
    guard.unlock();
    for (const Waiter &w : cut)
        MHD_resume_connection(w.connection);
    // The answers go out before the connections close.
    guard.lock();
    s.changed.wait_for(guard, std::chrono::milliseconds(500), [&] { return s.inFlight == 0 && s.ended; });
    // No resume can start now (none is current, none queued); one under way
    // finishes before the library goes.
    s.changed.wait(guard, [&] { return s.resuming == 0; });
    const bool ended = s.ended;
    guard.unlock();
    MHD_stop_daemon(d->daemon);
    d->daemon = nullptr;
    d->tellHeld(std::numeric_limits<qint64>::max() / 2);
    if (ended)
        d->speakerThread.join();
    else
        d->speakerThread.detach();
}

int AudioServer::openRecording(const QString &root, const QString &decodedPath) {
    if (!decodedPath.startsWith(kPrefix))
        return -1;
    const QString relative = decodedPath.mid(kPrefix.size());
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString &s : segments) {
        // No empty, dot or hidden segment, no second kind of separator, no NUL.
        if (s.isEmpty() || s.startsWith(QLatin1Char('.')) || s.contains(QLatin1Char('\\'))
            || s.contains(QChar(0)))
            return -1;
    }
    if (!segments.last().endsWith(QLatin1String(".mp3")))
        return -1;
    // Opened for each request: a folder made again since is served as it is now.
    const int base = ::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (base < 0)
        return -1;
    // Beneath the folder's own descriptor and through no link: a folder
    // swapped for a link while the request is under way is refused.
    const int fd = openBeneath(base, QFile::encodeName(relative));
    ::close(base);
    struct stat st = {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::optional<AudioServer::Range>> AudioServer::parseRange(const QByteArray &header, qint64 size) {
    const QByteArray h = header.trimmed();
    if (!h.startsWith("bytes="))
        return std::nullopt;
    const QByteArray ranges = h.mid(6).trimmed();
    if (ranges.contains(',')) // several ranges: the whole file is a valid answer
        return std::nullopt;
    const qsizetype dash = ranges.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const QByteArray a = ranges.left(dash).trimmed(), b = ranges.mid(dash + 1).trimmed();
    bool okA = true, okB = true;
    Range r;
    if (a.isEmpty()) { // the last N bytes
        const qint64 n = b.toLongLong(&okB);
        if (!okB || n < 0)
            return std::nullopt;
        if (n == 0 || size == 0)
            return std::optional<Range>{};
        r.first = std::max<qint64>(0, size - n);
        r.last = size - 1;
        return std::optional<Range>(r);
    }
    r.first = a.toLongLong(&okA);
    r.last = b.isEmpty() ? r.first : b.toLongLong(&okB);
    if (!okA || !okB || r.first < 0 || r.last < r.first)
        return std::nullopt;
    if (b.isEmpty())
        r.last = size - 1;
    if (r.first >= size)
        return std::optional<Range>{};
    r.last = std::min(r.last, size - 1);
    return std::optional<Range>(r);
}

std::variant<AudioServer::Speech, AudioServer::Refusal> AudioServer::parseSpeech(const QByteArray &json,
                                                                                 const Limits &limits) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Refusal{400, "the body is not a JSON object"};
    const QJsonObject body = doc.object();
    const QJsonValue input = body.value(QLatin1String("input"));
    if (!input.isString() || input.toString().trimmed().isEmpty())
        return Refusal{400, "input must be text to speak"};
    if (input.toString().size() > limits.maxInputChars)
        return Refusal{413, "input is longer than " + QByteArray::number(limits.maxInputChars) + " characters"};
    Speech out;
    out.input = input.toString();
    out.voice = Voices::kDefault;
    if (body.contains(QLatin1String("speed"))) {
        const QJsonValue v = body.value(QLatin1String("speed"));
        out.speed = v.toDouble(-1);
        if (!v.isDouble() || out.speed < 0.25 || out.speed > 4.0)
            return Refusal{400, "speed must be a number from 0.25 to 4"};
    }
    if (body.contains(QLatin1String("voice"))) {
        const QJsonValue v = body.value(QLatin1String("voice"));
        if (!v.isString())
            return Refusal{400, "voice must be text"};
        const QString asked = v.toString();
        if (!asked.isEmpty() && asked != kRequestDefaultVoice) {
            if (!Voices::known(asked))
                return Refusal{400, "unknown voice: " + asked.toUtf8().left(64)};
            out.voice = asked;
        }
    }
    const QJsonValue format = body.value(QLatin1String("response_format"));
    if (!format.isUndefined() && format.toString() != QLatin1String("mp3"))
        return Refusal{400, "response_format must be mp3"};
    // Refused before it takes a place in the queue: what the voice would be
    // given, which may be far longer than the input (a 15-digit number is
    // some 190 characters in words).
    const QString prepared = PreparedVoice::prepared(out.input);
    if (prepared.isEmpty())
        return Refusal{400, "input has nothing a voice can say"};
    if (prepared.size() > limits.maxSpokenChars)
        return Refusal{413, "input is longer than " + QByteArray::number(limits.maxSpokenChars)
                                + " characters with its numbers in words"};
    out.prepared = prepared;
    return out;
}
