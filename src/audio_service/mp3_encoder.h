#pragma once

#include "audio_service/speech_voice.h"

#include <QByteArray>

#include <memory>
#include <vector>

struct lame_global_struct;

// Speech as MP3: mono, constant bitrate (so a player seeks by byte offset
// alone), with LAME's Info frame (the exact length) first. 48 kb/s keeps 16 and 32 kHz speech clear at about
// 6 KB a second.
inline constexpr int kMp3Kbps = 48;

// An MP3 made piece by piece, so a long text's samples never have to be held
// whole: only the MP3 grows. Throws std::runtime_error when LAME refuses.
class Mp3Encoder {
public:
    explicit Mp3Encoder(int sampleRate, int kbps = kMp3Kbps);
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder &) = delete;
    Mp3Encoder &operator=(const Mp3Encoder &) = delete;

    int sampleRate() const { return m_sampleRate; }
    void add(const std::vector<int16_t> &samples);
    // The whole MP3, its Info frame filled in; nothing may be added after.
    QByteArray finish();

private:
    lame_global_struct *m_lame = nullptr;
    int m_sampleRate = 0;
    QByteArray m_out;
    std::vector<unsigned char> m_buffer;
};

// Throws std::runtime_error when LAME refuses the input.
QByteArray encodeMp3(const Pcm &pcm, int kbps = kMp3Kbps);
