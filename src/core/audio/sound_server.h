#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>

// The computer's sound server (PulseAudio, or PipeWire in its place) as the
// app's sound sees it: it can go away at any moment (restarted after an
// update or to mend the sound) and come back a moment later.
//
// Qt 6.4's PulseAudio engine turns that into a freeze or a crash three ways,
// which this works around:
// - It reconnects only on the event loop of the thread that first opened a
//   stream, usually a media engine or microphone thread gone by then, so
//   anchor() makes it on the UI thread first.
// - Its output keeps the server loop's lock after a write to a lost stream,
//   and the next thread that takes the lock waits for good (the UI thread as
//   it drops the player). Writes to a lost stream succeed here, into
//   nothing. And it frees the loop of a lost connection while an input still
//   opening waits on it, and drops that connection without the loop's lock
//   while the loop's thread may still use it: the loop is kept here instead,
//   and the connection dropped under its lock.
// - An output opened while it is not connected hands the media engine no
//   device, which the engine writes to and crashes: engineConnected() says
//   whether a stream opened now gets one.
//
// It also watches the server on a connection of its own and says when it is
// lost and when it answers again. UI thread only.
class SoundServer : public QObject {
    Q_OBJECT
public:
    static SoundServer &instance();
    ~SoundServer() override;

    // Makes Qt's engine on this thread, once (when there is a device to
    // open), and starts watching the server.
    void anchor();
    // Whether Qt's engine is connected to the server, so that a stream
    // opened now works. Anchors first.
    bool engineConnected();
    // Whether the server answers the app's own connection.
    bool present() const { return m_present; }
    // How many times the server was lost so far.
    quint64 losses() const { return m_losses; }

    // Qt's engine reconnects this long after its connection failed; a stream
    // opened meanwhile gets nothing.
    static constexpr int engineRetryMs = 3000;

signals:
    // The server went away: every stream open on it is gone.
    void lost();
    // The server answers again (Qt's engine may take engineRetryMs more).
    void back();

private:
    SoundServer();
    struct Watch;
    void connectWatch();
    void watchState(bool ready, bool failed);
    void markLost();

    std::unique_ptr<Watch> m_watch;
    QTimer m_retry; // connects the watch again while the server is away
    bool m_present = false;
    bool m_known = false; // the watch has answered once
    quint64 m_losses = 0;
};
