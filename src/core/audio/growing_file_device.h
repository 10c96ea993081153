#pragma once

#include <QFile>
#include <QIODevice>
#include <QMutex>
#include <QWaitCondition>

// A file that a download is still writing, as the media engine reads it. The
// engine reads on a thread of its own while it plays: a read past what has
// arrived waits there until more comes, the download ends or the device is
// interrupted, so the engine neither takes a slow download for the end of the
// media nor waits on the network itself. It opens and stops the media on the
// UI thread: a read there never waits, it takes what has arrived.
// The size is what has arrived, until the download ends.
class GrowingFileDevice : public QIODevice {
    Q_OBJECT
public:
    explicit GrowingFileDevice(QString path, QObject *parent = nullptr);
    ~GrowingFileDevice() override;

    // Opens the file for reading (read-only; nothing is written through this).
    bool open(OpenMode mode) override;
    void close() override;

    // The writer's side, on the UI thread: the file now holds `bytes`.
    void setArrived(qint64 bytes);
    // No more will come: a read at the end is the end of the media.
    void finish();
    // A waiting read ends now and every later read fails; for a stop that
    // must not wait for the engine's reader.
    void interrupt();

    qint64 arrived() const;
    bool finished() const;
    bool interrupted() const;
    // A read is waiting for data now.
    bool waiting() const;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

signals:
    // A read started (true) or stopped (false) waiting for data. Emitted on
    // the reader's thread: connect it queued.
    void waitingChanged(bool waiting);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_more;
    QFile m_file;
    qint64 m_arrived = 0;
    bool m_finished = false;
    bool m_interrupted = false;
    bool m_waiting = false;
};
