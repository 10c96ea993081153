#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>

class QAudioSource;
class QIODevice;

// An audio input, opened and read on a thread of its own: Qt 6.4's
// PulseAudio input blocks the thread that opens it until its stream is ready,
// for good when the source never becomes ready (a suspended one). Its signals
// reach the receiver's thread queued.
//
// Between takes the input is read and its sound dropped on that thread: only
// reads made from forwardFrom() on reach the receiver. An input that opened
// and then sends nothing for stallMs (its source gone, suspended, or its
// server lost without Qt saying so) reports stalled(), once.
//
// Lifetime: made on the UI thread, then begin() once its signals are
// connected, and close() exactly once. After close() the capture and its
// thread delete themselves on that thread, once the input has been released;
// the caller forgets the pointer. A capture whose open never returns is never
// deleted (a QThread destroyed while running aborts the app): it stays parked
// until its open returns and the queued close runs, or until the process
// exits, which ends its thread (skipping Qt's sound engine teardown, which
// would abort under it: see microphone_capture.cpp).
class MicrophoneCapture : public QObject {
    Q_OBJECT
public:
    MicrophoneCapture(QAudioDevice device, QAudioFormat format);
    ~MicrophoneCapture() override;

    // Starts the thread, which opens the input.
    void begin();
    // Ends the capture; called from the UI thread with its signals already
    // disconnected. With waitMs, waits that long at most for the input to be
    // released and the thread to end, unless its open has not returned.
    void close(int waitMs = 0);

    // The monotonic time in nanoseconds that captured() is stamped with.
    static qint64 now();

    // Reads made at or after the time `from` (now()) are sent on with
    // captured(); -1: none (the start).
    void forwardFrom(qint64 from) { m_forwardFrom.store(from); }

    // An input that sends nothing this long after it has sent sound is dead.
    static constexpr int stallMs = 1000;

    // Waits, running the UI thread's posted work, until every capture but
    // one whose open has not returned has released its input and its thread
    // has gone, or timeoutMs have passed; false then. The quit runs it once
    // every owner has closed its capture.
    static bool waitUntilReleased(int timeoutMs);
    // Captures whose thread has not ended (one still opening among them).
    static int running();

signals:
    // The input opened (or could not be opened).
    void opened(bool ok);
    // The input sent its first sound at the time `at` (now()).
    void heard(qint64 at);
    // The input has sent nothing for stallMs since it last did.
    void stalled();
    // Sound the input captured, 16-bit interleaved PCM, read from the input
    // at the time `at` (now()): its last frame was heard then or a little
    // before.
    void captured(QByteArray pcm, qint64 at);
    // The input stopped with this QAudio::Error.
    void failed(int error);

private:
    void open();
    void read();
    void checkStall();
    void finish();

    QAudioDevice m_device;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSource> m_input; // made, used and released on the thread
    // The input's; Qt deletes it when the input's server is lost.
    QPointer<QIODevice> m_io;
    std::atomic<bool> m_opening{false};    // its open has not returned
    std::atomic<qint64> m_forwardFrom{-1};
    qint64 m_lastSound = -1; // when the input last sent sound
    bool m_stalled = false;
    QTimer *m_stallCheck = nullptr; // on the thread
};
