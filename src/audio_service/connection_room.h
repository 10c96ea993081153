#pragma once

#include <QByteArray>
#include <QHash>

#include <list>

struct sockaddr;

// Which connection gives way when the connections run short (fewer than
// `reserve` free), so that no kind of slow or idle client can hold them all.
// Those that may: one waiting for a request or receiving one, and a reader
// whose answer went to its client slower than minBytesPerSecond over the
// last whole window. One being answered faster, or waiting for the voice,
// never does. Fairness is between client addresses (an IPv6 one by its
// /64): the address holding the most connections gives way first, its
// longest waiting connection first; an address holding more than its share
// takes no room from others (its newcomer is shut when none of its own can
// give way). Within its share, a young connection (accepted, or its request
// begun, less than youngMs ago) and one kept alive between requests are
// spared. Not thread-safe: the server holds one lock around it.
class ConnectionRoom {
public:
    struct Settings {
        int limit = 384;
        int reserve = 24;
        qint64 youngMs = 2000;
        qint64 windowMs = 5000;
        qint64 minBytesPerSecond = 4000;
    };

    enum class State {
        Waiting,   // for a request's first byte
        Receiving, // a request's head or body
        Answering, // the request is whole: being answered or spoken
        Cut,       // shut here (to make room, or past its deadline): the library closes it
    };
    struct Seat {
        State state = State::Waiting;
        QByteArray address;      // its client's, as addressOf gives it
        qint64 waitingSince = 0; // accepted, or its last answer ended
        qint64 since = 0;        // Receiving: when its request's first byte came
        bool keptAlive = false;  // waiting after an answer
        bool speaking = false;   // Answering: waiting for the voice
        // Answering: what its client had taken at the start of the window,
        // and the rate of the last whole window (-1 before one ends).
        qint64 windowStart = -1;
        quint64 windowTaken = 0;
        double rate = -1;
        std::list<Seat *>::iterator at;
    };

    ConnectionRoom() = default;
    explicit ConnectionRoom(Settings settings) : m_settings(settings) {}

    void add(Seat *seat, qint64 nowMs);
    void remove(Seat *seat);
    // Shut here: no longer counted, though the library has yet to close it.
    void cut(Seat *seat);
    const std::list<Seat *> &seats() const { return m_seats; }
    int live() const { return m_live; }
    bool tight() const { return m_live > m_settings.limit - m_settings.reserve; }

    // The seat that gives way, or null when none may. `newcomer`: the
    // connection just accepted, which may be itself the one (its address
    // is over its share), or null when room is made ahead of anyone.
    Seat *victim(qint64 nowMs, const Seat *newcomer) const;

    // An answer starts going out: its rate is measured from now.
    static void startAnswer(Seat &seat, bool speaking);
    // What the client of an answering seat has taken so far (bytes it has
    // acknowledged), a few times a second.
    void measure(Seat &seat, qint64 nowMs, quint64 taken) const;

    bool overShare(const QByteArray &address) const;
    static constexpr int kMinShare = 8;
    // A client address as fairness counts it: IPv4 (mapped too) by its
    // address, IPv6 by its /64, which one host may hold whole.
    static QByteArray addressOf(const sockaddr *address);

private:
    bool mayGiveWay(const Seat &seat, qint64 nowMs) const;

    Settings m_settings;
    std::list<Seat *> m_seats; // every connection the library holds
    QHash<QByteArray, int> m_held; // live connections by address
    int m_live = 0;
};
