/*
 * Keeps three records in step: every seat in a list in the order it came, a count of live seats by
 * client address, and a live total. add raises the counts and cut lowers them, and remove cuts
 * before erasing, so a seat cut to make room and later removed by the library is uncounted only
 * once. victim walks the list through mayGiveWay and picks from the address holding most. measure
 * turns a client's acknowledged bytes into a rate per whole window, which mayGiveWay reads for
 * answering seats.
 */
#include "audio_service/connection_room.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

// The iterator kept in the seat lets remove erase it without a search, so a seat must be added
// once before it is cut or removed.
void ConnectionRoom::add(Seat *seat, qint64 nowMs) {
    seat->state = State::Waiting;
    seat->waitingSince = nowMs;
    seat->at = m_seats.insert(m_seats.end(), seat);
    ++m_held[seat->address];
    ++m_live;
}

void ConnectionRoom::cut(Seat *seat) {
    // A second cut does nothing, so the counts fall once per seat even when cut and remove both
    // reach it.
    if (seat->state == State::Cut)
        return;
    seat->state = State::Cut;
    --m_live;
    auto it = m_held.find(seat->address);
    // The entry goes at zero, so m_held.size() counts only addresses with live seats, which is the
    // divisor overShare uses.
    if (it != m_held.end() && --*it <= 0)
        m_held.erase(it);
}

void ConnectionRoom::remove(Seat *seat) {
    cut(seat);
    m_seats.erase(seat->at);
}

bool ConnectionRoom::overShare(const QByteArray &address) const {
    // One address alone may not hold more than half: past that the young
    // and kept-alive connections of a client reconnecting as fast as it can
    // would fill the room. Nor less than what one app opens to a server at
    // once (Qt: six), however many addresses there are.
    const int share = std::max(kMinShare, (m_settings.limit - m_settings.reserve) / std::max<int>(2, int(m_held.size())));
    return m_held.value(address) > share;
}

bool ConnectionRoom::mayGiveWay(const Seat &seat, qint64 nowMs) const {
    switch (seat.state) {
    case State::Cut:
        return false;
    case State::Answering:
        // rate stays -1 until a whole window has been measured, so a fresh answer is never cut,
        // and one waiting for the voice never is.
        return !seat.speaking && seat.rate >= 0 && seat.rate < double(m_settings.minBytesPerSecond);
    case State::Waiting:
        if (overShare(seat.address))
            return true;
        // Within its share, a waiting seat is spared while kept alive, or until youngMs after it
        // was accepted or its last answer ended.
        return !seat.keptAlive && nowMs - seat.waitingSince >= m_settings.youngMs;
    case State::Receiving:
        // Measured from the request's first byte (since), not from when it began waiting.
        return overShare(seat.address) || nowMs - seat.since >= m_settings.youngMs;
    }
    return false;
}

ConnectionRoom::Seat *ConnectionRoom::victim(qint64 nowMs, const Seat *newcomer) const {
    // An address over its share may take room only from its own seats.
    const bool ownOnly = newcomer && overShare(newcomer->address);
    Seat *best = nullptr;
    int bestHeld = 0;
    for (Seat *seat : m_seats) {
        if (seat == newcomer || (ownOnly && seat->address != newcomer->address) || !mayGiveWay(*seat, nowMs))
            continue;
        const int held = m_held.value(seat->address);
        // For example, if A holds 5 and B holds 3, A's seat is chosen, and among A's seats the one
        // with the earliest waitingSince.
        if (!best || held > bestHeld || (held == bestHeld && seat->waitingSince < best->waitingSince)) {
            best = seat;
            bestHeld = held;
        }
    }
    if (!best && ownOnly)
        return const_cast<Seat *>(newcomer);
    return best;
}

void ConnectionRoom::startAnswer(Seat &seat, bool speaking) {
    seat.speaking = speaking;
    // Cleared so the first measure of this answer opens a window instead of using the last
    // answer's totals.
    seat.windowStart = -1;
    seat.rate = -1;
}

void ConnectionRoom::measure(Seat &seat, qint64 nowMs, quint64 taken) const {
    // A count below the window's start opens a new window, so the unsigned difference below never
    // wraps.
    if (seat.windowStart < 0 || taken < seat.windowTaken) {
        seat.windowStart = nowMs;
        seat.windowTaken = taken;
        return;
    }
    if (nowMs - seat.windowStart < m_settings.windowMs)
        return;
    // For example, 15000 bytes taken at the window's start and 30000 bytes 5000 ms later give
    // 15000 × 1000 / 5000 = 3000 bytes/s, which is under 4000, so the seat may give way.
    seat.rate = double(taken - seat.windowTaken) * 1000.0 / double(nowMs - seat.windowStart);
    seat.windowStart = nowMs;
    seat.windowTaken = taken;
}

QByteArray ConnectionRoom::addressOf(const sockaddr *address) {
    // Every connection without a known address shares the single key "?".
    if (!address)
        return QByteArrayLiteral("?");
    if (address->sa_family == AF_INET) {
        const auto *in4 = reinterpret_cast<const sockaddr_in *>(address);
        return QByteArray(reinterpret_cast<const char *>(&in4->sin_addr), sizeof in4->sin_addr);
    }
    if (address->sa_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(address);
        const auto *bytes = reinterpret_cast<const char *>(&in6->sin6_addr);
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            return QByteArray(bytes + 12, 4);
        // The first 8 bytes are the /64 prefix.
        return QByteArray(bytes, 8);
    }
    return QByteArrayLiteral("?");
}
