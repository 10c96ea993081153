/*
 * Keeps one process-wide connection to the sound server: a lazily made singleton owns a threaded
 * main loop and one context, and callbacks on the loop thread follow the context's state. When a
 * context fails or terminates, dropContext tells the owners, frees it and posts lost, and
 * scheduleRetry arms one reusable timer whose delay starts at 200 ms and doubles up to 2000 ms. A
 * context that becomes ready resets that delay, subscribes to device events, starts a device read
 * and posts back if a ready context was lost before. Device lists are gathered by three server
 * queries into m_reading and published to m_devices under m_devicesMutex once the last one
 * answers. Code off the loop thread takes Lock before touching loop state.
 */
#include "core/audio/pulse_client.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace {
// Guards only the creation and handover of theClient, not the client's own state.
std::mutex clientMutex;
PulseClient *theClient = nullptr;
constexpr int kFirstRetryMs = 200;
constexpr int kLongestRetryMs = 2000;
} // namespace

// After shutdown, a later call makes a fresh client.
PulseClient &PulseClient::instance() {
    const std::lock_guard lock(clientMutex);
    if (!theClient)
        theClient = new PulseClient;
    return *theClient;
}

PulseClient *PulseClient::existing() {
    const std::lock_guard lock(clientMutex);
    return theClient;
}

// The pointer is taken out under the mutex but deleted outside it, so existing() already returns
// nullptr while the destructor runs and nothing reached from it blocks on clientMutex.
void PulseClient::shutdown() {
    PulseClient *client = nullptr;
    {
        const std::lock_guard lock(clientMutex);
        client = std::exchange(theClient, nullptr);
    }
    delete client;
}

PulseClient::PulseClient() {
    // Queued signals are delivered on the object's thread, so lost, back and devicesChanged reach
    // the application thread even when instance() is first called elsewhere.
    if (QCoreApplication *app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
    m_loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_set_name(m_loop, "sound-server");
    // The loop thread runs before the first connect, and connectContext needs the loop lock, taken
    // next.
    pa_threaded_mainloop_start(m_loop);
    pa_threaded_mainloop_lock(m_loop);
    connectContext();
    pa_threaded_mainloop_unlock(m_loop);
}

PulseClient::~PulseClient() {
    pa_threaded_mainloop_lock(m_loop);
    // Owners are told here only if the context was ready; the retry timer is freed while the loop
    // still exists.
    dropContext(false);
    if (m_retry) {
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_retry);
        m_retry = nullptr;
    }
    pa_threaded_mainloop_unlock(m_loop);
    // The lock is released first because stopping waits for the loop thread, which needs that lock
    // to finish.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

bool PulseClient::inLoopThread() { return pa_threaded_mainloop_in_thread(instance().m_loop); }

PulseClient::Lock::Lock()
    : m_loop(PulseClient::instance().m_loop), m_locked(!pa_threaded_mainloop_in_thread(m_loop)) {
    if (m_locked)
        pa_threaded_mainloop_lock(m_loop);
}

PulseClient::Lock::~Lock() {
    if (m_locked)
        pa_threaded_mainloop_unlock(m_loop);
}

// Releases the lock until signalAll, which onState calls after every state change; on the loop
// thread it returns at once, since waiting there would stall the loop itself.
void PulseClient::Lock::wait() {
    if (m_locked)
        pa_threaded_mainloop_wait(m_loop);
}

void PulseClient::signalAll() { pa_threaded_mainloop_signal(m_loop, 0); }

bool PulseClient::waitReady(int timeoutMs) {
    std::unique_lock lock(m_readyMutex);
    // Uses its own mutex and condition variable, not the loop lock; the predicate covers a ready
    // set before the wait and spurious wakeups, and false means the timeout passed.
    return m_readyChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ready.load(); });
}

void PulseClient::setReady(bool ready) {
    {
        const std::lock_guard lock(m_readyMutex);
        m_ready = ready;
    }
    m_readyChanged.notify_all();
}

// Loop thread or constructor, under the lock.
void PulseClient::connectContext() {
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Quillet");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "quillet");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Quillet", props);
    pa_proplist_free(props);
    // A context that cannot even be made is tried again on the backoff timer.
    if (!m_context) {
        scheduleRetry();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseClient::onState, this);
    pa_context_set_subscribe_callback(m_context, &PulseClient::onEvent, this);
    // No server of our own is started: the desktop's comes back by itself.
    // A connection that fails at once may have been dropped, and its retry
    // scheduled, by the state callback already.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && m_context) {
        dropContext(false);
        scheduleRetry();
    }
}

void PulseClient::dropContext(bool told) {
    const bool wasReady = m_ready.load();
    // The owner list is copied so an owner may remove itself from inside contextLost.
    if (wasReady || told)
        for (Owner *owner : std::vector<Owner *>(m_owners))
            owner->contextLost();
    setReady(false);
    // Reads pending on the old context are abandoned, so the next refresh starts counting from
    // zero.
    m_pendingReads = 0;
    m_readAgain = false;
    {
        const QMutexLocker lock(&m_devicesMutex);
        m_devices = Devices{};
    }
    if (!m_context)
        return;
    // Callbacks are cleared before disconnecting so the resulting terminated state does not call
    // onState and re-enter this method.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    // A context that failed while still connecting was never ready: it counts no loss and sends no
    // lost signal.
    if (wasReady) {
        ++m_losses;
        m_lostSinceReady = true;
        QMetaObject::invokeMethod(this, &PulseClient::lost, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, &PulseClient::devicesChanged, Qt::QueuedConnection);
    }
}

void PulseClient::scheduleRetry() {
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    struct timeval when;
    pa_gettimeofday(&when);
    // The delay is the current backoff, then doubled: 200, 400, 800, 1600, 2000, 2000 ms and so
    // on.
    pa_timeval_add(&when, pa_usec_t(m_backoffMs) * PA_USEC_PER_MSEC);
    m_backoffMs = std::min(m_backoffMs * 2, kLongestRetryMs);
    if (m_retry)
        api->time_restart(m_retry, &when);
    else
        m_retry = api->time_new(api, &when, &PulseClient::onRetry, this);
}

void PulseClient::releaseStream(pa_stream *stream) {
    // A ready stream is disconnected now, one still being made is disconnected by a capture-free
    // callback once it is ready, and any other state needs only the unref.
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pa_stream_disconnect(stream);
        break;
    case PA_STREAM_CREATING:
        pa_stream_set_state_callback(
            stream,
            [](pa_stream *s, void *) {
                if (pa_stream_get_state(s) == PA_STREAM_READY)
                    pa_stream_disconnect(s);
            },
            nullptr);
        break;
    default:
        break;
    }
    pa_stream_unref(stream);
}

void PulseClient::retryNow() {
    Lock lock;
    // Does nothing while a context exists or before any retry was scheduled; restarting the timer
    // at the current time fires it on the loop's next turn.
    if (m_context || !m_retry)
        return;
    struct timeval now;
    pa_gettimeofday(&now);
    pa_threaded_mainloop_get_api(m_loop)->time_restart(m_retry, &now);
}

void PulseClient::onRetry(pa_mainloop_api *api, pa_time_event *e, const struct timeval *, void *self) {
    api->time_restart(e, nullptr); // off until the next loss
    auto *client = static_cast<PulseClient *>(self);
    if (!client->m_context)
        client->connectContext();
}

void PulseClient::onState(pa_context *c, void *self) {
    auto *client = static_cast<PulseClient *>(self);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY: {
        // The backoff restarts at 200 ms for the next loss, and the bumped generation lets holders
        // tell this context from an earlier one.
        client->m_backoffMs = kFirstRetryMs;
        ++client->m_generation;
        client->setReady(true);
        pa_operation *o = pa_context_subscribe(
            c,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                   PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT |
                                   PA_SUBSCRIPTION_MASK_SERVER),
            nullptr, nullptr);
        // The subscribe result is not awaited; only the operation reference is dropped.
        if (o)
            pa_operation_unref(o);
        client->refreshDevices();
        // The first connection of a session sends no back, only one that follows a lost ready
        // context.
        if (client->m_lostSinceReady) {
            client->m_lostSinceReady = false;
            QMetaObject::invokeMethod(client, &PulseClient::back, Qt::QueuedConnection);
        }
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        client->dropContext(false);
        client->scheduleRetry();
        break;
    default:
        break;
    }
    // Wakes every Lock::wait caller on each state change, whatever the state.
    client->signalAll();
}

void PulseClient::onEvent(pa_context *, pa_subscription_event_type_t t, uint32_t index, void *self) {
    auto *client = static_cast<PulseClient *>(self);
    const auto facility = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto type = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const bool removed = type == PA_SUBSCRIPTION_EVENT_REMOVE;
    // Stream events such as sink inputs and source outputs do not reread the device lists.
    if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SOURCE ||
        facility == PA_SUBSCRIPTION_EVENT_SERVER)
        client->refreshDevices();
    for (Owner *owner : std::vector<Owner *>(client->m_owners)) {
        // An owner removed by an earlier one's call is not called.
        if (std::find(client->m_owners.begin(), client->m_owners.end(), owner) == client->m_owners.end())
            continue;
        // Sources pass both changes and removals, sinks only removals, and source outputs and sink
        // inputs only new or changed entries.
        switch (facility) {
        case PA_SUBSCRIPTION_EVENT_SOURCE:
            removed ? owner->sourceRemoved(index) : owner->sourceChanged(index);
            break;
        case PA_SUBSCRIPTION_EVENT_SINK:
            if (removed)
                owner->sinkRemoved(index);
            break;
        case PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT:
            if (!removed)
                owner->sourceOutputChanged(index);
            break;
        case PA_SUBSCRIPTION_EVENT_SINK_INPUT:
            if (!removed)
                owner->sinkInputChanged(index);
            break;
        default:
            break;
        }
    }
}

void PulseClient::addOwner(Owner *owner) {
    // Taking the loop lock means removeOwner cannot return while an owner call, which runs under
    // that lock, is still in progress.
    Lock lock;
    m_owners.push_back(owner);
}

void PulseClient::removeOwner(Owner *owner) {
    Lock lock;
    std::erase(m_owners, owner);
}

// Reads the server's defaults and its sinks and sources; a change seen while
// they are read reads them again once they are in.
void PulseClient::refreshDevices() {
    if (!m_context || !m_ready.load())
        return;
    // A read already under way is not doubled; it reads once more when it ends, so a burst of
    // events costs at most one extra read.
    if (m_pendingReads > 0) {
        m_readAgain = true;
        return;
    }
    m_reading = Devices{};
    // Runs on the loop thread under its lock, so no answer can arrive before the count below
    // includes its query; each query ends in exactly one deviceReadDone, the lists after their
    // last entry.
    pa_operation *ops[3] = {
        pa_context_get_server_info(
            m_context,
            [](pa_context *, const pa_server_info *info, void *self) {
                auto *client = static_cast<PulseClient *>(self);
                if (info) {
                    client->m_reading.defaultSink = QString::fromUtf8(info->default_sink_name);
                    client->m_reading.defaultSource = QString::fromUtf8(info->default_source_name);
                }
                client->deviceReadDone();
            },
            this),
        pa_context_get_sink_info_list(
            m_context,
            [](pa_context *, const pa_sink_info *info, int eol, void *self) {
                auto *client = static_cast<PulseClient *>(self);
                if (eol) {
                    client->deviceReadDone();
                    return;
                }
                client->m_reading.sinks.append({info->index, QString::fromUtf8(info->name),
                                                QString::fromUtf8(info->description), false,
                                                info->state == PA_SINK_SUSPENDED});
            },
            this),
        pa_context_get_source_info_list(
            m_context,
            [](pa_context *, const pa_source_info *info, int eol, void *self) {
                auto *client = static_cast<PulseClient *>(self);
                if (eol) {
                    client->deviceReadDone();
                    return;
                }
                client->m_reading.sources.append({info->index, QString::fromUtf8(info->name),
                                                  QString::fromUtf8(info->description),
                                                  info->monitor_of_sink != PA_INVALID_INDEX,
                                                  info->state == PA_SOURCE_SUSPENDED});
            },
            this),
    };
    // Only queries that started are counted; if none starts, nothing is published.
    for (pa_operation *o : ops)
        if (o) {
            ++m_pendingReads;
            pa_operation_unref(o);
        }
}

void PulseClient::deviceReadDone() {
    // With three pending, the answers take the count to 2, 1 and 0, and only the last publishes
    // the combined lists.
    if (--m_pendingReads > 0)
        return;
    m_reading.known = true;
    {
        const QMutexLocker lock(&m_devicesMutex);
        m_devices = m_reading;
    }
    QMetaObject::invokeMethod(this, &PulseClient::devicesChanged, Qt::QueuedConnection);
    if (std::exchange(m_readAgain, false))
        refreshDevices();
}

PulseClient::Devices PulseClient::devices() const {
    const QMutexLocker lock(&m_devicesMutex);
    return m_devices;
}

bool PulseClient::hasOutput() const {
    const QMutexLocker lock(&m_devicesMutex);
    // Reflects the last complete read, so it is false before the first one ends and after a loss
    // clears the lists.
    return !m_devices.sinks.isEmpty();
}

bool PulseClient::hasMicrophone() const {
    const QMutexLocker lock(&m_devicesMutex);
    return std::any_of(m_devices.sources.begin(), m_devices.sources.end(),
                       [](const Device &d) { return !d.monitor; });
}

bool PulseClient::isMonitorSource(uint32_t index) const {
    const QMutexLocker lock(&m_devicesMutex);
    for (const Device &d : m_devices.sources)
        if (d.index == index)
            return d.monitor;
    // An index missing from the last read counts as not a monitor.
    return false;
}
