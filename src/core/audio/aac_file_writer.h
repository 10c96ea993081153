#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

// Encodes 16-bit interleaved PCM into AAC-LC in an MPEG-4 audio file with
// FFmpeg's libraries directly. Qt 6.4's media recorder leaks its encoder,
// its write buffer and the file's descriptor with every recording (about
// 1.5 MiB each); this one frees all of it when it is finished or destroyed.
// FFmpeg's libraries are loaded when first needed (AvLibrary). Every failure (a
// full disk among them) is kept as error(); once one has happened, nothing
// more is written.
class AacFileWriter {
public:
    AacFileWriter();
    ~AacFileWriter();
    AacFileWriter(const AacFileWriter &) = delete;
    AacFileWriter &operator=(const AacFileWriter &) = delete;

    // Whether FFmpeg here has an AAC encoder.
    static bool available();

    // Opens path for writing; false (and error()) when it cannot.
    bool open(const QString &path, int sampleRate, int channels, int bitRate);
    // Encodes whole samples of pcm; false once anything failed.
    bool write(const QByteArray &pcm);
    // Encodes what is left, writes the file's index and closes it; false
    // when that failed (the file is then not whole).
    bool finish();
    // Closes the file as it is and frees everything.
    void close();

    bool isOpen() const { return m_format != nullptr; }
    // Samples per channel taken since open.
    long long samples() const { return m_pts + m_filled; }
    const QString &error() const { return m_error; }
    // Whether the failure was a full disk (or quota).
    bool outOfRoom() const;

private:
    bool fail(const QString &what, int code = 0);
    bool encodeFrame(bool flush);
    bool drain();

    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    int m_channels = 0;
    int m_filled = 0; // samples per channel in m_frame
    long long m_pts = 0;
    QByteArray m_partial; // a sample split between two writes
    QString m_error;
    int m_errorCode = 0; // FFmpeg's, of the first failure
};
