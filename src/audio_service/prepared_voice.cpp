/*
 * Turns text into something a voice can say: numbers in words first, then the normal form. It
 * splits that text into pieces bounded by an estimated length in speech, speaks them in order
 * through the wrapped voice and joins the samples. pieces() is static and estimates with
 * FliteVoice::spokenSeconds, so it needs no voice. speak() requires every piece to come back at
 * the first piece's sample rate.
 */
#include "audio_service/prepared_voice.h"

#include "audio_service/flite_voice.h"
#include "audio_service/speech_input.h"
#include "audio_service/spoken_form.h"

#include <algorithm>
#include <stdexcept>

PreparedVoice::PreparedVoice(std::unique_ptr<SpeechVoice> voice) : m_voice(std::move(voice)) {
    if (!m_voice)
        throw std::runtime_error("no voice to prepare text for");
}

QString PreparedVoice::prepared(const QString &text) { return SpeechInput::normalised(SpokenForm::of(text)); }

QStringList PreparedVoice::pieces(const QString &prepared, double speed, double *length, double stopPast) {
    // Below speed 1 a piece lasts longer; above it, its phones still take
    // the engine's memory.
    const double most = kMaxPieceSeconds * (speed > 0 ? std::min(1.0, speed) : 1.0);
    const double pace = speed > 0 ? speed : 1.0;
    QStringList out;
    double total = 0;
    // total is in speed-1 seconds and is divided by pace before the comparison. The check runs
    // before each piece, so the last piece taken may run past stopPast.
    for (qsizetype at = 0; at < prepared.size() && total / pace <= stopPast;) {
        qsizetype next = at;
        QString piece = SpeechInput::nextChunk(prepared, next);
        double seconds = FliteVoice::spokenSeconds(piece);
        while (seconds > most) {
            qsizetype shorterNext = at;
            // The chunk is shrunk in proportion to its overshoot. For example, 400 characters
            // estimated at 90 s against a 60 s cap ask for int(266.7) = 266. The request is always
            // at least one character fewer, so every pass shortens the piece or stops.
            const int fewer = std::min(int(piece.size()) - 1, int(piece.size() * most / seconds));
            const QString shorter = SpeechInput::nextChunk(prepared, shorterNext, fewer);
            if (shorter.size() >= piece.size()) // one word: it stays whole
                break;
            piece = shorter;
            next = shorterNext;
            seconds = FliteVoice::spokenSeconds(piece);
        }
        total += seconds;
        out << piece;
        at = next;
    }
    if (length)
        *length = total / pace;
    return out;
}

Pcm PreparedVoice::speakPiece(const QString &piece, double speed) { return m_voice->speak(piece, speed); }

Pcm PreparedVoice::speak(const QString &text, double speed) {
    const QStringList all = pieces(prepared(text), speed);
    if (all.isEmpty())
        throw std::runtime_error("the text has nothing a voice can say");
    Pcm out;
    for (qsizetype i = 0; i < all.size(); ++i) {
        Pcm piece = speakPiece(all[i], speed);
        // The first piece sets the rate that every later piece must match.
        if (i == 0)
            out.sampleRate = piece.sampleRate;
        else if (piece.sampleRate != out.sampleRate)
            throw std::runtime_error("the voice changed its sample rate within one text");
        // Each piece carries the engine's own silence at its ends: the pause
        // between two sentences.
        out.samples.insert(out.samples.end(), piece.samples.begin(), piece.samples.end());
    }
    return out;
}
