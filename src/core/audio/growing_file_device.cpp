/*
 * Presents a file that is still being written as a read-only, random-access QIODevice whose size
 * is the byte count reported so far. The writer calls setArrived, finish or interrupt, each of
 * which updates shared state under m_mutex and wakes m_more. readData on a thread other than the
 * device's own blocks on m_more until bytes past the position arrive, the download finishes or the
 * device is interrupted. On the owning thread it returns only what is there. open must succeed
 * before any read.
 */
#include "core/audio/growing_file_device.h"

#include <QThread>

GrowingFileDevice::GrowingFileDevice(QString path, QObject *parent) : QIODevice(parent), m_file(std::move(path)) {}

GrowingFileDevice::~GrowingFileDevice() {
    interrupt();
    close();
}

bool GrowingFileDevice::open(OpenMode mode) {
    // Any write flag refuses the open. The QFile opens first, so if it fails the device stays
    // closed.
    if ((mode & WriteOnly) || !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Unbuffered: every read comes to readData, which knows what has arrived.
    return QIODevice::open(ReadOnly | Unbuffered);
}

void GrowingFileDevice::close() {
    // The file is closed under the mutex, so a reader that wakes afterwards sees !isOpen and
    // returns -1.
    QIODevice::close();
    QMutexLocker lock(&m_mutex);
    m_file.close();
}

void GrowingFileDevice::setArrived(qint64 bytes) {
    QMutexLocker lock(&m_mutex);
    // The count never goes backwards: setArrived(500) after setArrived(800) leaves 800.
    m_arrived = std::max(m_arrived, bytes);
    m_more.wakeAll();
}

void GrowingFileDevice::finish() {
    QMutexLocker lock(&m_mutex);
    m_finished = true;
    m_more.wakeAll();
}

void GrowingFileDevice::interrupt() {
    QMutexLocker lock(&m_mutex);
    m_interrupted = true;
    m_more.wakeAll();
}

qint64 GrowingFileDevice::arrived() const {
    QMutexLocker lock(&m_mutex);
    return m_arrived;
}

bool GrowingFileDevice::finished() const {
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

bool GrowingFileDevice::interrupted() const {
    QMutexLocker lock(&m_mutex);
    return m_interrupted;
}

bool GrowingFileDevice::waiting() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}

qint64 GrowingFileDevice::size() const {
    QMutexLocker lock(&m_mutex);
    return m_arrived;
}

bool GrowingFileDevice::atEnd() const {
    QMutexLocker lock(&m_mutex);
    return m_interrupted || (m_finished && pos() >= m_arrived);
}

// While more may come there is always something to read: the read waits for it.
qint64 GrowingFileDevice::bytesAvailable() const {
    QMutexLocker lock(&m_mutex);
    const qint64 left = std::max<qint64>(0, m_arrived - pos());
    // Example: finished with pos equal to arrived gives 0, while still downloading gives at least
    // 1, so callers keep reading.
    return m_finished || m_interrupted ? left : std::max<qint64>(1, left);
}

qint64 GrowingFileDevice::readData(char *data, qint64 maxSize) {
    QMutexLocker lock(&m_mutex);
    const qint64 at = pos();
    // Only another thread waits; a wait on the owning thread could never end, since its own
    // setArrived could not run meanwhile.
    if (at >= m_arrived && !m_finished && !m_interrupted && QThread::currentThread() != thread()) {
        m_waiting = true;
        emit waitingChanged(true);
        while (at >= m_arrived && !m_finished && !m_interrupted)
            m_more.wait(&m_mutex);
        m_waiting = false;
        emit waitingChanged(false);
    }
    if (m_interrupted || !m_file.isOpen())
        return -1;
    // Example: pos 1000, arrived 1500 and maxSize 4096 give n = 500.
    const qint64 n = std::min(maxSize, m_arrived - at);
    if (n <= 0)
        return m_finished ? -1 : 0;
    if (!m_file.seek(at))
        return -1;
    return m_file.read(data, n);
}

qint64 GrowingFileDevice::writeData(const char *, qint64) { return -1; }
