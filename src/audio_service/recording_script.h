#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

// The script a recording is made from: who says what, in which voice, and the
// silences between. A plain text format of our own:
//
//   # a comment
//   voice TOM flite-rms            the speaker TOM speaks with that voice
//   voice TOM flite-rms 0.95       ... at that speed (1.0 is the voice's own pace)
//   section 1                      what follows belongs to section 1
//   TOM: It's £45, and that includes everything.
//   > It's forty-five pounds, and that includes everything.
//   pause 30                       seconds of silence
//
// A speech line is SPEAKER: printed text, as the printed transcript has it.
// The line starting with ">" right after it is what the voice says; without
// one the printed text is said as it is (the data test makes sure no notation
// is left in what is said). A line starting with "=" is said but was never
// printed (an announcement, a repeated example): "= ANNOUNCER: Part 1. ...".
struct ScriptVoice {
    QString speaker;
    QString voice;
    double speed = 1.0;
};

struct ScriptItem {
    enum class Kind { Speech, Pause };
    Kind kind = Kind::Speech;
    int line = 0;    // line of the script file, from 1
    int section = 0; // from the last "section" line, 0 before any
    // Speech
    QString speaker;
    QString printed; // empty for lines that are said but not printed
    QString spoken;
    // Pause
    double seconds = 0;
};

struct RecordingScript {
    std::vector<ScriptVoice> voices;
    std::vector<ScriptItem> items;

    const ScriptVoice* voiceOf(const QString& speaker) const;
    QStringList voiceNames() const; // each voice once, in the order declared
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const QString& message);
    int line() const { return m_line; } // 0 when the file itself could not be read
private:
    int m_line;
};

// Throws ScriptError naming the line of the first fault.
RecordingScript parseRecordingScript(const QString& text);
RecordingScript readRecordingScript(const QString& path);

// Words in what is said, and the recording's length estimated from them at
// `wordsPerSecond` plus every pause and `turnGapSeconds` between two turns
// that have no pause between them. The voices' speeds are what brings each to
// that one pace, so they do not change the estimate.
int spokenWordCount(const QString& spoken);
double estimatedSeconds(const RecordingScript& script, double wordsPerSecond = 2.6, double turnGapSeconds = 0.5);
