#pragma once

#include "audio_service/voices.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One recording of the recordings folder.
struct RecordingJob {
    QString path;    // relative to the folder, e.g. "Sentences/STC.A.0001.mp3"
    QByteArray key;  // everything it is made from (text, voices, engines); a change remakes it
    QString text;    // what a clip says; empty for an assembled recording
    std::function<Pcm(VoicePool &voices)> make;
};

// A clip of one text in one voice; the key holds the text and what the voice
// is given for it, the voice, its engine and the encoder.
RecordingJob speechJob(const QString &path, const QString &text, const QString &voice, const QString &engine);

// The encoder's part of every key.
QByteArray encoderKey();

struct RecordingsResult {
    int made = 0;
    int kept = 0;    // already there with the same key
    int removed = 0; // left from content that is gone
    QStringList failed; // "path: reason"
};

// Makes the recordings that are missing or whose key changed, on `threads`
// threads, into `folder`; removes .mp3 files under it that no job names.
// The keys of the recordings made live in `folder`/.recordings.json. Each
// file is written whole or not at all.
RecordingsResult makeRecordings(const QString &folder, const std::vector<RecordingJob> &jobs, VoicePool &voices,
                                int threads, const std::function<void(const QString &)> &progress = {});
