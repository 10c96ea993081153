/*
 * Rate-limits log lines by kind, with one mutex guarding both calls. admit() lets the first line
 * of a kind through in each interval and counts the rest. ended() collects and forgets the counts
 * of intervals that have finished. When admit() restarts an expired interval, its count is parked
 * in m_due until the next ended().
 */
#include "audio_service/log_throttle.h"

LogThrottle::LogThrottle(qint64 intervalMs, QString othersLabel)
    : m_intervalMs(intervalMs), m_othersLabel(std::move(othersLabel)) {}

bool LogThrottle::admit(const QByteArray &kind, const QString &label, qint64 nowMs) {
    std::lock_guard guard(m_lock);
    auto it = m_entries.find(kind);
    // Once kMaxKinds distinct kinds are held, any new kind is counted under the empty key with
    // m_othersLabel. An empty label marks that entry as not yet started.
    if (it == m_entries.end() && m_entries.size() >= kMaxKinds) {
        // So many kinds at once: the newest are counted together, never
        // each kept.
        Entry &others = m_entries[QByteArray()];
        if (others.label.isEmpty())
            others = {nowMs, 0, m_othersLabel};
        ++others.held;
        return false;
    }
    if (it != m_entries.end() && nowMs - it->start < m_intervalMs) {
        ++it->held;
        return false;
    }
    // An expired interval that ended() has not yet collected gets its count queued before the kind
    // starts a new interval.
    if (it != m_entries.end() && it->held > 0)
        m_due.append({it->label, it->held});
    m_entries.insert(kind, Entry{nowMs, 0, label});
    return true;
}

QList<LogThrottle::Held> LogThrottle::ended(qint64 nowMs) {
    std::lock_guard guard(m_lock);
    QList<Held> out;
    out.swap(m_due);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (nowMs - it->start < m_intervalMs) {
            ++it;
            continue;
        }
        if (it->held > 0)
            out.append({it->label, it->held});
        // erase() returns the next iterator, which keeps the loop valid while entries are removed.
        it = m_entries.erase(it);
    }
    return out;
}
