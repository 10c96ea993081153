/*
 * Encodes interleaved 16-bit PCM to AAC in an MP4 file through FFmpeg functions reached via
 * AvLibrary. open sets up the format, codec, frame and packet and writes the header. write
 * converts samples to planar float in m_frame, and encodeFrame sends each full frame and calls
 * drain, which writes every packet the encoder has ready. finish encodes the short last frame,
 * flushes, writes the trailer and closes the file. fail keeps only the first error, after which
 * write does nothing, and close frees everything on each failing path, at the end of finish and in
 * the destructor.
 */
#include "core/audio/aac_file_writer.h"

#include "core/audio/av_library.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {
const AvLibrary &av() { return AvLibrary::get(); }

QString avText(int code) {
    // Zero-filled, so the text is terminated even when av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av().av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}
} // namespace

AacFileWriter::AacFileWriter() = default;

AacFileWriter::~AacFileWriter() { close(); }

bool AacFileWriter::available() { return av().loaded && av().avcodec_find_encoder(AV_CODEC_ID_AAC) != nullptr; }

// Always returns false, so callers can return fail(...). A later failure never replaces the first
// message or code.
bool AacFileWriter::fail(const QString &what, int code) {
    if (m_error.isEmpty()) {
        m_error = code ? what + QStringLiteral(": ") + avText(code) : what;
        m_errorCode = code;
    }
    return false;
}

// FFmpeg's codes derived from errno for a full disk or an exceeded quota.
bool AacFileWriter::outOfRoom() const { return m_errorCode == AVERROR(ENOSPC) || m_errorCode == AVERROR(EDQUOT); }

bool AacFileWriter::open(const QString &path, int sampleRate, int channels, int bitRate) {
    // Frees a previous file before the error is reset, so a reopened writer starts clean.
    close();
    m_error.clear();
    m_errorCode = 0;
    const AVCodec *aac = av().loaded ? av().avcodec_find_encoder(AV_CODEC_ID_AAC) : nullptr;
    if (!aac)
        return fail(QStringLiteral("this system has no AAC encoder"));
    const QByteArray file = QFile::encodeName(path);
    // The "mp4" muxer is named explicitly rather than guessed from the path's extension.
    int code = av().avformat_alloc_output_context2(&m_format, nullptr, "mp4", file.constData());
    if (code < 0 || !m_format)
        return fail(QStringLiteral("cannot make an MPEG-4 file"), code);
    m_codec = av().avcodec_alloc_context3(aac);
    m_frame = av().av_frame_alloc();
    m_packet = av().av_packet_alloc();
    if (!m_codec || !m_frame || !m_packet) {
        close();
        return fail(QStringLiteral("out of memory"));
    }
    m_channels = channels;
    // FFmpeg's AAC encoder takes planar float, which write converts to.
    m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_codec->sample_rate = sampleRate;
    m_codec->bit_rate = bitRate;
    m_codec->profile = FF_PROFILE_AAC_LOW;
    m_codec->time_base = AVRational{1, sampleRate};
    av().av_channel_layout_default(&m_codec->ch_layout, channels);
    // Formats that want codec headers up front get them in the stream parameters rather than in
    // each packet.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = av().avcodec_open2(m_codec, aac, nullptr)) < 0) {
        close();
        return fail(QStringLiteral("cannot start the AAC encoder"), code);
    }
    AVStream *stream = av().avformat_new_stream(m_format, nullptr);
    if (!stream || (code = av().avcodec_parameters_from_context(stream->codecpar, m_codec)) < 0) {
        close();
        return fail(QStringLiteral("cannot add the audio stream"), code);
    }
    stream->time_base = m_codec->time_base;
    m_frame->format = m_codec->sample_fmt;
    m_frame->sample_rate = sampleRate;
    // frame_size is known only after avcodec_open2, so the frame buffer is allocated here.
    m_frame->nb_samples = m_codec->frame_size;
    av().av_channel_layout_copy(&m_frame->ch_layout, &m_codec->ch_layout);
    if ((code = av().av_frame_get_buffer(m_frame, 0)) < 0) {
        close();
        return fail(QStringLiteral("out of memory"), code);
    }
    if ((code = av().avio_open(&m_format->pb, file.constData(), AVIO_FLAG_WRITE)) < 0) {
        close();
        return fail(QStringLiteral("cannot open ") + path, code);
    }
    if ((code = av().avformat_write_header(m_format, nullptr)) < 0) {
        close();
        return fail(QStringLiteral("cannot write to ") + path, code);
    }
    m_filled = 0;
    m_pts = 0;
    m_partial.clear();
    return true;
}

bool AacFileWriter::write(const QByteArray &pcm) {
    if (!m_format || !m_error.isEmpty())
        return false;
    const int sampleBytes = int(sizeof(qint16)) * m_channels;
    // Bytes of a split sample are kept for the next call: in stereo (4 bytes a sample), 10 bytes
    // give 2 whole samples and 2 bytes left over.
    QByteArray data = m_partial.isEmpty() ? pcm : m_partial + pcm;
    const int whole = int(data.size() / sampleBytes);
    m_partial = data.mid(whole * sampleBytes);
    const char *at = data.constData();
    for (int s = 0; s < whole; ++s, at += sampleBytes) {
        for (int c = 0; c < m_channels; ++c) {
            qint16 v;
            std::memcpy(&v, at + c * sizeof(qint16), sizeof v);
            // Maps -32768..32767 to -1.0..about 0.99997.
            reinterpret_cast<float *>(m_frame->data[c])[m_filled] = float(v) / 32768.0f;
        }
        if (++m_filled == m_frame->nb_samples && !encodeFrame(false))
            return false;
    }
    return true;
}

bool AacFileWriter::encodeFrame(bool flush) {
    int code = 0;
    if (flush) {
        code = av().avcodec_send_frame(m_codec, nullptr);
    } else {
        m_frame->pts = m_pts;
        // pts counts samples per channel, in the codec time base of 1/sampleRate.
        m_pts += m_filled;
        code = av().avcodec_send_frame(m_codec, m_frame);
        m_filled = 0;
        // The encoder may still hold the frame's buffer.
        if (code >= 0 && (code = av().av_frame_make_writable(m_frame)) < 0)
            return fail(QStringLiteral("out of memory"), code);
    }
    if (code < 0)
        return fail(QStringLiteral("the encoder failed"), code);
    return drain();
}

bool AacFileWriter::drain() {
    for (;;) {
        int code = av().avcodec_receive_packet(m_codec, m_packet);
        // EAGAIN means the encoder needs more input, and EOF comes after a flush; both end the
        // drain without failure.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return fail(QStringLiteral("the encoder failed"), code);
        // The muxer may change the stream's time base when writing the header, so timestamps are
        // converted from the codec's.
        av().av_packet_rescale_ts(m_packet, m_codec->time_base, m_format->streams[0]->time_base);
        m_packet->stream_index = 0;
        code = av().av_interleaved_write_frame(m_format, m_packet);
        av().av_packet_unref(m_packet);
        // The I/O context's error field is checked too, for write failures reported there.
        if (code < 0 || m_format->pb->error < 0)
            return fail(QStringLiteral("cannot write the file"), code < 0 ? code : m_format->pb->error);
    }
}

bool AacFileWriter::finish() {
    if (!m_format)
        return false;
    bool ok = m_error.isEmpty();
    // After a failure no more is encoded, but the file is still closed and freed below.
    if (ok && m_filled > 0) {
        // The last frame may be short.
        m_frame->nb_samples = m_filled;
        ok = encodeFrame(false);
    }
    ok = ok && encodeFrame(true);
    if (ok) {
        const int code = av().av_write_trailer(m_format);
        if (code < 0 || m_format->pb->error < 0)
            ok = fail(QStringLiteral("cannot finish the file"), code < 0 ? code : m_format->pb->error);
    }
    // Closed here, where its result is checked; close() ignores the result.
    if (m_format->pb) {
        const int code = av().avio_closep(&m_format->pb);
        if (ok && code < 0)
            ok = fail(QStringLiteral("cannot close the file"), code);
    }
    close();
    return ok;
}

void AacFileWriter::close() {
    // Without the library, open fails before any allocation, so every pointer is still null.
    if (!av().loaded)
        return; // nothing was made
    if (m_format && m_format->pb)
        av().avio_closep(&m_format->pb);
    // The free functions accept null pointers, so a partly made writer is also freed.
    av().avformat_free_context(m_format);
    m_format = nullptr;
    av().avcodec_free_context(&m_codec);
    av().av_frame_free(&m_frame);
    av().av_packet_free(&m_packet);
    m_partial.clear();
    m_filled = 0;
}
