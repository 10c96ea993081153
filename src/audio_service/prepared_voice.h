#pragma once

#include "audio_service/speech_voice.h"

#include <QStringList>

#include <limits>
#include <memory>

// A voice that hears only what it can say: numbers in words (SpokenForm),
// then the normal form (SpeechInput), spoken piece by piece and joined. Every
// voice of a VoicePool is one of these, so speech requests, sentences, words
// and the listening recording all pass through it.
class PreparedVoice : public SpeechVoice {
public:
    explicit PreparedVoice(std::unique_ptr<SpeechVoice> voice);
    QString name() const override { return m_voice->name(); }
    // Throws std::runtime_error when nothing sayable is left of `text`.
    Pcm speak(const QString &text, double speed = 1.0) override;
    // One of the pieces that pieces() gives, as it is.
    Pcm speakPiece(const QString &piece, double speed = 1.0);
    void interrupt() override { m_voice->interrupt(); }

    // What the voice is given for `text`, joined.
    static QString prepared(const QString &text);
    // A piece lasts at most this long at the pace it is spoken, as
    // FliteVoice::spokenSeconds() counts it, unless it is one word. An
    // engine's memory and time for a piece follow its length in speech,
    // which a few hundred characters of letters read one by one make minutes.
    static constexpr double kMaxPieceSeconds = 60;
    // A prepared text in the pieces it is spoken in at `speed`; none when
    // nothing is sayable. Pieces are SpeechInput::chunks() of at most 400
    // characters, cut shorter only where one would last longer than
    // kMaxPieceSeconds: ordinary sentences down to about speed 0.5, and the
    // built-in texts at their speeds, are cut by characters alone.
    // `length`, when given, is set to the text's seconds of speech at
    // `speed`, from above (its pieces' FliteVoice::spokenSeconds); the
    // cutting stops once that is past `stopPast`.
    static QStringList pieces(const QString &prepared, double speed = 1.0, double *length = nullptr,
                              double stopPast = std::numeric_limits<double>::infinity());

private:
    std::unique_ptr<SpeechVoice> m_voice;
};
