#pragma once

#include "audio_service/speech_voice.h"

#include <QByteArray>

// Speech as MP3: mono, constant bitrate (so a player seeks by byte offset
// alone), with LAME's Info frame (the exact length) first. 48 kb/s keeps 16 and 32 kHz speech clear at about
// 6 KB a second.
inline constexpr int kMp3Kbps = 48;

// Throws std::runtime_error when LAME refuses the input.
QByteArray encodeMp3(const Pcm &pcm, int kbps = kMp3Kbps);
