/*
 * Records one interview's answers through an audio backend. prepare checks the microphone
 * permission and the encoder, makes a fresh attempt folder and opens the input. startMoment and
 * stopMoment then bracket each moment's take, filing finished files by moment index. m_take holds
 * a take's index from its start request until its stop returns, while m_current holds it only
 * while a started take is running. A shared alive flag keeps suspended coroutines from touching a
 * destroyed recorder.
 */
#include "core/mocktest/speaking/speaking_recorder.h"

#include "core/audio/pulse_recorder_backend.h"
#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/files.h"
#include "core/base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// With no backend given, a PulseRecorderBackend is made. Every loss the backend reports goes to
// takeLost; the handler captures this, and the backend holding it is owned by this recorder.
SpeakingRecorder::SpeakingRecorder(std::unique_ptr<AudioRecorderBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<PulseRecorderBackend>()) {
    m_backend->setLostHandler(
        [this](TakeLoss loss, const QString &why, const std::optional<QString> &kept) { takeLost(loss, why, kept); });
}

// Coroutines still suspended in a backend call hold their own copy of m_alive, so on resuming they
// see false and return without touching members.
SpeakingRecorder::~SpeakingRecorder() { *m_alive = false; }

QCoro::Task<bool> SpeakingRecorder::prepare(QString testId) {
    try {
        // A refused permission is kept apart from an error: it sets noMicrophone and returns false
        // without logging an error.
        if (!co_await m_backend->hasPermission()) {
            logWarning(QStringLiteral("Microphone permission refused — running the interview without recording."));
            m_failure = Failure::noMicrophone;
            co_return false;
        }
        m_backend->checkEncoding(config());
        // Each prepare gets a new attempt folder named by epoch milliseconds: test id "t1" at 1234
        // ms gives <documents>/speaking/t1/1234.
        const QString folder = AppPaths::documents() + QStringLiteral("/speaking/") + testId + QLatin1Char('/') +
                               QString::number(AppClock::now().toMSecsSinceEpoch());
        if (!QDir().mkpath(folder))
            throw AppError(QStringLiteral("cannot make the folder ") + folder);
        m_folder = folder;
        m_failure = Failure::none;
        listen();
        co_return true;
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not start the recorder: ") + errorText(e));
    }
    m_failure = Failure::error;
    co_return false;
}

void SpeakingRecorder::listen() {
    if (m_folder)
        m_backend->openInput(config());
}

QCoro::Task<> SpeakingRecorder::startMoment(int index) {
    if (!m_folder || m_current)
        co_return;
    const QString failed = QStringLiteral("Could not record moment ") + QString::number(index) + QStringLiteral(": ");
    // The attempt's folder again, should it have gone since (a clean-up tool,
    // a learner tidying up): this take and the later ones still record.
    if (!QDir().mkpath(*m_folder)) {
        logError(failed + QStringLiteral("cannot make the folder ") + *m_folder);
        m_takeFailure = TakeFailure::error;
        co_return;
    }
    // A file started on a full disk could never be finished.
    if (diskNearlyFull(*m_folder)) {
        logError(failed + QStringLiteral("the disk is full"));
        m_takeFailure = TakeFailure::diskFull;
        co_return;
    }
    // Copied before the first suspension. alive tells whether the recorder still exists on resume,
    // and folder tells whether discard or a new prepare replaced m_folder meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    const QString folder = *m_folder;
    try {
        const QString path = folder + QStringLiteral("/moment_") + QString::number(index) + QStringLiteral(".aac");
        // Set before awaiting the start, so that takeLost ties a loss reported while the engine
        // starts to this moment.
        m_take = index;
        co_await m_backend->start(config(), path);
        if (!*alive)
            co_return;
        // Discarded while the microphone started: nothing of it is kept.
        if (m_folder != folder) {
            m_take.reset();
            co_await m_backend->cancel();
            co_return;
        }
        m_current = index;
        m_takeFailure = TakeFailure::none;
    } catch (const std::exception &e) {
        if (!*alive)
            co_return;
        m_take.reset();
        // Called off by the interview's end or abort: nothing went wrong.
        if (m_disposed || m_folder != folder)
            co_return;
        logError(failed + errorText(e));
        // A SoundSystemAwayError becomes noSoundSystem; any other exception is a plain error.
        m_takeFailure = dynamic_cast<const SoundSystemAwayError *>(&e) ? TakeFailure::noSoundSystem : TakeFailure::error;
    }
}

QCoro::Task<> SpeakingRecorder::stopMoment() {
    if (!m_current)
        co_return;
    // m_current is cleared before awaiting stop, so a loss reported meanwhile does not call the
    // lost handler; m_take keeps the index until stop returns.
    const int index = *std::exchange(m_current, std::nullopt);
    const std::shared_ptr<bool> alive = m_alive;
    try {
        const std::optional<QString> path = co_await m_backend->stop();
        if (!*alive)
            co_return;
        m_take.reset();
        // Only an existing regular file is entered, so a missing path or file leaves the moment
        // without a recording.
        if (path && QFileInfo(*path).isFile())
            m_recordings[index] = *path;
    } catch (const std::exception &e) {
        if (!*alive)
            co_return;
        m_take.reset();
        logError(QStringLiteral("Could not stop recording moment ") + QString::number(index) + QStringLiteral(": ") +
                 errorText(e));
    }
}

void SpeakingRecorder::takeLost(TakeLoss loss, const QString &why, const std::optional<QString> &kept) {
    // Exchanging m_take means only the first report of a take counts; reports after a stop,
    // cancel, discard or dispose find it empty.
    const std::optional<int> index = std::exchange(m_take, std::nullopt);
    if (!index)
        return;
    logError(QStringLiteral("Could not record moment ") + QString::number(*index) + QStringLiteral(": ") + why);
    // What it recorded up to then stays the moment's recording.
    if (kept && QFileInfo(*kept).isFile())
        m_recordings[*index] = *kept;
    // diskFull maps to diskFull and noSound to error. soundSystem maps to soundSystemLost when a
    // kept path came with it, whether or not the file exists, and to noSoundSystem otherwise. Any
    // other loss maps to stopped.
    m_takeFailure = loss == TakeLoss::diskFull      ? TakeFailure::diskFull
                    : loss == TakeLoss::noSound     ? TakeFailure::error
                    : loss == TakeLoss::soundSystem ? (kept ? TakeFailure::soundSystemLost : TakeFailure::noSoundSystem)
                                                    : TakeFailure::stopped;
    // While it stops, the moment has been left already.
    if (m_current != index)
        return;
    // Only a take that is still current is cut short here, and current() is none before the
    // handler runs.
    m_current.reset();
    if (m_takeLost)
        m_takeLost();
}

QCoro::Task<> SpeakingRecorder::discard() {
    try {
        // Clearing m_take and m_current before the cancel means no loss reported during it reaches
        // the handler.
        m_take.reset();
        if (std::exchange(m_current, std::nullopt)) {
            const std::shared_ptr<bool> alive = m_alive;
            co_await m_backend->cancel();
            if (!*alive)
                co_return;
        }
        m_recordings.clear();
        // A folder that is already gone is no error. A failed removal throws before m_folder is
        // reset, so m_folder stays set.
        if (m_folder && QFileInfo(*m_folder).isDir() && !QDir(*m_folder).removeRecursively())
            throw AppError(QStringLiteral("cannot delete ") + *m_folder);
        // With m_folder reset, a startMoment still awaiting the backend sees a different folder
        // and cancels its take.
        m_folder.reset();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not discard the recordings: ") + errorText(e));
    }
}

void SpeakingRecorder::dispose() {
    // With this flag set, a start that fails afterwards returns without logging.
    m_disposed = true;
    // A take in progress goes with the recorder.
    m_current.reset();
    m_take.reset();
    try {
        m_backend->dispose();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not dispose the recorder: ") + errorText(e));
    }
}

int SpeakingRecorder::removeInterrupted() {
    // A finished recording is renamed to moment_<index>.aac when it stops;
    // anything else of a moment is a recording that never stopped.
    static const QRegularExpression finished(QStringLiteral("^moment_\\d+\\.aac$"));
    int removed = 0;
    const QString root = AppPaths::documents() + QStringLiteral("/speaking");
    const auto dirs = QDir::Dirs | QDir::NoDotAndDotDot;
    for (const QFileInfo &test : QDir(root).entryInfoList(dirs)) {
        for (const QFileInfo &attempt : QDir(test.filePath()).entryInfoList(dirs)) {
            QDir folder(attempt.filePath());
            const QFileInfoList files = folder.entryInfoList({QStringLiteral("moment_*")}, QDir::Files);
            if (files.isEmpty())
                continue;
            // Counts the moment files that are not removed. The folder is removed only when none
            // is left and the folder is then empty.
            int left = int(files.size());
            for (const QFileInfo &file : files) {
                if (finished.match(file.fileName()).hasMatch() && file.size() > 0)
                    continue;
                if (QFile::remove(file.filePath())) {
                    ++removed;
                    --left;
                } else {
                    logWarning(QStringLiteral("Could not remove the unfinished recording ") + file.filePath());
                }
            }
            // A folder that held nothing else goes with it.
            if (left == 0 && folder.isEmpty())
                folder.removeRecursively();
        }
    }
    if (removed > 0)
        logWarning(QStringLiteral("Removed what interrupted recordings left behind: %1 file(s)").arg(removed));
    return removed;
}
