#include "audio_service/speech_input.h"

#include <algorithm>

namespace {

// What a character becomes in the normal form: itself (ASCII), a
// replacement, or a space.
QString mapped(char32_t c) {
    if (c >= 0x20 && c < 0x7f)
        return QString(QChar(c));
    switch (c) {
    case 0x2018: case 0x2019: case 0x201a: case 0x201b: case 0x2032: return QStringLiteral("'");
    case 0x201c: case 0x201d: case 0x201e: case 0x201f: case 0x2033: case 0x00ab: case 0x00bb:
        return QStringLiteral("\"");
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return QStringLiteral("-");
    case 0x2026: return QStringLiteral("...");
    case 0x00a3: return QStringLiteral(" pounds ");
    case 0x20ac: return QStringLiteral(" euros ");
    default: break;
    }
    // "é" is "e" and a combining accent; the accent goes.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QString ascii;
    for (QChar d : decomposed) {
        if (d.unicode() >= 0x20 && d.unicode() < 0x7f)
            ascii += d;
        else if (d.category() != QChar::Mark_NonSpacing)
            return QStringLiteral(" ");
    }
    return ascii.isEmpty() ? QStringLiteral(" ") : ascii;
}

bool isMark(QChar c) { return c != u' ' && !c.isLetterOrNumber(); }

} // namespace

QString SpeechInput::normalised(const QString &text) {
    QString ascii;
    ascii.reserve(text.size());
    for (char32_t c : text.toUcs4())
        ascii += mapped(c);

    // Punctuation runs cut, spaces collapsed, words cut. Only what is kept
    // moves the counts, so a second pass keeps everything.
    QString out;
    out.reserve(ascii.size());
    int marksInRun = 0;
    int wordChars = 0;
    for (QChar c : ascii) {
        if (c == u' ') {
            wordChars = 0;
            if (!out.isEmpty() && out.back() != u' ')
                out += c;
            continue;
        }
        if (wordChars >= kMaxWordChars)
            continue;
        if (isMark(c)) {
            if (marksInRun >= kMaxMarksInRun)
                continue;
            ++marksInRun;
        } else {
            marksInRun = 0;
        }
        ++wordChars;
        out += c;
    }
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QStringList SpeechInput::chunks(const QString &text, int maxChars) {
    QStringList out;
    for (qsizetype at = 0; at < text.size();)
        out << nextChunk(text, at, maxChars);
    return out;
}

QString SpeechInput::nextChunk(const QString &text, qsizetype &at, int maxChars) {
    // A piece holds its first word whole, however small maxChars is.
    const qsizetype space = text.indexOf(u' ', at);
    maxChars = int(std::max<qsizetype>(maxChars, (space < 0 ? text.size() : space) - at));
    if (text.size() - at <= maxChars) {
        const QString rest = text.mid(at);
        at = text.size();
        return rest;
    }
    const QString window = text.mid(at, maxChars + 1);
    // The last sentence end in the window, else the last comma-like
    // pause, else the last space.
    qsizetype cut = -1;
    for (const QString &ends : {QStringLiteral(".?!"), QStringLiteral(",;:"), QString()}) {
        for (qsizetype i = window.size() - 1; i > 0 && cut < 0; --i)
            if (window[i] == u' ' && (ends.isEmpty() || ends.contains(window[i - 1])))
                cut = i;
        if (cut > maxChars / 4)
            break;
        if (!ends.isEmpty())
            cut = -1;
    }
    if (cut <= 0)
        cut = maxChars; // no space at all: cannot happen with normalised text
    const QString piece = text.mid(at, cut);
    at += cut;
    while (at < text.size() && text[at] == u' ')
        ++at;
    return piece;
}
