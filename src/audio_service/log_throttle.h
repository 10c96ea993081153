#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

// Lines that a client can make come thousands of times a second (a
// connection shut, the library's word on each connection it drops): the
// first of a kind in an interval is written, the rest are counted and told
// as one line once the interval ends. Thread-safe; the kinds kept at once
// are bounded, past which they are counted together.
class LogThrottle {
public:
    explicit LogThrottle(qint64 intervalMs, QString othersLabel);

    // Whether a line of this kind is written now (the first of its
    // interval); otherwise it is counted. `label` names the kind in the
    // line that tells the count.
    bool admit(const QByteArray &kind, const QString &label, qint64 nowMs);

    struct Held {
        QString label;
        qint64 count = 0;
    };
    // The kinds whose interval has ended with lines held back, each told
    // once; the ended intervals are forgotten.
    QList<Held> ended(qint64 nowMs);

    qint64 intervalMs() const { return m_intervalMs; }

    static constexpr qsizetype kMaxKinds = 1024;

private:
    struct Entry {
        qint64 start = 0;
        qint64 held = 0;
        QString label;
    };
    const qint64 m_intervalMs;
    const QString m_othersLabel;
    std::mutex m_lock;
    QHash<QByteArray, Entry> m_entries;
    QList<Held> m_due; // counts of intervals that ended before ended() saw them
};
