/*
 * Brings a folder of MP3 recordings in line with a list of jobs, remaking only those whose key
 * changed. A JSON manifest in the folder maps each relative path to the SHA-256 of the key the
 * file was made from, and a file counts as current only when it exists and its stored digest
 * matches. makeRecordings reads the manifest, splits the jobs into kept and to-do, deletes MP3s no
 * job names, runs the to-do jobs on threads that share the manifest and result under one mutex,
 * and writes the manifest back last. speechJob builds the usual job for one text in one voice, and
 * every key it makes ends with encoderKey.
 */
#include "audio_service/recordings.h"

#include "audio_service/mp3_encoder.h"
#include "audio_service/prepared_voice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include <lame/lame.h>

namespace {
// The manifest sits inside the recordings folder; since it is not an .mp3 file, the sweep below
// never deletes it.
const QString kManifest = QStringLiteral(".recordings.json");

// Keys can be long (a whole script for the listening recording), so the manifest stores only their
// hex SHA-256, 64 characters each.
QString digest(const QByteArray &key) {
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}
} // namespace

// Holds the LAME version and the bitrate, so a new LAME or a change of kMp3Kbps changes every key
// and remakes every file.
QByteArray encoderKey() {
    return "lame " + QByteArray(get_lame_version()) + " mono cbr " + QByteArray::number(kMp3Kbps) + "k info";
}

RecordingJob speechJob(const QString &path, const QString &text, const QString &voice, const QString &engine) {
    RecordingJob job;
    job.path = path;
    job.text = text;
    // What the voice is given is part of the key: a change in how numbers
    // are said remakes the clips that hold them.
    job.key = "speech\n" + text.toUtf8() + '\n' + PreparedVoice::prepared(text).toUtf8() + '\n' + voice.toUtf8() + '\n'
              + engine.toUtf8() + '\n' + encoderKey();
    // Runs later on a worker thread, after this call has returned, so text and voice are captured
    // by value and the voice is looked up in the pool only then.
    job.make = [text, voice](VoicePool &voices) {
        Pcm pcm = voices.voice(voice).speak(text);
        levelPeak(pcm);
        return pcm;
    };
    return job;
}

RecordingsResult makeRecordings(const QString &folder, const std::vector<RecordingJob> &jobs, VoicePool &voices,
                                int threads, const std::function<void(const QString &)> &progress) {
    RecordingsResult result;
    QDir dir(folder);
    // Creates the folder and any parents if missing, so the manifest and the recordings have
    // somewhere to go.
    dir.mkpath(QStringLiteral("."));
    QJsonObject manifest;
    {
        QFile file(dir.filePath(kManifest));
        // A missing or unreadable manifest leaves it empty, and so does invalid JSON; every job is
        // then made again.
        if (file.open(QIODevice::ReadOnly))
            manifest = QJsonDocument::fromJson(file.readAll()).object();
    }

    QSet<QString> wanted;
    std::vector<const RecordingJob *> todo;
    for (const RecordingJob &job : jobs) {
        wanted.insert(job.path);
        // Both tests are needed: a file deleted by hand is remade despite a matching digest, and a
        // file with no manifest entry is remade because an empty value never equals a digest.
        if (QFileInfo(dir.filePath(job.path)).isFile() && manifest.value(job.path).toString() == digest(job.key))
            ++result.kept;
        else
            todo.push_back(&job);
    }
    // What no job names any more goes, so the folder holds exactly the content.
    QDirIterator it(folder, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = dir.relativeFilePath(path);
        // Paths are compared relative to the folder, as job paths are, e.g. "Sentences/X.mp3". A
        // removal that fails keeps its manifest entry and is not counted.
        if (!wanted.contains(relative) && QFile::remove(path)) {
            manifest.remove(relative);
            ++result.removed;
        }
    }

    std::mutex lock;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each thread takes the next index atomically, so each job runs exactly once; with 3 jobs,
        // indices 0 to 2 are handed out and every thread then reads 3 or more and stops.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const RecordingJob &job = *todo[i];
            try {
                // Speaking and encoding run outside the lock so the threads work in parallel on
                // the shared VoicePool.
                const QByteArray mp3 = encodeMp3(job.make(voices));
                const QString path = dir.filePath(job.path);
                QDir().mkpath(QFileInfo(path).absolutePath());
                // QSaveFile writes to a temporary file and renames it on commit, so a failed write
                // leaves the earlier file or none.
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(mp3) != mp3.size() || !file.commit())
                    throw std::runtime_error("could not write " + path.toStdString());
                // The lock covers the manifest, the counts and the progress callback, so progress
                // is called from one thread at a time.
                std::lock_guard guard(lock);
                manifest.insert(job.path, digest(job.key));
                ++result.made;
                if (progress)
                    progress(job.path);
            } catch (const std::exception &e) {
                std::lock_guard guard(lock);
                // Dropping the entry means a file left from an earlier run is remade next time
                // rather than counted as kept.
                manifest.remove(job.path);
                result.failed.append(job.path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread is a worker too, so threads = 4 starts three more; 0 or less still runs
    // everything on the calling thread.
    for (int t = 1; t < std::max(1, threads); ++t)
        pool.emplace_back(work);
    work();
    for (auto &t : pool)
        t.join();

    // Written once, after every worker has joined, so no thread touches the manifest during the
    // write.
    QSaveFile file(dir.filePath(kManifest));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(manifest).toJson());
        file.commit();
    }
    return result;
}
