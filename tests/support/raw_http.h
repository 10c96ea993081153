#pragma once

// Loopback HTTP as an unkind client sends it: raw bytes over a blocking
// socket, heads that never end, connections left idle; and the audio
// service's own executable started on a free port.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

class RawClient {
public:
    // `from`: the loopback address it connects from ("127.0.0.2"), so that
    // one test can be several clients; the usual one when empty.
    explicit RawClient(quint16 port, const QByteArray &from = {}) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd >= 0 && ((!from.isEmpty() && !bindTo(m_fd, from.constData())) || !connectTo(m_fd, port))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    // Binds the socket to a loopback address ("127.0.0.2"), shifted by `offset`.
    static bool bindTo(int fd, const char *from, quint32 offset = 0) {
        sockaddr_in own = {};
        own.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from, &own.sin_addr) != 1)
            return false;
        own.sin_addr.s_addr = htonl(ntohl(own.sin_addr.s_addr) + offset);
        return ::bind(fd, reinterpret_cast<sockaddr *>(&own), sizeof own) == 0;
    }
    // Connects to the port on 127.0.0.1; a non-blocking socket may still be connecting.
    static bool connectTo(int fd, quint16 port) {
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 || errno == EINPROGRESS;
    }
    ~RawClient() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool connected() const { return m_fd >= 0; }

    // Sends what the socket takes within timeoutMs; false once the server
    // closed the connection or stopped reading.
    bool send(const QByteArray &bytes, int timeoutMs = 5000) {
        QElapsedTimer t;
        t.start();
        qsizetype at = 0;
        while (m_fd >= 0 && at < bytes.size()) {
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, std::max<int>(0, timeoutMs - int(t.elapsed()))) <= 0)
                return false;
            const ssize_t n = ::send(m_fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            at += n;
        }
        return at == bytes.size();
    }

    struct Read {
        QByteArray bytes;
        bool closed = false; // the server closed the connection
        int status() const { return bytes.startsWith("HTTP/1.") ? bytes.mid(9, 3).toInt() : 0; }
        QByteArray body() const { return bytes.mid(bytes.indexOf("\r\n\r\n") + 4); }
    };
    // Whether `bytes` hold an answer's head and its whole body (by its
    // Content-Length): a done() for read().
    static bool whole(const QByteArray &bytes) {
        const qsizetype head = bytes.indexOf("\r\n\r\n");
        const qsizetype at = bytes.indexOf("Content-Length: ");
        if (head < 0 || at < 0 || at > head)
            return false;
        return bytes.size() - head - 4 >= bytes.mid(at + 16, bytes.indexOf('\r', at) - at - 16).toLongLong();
    }

    // What arrives until the server closes the connection, or timeoutMs
    // pass, or done() says enough arrived.
    Read read(int timeoutMs, const std::function<bool(const QByteArray &)> &done = {}) {
        Read r;
        QElapsedTimer t;
        t.start();
        char buffer[65536];
        while (m_fd >= 0 && !(done && done(r.bytes))) {
            pollfd p{m_fd, POLLIN, 0};
            const int left = timeoutMs - int(t.elapsed());
            if (left <= 0 || ::poll(&p, 1, left) <= 0)
                break;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                r.closed = true;
                break;
            }
            r.bytes.append(buffer, n);
        }
        return r;
    }

private:
    int m_fd = -1;
};

// Clients from loopback addresses, on a thread of their own: each
// connects, sends `request`, then takes at most `take` bytes of what comes
// each `tick`, and connects again as soon as it is shut.
class Crowd {
public:
    struct Options {
        const char *from = "127.0.0.2";
        int count = 1;
        int addresses = 1; // client i from `from` + i % addresses
        QByteArray request;
        int take = 0; // 0: whatever has come
        std::chrono::milliseconds tick{1};
        int receiveBuffer = 0; // small: what the kernel takes for a reader at once stays small
    };
    Crowd(quint16 port, Options options) : m_port(port), m_options(std::move(options)) {
        m_thread = std::thread([this] { run(); });
    }
    ~Crowd() {
        m_running = false;
        m_thread.join();
    }
    int connections() const { return m_connections; } // made so far
    int answered() const { return m_answered; }       // of those open, how many have had a byte back

private:
    struct Client {
        int fd = -1;
        qsizetype sent = 0;
        bool answered = false;
    };
    void open(Client &c, int i) {
        c = {};
        c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_options.receiveBuffer)
            ::setsockopt(c.fd, SOL_SOCKET, SO_RCVBUF, &m_options.receiveBuffer, sizeof m_options.receiveBuffer);
        if (!RawClient::bindTo(c.fd, m_options.from, quint32(i % m_options.addresses))
            || !RawClient::connectTo(c.fd, m_port)) {
            shut(c);
            return;
        }
        ++m_connections;
    }
    void shut(Client &c) {
        if (c.fd >= 0)
            ::close(c.fd);
        m_answered -= c.answered;
        c = {};
    }
    void run() {
        std::vector<Client> clients(size_t(m_options.count));
        std::vector<char> buffer(65536);
        const size_t take = m_options.take ? size_t(m_options.take) : buffer.size();
        while (m_running) {
            for (size_t i = 0; i < clients.size(); ++i) {
                Client &c = clients[i];
                if (c.fd < 0) {
                    open(c, int(i));
                    continue;
                }
                if (c.sent < m_options.request.size()) {
                    const ssize_t n = ::send(c.fd, m_options.request.constData() + c.sent,
                                             size_t(m_options.request.size() - c.sent), MSG_NOSIGNAL);
                    if (n > 0)
                        c.sent += n;
                    else if (n < 0 && errno != EAGAIN && errno != ENOTCONN)
                        shut(c);
                    continue;
                }
                const ssize_t n = ::recv(c.fd, buffer.data(), take, 0);
                if (n == 0 || (n < 0 && errno != EAGAIN)) {
                    shut(c);
                } else if (n > 0 && !c.answered) {
                    c.answered = true;
                    ++m_answered;
                }
            }
            std::this_thread::sleep_for(m_options.tick);
        }
        for (Client &c : clients)
            shut(c);
    }

    const quint16 m_port;
    const Options m_options;
    std::atomic<bool> m_running{true};
    std::atomic<int> m_connections{0}, m_answered{0};
    std::thread m_thread;
};

// A speech request of the audio service, its JSON body as given.
inline QByteArray speechPost(const QByteArray &json) {
    return "POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
           + QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

#ifdef QUILLET_AUDIO_BINARY
// Starts quillet-audio on a free loopback port with its own file limit
// (the usual 1,024 unless told); its base URL, or empty when it did not
// start.
inline QByteArray startAudioService(QProcess &p, const QString &folder, rlim_t fileLimit = 1024) {
    p.setChildProcessModifier([fileLimit] {
        rlimit l = {};
        ::getrlimit(RLIMIT_NOFILE, &l);
        l.rlim_cur = std::min(fileLimit, l.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &l);
    });
    p.start(QStringLiteral(QUILLET_AUDIO_BINARY), {"--port", "0", "--folder", folder});
    if (!p.waitForStarted())
        return {};
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine() && t.elapsed() < 10000)
        p.waitForReadyRead(100);
    const QByteArray line = p.readLine().trimmed();
    return line.startsWith("quillet-audio: serving") ? line.mid(line.lastIndexOf(' ') + 1) : QByteArray();
}

// The port of a base URL as startAudioService gives it.
inline quint16 portOf(const QByteArray &base) { return quint16(base.mid(base.lastIndexOf(':') + 1).toUInt()); }
#endif
