#pragma once

#include <QString>
#include <QStringList>

// The form every text takes before a voice hears it. flite 2.2 corrupts its
// heap on a token whose trailing punctuation is 307 characters or more
// ("word" followed by 307 of . , ? ! ; : ) ] "), and spells a long word
// letter by letter in time that grows faster than its length (2,000 letters:
// over two minutes and half a gigabyte). The normal form is plain printable
// ASCII that stays far inside both:
//  - letters with accents lose them ("café" is "cafe"); typographic quotes,
//    dashes and ellipses become their ASCII forms; "£" and "€" without an
//    amount become words; any other character (control characters, other
//    scripts, symbols, emoji) becomes a space;
//  - a run of punctuation, even spread over spaces, keeps its first
//    kMaxMarksInRun marks (100 times under what flite breaks on);
//  - a word (a run without spaces) keeps its first kMaxWordChars characters,
//    longer than any English word;
//  - runs of spaces are one space, and the ends are trimmed.
// Normalising twice changes nothing.
class SpeechInput {
public:
    static constexpr int kMaxMarksInRun = 3;
    static constexpr int kMaxWordChars = 40;
    // A voice speaks at most this much at once: a long text is cut at
    // sentence ends (or commas, or spaces) and spoken piece by piece, so one
    // request's memory inside an engine stays bounded. A sentence of the
    // built-in texts fits whole.
    static constexpr int kMaxChunkChars = 400;

    static QString normalised(const QString &text);
    // A normalised text in pieces of at most kMaxChunkChars, each ending at a
    // sentence end where one is near; joined by spaces they give the text.
    static QStringList chunks(const QString &normalised, int maxChars = kMaxChunkChars);
    // The piece of chunks() that starts at `at`, and `at` moved to where the
    // next one starts. A piece holds at least one word, whatever maxChars.
    static QString nextChunk(const QString &normalised, qsizetype &at, int maxChars = kMaxChunkChars);
};
