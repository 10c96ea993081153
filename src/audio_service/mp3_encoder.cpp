#include "audio_service/mp3_encoder.h"

#include <lame/lame.h>

#include <cstring>
#include <memory>
#include <stdexcept>

QByteArray encodeMp3(const Pcm &pcm, int kbps) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags *)> lame(lame_init(), lame_close);
    if (!lame)
        throw std::runtime_error("LAME could not start");
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), pcm.sampleRate);
    lame_set_out_samplerate(lame.get(), pcm.sampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    // The Info frame up front gives players the exact length and gapless
    // trim; LAME leaves room for it and fills it in at the end.
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0)
        throw std::runtime_error("LAME refused the settings");

    QByteArray out;
    constexpr int kChunk = 8192;
    // LAME's own bound for one call's output.
    std::vector<unsigned char> buffer(size_t(1.25 * kChunk + 7200));
    const size_t total = pcm.samples.size();
    for (size_t at = 0; at < total; at += kChunk) {
        const int count = int(std::min<size_t>(kChunk, total - at));
        auto *samples = const_cast<short *>(reinterpret_cast<const short *>(pcm.samples.data() + at));
        const int n = lame_encode_buffer(lame.get(), samples, nullptr, count, buffer.data(), int(buffer.size()));
        if (n < 0)
            throw std::runtime_error("LAME could not encode");
        out.append(reinterpret_cast<const char *>(buffer.data()), n);
    }
    const int n = lame_encode_flush(lame.get(), buffer.data(), int(buffer.size()));
    if (n < 0)
        throw std::runtime_error("LAME could not finish");
    out.append(reinterpret_cast<const char *>(buffer.data()), n);
    const size_t tag = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tag > 0 && tag <= size_t(out.size()))
        std::memcpy(out.data(), buffer.data(), tag);
    return out;
}
