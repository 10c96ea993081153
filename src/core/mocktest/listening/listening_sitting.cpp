/*
 * Holds the state of one listening sitting apart from its widgets: which screen shows, whether the
 * paper runs without audio, whether the player is buffering and whether the recording is done. The
 * page reports load, playback and timer events through the event methods, then reads the banners
 * and messages from the resulting flags. m_recordingDone only ever goes from false to true. Once
 * it is set, a later play failure no longer switches the paper to timer-only.
 */
#include "core/mocktest/listening/listening_sitting.h"

#include "core/mocktest/listening/listening_test_service.h"

#include <QStringList>
#include <algorithm>

ListeningSitting::ListeningSitting(const ListeningTest &test) : m_test(test) {}

// With no parts, max(0, -1) keeps the upper bound at 0, so std::clamp gets a valid range and the
// index stays 0.
void ListeningSitting::setPartIndex(int index) { m_partIndex = std::clamp(index, 0, std::max(0, partCount() - 1)); }

int ListeningSitting::answeredIn(int index) const {
    return ListeningProgress::answeredCountIn(m_answers, part(index), m_test);
}

QString ListeningSitting::partTitle(int index) const { return QStringLiteral("Part %1").arg(part(index).number); }

QString ListeningSitting::answeredLine(int index) const {
    return QStringLiteral("%1 / %2 answered").arg(answeredIn(index)).arg(questionCountIn(index));
}

int ListeningSitting::blanks() const {
    const auto blocks = ListeningProgress::blocksOf(m_test);
    // Counts answer-key entries that isAnswered reports as unanswered, with the test's blocks, so
    // the count follows the key and not the parts.
    return int(std::count_if(m_test.answerKey.begin(), m_test.answerKey.end(),
                             [&](const auto &entry) { return !m_answers.isAnswered(entry.first, blocks); }));
}

AudioSource ListeningSitting::audioSource() const {
    if (m_test.isAudioRemote())
        return remoteAudio(m_test.audio, QStringLiteral("Listening"), m_test.title);
    return assetAudio(m_test.audio);
}

QString ListeningSitting::loadingNote() const {
    return m_test.isAudioRemote() ? QStringLiteral("Streaming the audio. The test begins the moment it starts playing.")
                                  : QStringLiteral("The test begins the moment it starts playing.");
}

void ListeningSitting::loadStarted() {
    m_screen = Screen::loading;
    m_loadError.clear();
}

void ListeningSitting::loadFailed(const QString &failure, AudioFailure kind) {
    m_screen = Screen::failed;
    // A sound-system failure shows its own text; any other failure shows a fixed message chosen by
    // whether the audio is remote.
    if (kind == AudioFailure::SoundSystem)
        m_loadError = failure;
    else
        m_loadError = m_test.isAudioRemote()
                          ? QStringLiteral("Could not reach the recording. Check your connection and try again.")
                          : QStringLiteral("The recording could not be opened.");
}

void ListeningSitting::loaded() { m_screen = Screen::paper; }

void ListeningSitting::continueWithoutAudio() {
    m_withoutAudio = true;
    m_loadError.clear();
    m_screen = Screen::paper;
}

void ListeningSitting::playFailed(bool soundLost) {
    // After the recording has finished, a play failure changes nothing, so the finished banner is
    // not joined by a no-recording one.
    if (m_recordingDone)
        return;
    m_withoutAudio = true;
    m_soundLost = soundLost;
    m_buffering = false;
}

bool ListeningSitting::playerReport(ProcessingState state) {
    // Reports are ignored without audio. The method returns true only on the first Completed:
    // Buffering sets the flag and returns false, Completed returns true, and a second Completed
    // returns false.
    if (m_withoutAudio)
        return false;
    m_buffering = state == ProcessingState::Buffering;
    if (state != ProcessingState::Completed || m_recordingDone)
        return false;
    m_recordingDone = true;
    return true;
}

void ListeningSitting::timeUp() {
    m_recordingDone = true;
    // The time limit also counts as the recording's end, so submitMessage drops "still playing"
    // and later play failures are ignored.
    m_buffering = false;
}

std::vector<ListeningSitting::Banner> ListeningSitting::banners() const {
    std::vector<Banner> shown;
    if (m_withoutAudio)
        shown.push_back(m_soundLost ? Banner::soundLost : Banner::noRecording);
    // Buffering is hidden once the recording is done, so at most one of buffering and
    // recording-finished shows.
    if (m_buffering && !m_recordingDone)
        shown.push_back(Banner::buffering);
    if (m_recordingDone)
        shown.push_back(Banner::recordingDone);
    return shown;
}

QString ListeningSitting::bannerText(Banner banner) {
    switch (banner) {
    case Banner::noRecording:
        return QStringLiteral("No recording — the paper is running on a timer only.");
    case Banner::soundLost:
        return QStringLiteral("The recording stopped because the computer's sound system went away — the paper is "
                              "running on a timer only.");
    case Banner::buffering:
        return QStringLiteral("Buffering — the recording will resume by itself.");
    case Banner::recordingDone:
        return QStringLiteral("Recording finished. Check your answers before the clock runs out.");
    }
    // Reached only for a value outside the listed banners.
    return {};
}

QString ListeningSitting::submitMessage() const {
    const int total = int(m_test.answerKey.size());
    const int blank = blanks();
    QStringList sentences;
    sentences << (blank > 0 ? QStringLiteral("%1 of %2 questions are still blank.").arg(blank).arg(total)
                            : QStringLiteral("All %1 questions are answered.").arg(total));
    // "Still playing" is added only while audio is in use and has not finished or timed out.
    if (!m_recordingDone && !m_withoutAudio)
        sentences << QStringLiteral("The recording is still playing.");
    return sentences.join(QLatin1Char(' '));
}

QString ListeningSitting::finishedMessage(const QString &remaining) {
    return QStringLiteral("The audio has ended. You have ") + remaining +
           QStringLiteral(" left to check your answers — the paper submits itself when the clock runs out.");
}
