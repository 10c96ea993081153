#pragma once

#include "audio_service/voices.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <optional>

class QTcpSocket;

// The audio service: the recordings folder under /Quillet/ (byte ranges,
// nothing outside the folder) and POST /v1/audio/speech, spoken by an
// offline voice on a worker thread so the server keeps answering meanwhile.
// Answers are written straight to the connection, so an answer that is
// ready after its client left is simply dropped.
class AudioServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Limits {
        int maxInputChars = 2000; // a long paragraph; anything longer is 413
        int maxWaiting = 4;       // requests queued behind the one speaking; more get 503
    };

    explicit AudioServer(QString root, VoiceFactory factory = &Voices::make, QObject *parent = nullptr);
    ~AudioServer() override;

    void setLimits(Limits limits) { m_limits = limits; }
    QString root() const { return m_root; }

    // The file that a request path names below /Quillet/, or none: only an
    // .mp3 file that lies inside the folder once every link is resolved.
    static std::optional<QString> resolve(const QString &root, const QString &decodedPath);

    struct Range {
        qint64 first = 0;
        qint64 last = 0;
    };
    // A single "bytes=" range of a file of `size` bytes. none: serve it whole
    // (no header, or one this server ignores); an empty Range: unsatisfiable.
    static std::optional<std::optional<Range>> parseRange(const QByteArray &header, qint64 size);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    struct Reply {
        int status = 200;
        Headers headers;
        QByteArray body;
        bool headOnly = false;
    };
    Reply serveFile(const QHttpServerRequest &request) const;
    // Answers at once (an error) or queues the synthesis and answers later.
    void speech(const QHttpServerRequest &request, QTcpSocket *socket, QString line, qint64 started);
    void send(QTcpSocket *socket, const Reply &reply, const QString &line, qint64 started, bool close);
    static Reply text(int status, const QByteArray &reason);

    QString m_root;
    Limits m_limits;
    VoicePool m_voices;
    int m_waiting = 0; // speech requests queued or speaking
    QThreadPool m_workers;
};
