/*
 * Parses the line-based recording script into speaker voices and an ordered list of items. "voice"
 * lines bind a speaker to a voice name and speed, and "section" numbers must rise. "pause" adds
 * silence and "SPEAKER: text" adds speech. A leading "=" marks speech that is spoken but not
 * printed. A ">" line directly after a printed speech line replaces what is spoken. Every error
 * throws ScriptError with the 1-based line number. The functions after the parser read a script
 * from a file, count spoken words and estimate a script's length from a words-per-second rate.
 */
#include "audio_service/recording_script.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QRegularExpression& speechLine() {
    // Captures a speaker that starts with a capital letter, then the text after the colon and at
    // least one whitespace character, so "A:x" does not match.
    static const QRegularExpression re(QStringLiteral("^([A-Z][A-Z0-9_]*):\\s+(\\S.*)$"));
    return re;
}

const QRegularExpression& speakerName() {
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return re;
}

double number(const QString& text, int line, const QString& what, double low, double high) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < low || value > high)
        throw ScriptError(line, QStringLiteral("%1 \"%2\" is not a number from %3 to %4").arg(what, text).arg(low).arg(high));
    return value;
}

} // namespace

ScriptError::ScriptError(int line, const QString& message)
    : std::runtime_error((line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message).toStdString()),
      m_line(line) {}

// A linear search. The parser rejects a second voice line for a speaker, so the first match is the
// only one.
const ScriptVoice* RecordingScript::voiceOf(const QString& speaker) const {
    for (const auto& v : voices)
        if (v.speaker == speaker)
            return &v;
    return nullptr;
}

// Distinct voice names in first-seen order: two speakers sharing a voice give one name.
QStringList RecordingScript::voiceNames() const {
    QStringList names;
    for (const auto& v : voices)
        if (!names.contains(v.voice))
            names << v.voice;
    return names;
}

RecordingScript parseRecordingScript(const QString& text) {
    RecordingScript script;
    int section = 0;
    // The speech line a ">" line may still give the spoken form of.
    int openSpeech = -1;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        // trimmed() also drops indentation and the "\r" of CRLF line endings.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;

        if (line.startsWith(QLatin1Char('>'))) {
            const QString spoken = line.mid(1).trimmed();
            if (openSpeech < 0)
                throw ScriptError(lineNo, QStringLiteral("a spoken form must follow the printed line it belongs to"));
            if (spoken.isEmpty())
                throw ScriptError(lineNo, QStringLiteral("the spoken form is empty"));
            script.items[openSpeech].spoken = spoken;
            openSpeech = -1;
            continue;
        }
        // Blank and comment lines skip this reset, so a ">" may follow its speech line across
        // them, but any other line closes the window.
        openSpeech = -1;

        const bool unprinted = line.startsWith(QLatin1Char('='));
        const QString body = unprinted ? line.mid(1).trimmed() : line;
        if (const auto m = speechLine().match(body); m.hasMatch()) {
            const QString speaker = m.captured(1);
            if (!script.voiceOf(speaker))
                throw ScriptError(lineNo, QStringLiteral("speaker %1 has no voice line before it").arg(speaker));
            ScriptItem item;
            item.kind = ScriptItem::Kind::Speech;
            item.line = lineNo;
            item.section = section;
            item.speaker = speaker;
            item.spoken = m.captured(2).trimmed();
            // Only a printed line can take a ">" spoken form; an "=" line is spoken exactly as
            // written.
            if (!unprinted) {
                item.printed = item.spoken;
                openSpeech = int(script.items.size());
            }
            script.items.push_back(item);
            continue;
        }
        if (unprinted)
            throw ScriptError(lineNo, QStringLiteral("\"=\" must be followed by SPEAKER: text"));

        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The line is non-empty after trimming, so words has at least one element.
        const QString& keyword = words.first();
        if (keyword == QLatin1String("voice")) {
            if (words.size() < 3 || words.size() > 4)
                throw ScriptError(lineNo, QStringLiteral("write: voice SPEAKER voice-name [speed]"));
            if (!speakerName().match(words[1]).hasMatch())
                throw ScriptError(lineNo, QStringLiteral("speaker \"%1\" must be capital letters, digits or _").arg(words[1]));
            if (script.voiceOf(words[1]))
                throw ScriptError(lineNo, QStringLiteral("speaker %1 already has a voice").arg(words[1]));
            ScriptVoice voice{words[1], words[2], 1.0};
            // The speed defaults to 1.0; a given speed must lie between 0.5 and 2.0.
            if (words.size() == 4)
                voice.speed = number(words[3], lineNo, QStringLiteral("speed"), 0.5, 2.0);
            script.voices.push_back(voice);
        } else if (keyword == QLatin1String("section")) {
            if (words.size() != 2)
                throw ScriptError(lineNo, QStringLiteral("write: section NUMBER"));
            const double value = number(words[1], lineNo, QStringLiteral("section"), 1, 99);
            // "2.5" passes the range check but truncates to 2, so it is rejected. A value not
            // above the current section is rejected too. Items before any section line keep
            // section 0.
            const int next = int(value);
            if (next != value || next <= section)
                throw ScriptError(lineNo, QStringLiteral("sections are whole numbers in rising order"));
            section = next;
        } else if (keyword == QLatin1String("pause")) {
            if (words.size() != 2)
                throw ScriptError(lineNo, QStringLiteral("write: pause SECONDS"));
            ScriptItem item;
            item.kind = ScriptItem::Kind::Pause;
            item.line = lineNo;
            item.section = section;
            item.seconds = number(words[1], lineNo, QStringLiteral("pause"), 0.01, 600);
            script.items.push_back(item);
        } else {
            // At most 40 characters of the offending line are quoted.
            throw ScriptError(lineNo, QStringLiteral("not a voice, section, pause or SPEAKER: line: \"%1\"").arg(line.left(40)));
        }
    }
    return script;
}

RecordingScript readRecordingScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError(0, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return parseRecordingScript(QString::fromUtf8(file.readAll()));
}

int spokenWordCount(const QString& spoken) {
    int count = 0;
    // Splits on runs of whitespace and hyphens and counts only pieces holding a letter or digit.
    // "well-known -- 42!" gives "well", "known" and "42!", so 3.
    for (const auto& word : spoken.split(QRegularExpression(QStringLiteral("[\\s\\-]+")), Qt::SkipEmptyParts))
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            ++count;
    return count;
}

// Counts a pause's full length, and adds turnGapSeconds only between two speech items with no
// pause between them.
double estimatedSeconds(const RecordingScript& script, double wordsPerSecond, double turnGapSeconds) {
    double seconds = 0;
    bool lastWasSpeech = false;
    for (const auto& item : script.items) {
        if (item.kind == ScriptItem::Kind::Pause) {
            seconds += item.seconds;
            lastWasSpeech = false;
            continue;
        }
        // For example, two speech lines of 5 and 3 words at 2.5 words a second with a 0.5 s gap
        // give 2 + 0.5 + 1.2 = 3.7 s.
        if (lastWasSpeech)
            seconds += turnGapSeconds;
        seconds += spokenWordCount(item.spoken) / wordsPerSecond;
        lastWasSpeech = true;
    }
    return seconds;
}
