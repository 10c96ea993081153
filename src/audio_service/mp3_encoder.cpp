/*
 * Wraps LAME to make mono, constant-bitrate MP3. The constructor configures and validates the
 * encoder. add() feeds samples in chunks of 8192 through one reused output buffer and appends the
 * result to m_out. finish() flushes, then overwrites the frame LAME reserved at the start with the
 * Info tag. The calls go in this order: construct, add any number of times, then finish once.
 */
#include "audio_service/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
constexpr int kChunk = 8192;
}

Mp3Encoder::Mp3Encoder(int sampleRate, int kbps)
    : m_lame(lame_init()), m_sampleRate(sampleRate), m_buffer(size_t(1.25 * kChunk + 7200)) { // LAME's own bound for one call
    if (!m_lame)
        throw std::runtime_error("LAME could not start");
    lame_set_num_channels(m_lame, 1);
    lame_set_in_samplerate(m_lame, sampleRate);
    lame_set_out_samplerate(m_lame, sampleRate);
    lame_set_mode(m_lame, MONO);
    lame_set_VBR(m_lame, vbr_off);
    lame_set_brate(m_lame, kbps);
    lame_set_quality(m_lame, 5);
    // The Info frame up front gives players the exact length and gapless
    // trim; LAME leaves room for it and fills it in at the end.
    lame_set_bWriteVbrTag(m_lame, 1);
    // The handle is closed here because the destructor does not run when a constructor throws.
    if (lame_init_params(m_lame) < 0) {
        lame_close(m_lame);
        throw std::runtime_error("LAME refused the settings");
    }
}

Mp3Encoder::~Mp3Encoder() { lame_close(m_lame); }

void Mp3Encoder::add(const std::vector<int16_t> &samples) {
    const size_t total = samples.size();
    for (size_t at = 0; at < total; at += kChunk) {
        const int count = int(std::min<size_t>(kChunk, total - at));
        auto *pcm = const_cast<short *>(reinterpret_cast<const short *>(samples.data() + at));
        // The right channel is nullptr because the encoder is set up with one channel. count is at
        // most kChunk, so 20000 samples go in as 8192, 8192 and 3616.
        const int n = lame_encode_buffer(m_lame, pcm, nullptr, count, m_buffer.data(), int(m_buffer.size()));
        if (n < 0)
            throw std::runtime_error("LAME could not encode");
        m_out.append(reinterpret_cast<const char *>(m_buffer.data()), n);
    }
}

QByteArray Mp3Encoder::finish() {
    const int n = lame_encode_flush(m_lame, m_buffer.data(), int(m_buffer.size()));
    if (n < 0)
        throw std::runtime_error("LAME could not finish");
    m_out.append(reinterpret_cast<const char *>(m_buffer.data()), n);
    const size_t tag = lame_get_lametag_frame(m_lame, m_buffer.data(), m_buffer.size());
    // The tag is copied over the start of m_out only when m_out already holds at least that many
    // bytes, i.e. the space LAME reserved for it.
    if (tag > 0 && tag <= size_t(m_out.size()))
        std::memcpy(m_out.data(), m_buffer.data(), tag);
    return std::move(m_out);
}

QByteArray encodeMp3(const Pcm &pcm, int kbps) {
    Mp3Encoder encoder(pcm.sampleRate, kbps);
    encoder.add(pcm.samples);
    return encoder.finish();
}
