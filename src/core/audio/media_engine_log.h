#pragma once

// Keeps FFmpeg's notes on each file ("Estimating duration from bitrate") out
// of normal runs; its errors still show. Tests leave the notes on.
void quietMediaEngineLog();
