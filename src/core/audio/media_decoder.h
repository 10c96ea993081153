#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class QIODevice;
struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVFilterGraph;
struct AVFilterContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

// Decodes a media file read through a QIODevice into interleaved 32-bit
// float stereo at the media's own rate, at a speed that keeps the voice's
// pitch (FFmpeg's atempo filter). Used by one thread at a time; a read of
// a device that waits (a file still downloading) waits here.
class MediaDecoder {
public:
    MediaDecoder();
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder &) = delete;
    MediaDecoder &operator=(const MediaDecoder &) = delete;

    static constexpr int channels = 2;

    // Opens the media; false with error() when it cannot be read or decoded.
    bool open(QIODevice *device);
    // Microseconds; -1 when unknown.
    qint64 durationUs() const { return m_durationUs; }
    int sampleRate() const { return m_rate; }
    void setSpeed(double speed) { m_speed = speed; }
    double speed() const { return m_speed; }
    // The next pieces start at positionUs of the media (and at the speed set).
    bool seek(qint64 positionUs);
    // The next piece of sound and the media time it starts at; false at the
    // end of the media, or on an error (error() says).
    bool next(std::vector<float> &frames, qint64 &mediaUs);
    QString error() const { return m_error; }
    // The error is the media's: it was read and cannot be decoded.
    bool badMedia() const { return m_badMedia; }

private:
    bool fail(const QString &what, int code = 0);
    bool failMedia(const QString &what, int code = 0);
    bool makeFilter();
    void dropFilter();
    bool makeResampler();
    // Takes a decoded frame into m_pending (converted, trimmed, tempo).
    bool take(AVFrame *decoded);
    bool pull();
    void append(const float *samples, int frames);

    QIODevice *m_device = nullptr;
    AVIOContext *m_io = nullptr;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    SwrContext *m_swr = nullptr;
    AVFilterGraph *m_graph = nullptr;
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
    double m_graphSpeed = 1.0;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    AVFrame *m_converted = nullptr;
    AVFrame *m_filtered = nullptr; // the tempo filter's output, apart from the decoder's frame
    int m_stream = -1;
    int m_rate = 0;
    double m_speed = 1.0;
    qint64 m_durationUs = -1;
    qint64 m_cursorUs = 0;    // media time of the next output frame
    qint64 m_dropBeforeUs = -1; // after a seek: decoded sound before this is skipped
    bool m_inputEnded = false;
    bool m_flushed = false;
    std::vector<float> m_pending;
    QString m_error;
    bool m_badMedia = false;
};
