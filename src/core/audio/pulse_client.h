#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <vector>

// The app's one connection to the computer's sound server (PulseAudio, or
// PipeWire's pulse server): one threaded loop and one context, kept for the
// process. The server can go away at any moment and come back much later;
// when the context fails, every stream owner is told at once (on the loop
// thread, under its lock) and must drop its streams, the context is freed,
// and a new one is tried after 0.2 s, doubling to 2 s, for as long as it
// takes. Nothing of a lost connection is kept.
class PulseClient : public QObject {
    Q_OBJECT
public:
    // Made on the first call and connecting at once; its signals are
    // delivered on the application's thread.
    static PulseClient &instance();
    // The client if it has been made (and not shut down), else nullptr.
    static PulseClient *existing();
    // Ends the loop and frees the connection (owners are told first); at quit.
    static void shutdown();

    bool ready() const { return m_ready.load(); }
    quint64 losses() const { return m_losses.load(); }
    quint64 generation() const { return m_generation.load(); }
    // Blocks the caller (not the loop thread, not under the lock) until the
    // context is ready or timeoutMs passed; whether it is ready.
    bool waitReady(int timeoutMs);
    // While the server is away, tries to connect now instead of at the next
    // retry (up to 2 s off): a tap wants it back as soon as it answers.
    // Any thread but the loop's.
    void retryNow();

    pa_threaded_mainloop *mainloop() const { return m_loop; }
    // The current context, under the lock; nullptr while the server is away.
    pa_context *context() const { return m_ready.load() ? m_context : nullptr; }

    // The loop's lock; taken only when not on the loop thread (which holds it).
    class Lock {
    public:
        Lock();
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
        void wait();

    private:
        pa_threaded_mainloop *m_loop;
        bool m_locked;
    };
    template <typename F> auto locked(F f) {
        Lock l;
        return f();
    }
    void signalAll();
    static bool inLoopThread();
    // Under the lock: disconnects a stream whose callbacks were cleared and
    // drops the caller's reference. One the server is still making cannot be
    // disconnected yet; it is as soon as it is made, or it would live on.
    static void releaseStream(pa_stream *stream);

    // What holds streams on the context. Its calls run on the loop thread
    // with the lock held.
    class Owner {
    public:
        virtual ~Owner() = default;
        // The context is going: drop every stream now.
        virtual void contextLost() = 0;
        virtual void sourceRemoved(uint32_t) {}
        virtual void sourceChanged(uint32_t) {}
        virtual void sinkRemoved(uint32_t) {}
        virtual void sourceOutputChanged(uint32_t) {}
        virtual void sinkInputChanged(uint32_t) {}
    };
    // Any thread; after removeOwner returns, none of the owner's calls runs.
    void addOwner(Owner *owner);
    void removeOwner(Owner *owner);

    struct Device {
        uint32_t index = PA_INVALID_INDEX;
        QString name;
        QString description;
        bool monitor = false;
        bool suspended = false;
    };
    struct Devices {
        bool known = false; // read since the context was last ready
        QString defaultSink, defaultSource;
        QList<Device> sinks, sources;
    };
    Devices devices() const;
    bool hasOutput() const;
    bool hasMicrophone() const;
    bool isMonitorSource(uint32_t index) const;

    ~PulseClient() override;

signals:
    void lost();
    void back();
    void devicesChanged();

private:
    PulseClient();
    void connectContext();
    void dropContext(bool told);
    void scheduleRetry();
    void refreshDevices();
    void setReady(bool ready);
    void deviceReadDone();
    static void onState(pa_context *c, void *self);
    static void onEvent(pa_context *c, pa_subscription_event_type_t t, uint32_t index, void *self);
    static void onRetry(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_time_event *m_retry = nullptr;
    int m_backoffMs = 200;
    bool m_lostSinceReady = false;
    std::atomic<bool> m_ready{false};
    std::atomic<quint64> m_losses{0};
    std::atomic<quint64> m_generation{0};
    std::vector<Owner *> m_owners; // under the loop lock
    std::mutex m_readyMutex;
    std::condition_variable m_readyChanged;

    // Device lists being read (loop thread) and the last complete one.
    Devices m_reading;
    int m_pendingReads = 0;
    bool m_readAgain = false;
    mutable QMutex m_devicesMutex;
    Devices m_devices;
};
