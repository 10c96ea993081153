#include "audio_service/festival_voice.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
const char kVoiceDir[] = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";

QByteArray schemeString(const QString &text) {
    QByteArray out = text.simplified().toUtf8();
    out.replace('\\', "\\\\");
    out.replace('"', "\\\"");
    return '"' + out + '"';
}

quint32 le32(const QByteArray &b, qsizetype at) {
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16
           | quint32(uchar(b[at + 3])) << 24;
}
quint16 le16(const QByteArray &b, qsizetype at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); }

// Runs `work` on a thread that lives as long as the process and waits for
// it. A child's parent-death signal comes when the thread that started it
// ends, and voices are made on threads that may end before the voice does.
void onLifelongThread(const std::function<void()> &work) {
    struct Lifelong {
        std::mutex caller; // one caller at a time
        std::mutex lock;
        std::condition_variable changed;
        const std::function<void()> *work = nullptr;
    };
    // Never freed: its thread outlives every static.
    static Lifelong *const t = [] {
        auto *made = new Lifelong;
        std::thread([made] {
            std::unique_lock guard(made->lock);
            for (;;) {
                made->changed.wait(guard, [made] { return made->work != nullptr; });
                (*made->work)();
                made->work = nullptr;
                made->changed.notify_all();
            }
        }).detach();
        return made;
    }();
    std::lock_guard caller(t->caller);
    std::unique_lock guard(t->lock);
    t->work = &work;
    t->changed.notify_all();
    t->changed.wait(guard, [] { return t->work == nullptr; });
}

// festival reading `in` and writing `out`, killed when this process ends
// however it ends; -1 and the error when it cannot start.
pid_t startFestival(const QByteArray &program, int in, int out, int *error) {
    // The HTS voice needs more heap than the default. 2M cells hold any piece
    // PreparedVoice cuts (60 s of speech at most, or one word) with room to
    // spare: letters read one by one slow festival from some 90 s of speech
    // and run it out of cells past some 110 s. Each million cells is some
    // 35 MB resident from the start.
    char *argv[] = {const_cast<char *>("festival"), const_cast<char *>("--pipe"), const_cast<char *>("--heap"),
                    const_cast<char *>("2000000"), nullptr};
    pid_t pid = -1;
    onLifelongThread([&] {
        const pid_t parent = ::getpid();
        pid = ::fork();
        *error = errno;
        if (pid != 0)
            return;
        // The child: async-signal-safe calls only until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        sigset_t all;
        sigemptyset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || null < 0 || ::dup2(null, 2) < 0)
            ::_exit(127);
        ::execv(program.constData(), argv);
        ::_exit(127);
    });
    return pid;
}
} // namespace

Pcm readWav(const QByteArray &bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        throw std::runtime_error("not a WAV file");
    Pcm pcm;
    int channels = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            if (le16(bytes, body) != 1 || le16(bytes, body + 14) != 16)
                throw std::runtime_error("WAV is not 16-bit PCM");
            channels = le16(bytes, body + 2);
            pcm.sampleRate = int(le32(bytes, body + 4));
        } else if (id == "data") {
            if (channels < 1)
                throw std::runtime_error("WAV data before its format");
            const qsizetype end = std::min<qsizetype>(bytes.size(), body + size);
            const qsizetype frames = (end - body) / (2 * channels);
            pcm.samples.resize(size_t(frames));
            for (qsizetype i = 0; i < frames; ++i)
                pcm.samples[size_t(i)] = qint16(le16(bytes, body + i * 2 * channels));
            return pcm;
        }
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV has no data");
}

bool FestivalVoice::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("festival")).isEmpty()
           && QFile::exists(QString::fromLatin1(kVoiceDir));
}

FestivalVoice::FestivalVoice() {
    if (!available())
        throw std::runtime_error("festival or its HTS voice is not installed");
    // A festival that died must not take this process with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    start();
}

FestivalVoice::~FestivalVoice() { end(true); }

void FestivalVoice::start() {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for festival");
    if (pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        throw std::runtime_error("no pipe for festival");
    }
    int error = 0;
    const pid_t pid = startFestival(QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("festival"))),
                                    in[0], out[1], &error);
    ::close(in[0]);
    ::close(out[1]);
    m_in = in[1];
    m_out = out[0];
    m_pending.clear();
    if (pid < 0) {
        end(false);
        throw std::runtime_error(std::string("festival did not start: ") + std::strerror(error));
    }
    {
        std::lock_guard child(m_childLock);
        m_pid = pid;
        if (m_interrupted) // a stop came while it started
            kill(pid, SIGKILL);
    }
    try {
        // Its output to a pipe is buffered: each marker is flushed by hand.
        send("(voice_cmu_us_slt_arctic_hts)\n(format t \"QREADY\\n\")\n(fflush nil)\n");
        waitFor("QREADY");
    } catch (...) {
        end(false);
        throw;
    }
}

void FestivalVoice::end(bool gracefully) {
    if (m_in >= 0) {
        // End of input ends festival.
        ::close(m_in);
        m_in = -1;
    }
    if (m_out >= 0) {
        ::close(m_out);
        m_out = -1;
    }
    std::lock_guard guard(m_childLock);
    if (m_pid <= 0)
        return;
    int status = 0;
    for (int i = 0; gracefully && i < 50; ++i) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

bool FestivalVoice::running() {
    std::lock_guard guard(m_childLock);
    int status = 0;
    if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_pid = -1; // reaped: it died between turns
    return m_pid > 0;
}

void FestivalVoice::interrupt() {
    std::lock_guard guard(m_childLock);
    m_interrupted = true;
    // Reaped under this lock alone, so the pid is still festival's.
    if (m_pid > 0)
        kill(m_pid, SIGKILL);
    if (!m_turnDir.isEmpty())
        QDir(m_turnDir).removeRecursively();
}

void FestivalVoice::send(const QByteArray &command) {
    qsizetype done = 0;
    while (done < command.size()) {
        const ssize_t n = ::write(m_in, command.constData() + done, size_t(command.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("festival stopped taking commands");
        done += n;
    }
}

void FestivalVoice::waitFor(const QByteArray &marker) {
    char buffer[4096];
    for (;;) {
        qsizetype line;
        while ((line = m_pending.indexOf('\n')) >= 0) {
            const QByteArray text = m_pending.left(line).trimmed();
            m_pending.remove(0, line + 1);
            if (text == marker)
                return;
        }
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("festival ended unexpectedly");
        m_pending.append(buffer, n);
    }
}

Pcm FestivalVoice::speak(const QString &text, double speed) {
    if (!(speed > 0))
        speed = 1.0;
    std::lock_guard guard(m_lock);
    {
        std::lock_guard child(m_childLock);
        if (m_interrupted)
            throw std::runtime_error("festival was stopped");
    }
    // A festival that died, or failed the last turn, is started afresh: one
    // text it could not say must not silence the voice.
    if (!running()) {
        end(false);
        start();
    }
    try {
        return turn(text, speed);
    } catch (...) {
        // Its state after a failed turn is unknown: it goes, reaped now.
        end(false);
        throw;
    }
}

Pcm FestivalVoice::turn(const QString &text, double speed) {
    // A folder for this turn alone: a festival that is starting, idle or
    // killed leaves none behind.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for festival");
    {
        std::lock_guard child(m_childLock);
        m_turnDir = dir.path();
    }
    auto forget = qScopeGuard([this] {
        std::lock_guard child(m_childLock);
        m_turnDir.clear();
    });
    const QString wav = dir.filePath(QStringLiteral("turn.wav"));
    const QByteArray marker = "QDONE" + QByteArray::number(++m_count);
    QByteArray command;
    // hts_engine's own rate: above 1 is faster.
    command += "(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params (list (list \"-r\" "
               + QByteArray::number(speed, 'f', 3) + "))))\n";
    command += "(utt.save.wave (utt.synth (Utterance Text " + schemeString(text) + ")) "
               + schemeString(wav) + " 'riff)\n";
    command += "(format t \"" + marker + "\\n\")\n(fflush nil)\n";
    send(command);
    waitFor(marker);
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("festival could not speak the text");
    return readWav(file.readAll());
}
