#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class GrowingFileDevice;
struct RemoteMediaTransfer;

// A recording streams into the cache folder; a 40-minute recording at MP3's
// highest bitrate (320 kbit/s) is 96 MB. More than this is no recording.
inline constexpr qint64 kMaxStreamBytes = 100 * 1024 * 1024;

// Fetches a remote recording through the app's HTTP client into a file of
// the cache folder as it arrives, for the media engine to read through a
// GrowingFileDevice while the rest comes. The engine only ever reads local
// data, so a silent or stalled server can hold up the sound but never the
// app. The transfer gives up after 30 s without data; what arrived until then
// still plays, and its end is the recording's end. The file goes with the
// stream (and a file that a killed run left behind goes with the next stream).
class RemoteMediaStream : public QObject {
    Q_OBJECT
public:
    explicit RemoteMediaStream(QUrl url, qint64 maxBytes = kMaxStreamBytes, QObject *parent = nullptr);
    ~RemoteMediaStream() override;

    // Starts the transfer; answers with openable() or failed().
    void start();
    const QUrl &url() const { return m_url; }
    // The file as the engine reads it; open once openable() came.
    GrowingFileDevice *device() const { return m_device; }
    QString path() const { return m_path; }
    bool isOpenable() const { return m_openable; }

    // Enough of the head has arrived for the engine to open the media without
    // waiting: 64 KiB past any ID3 tag (which may hold pictures), or all of a
    // shorter file.
    static qint64 openAfter(const QByteArray &head);

signals:
    // Once: the device may be handed to the engine.
    void openable();
    // Once, instead of openable(): nothing playable came (no answer, a status
    // other than 200, an empty body, or no file to keep it in).
    void failed(const QString &message);
    // Once, after openable(): the transfer is over; nothing more will arrive.
    void complete();

private:
    static QCoro::Task<> fetch(QPointer<RemoteMediaStream> self, std::shared_ptr<RemoteMediaTransfer> transfer,
                               QUrl url);
    bool take(const QByteArray &piece);
    void ended(const QString &why);
    void fail(const QString &message);

    QUrl m_url;
    qint64 m_maxBytes;
    QString m_path;
    std::shared_ptr<RemoteMediaTransfer> m_transfer;
    QPointer<GrowingFileDevice> m_device;
    QByteArray m_head;
    bool m_openable = false;
    bool m_failed = false;
};
