#include "audio_service/speech_admission.h"

bool SpeechAdmission::admit(const QString &address, const QStringList &holders, qint64 nowMs) {
    for (auto it = m_refused.begin(); it != m_refused.end();)
        it = nowMs - it->last > m_limits.holdMs ? m_refused.erase(it) : std::next(it);
    // Past its share it is refused without a turn: a greedy client gains
    // nothing by asking for more.
    if (holders.count(address) >= m_limits.perAddress)
        return false;
    const qsizetype free = m_limits.places - holders.size();
    const auto mine = m_refused.constFind(address);
    // Places are held for the addresses refused before this one that could
    // take one now.
    qsizetype ahead = 0;
    for (auto it = m_refused.cbegin(); it != m_refused.cend() && ahead < free; ++it)
        if (it.key() != address && (mine == m_refused.cend() || it->since < mine->since)
            && holders.count(it.key()) < m_limits.perAddress)
            ++ahead;
    if (free > ahead) {
        m_refused.remove(address);
        return true;
    }
    if (const auto it = m_refused.find(address); it != m_refused.end())
        it->last = nowMs;
    else if (m_refused.size() < m_limits.remembered)
        m_refused.insert(address, {nowMs, nowMs});
    return false;
}
