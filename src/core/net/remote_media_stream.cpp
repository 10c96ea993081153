/*
 * Streams a remote recording into a temporary .part file in the cache's streams folder while a
 * GrowingFileDevice reads the same file. start() prepares the folder, file and device, then
 * detaches fetch(), which runs Http::get with a sink that hands each arriving piece to take().
 * take() writes and flushes the piece, moves the device's arrived size forward and emits
 * openable() once openAfter() bytes are in. The shared RemoteMediaTransfer lets the coroutine
 * outlive the stream, and fetch() ends in fail() when nothing usable came, or ended() otherwise.
 */
#include "core/net/remote_media_stream.h"

#include "core/audio/growing_file_device.h"
#include "core/base/app_paths.h"
#include "core/base/detach.h"
#include "core/base/files.h"
#include "core/base/log.h"
#include "core/net/http.h"

#include <QDir>
#include <QSet>
#include <QTemporaryFile>

namespace {
constexpr qint64 kOpenBytes = 64 * 1024;

// Streams live only while they play; any file found here at the first
// stream of a run is one that a killed run left behind (only one runs).
void sweepLeftovers(const QString &folder) {
    // Kept per process, so each folder is swept only once; a later stream does not remove the live
    // .part files of streams still playing.
    static QSet<QString> swept;
    if (swept.contains(folder))
        return;
    swept.insert(folder);
    for (const QFileInfo &left : QDir(folder).entryInfoList({QStringLiteral("*.part")}, QDir::Files))
        QFile::remove(left.filePath());
}
} // namespace

// What the transfer shares with its stream; it may outlive the stream.
struct RemoteMediaTransfer {
    std::unique_ptr<QTemporaryFile> file; // the writer; removes the file when it goes
    qint64 written = 0;
    QString writeError;
    // Set by the destructor or fail(). The sink checks it before each piece, and fetch() checks it
    // after the request, so a cancelled stream gets no more writes or signals.
    bool cancelled = false;
};

RemoteMediaStream::RemoteMediaStream(QUrl url, qint64 maxBytes, QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_maxBytes(maxBytes),
      m_transfer(std::make_shared<RemoteMediaTransfer>()) {}

RemoteMediaStream::~RemoteMediaStream() {
    // The transfer may still wait for its server: it stops at its next piece
    // (or its time-out) and writes nothing more.
    m_transfer->cancelled = true;
    if (m_device)
        m_device->interrupt();
    m_transfer->file.reset();
}

qint64 RemoteMediaStream::openAfter(const QByteArray &head) {
    qint64 tag = 0;
    // The ID3 size is four 7-bit bytes. For example, bytes 6–9 of 00 00 02 01 give 2<<7 | 1 = 257.
    // The tag is then 10 + 257 = 267, or 277 with the footer flag 0x10 in byte 5, and the result
    // is 267 + 65536. A head shorter than 10 bytes, or without "ID3", gives 65536 alone.
    if (head.size() >= 10 && head.startsWith("ID3")) {
        const auto b = [&head](int i) { return qint64(static_cast<unsigned char>(head[i]) & 0x7f); };
        const bool footer = static_cast<unsigned char>(head[5]) & 0x10;
        tag = 10 + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9)) + (footer ? 10 : 0);
    }
    return tag + kOpenBytes;
}

void RemoteMediaStream::start() {
    QString folder;
    try {
        // AppPaths::cache() may throw; the error becomes failed() rather than escaping start().
        folder = AppPaths::cache() + QStringLiteral("/streams");
    } catch (const AppError &e) {
        fail(e.message());
        return;
    }
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("The folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    sweepLeftovers(folder);
    auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/XXXXXX.part"));
    if (!file->open()) {
        fail(QStringLiteral("Cannot write in %1: %2").arg(QDir::toNativeSeparators(folder), file->errorString()));
        return;
    }
    m_path = file->fileName();
    m_transfer->file = std::move(file);
    m_device = new GrowingFileDevice(m_path, this);
    if (!m_device->open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(m_path)));
        return;
    }
    // fetch() gets a QPointer and its own share of the transfer, so it can finish safely after
    // this stream is deleted.
    detach(fetch(this, m_transfer, m_url));
}

QCoro::Task<> RemoteMediaStream::fetch(QPointer<RemoteMediaStream> self, std::shared_ptr<RemoteMediaTransfer> transfer,
                                       QUrl url) {
    // Read before the first co_await, while self is certainly alive.
    const qint64 maxBytes = self->m_maxBytes;
    BodySink sink = [self, transfer](const QByteArray &piece) {
        return !transfer->cancelled && self && self->take(piece);
    };
    QString why;
    bool refused = false;
    try {
        const HttpResponse res = co_await Http::get(url, {}, std::chrono::seconds(30), maxBytes, sink);
        if (res.status != 200) {
            refused = true;
            why = QStringLiteral("The server answered with status %1").arg(res.status);
        } else if (res.tooLarge) {
            why = QStringLiteral("More than %1 bytes, which is no recording").arg(maxBytes);
        } else if (res.sinkStopped) {
            why = transfer->writeError;
        }
    } catch (const std::exception &e) {
        why = errorText(e);
    }
    // A deleted or cancelled stream gets no signal at all.
    if (!self || transfer->cancelled)
        co_return;
    // A 200 answer with no byte written (an empty body, or an abort before the first piece) counts
    // as nothing playable.
    if (refused || transfer->written == 0) {
        self->fail(why.isEmpty() ? QStringLiteral("The server sent no data") : why);
        co_return;
    }
    self->ended(why);
}

bool RemoteMediaStream::take(const QByteArray &piece) {
    QTemporaryFile &file = *m_transfer->file;
    // Each piece is flushed before setArrived(), so the reader never sees a size past what is on
    // disk. Returning false makes Http abort with sinkStopped, and fetch() then reports
    // writeError.
    if (file.write(piece) != piece.size() || !file.flush()) {
        const QString folder = QFileInfo(m_path).absolutePath();
        const QString shown = QDir::toNativeSeparators(m_path);
        m_transfer->writeError = diskNearlyFull(folder)
                                     ? QStringLiteral("The disk is full: %1 cannot be saved").arg(shown)
                                     : QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString());
        return false;
    }
    m_transfer->written += piece.size();
    // Collects the first 10 bytes across pieces. For example, pieces of 4 and 8 bytes give a
    // 10-byte head.
    if (m_head.size() < 10)
        m_head += piece.left(10 - m_head.size());
    m_device->setArrived(m_transfer->written);
    if (!m_openable && m_transfer->written >= openAfter(m_head)) {
        m_openable = true;
        emit openable();
    }
    return true;
}

void RemoteMediaStream::ended(const QString &why) {
    m_device->finish();
    if (!why.isEmpty())
        logWarning(QStringLiteral("The stream of %1 broke off after %2 bytes (%3); it plays up to there")
                       .arg(m_url.toDisplayString())
                       .arg(m_transfer->written)
                       .arg(why));
    // A whole body shorter than the openAfter() threshold still becomes openable at its end.
    if (!m_openable) {
        m_openable = true;
        emit openable();
    }
    emit complete();
}

void RemoteMediaStream::fail(const QString &message) {
    // Once openable() has been emitted, a failure is ignored; m_failed keeps failed() to one
    // emission.
    if (m_failed || m_openable)
        return;
    m_failed = true;
    m_transfer->cancelled = true;
    if (m_device)
        m_device->finish();
    // Dropping the QTemporaryFile removes the partial file.
    m_transfer->file.reset();
    emit failed(message);
}
