#include "core/audio/lazy_audio_backend.h"

#include "core/audio/audio_backend_qt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QThreadPool>
#include <utility>
#include <vector>

namespace {
// The media engine's libraries, loaded once per process. Loading them takes
// the UI thread tens of milliseconds (hundreds on a busy machine), so they are
// loaded on a pool thread; the engine itself is still made on the UI thread,
// which then finds them loaded.
enum class EngineLibrary { notLoaded, loading, loaded };
EngineLibrary &engineLibrary() {
    static EngineLibrary state = EngineLibrary::notLoaded;
    return state;
}
struct EngineLibraryWaiter {
    QPointer<QObject> context;
    std::function<void()> then;
};
std::vector<EngineLibraryWaiter> &engineLibraryWaiters() {
    static std::vector<EngineLibraryWaiter> list;
    return list;
}

// The plugin file Qt will load for the chosen engine, empty when none is found.
QString enginePluginPath() {
    const QString name = qEnvironmentVariable("QT_MEDIA_BACKEND");
    if (name.isEmpty())
        return {};
    for (const QString &dir : QCoreApplication::libraryPaths()) {
        const QFileInfo plugin(dir + QStringLiteral("/multimedia/lib") + name + QStringLiteral("mediaplugin.so"));
        if (plugin.isFile())
            return plugin.canonicalFilePath();
    }
    return {};
}

void engineLibraryLoaded() {
    engineLibrary() = EngineLibrary::loaded;
    for (EngineLibraryWaiter &w : std::exchange(engineLibraryWaiters(), {}))
        if (w.context)
            w.then();
}

// Runs then on the UI thread once the engine's libraries are in: now when they
// are, else on a later turn of the event loop, unless context is gone by then.
void whenEngineLibraryLoaded(QObject *context, std::function<void()> then) {
    if (engineLibrary() == EngineLibrary::loaded) {
        then();
        return;
    }
    engineLibraryWaiters().push_back({context, std::move(then)});
    if (engineLibrary() == EngineLibrary::loading)
        return;
    engineLibrary() = EngineLibrary::loading;
    const QString path = enginePluginPath();
    // The application waits for the pool's work before it goes, so it outlives this.
    QThreadPool::globalInstance()->start([path] {
        if (!path.isEmpty())
            QLibrary(path).load(); // never unloaded: Qt's plugin loader takes it over
        QMetaObject::invokeMethod(QCoreApplication::instance(), &engineLibraryLoaded, Qt::QueuedConnection);
    });
}
} // namespace

LazyAudioBackend::LazyAudioBackend(Factory make, QObject *parent) : AudioBackend(parent), m_make(std::move(make)) {
    if (!m_make)
        m_make = [] { return std::make_unique<QtAudioBackend>(); };
}

LazyAudioBackend::~LazyAudioBackend() {
    if (m_engine)
        disconnect(m_engine.get(), nullptr, this, nullptr);
}

void LazyAudioBackend::awaitEngine() {
    if (m_waiting)
        return;
    m_waiting = true;
    whenEngineLibraryLoaded(this, [this] { engineLibraryLoaded(); });
}

void LazyAudioBackend::engineLibraryLoaded() {
    m_waiting = false;
    if (m_engine || !m_loadWanted)
        return;
    m_engine = m_make();
    AudioBackend *engine = m_engine.get();
    connect(engine, &AudioBackend::processingStateChanged, this, &AudioBackend::processingStateChanged);
    connect(engine, &AudioBackend::positionChanged, this, &AudioBackend::positionChanged);
    connect(engine, &AudioBackend::durationChanged, this, &AudioBackend::durationChanged);
    connect(engine, &AudioBackend::errorOccurred, this, &AudioBackend::errorOccurred);
    if (m_speed != 1.0)
        engine->setSpeed(m_speed);
    if (m_volume != 1.0)
        engine->setVolume(m_volume);
    m_loadWanted = false;
    engine->load(*m_source);
    if (m_seekPending >= 0)
        engine->seek(std::exchange(m_seekPending, -1));
    if (std::exchange(m_playPending, false))
        engine->play();
}

void LazyAudioBackend::load(const AudioSource &source) {
    if (m_engine) {
        m_engine->load(source);
        return;
    }
    m_source = source;
    m_loadWanted = true;
    m_playPending = false;
    m_seekPending = -1;
    awaitEngine();
}

void LazyAudioBackend::play() {
    if (m_engine) {
        m_engine->play();
        return;
    }
    // A stopped source plays again from the start, as the engine's own would.
    if (m_source) {
        m_loadWanted = m_playPending = true;
        awaitEngine();
    }
}

void LazyAudioBackend::pause() {
    if (m_engine)
        m_engine->pause();
    else
        m_playPending = false;
}

void LazyAudioBackend::stop() {
    if (m_engine) {
        m_engine->stop();
        return;
    }
    m_loadWanted = m_playPending = false;
    m_seekPending = -1;
}

void LazyAudioBackend::seek(qint64 positionMs) {
    if (m_engine)
        m_engine->seek(positionMs);
    else if (m_loadWanted)
        m_seekPending = positionMs;
}

void LazyAudioBackend::setSpeed(double speed) {
    m_speed = speed;
    if (m_engine)
        m_engine->setSpeed(speed);
}

void LazyAudioBackend::setVolume(double volume) {
    m_volume = volume;
    if (m_engine)
        m_engine->setVolume(volume);
}
