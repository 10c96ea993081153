#include "support/test_main.h"

#include "core/audio/audio_player.h"
#include "support/private_sound_server.h"

void endTests(int code) {
    releaseAllSound();
    // A test's own sound server goes with it, once nothing plays on it.
    PrivateSoundServer::endAny();
    endProcess(code);
}
