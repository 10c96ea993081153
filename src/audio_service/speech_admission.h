#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Who takes a free place among the speech requests queued or speaking.
// First come at the instant a place frees hands it to whoever asks again at
// that instant (most often the client just answered), never to one told to
// come back later: so a place that frees is held for the addresses refused
// before, the longest refused first, for as long as they keep asking; and
// one address holds at most a few places, however many it asks for.
class SpeechAdmission {
public:
    struct Limits {
        int places = 5;
        int perAddress = 2;
        // A refused address keeps its turn this long after its last try
        // (clients are told to try again after 2 s).
        qint64 holdMs = 5000;
        int remembered = 1024; // refused addresses kept at most; newer ones get no turn
    };

    void setLimits(Limits limits) { m_limits = limits; }

    // Whether a request from `address` takes a place now; `holders` are the
    // addresses of the requests holding one. Refused for want of a place,
    // the address waits for its turn from its first refusal on.
    bool admit(const QString &address, const QStringList &holders, qint64 nowMs);

private:
    struct Refused {
        qint64 since = 0; // the first refusal since it last took a place
        qint64 last = 0;
    };
    Limits m_limits;
    QHash<QString, Refused> m_refused;
};
