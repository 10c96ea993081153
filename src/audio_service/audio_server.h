#pragma once

#include "audio_service/voices.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// The audio service: the recordings folder under /Quillet/ (byte ranges,
// nothing outside the folder) and POST /v1/audio/speech, spoken by an
// offline voice on a worker thread while the server keeps answering.
// libmicrohttpd runs the connections on a thread of its own: request heads
// and bodies are bounded as they arrive, files go out from their descriptor,
// idle connections time out, a request must arrive whole within a deadline,
// and the connection that has waited longest without an answer under way
// makes room when the connections run short, so slow or idle clients cannot
// lock anyone out. Speech requests take turns piece by piece, their places
// are shared between client addresses, and one whose client has gone is
// dropped between pieces.
class AudioServer {
public:
    struct Limits {
        int maxInputChars = 2000; // a long paragraph; anything longer is 413
        int maxWaiting = 4;       // requests queued behind the one speaking; more get 503
        int maxBodyBytes = 32 * 1024; // a speech body; larger is 413 before it is read
        // Each connection may hold a file open as well: two descriptors each
        // stay well under the usual limit of 1,024.
        int maxConnections = 384;
        // libmicrohttpd's buffer per connection, which holds the request's
        // head: a header block of 16 KiB or more cannot fit and is refused.
        int memoryPerConnection = 16 * 1024;
        int idleTimeoutSeconds = 30; // without a byte in or out, a connection is closed
        int stopGraceMs = 500;       // a stop waits this long for the speech under way
        // Threads serving connections, each with its own epoll set and its
        // share of maxConnections.
        int threads = 4;
        // A request's head and body arrive within this from its first byte,
        // else 408 and the connection closes.
        int requestSeconds = 30;
        // When the connections run short, a reader whose client took less
        // than this over the last window may give way: two thirds of the
        // rate a recording plays at (48 kb/s), so a player streaming one as
        // it plays keeps its place.
        int minReaderBytesPerSecond = 4000;
        int readerWindowMs = 5000;
        // A connection this young (accepted, or its request begun) is spared
        // then, as is one kept alive between requests, unless its address
        // holds more than its share.
        int youngMs = 2000;
        // The text as the voice is given it (numbers in words); longer is 413
        // before it is queued.
        int maxSpokenChars = 4000;
        // The speech one request may make: past it the request is answered
        // 413 and the rest of it is not spoken; at once, before its first
        // piece, when its length in speech as estimated (from above) is
        // well past it, else as it is spoken. Any ordinary text of
        // maxInputChars lasts less even at speed 0.25.
        int maxSpeechMinutes = 10;
        // Speech requests queued or speaking from one client address; more
        // get 503. A place that frees is held for the addresses refused
        // before (SpeechAdmission).
        int maxPerAddress = 2;
    };

    explicit AudioServer(QString root, VoiceFactory factory = &Voices::make);
    ~AudioServer(); // stop()
    AudioServer(const AudioServer &) = delete;
    AudioServer &operator=(const AudioServer &) = delete;

    void setLimits(Limits limits); // before listen()
    QString root() const;
    // Starts serving; the port bound (the one asked, or any free one for 0),
    // 0 when it cannot listen.
    quint16 listen(const QHostAddress &address, quint16 port);
    // Stops: queued speech requests get 503, the one speaking gets the grace
    // time to finish (else 503 too, and its voice is interrupted), their
    // answers go out, every connection closes. Returns within about a second
    // whatever the voice does.
    void stop();

    // The recording that a request path names below /Quillet/, opened for
    // reading (the caller closes it), or -1: only a regular .mp3 file reached
    // from the folder without following any link.
    static int openRecording(const QString &root, const QString &decodedPath);

    struct Range {
        qint64 first = 0;
        qint64 last = 0;
    };
    // A single "bytes=" range of a file of `size` bytes. none: serve it whole
    // (no header, or one this server ignores); an empty Range: unsatisfiable.
    static std::optional<std::optional<Range>> parseRange(const QByteArray &header, qint64 size);

    struct Speech {
        QString input;
        QString voice;
        double speed = 1.0;
        QString prepared; // what the voice is given (PreparedVoice::prepared)
    };
    struct Refusal {
        int status = 400;
        QByteArray reason;
    };
    // A speech request's JSON body, or why it is refused (400, 413): among
    // others a text with nothing a voice can say, or one beyond the limits.
    static std::variant<Speech, Refusal> parseSpeech(const QByteArray &body, const Limits &limits);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
