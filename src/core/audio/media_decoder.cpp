/*
 * Decodes a QIODevice to interleaved float stereo through FFmpeg. open wraps the device in a
 * custom AVIO context whose callbacks read and seek it, probes the format, picks the best audio
 * stream, and sets up its decoder and a resampler to float stereo at the codec's rate. next reads
 * packets and decodes frames; take resamples each frame, trims sound before a seek target and, at
 * speeds other than 1.0, feeds an abuffer→atempo→abuffersink graph that pull drains. Output
 * gathers in m_pending and is swapped out along with its start time. The first error sticks, and
 * next then returns false.
 */
#include "core/audio/media_decoder.h"

#include "core/audio/av_library.h"
#include "core/audio/growing_file_device.h"

#include <QIODevice>
#include <cstring>

namespace {
// Every FFmpeg call goes through this table; its loaded flag gates open and the destructor.
const AvLibrary &ff() { return AvLibrary::get(); }

constexpr int kIoBufferBytes = 32 * 1024;

// Maps QIODevice::read onto FFmpeg's read callback: a positive count is returned as is, and
// anything else becomes an AVERROR code.
int readDevice(void *opaque, uint8_t *buffer, int size) {
    auto *device = static_cast<QIODevice *>(opaque);
    const qint64 n = device->read(reinterpret_cast<char *>(buffer), size);
    if (n > 0)
        return int(n);
    // A growing file interrupted (stopped, or the backend is going).
    const auto *growing = qobject_cast<GrowingFileDevice *>(device);
    // next checks for AVERROR_EXIT to report a stop rather than treating it as the end of input.
    if (growing && growing->interrupted())
        return AVERROR_EXIT;
    // A finished download read to its end says so with -1, as a file's end.
    if (n == 0 || (growing && growing->finished()))
        return AVERROR_EOF;
    // A -1 from a device that has not finished is a read error.
    return AVERROR(EIO);
}

// Returns the new absolute offset, the size for AVSEEK_SIZE, or -1.
int64_t seekDevice(void *opaque, int64_t offset, int whence) {
    auto *device = static_cast<QIODevice *>(opaque);
    // A file still downloading has no size yet: what has arrived is not it.
    const auto *growing = qobject_cast<GrowingFileDevice *>(device);
    // -1 tells FFmpeg the size is unknown, so the arrived count is not taken as the stream's
    // length.
    const qint64 size = growing && !growing->finished() ? -1 : device->size();
    // AVSEEK_FORCE is a hint bit that can come with any whence; it is masked off so the cases
    // still match.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        // Example: pos 4096 and offset -96 seek to 4000.
        offset += device->pos();
        break;
    case SEEK_END:
        // Seeking from the end needs a known size, so it fails while the file is downloading.
        if (size < 0)
            return -1;
        offset += size;
        break;
    default:
        return -1;
    }
    return device->seek(offset) ? offset : -1;
}

void stereo(AVChannelLayout *layout) { ff().av_channel_layout_default(layout, MediaDecoder::channels); }
} // namespace

MediaDecoder::MediaDecoder() = default;

MediaDecoder::~MediaDecoder() {
    // Without the libraries the function pointers cannot be called, and open failed before
    // allocating anything.
    if (!ff().loaded)
        return;
    dropFilter();
    ff().swr_free(&m_swr);
    ff().avcodec_free_context(&m_codec);
    // With AVFMT_FLAG_CUSTOM_IO, closing the input does not free m_io, so it and its buffer are
    // freed after it.
    ff().avformat_close_input(&m_format);
    if (m_io) {
        // This frees m_io->buffer rather than the pointer from open, because FFmpeg may replace
        // the buffer while it reads.
        ff().av_free(m_io->buffer);
        ff().avio_context_free(&m_io);
    }
    ff().av_frame_free(&m_frame);
    ff().av_frame_free(&m_converted);
    ff().av_frame_free(&m_filtered);
    ff().av_packet_free(&m_packet);
}

// Only the first failure is kept, so a later one cannot hide the cause. It always returns false,
// which lets callers return fail(...).
bool MediaDecoder::fail(const QString &what, int code) {
    if (!m_error.isEmpty())
        return false;
    m_error = what;
    if (code < 0 && ff().loaded) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        ff().av_strerror(code, text, sizeof text);
        m_error += QStringLiteral(" (") + QString::fromLocal8Bit(text) + QLatin1Char(')');
    }
    return false;
}

// Marks the media as bad only when this is the first error, so badMedia matches error().
bool MediaDecoder::failMedia(const QString &what, int code) {
    if (m_error.isEmpty())
        m_badMedia = true;
    return fail(what, code);
}

bool MediaDecoder::open(QIODevice *device) {
    if (!ff().loaded)
        return fail(QStringLiteral("This computer cannot decode audio: FFmpeg's libraries are missing"));
    // device is kept as a raw pointer and read by the callbacks during next and seek, so it must
    // outlive this decoder.
    m_device = device;
    auto *buffer = static_cast<unsigned char *>(ff().av_malloc(kIoBufferBytes));
    m_io = ff().avio_alloc_context(buffer, kIoBufferBytes, 0, device, &readDevice, nullptr, &seekDevice);
    m_format = ff().avformat_alloc_context();
    m_packet = ff().av_packet_alloc();
    m_frame = ff().av_frame_alloc();
    m_converted = ff().av_frame_alloc();
    m_filtered = ff().av_frame_alloc();
    if (!buffer || !m_io || !m_format || !m_packet || !m_frame || !m_converted || !m_filtered)
        return fail(QStringLiteral("Out of memory"));
    m_format->pb = m_io;
    // The custom flag keeps avformat_open_input and avformat_close_input from opening or closing
    // m_io themselves.
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // There is no URL, so the format is probed from bytes read through readDevice. On failure
    // FFmpeg frees m_format and nulls it.
    int code = ff().avformat_open_input(&m_format, nullptr, nullptr, nullptr);
    if (code < 0)
        return failMedia(QStringLiteral("The file is not audio that can be played"), code);
    code = ff().avformat_find_stream_info(m_format, nullptr);
    if (code < 0)
        return failMedia(QStringLiteral("The file is not audio that can be played"), code);
    const AVCodec *decoder = nullptr;
    // m_stream becomes the stream's index or a negative AVERROR, and that error is passed on as
    // the code.
    m_stream = ff().av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (m_stream < 0 || !decoder)
        return failMedia(QStringLiteral("The file holds no audio that can be played"), m_stream);
    m_codec = ff().avcodec_alloc_context3(decoder);
    if (!m_codec)
        return fail(QStringLiteral("Out of memory"));
    const AVStream *stream = m_format->streams[m_stream];
    code = ff().avcodec_parameters_to_context(m_codec, stream->codecpar);
    if (code >= 0)
        code = ff().avcodec_open2(m_codec, decoder, nullptr);
    // A zero rate would break the per-sample arithmetic in take and next, so it counts as
    // undecodable.
    if (code < 0 || m_codec->sample_rate <= 0)
        return failMedia(QStringLiteral("The file's audio cannot be decoded"), code);
    m_rate = m_codec->sample_rate;
    // Example: a duration of 441000 at time base 1/44100 gives 10000000 µs. The container's
    // duration is the fallback.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        m_durationUs = ff().av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000000});
    else if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        m_durationUs = m_format->duration; // AV_TIME_BASE is microseconds
    return makeResampler();
}

bool MediaDecoder::makeResampler() {
    // Rebuilt on each seek, which drops any samples the old resampler held.
    ff().swr_free(&m_swr);
    AVChannelLayout out{};
    stereo(&out);
    AVChannelLayout in{};
    // A missing layout becomes the default for the channel count, and 0 channels becomes mono.
    if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_codec->ch_layout.nb_channels <= 0)
        ff().av_channel_layout_default(&in, std::max(1, m_codec->ch_layout.nb_channels));
    else
        in = m_codec->ch_layout;
    // Only the format and layout change, because the output rate equals the input rate; tempo is
    // left to the filter.
    int code = ff().swr_alloc_set_opts2(&m_swr, &out, AV_SAMPLE_FMT_FLT, m_rate, &in, m_codec->sample_fmt,
                                        m_codec->sample_rate, 0, nullptr);
    if (code >= 0)
        code = ff().swr_init(m_swr);
    return code >= 0 || fail(QStringLiteral("The file's audio cannot be converted"), code);
}

void MediaDecoder::dropFilter() {
    ff().avfilter_graph_free(&m_graph);
    m_source = nullptr;
    m_sink = nullptr;
}

bool MediaDecoder::makeFilter() {
    dropFilter();
    // Recorded even at 1.0 so that next can tell when the speed has changed; at 1.0 there is no
    // graph and take appends directly.
    m_graphSpeed = m_speed;
    if (m_speed == 1.0)
        return true;
    m_graph = ff().avfilter_graph_alloc();
    if (!m_graph)
        return fail(QStringLiteral("Out of memory"));
    // The time base is one sample: rate 48000 gives "sample_rate=48000:...:time_base=1/48000".
    const QByteArray sourceArgs =
        QStringLiteral("sample_rate=%1:sample_fmt=flt:channel_layout=stereo:time_base=1/%1").arg(m_rate).toLatin1();
    // Example: speed 1.25 gives "tempo=1.2500".
    const QByteArray tempoArgs = QStringLiteral("tempo=%1").arg(m_speed, 0, 'f', 4).toLatin1();
    AVFilterContext *tempo = nullptr;
    int code = ff().avfilter_graph_create_filter(&m_source, ff().avfilter_get_by_name("abuffer"), "in",
                                                 sourceArgs.constData(), nullptr, m_graph);
    if (code >= 0)
        code = ff().avfilter_graph_create_filter(&tempo, ff().avfilter_get_by_name("atempo"), "tempo",
                                                 tempoArgs.constData(), nullptr, m_graph);
    if (code >= 0)
        code = ff().avfilter_graph_create_filter(&m_sink, ff().avfilter_get_by_name("abuffersink"), "out", nullptr,
                                                 nullptr, m_graph);
    if (code >= 0)
        code = ff().avfilter_link(m_source, 0, tempo, 0);
    if (code >= 0)
        code = ff().avfilter_link(tempo, 0, m_sink, 0);
    if (code >= 0)
        code = ff().avfilter_graph_config(m_graph, nullptr);
    // Any failed step frees the partial graph, so m_graph is null again.
    if (code < 0) {
        dropFilter();
        return fail(QStringLiteral("The speed cannot be changed"), code);
    }
    return true;
}

bool MediaDecoder::seek(qint64 positionUs) {
    positionUs = std::max<qint64>(0, positionUs);
    const qint64 start = m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time;
    // Positions are relative to the media's start time. Because the target is the upper bound, the
    // seek lands at or before it, and take trims forward to it.
    const int code = ff().avformat_seek_file(m_format, -1, INT64_MIN, start + positionUs, start + positionUs, 0);
    if (code < 0)
        return fail(QStringLiteral("The audio cannot be moved to that point"), code);
    ff().avcodec_flush_buffers(m_codec);
    m_inputEnded = false;
    m_flushed = false;
    m_cursorUs = positionUs;
    // take discards decoded sound before this point, because the seek may land earlier.
    m_dropBeforeUs = positionUs;
    m_pending.clear();
    return makeResampler() && makeFilter();
}

void MediaDecoder::append(const float *samples, int frames) {
    // frames counts stereo frames, so frames * 2 floats are appended.
    m_pending.insert(m_pending.end(), samples, samples + qsizetype(frames) * channels);
}

bool MediaDecoder::take(AVFrame *decoded) {
    ff().av_frame_unref(m_converted);
    stereo(&m_converted->ch_layout);
    m_converted->format = AV_SAMPLE_FMT_FLT;
    m_converted->sample_rate = m_rate;
    // A null decoded frame flushes the samples the resampler still holds.
    int code = ff().swr_convert_frame(m_swr, m_converted, decoded);
    if (code < 0)
        return fail(QStringLiteral("The file's audio cannot be converted"), code);
    int skip = 0;
    // Trimming needs a timestamp; the flush and frames without one pass whole.
    const int64_t ts = decoded ? decoded->best_effort_timestamp : AV_NOPTS_VALUE;
    if (m_dropBeforeUs >= 0 && ts != AV_NOPTS_VALUE) {
        const AVStream *stream = m_format->streams[m_stream];
        const qint64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        const qint64 atUs = ff().av_rescale_q(ts - start, stream->time_base, AVRational{1, 1000000});
        // Example: drop before 1000000 µs, a frame at 990000 µs and rate 48000 give 10000 * 48000
        // / 1e6 = 480 samples skipped, clamped to the frame's length.
        skip = int(std::clamp<qint64>((m_dropBeforeUs - atUs) * m_rate / 1000000, 0, m_converted->nb_samples));
        // A frame lying wholly before the target leaves the trim set for the next frame.
        if (skip < m_converted->nb_samples)
            m_dropBeforeUs = -1;
    }
    const int frames = m_converted->nb_samples - skip;
    if (frames <= 0)
        return true;
    const auto *samples = reinterpret_cast<const float *>(m_converted->data[0]) + qsizetype(skip) * channels;
    if (!m_graph) {
        append(samples, frames);
        return true;
    }
    // A separate frame is used because m_converted's data is reused by the next take.
    AVFrame *in = ff().av_frame_alloc();
    if (!in)
        return fail(QStringLiteral("Out of memory"));
    stereo(&in->ch_layout);
    in->format = AV_SAMPLE_FMT_FLT;
    in->sample_rate = m_rate;
    in->nb_samples = frames;
    code = ff().av_frame_get_buffer(in, 0);
    if (code >= 0) {
        std::memcpy(in->data[0], samples, size_t(frames) * channels * sizeof(float));
        code = ff().av_buffersrc_add_frame_flags(m_source, in, 0);
    }
    ff().av_frame_free(&in);
    return code >= 0 ? pull() : fail(QStringLiteral("The speed cannot be changed"), code);
}

// Drains every frame the filter has ready. EAGAIN means it needs more input, and EOF means it has
// been flushed.
bool MediaDecoder::pull() {
    for (;;) {
        const int code = ff().av_buffersink_get_frame(m_sink, m_filtered);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return fail(QStringLiteral("The speed cannot be changed"), code);
        append(reinterpret_cast<const float *>(m_filtered->data[0]), m_filtered->nb_samples);
        ff().av_frame_unref(m_filtered);
    }
}

bool MediaDecoder::next(std::vector<float> &frames, qint64 &mediaUs) {
    if (!m_error.isEmpty())
        return false;
    // A speed change rebuilds the graph, and it takes effect from this piece on.
    if (m_graphSpeed != m_speed && !makeFilter())
        return false;
    if (!m_graph && m_speed != 1.0 && !makeFilter())
        return false;
    // Each call returns one batch: whatever one packet or the final flush yields, looping until
    // something is produced.
    m_pending.clear();
    while (m_pending.empty()) {
        if (m_flushed)
            return false;
        if (!m_inputEnded) {
            const int code = ff().av_read_frame(m_format, m_packet);
            if (code == AVERROR_EXIT)
                return fail(QStringLiteral("Reading the audio was stopped"), code);
            if (code < 0) {
                // The end, or a damaged tail: what was decoded plays.
                m_inputEnded = true;
                // A null packet starts draining the decoder, which then ends with AVERROR_EOF
                // below.
                ff().avcodec_send_packet(m_codec, nullptr);
            } else {
                // Packets from other streams are dropped.
                if (m_packet->stream_index == m_stream)
                    ff().avcodec_send_packet(m_codec, m_packet); // a damaged packet is skipped
                ff().av_packet_unref(m_packet);
            }
        }
        int code = 0;
        while ((code = ff().avcodec_receive_frame(m_codec, m_frame)) >= 0) {
            const bool taken = take(m_frame);
            ff().av_frame_unref(m_frame);
            if (!taken)
                return false;
        }
        if (code == AVERROR_EOF) {
            // What the resampler and the tempo filter still hold.
            if (!take(nullptr))
                return false;
            if (m_graph) {
                const int ended = ff().av_buffersrc_add_frame_flags(m_source, nullptr, 0);
                if (ended < 0)
                    return fail(QStringLiteral("The speed cannot be changed"), ended);
                if (!pull())
                    return false;
            }
            // From here on the loop returns false once nothing is pending, which is the end of the
            // media.
            m_flushed = true;
        } else if (code != AVERROR(EAGAIN)) {
            // Anything other than EAGAIN (which means feed another packet) is a decode failure.
            return failMedia(QStringLiteral("The file's audio cannot be decoded"), code);
        }
    }
    mediaUs = m_cursorUs;
    // The cursor advances in media time: 48000 frames at rate 48000 and speed 1.5 advance it by
    // 1500000 µs.
    m_cursorUs += qint64(double(m_pending.size() / channels) * 1e6 / m_rate * m_speed);
    // swap hands over the data without copying, and the caller's old vector is cleared on the next
    // call.
    frames.swap(m_pending);
    return true;
}
