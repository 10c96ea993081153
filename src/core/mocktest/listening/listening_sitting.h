#pragma once

#include "core/audio/audio_failure.h"
#include "core/audio/audio_source.h"
#include "core/mocktest/gap_texts.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/test_answers.h"

#include <QString>
#include <vector>

// One sitting of a listening paper without its widgets: the answers and the
// gap texts, the part on screen, and where the recording stands (loading,
// failed, playing, buffering, finished, or none at all). The clock and how
// the sitting ends are TimedTestSession's; the page feeds this the player's
// reports and reads back what to show.
class ListeningSitting {
public:
    // What the page shows: the loading screen, its failure form, or the paper.
    enum class Screen { loading, failed, paper };
    // The lines above the part, in this order.
    enum class Banner { noRecording, soundLost, buffering, recordingDone };

    explicit ListeningSitting(const ListeningTest &test);

    const ListeningTest &test() const { return m_test; }
    // The clock's limit: the paper's duration.
    int limitSeconds() const { return int(m_test.duration.count()); }

    TestAnswers &answers() { return m_answers; }
    const TestAnswers &answers() const { return m_answers; }
    GapTexts &gapTexts() { return m_gapTexts; }

    int partCount() const { return int(m_test.parts.size()); }
    const ListeningPart &part(int index) const { return m_test.parts[size_t(index)]; }
    int partIndex() const { return m_partIndex; }
    void setPartIndex(int index);
    int answeredIn(int index) const;
    int questionCountIn(int index) const { return int(part(index).questionNumbers().size()); }
    bool completeIn(int index) const { return answeredIn(index) == questionCountIn(index); }
    // "Part 2"
    QString partTitle(int index) const;
    // "3 / 10 answered"
    QString answeredLine(int index) const;
    // Questions of the key that are not answered (a choose-two question
    // only once both picks are in).
    int blanks() const;

    // The recording on the player: streamed with the paper's title as its
    // media title, or an asset of the app.
    AudioSource audioSource() const;

    Screen screen() const { return m_screen; }
    QString loadError() const { return m_loadError; }
    // "Streaming the audio. …" or the asset's shorter line.
    QString loadingNote() const;
    bool withoutAudio() const { return m_withoutAudio; }
    bool buffering() const { return m_buffering; }
    bool recordingDone() const { return m_recordingDone; }
    // The clock holds while the stream buffers.
    bool clockHeld() const { return m_buffering; }

    void loadStarted();
    // (A failure of the computer's sound system is said as it is.)
    void loadFailed(const QString &failure = {}, AudioFailure kind = AudioFailure::Other);
    // The source is loaded: the paper shows and the recording plays.
    void loaded();
    // "Sit the paper without audio": the paper on the clock alone.
    void continueWithoutAudio();
    // Playback broke off after the paper was shown: the paper goes on
    // without the recording, and says so (and that the computer's sound went
    // away, when it did).
    void playFailed(bool soundLost = false);
    // A report of the player. True when it ended the recording just now (the
    // page shows "Recording finished" once).
    bool playerReport(ProcessingState state);
    // The clock ran out: the recording counts as done.
    void timeUp();

    std::vector<Banner> banners() const;
    static QString bannerText(Banner banner);

    // What the submit confirmation says.
    QString submitMessage() const;
    // The body of "Recording finished" with the time left ("07:05").
    static QString finishedMessage(const QString &remaining);

private:
    const ListeningTest &m_test;
    TestAnswers m_answers;
    GapTexts m_gapTexts;
    int m_partIndex = 0;
    Screen m_screen = Screen::loading;
    QString m_loadError;
    bool m_withoutAudio = false;
    bool m_soundLost = false;
    bool m_buffering = false;
    bool m_recordingDone = false;
};
