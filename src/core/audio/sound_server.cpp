#include "core/audio/sound_server.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <vector>

// Qt 6.4's PulseAudio output takes the server loop's lock, asks for room in
// its stream and, when the stream has been lost, returns without letting the
// lock go: every thread that takes it next waits for good. The two calls it
// makes are answered here first; on a lost stream the write goes nowhere and
// succeeds, so Qt lets the lock go as after any write. The app's own code
// never writes streams.
//
// Qt frees its server loop when the connection fails, while an input still
// opening may wait on that loop (its open returns only once its stream is
// ready, never for a lost one): PulseAudio then aborts the process. A loop
// is stopped instead, never freed, and kept (one per lost connection).
//
// And Qt drops a failed connection without holding its loop's lock, while
// that loop's thread may still be handling the connection's events: both
// edit the loop's lists, and PulseAudio crashes or aborts. A connection is
// dropped under its loop's lock here (each connection's loop is known from
// the loop interface it was made with).
namespace {
// Where the writes to a lost stream go, one per writing thread.
thread_local std::vector<char> nowhere;
constexpr size_t kNowhereMax = 64 * 1024;

template <typename F> F nextDefinition(const char *name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

bool isNowhere(const void *data) { return !nowhere.empty() && data == nowhere.data(); }

std::mutex keptLoopsMutex;
std::vector<pa_threaded_mainloop *> &keptLoops() {
    static auto *loops = new std::vector<pa_threaded_mainloop *>;
    return *loops;
}

// Which threaded loop each loop interface, and each connection, belongs to.
std::mutex loopsMutex;
std::map<const void *, pa_threaded_mainloop *> &loopOf() {
    static auto *loops = new std::map<const void *, pa_threaded_mainloop *>;
    return *loops;
}

pa_threaded_mainloop *loopOfContext(const pa_context *c) {
    const std::lock_guard lock(loopsMutex);
    const auto it = loopOf().find(c);
    return it == loopOf().end() ? nullptr : it->second;
}

pa_context *remember(pa_context *c, const pa_mainloop_api *api) {
    if (!c)
        return c;
    const std::lock_guard lock(loopsMutex);
    const auto it = loopOf().find(api);
    loopOf()[c] = it == loopOf().end() ? nullptr : it->second;
    return c;
}

// Runs a call on a connection under its loop's lock, unless this thread is
// the loop's own (which holds it).
template <typename Call> void underItsLoop(pa_context *c, Call call) {
    pa_threaded_mainloop *m = c ? loopOfContext(c) : nullptr;
    const bool lock = m && !pa_threaded_mainloop_in_thread(m);
    if (lock)
        pa_threaded_mainloop_lock(m);
    call();
    if (lock)
        pa_threaded_mainloop_unlock(m);
}
} // namespace

extern "C" int pa_stream_begin_write(pa_stream *s, void **data, size_t *nbytes) {
    using BeginWrite = int (*)(pa_stream *, void **, size_t *);
    static const auto real = nextDefinition<BeginWrite>("pa_stream_begin_write");
    if (s && data && nbytes && pa_stream_get_state(s) == PA_STREAM_READY && real && real(s, data, nbytes) == 0)
        return 0;
    if (!data || !nbytes)
        return -PA_ERR_INVALID;
    if (nowhere.empty())
        nowhere.resize(kNowhereMax);
    *data = nowhere.data();
    if (*nbytes == 0 || *nbytes > kNowhereMax)
        *nbytes = kNowhereMax;
    return 0;
}

extern "C" int pa_stream_write(pa_stream *s, const void *data, size_t nbytes, pa_free_cb_t freeCb, int64_t offset,
                               pa_seek_mode_t seek) {
    using Write = int (*)(pa_stream *, const void *, size_t, pa_free_cb_t, int64_t, pa_seek_mode_t);
    static const auto real = nextDefinition<Write>("pa_stream_write");
    if (isNowhere(data))
        return 0;
    const int result = real ? real(s, data, nbytes, freeCb, offset, seek) : -PA_ERR_NOTSUPPORTED;
    // Lost between the two calls: gone nowhere too.
    if (result < 0 && s && pa_stream_get_state(s) != PA_STREAM_READY)
        return 0;
    return result;
}

extern "C" pa_mainloop_api *pa_threaded_mainloop_get_api(pa_threaded_mainloop *m) {
    using GetApi = pa_mainloop_api *(*)(pa_threaded_mainloop *);
    static const auto real = nextDefinition<GetApi>("pa_threaded_mainloop_get_api");
    pa_mainloop_api *api = real ? real(m) : nullptr;
    if (api) {
        const std::lock_guard lock(loopsMutex);
        loopOf()[api] = m;
    }
    return api;
}

extern "C" pa_context *pa_context_new(pa_mainloop_api *api, const char *name) {
    using New = pa_context *(*)(pa_mainloop_api *, const char *);
    static const auto real = nextDefinition<New>("pa_context_new");
    return remember(real ? real(api, name) : nullptr, api);
}

extern "C" pa_context *pa_context_new_with_proplist(pa_mainloop_api *api, const char *name, const pa_proplist *list) {
    using New = pa_context *(*)(pa_mainloop_api *, const char *, const pa_proplist *);
    static const auto real = nextDefinition<New>("pa_context_new_with_proplist");
    return remember(real ? real(api, name, list) : nullptr, api);
}

extern "C" void pa_context_disconnect(pa_context *c) {
    using Disconnect = void (*)(pa_context *);
    static const auto real = nextDefinition<Disconnect>("pa_context_disconnect");
    underItsLoop(c, [c] { real(c); });
}

extern "C" void pa_context_unref(pa_context *c) {
    using Unref = void (*)(pa_context *);
    static const auto real = nextDefinition<Unref>("pa_context_unref");
    underItsLoop(c, [c] { real(c); });
}

extern "C" void pa_threaded_mainloop_free(pa_threaded_mainloop *m) {
    if (!m)
        return;
    pa_threaded_mainloop_stop(m);
    const std::lock_guard lock(keptLoopsMutex);
    keptLoops().push_back(m);
}

// The app's own connection to the server, on a PulseAudio loop of its own.
struct SoundServer::Watch {
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;

    Watch() {
        loop = pa_threaded_mainloop_new();
        if (loop && pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
    }
    // Never destroyed: the server object lives as long as the process.
    ~Watch() = default;

    static void onState(pa_context *c, void *server) {
        const pa_context_state_t state = pa_context_get_state(c);
        const bool ready = state == PA_CONTEXT_READY;
        const bool failed = state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
        if (!ready && !failed)
            return;
        auto *self = static_cast<SoundServer *>(server);
        QMetaObject::invokeMethod(self, [self, ready, failed] { self->watchState(ready, failed); },
                                  Qt::QueuedConnection);
    }

    void connect(SoundServer *server) {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Quillet sound watch");
        if (context) {
            pa_context_set_state_callback(context, &Watch::onState, server);
            // Never starts a server of its own: it only watches.
            if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
                QMetaObject::invokeMethod(server, [server] { server->watchState(false, true); },
                                          Qt::QueuedConnection);
        }
        pa_threaded_mainloop_unlock(loop);
    }
};

namespace {
// What asks Qt's engine whether it is connected, kept for the whole run:
// destroying Qt's PulseAudio streams runs the calling thread's posted events.
QAudioSink *outputProbe = nullptr;
QAudioSource *inputProbe = nullptr;
} // namespace

SoundServer &SoundServer::instance() {
    // Kept to the process's end: the watch's loop may still report to it.
    static SoundServer *server = new SoundServer;
    return *server;
}

SoundServer::SoundServer() {
    m_retry.setSingleShot(true);
    m_retry.setInterval(1000);
    connect(&m_retry, &QTimer::timeout, this, &SoundServer::connectWatch);
}

SoundServer::~SoundServer() = default;

void SoundServer::anchor() {
    if (!m_watch) {
        m_watch = std::make_unique<Watch>();
        connectWatch();
    }
    if (outputProbe || inputProbe)
        return;
    // A stream opened with no format gets no further than Qt's engine (made
    // on this thread by the first one) telling whether it is connected.
    if (const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs(); !outputs.isEmpty())
        outputProbe = new QAudioSink(outputs.first(), QAudioFormat());
    else if (const QList<QAudioDevice> inputs = QMediaDevices::audioInputs(); !inputs.isEmpty())
        inputProbe = new QAudioSource(inputs.first(), QAudioFormat());
    if (outputProbe)
        outputProbe->start(nullptr);
    else if (inputProbe)
        inputProbe->start(nullptr);
}

bool SoundServer::engineConnected() {
    anchor();
    if (outputProbe) {
        outputProbe->start(nullptr);
        return outputProbe->error() != QAudio::FatalError;
    }
    if (inputProbe) {
        inputProbe->start(nullptr);
        return inputProbe->error() != QAudio::FatalError;
    }
    // No devices to ask with: whatever opens finds out.
    return true;
}

void SoundServer::connectWatch() {
    if (m_watch)
        m_watch->connect(this);
}

void SoundServer::watchState(bool ready, bool failed) {
    const bool known = std::exchange(m_known, true);
    if (ready && !m_present) {
        m_present = true;
        m_retry.stop();
        if (known)
            emit back();
        return;
    }
    if (!failed)
        return;
    if (m_present) {
        m_present = false;
        markLost();
    }
    // Looked for again while it is away.
    m_retry.start();
}

void SoundServer::markLost() {
    ++m_losses;
    emit lost();
}
