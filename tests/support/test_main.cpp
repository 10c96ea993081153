#include "support/test_main.h"

#include "core/audio/audio_player.h"

void endTests(int code) {
    releaseAllSound();
    endProcess(code);
}
