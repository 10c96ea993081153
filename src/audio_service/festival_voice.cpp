#include "audio_service/festival_voice.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for festival");
    // A festival that died must not take this process with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for festival");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A large heap: the HTS voice and long turns need more than the default.
    char *argv[] = {const_cast<char *>("festival"), const_cast<char *>("--pipe"), const_cast<char *>("--heap"),
                    const_cast<char *>("10000000"), nullptr};
    const int rc = posix_spawnp(&m_pid, "festival", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_in = in[1];
    m_out = out[0];
    if (rc != 0) {
        m_pid = -1;
        stop();
        throw std::runtime_error(std::string("festival did not start: ") + std::strerror(rc));
    }
    try {
        // Its output to a pipe is buffered: each marker is flushed by hand.
        send("(voice_cmu_us_slt_arctic_hts)\n(format t \"QREADY\\n\")\n(fflush nil)\n");
        waitFor("QREADY");
    } catch (...) {
        stop();
        throw;
    }
}

FestivalVoice::~FestivalVoice() { stop(); }

void FestivalVoice::stop() {
    if (m_in >= 0) {
        // End of input ends festival.
        ::close(m_in);
        m_in = -1;
    }
    if (m_out >= 0) {
        ::close(m_out);
        m_out = -1;
    }
    if (m_pid > 0) {
        int status = 0;
        for (int i = 0; i < 50; ++i) {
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
    if (m_pid <= 0)
        throw std::runtime_error("festival is not running");
    const QString wav = m_dir.filePath(QStringLiteral("turn.wav"));
    QFile::remove(wav);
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
