#pragma once

#include "core/audio/audio_failure.h"

#include <QtTest>

// The ways loading a stored clip fails, for a test's _data slot: each of the
// sound system's and a file the app may not read, which keep the file, and a
// file the engine cannot decode, which is removed so that it is fetched again.
inline void addStoredClipFailureRows() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<AudioFailure>("failure");
    QTest::addColumn<bool>("removed");
    QTest::newRow("no speakers") << SoundSystemText::noOutput() << AudioFailure::SoundSystem << false;
    QTest::newRow("no sound server") << SoundSystemText::noServer() << AudioFailure::SoundSystem << false;
    QTest::newRow("sound server lost") << SoundSystemText::lost() << AudioFailure::SoundSystem << false;
    QTest::newRow("sound server back, engine not") << SoundSystemText::noReconnect() << AudioFailure::SoundSystem
                                                   << false;
    QTest::newRow("not readable") << QStringLiteral("Permission denied") << AudioFailure::Other << false;
    QTest::newRow("not media") << QStringLiteral("Could not open file") << AudioFailure::Media << true;
}
