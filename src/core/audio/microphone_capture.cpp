#include "core/audio/microphone_capture.h"

#include <QAudioSource>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib> // on_exit (glibc)
#include <mutex>

namespace {
// Inputs whose open has not returned.
std::atomic<int> openingInputs{0};
// Capture threads that have not ended.
std::atomic<int> runningThreads{0};

// Qt's sound engine, torn down as the process exits, frees the PulseAudio
// loop an open still waits on, and PulseAudio aborts the process. With such
// an open left, the exit ends here, with the app's status, after its own
// objects are gone. Registered once an open is given up on, after the engine
// was made, so it runs before the engine's teardown.
void skipTeardownWhileOpening(int status, void *) {
    if (openingInputs.load() == 0)
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}
} // namespace

MicrophoneCapture::MicrophoneCapture(QAudioDevice device, QAudioFormat format)
    : m_device(std::move(device)), m_format(format) {}

MicrophoneCapture::~MicrophoneCapture() = default;

qint64 MicrophoneCapture::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void MicrophoneCapture::begin() {
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("microphone"));
    moveToThread(thread);
    connect(thread, &QThread::started, this, &MicrophoneCapture::open);
    // Both go once the thread's loop has ended (the capture on its thread
    // as it finishes, the thread on the UI thread's loop).
    connect(thread, &QThread::finished, this, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, [] { --runningThreads; }, Qt::DirectConnection);
    ++runningThreads;
    // Opening from here on, not from when the thread gets to it: a close
    // that comes first (a quit right after a take's start) still knows the
    // open may block and that the exit must not wait on it.
    ++openingInputs;
    m_opening = true;
    thread->start();
}

void MicrophoneCapture::close(int waitMs) {
    if (openingInputs.load() > 0) {
        // The engine an open waits on is made by now.
        static std::once_flag registered;
        std::call_once(registered, [] { on_exit(skipTeardownWhileOpening, nullptr); });
    }
    // The thread object is deleted on this thread's loop, so it outlives the
    // wait; the capture may be gone as soon as its finish is queued.
    QThread *own = thread();
    const bool opening = m_opening.load();
    QMetaObject::invokeMethod(this, &MicrophoneCapture::finish, Qt::QueuedConnection);
    if (waitMs > 0 && !opening && own != QThread::currentThread())
        own->wait(QDeadlineTimer(waitMs));
}

bool MicrophoneCapture::waitUntilReleased(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The threads' own deletion is queued here.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (runningThreads.load() <= openingInputs.load())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

int MicrophoneCapture::running() { return runningThreads.load(); }

void MicrophoneCapture::open() {
    m_input = std::make_unique<QAudioSource>(m_device, m_format);
    m_io = m_input->start(); // may block until the stream is ready
    m_opening = false;
    --openingInputs;
    const bool ok = m_io && m_input->error() == QAudio::NoError;
    if (ok) {
        connect(m_io, &QIODevice::readyRead, this, &MicrophoneCapture::read);
        connect(m_input.get(), &QAudioSource::stateChanged, this, [this] {
            const QAudio::Error error = m_input->error();
            if (error != QAudio::NoError && error != QAudio::UnderrunError)
                emit failed(int(error));
        });
        m_stallCheck = new QTimer(this);
        m_stallCheck->setInterval(stallMs / 2);
        connect(m_stallCheck, &QTimer::timeout, this, &MicrophoneCapture::checkStall);
        m_stallCheck->start();
    }
    emit opened(ok);
}

void MicrophoneCapture::read() {
    if (!m_io)
        return;
    const QByteArray pcm = m_io->readAll();
    if (pcm.isEmpty())
        return;
    const qint64 at = now();
    if (m_lastSound < 0)
        emit heard(at);
    m_lastSound = at;
    m_stalled = false;
    const qint64 from = m_forwardFrom.load();
    if (from >= 0 && at >= from)
        emit captured(pcm, at);
}

void MicrophoneCapture::checkStall() {
    // What came while this thread was held up counts first.
    read();
    if (m_lastSound < 0 || m_stalled || now() - m_lastSound < qint64(stallMs) * 1'000'000)
        return;
    m_stalled = true;
    emit stalled();
}

void MicrophoneCapture::finish() {
    if (m_stallCheck)
        m_stallCheck->stop();
    if (m_input) {
        disconnect(m_input.get(), nullptr, this, nullptr);
        // Gone already when its server was lost: never touched then.
        if (m_io)
            disconnect(m_io, nullptr, this, nullptr);
        m_input->stop();
    }
    m_io = nullptr;
    m_input.reset();
    thread()->quit();
}
