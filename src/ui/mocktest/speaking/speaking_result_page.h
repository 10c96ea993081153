#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class IconButton;
struct SpeakingMoment;
struct SpeakingTest;

// The debrief after a finished interview: how long the learner spoke against
// the test's length, one row per moment with its time (warm when well under
// its suggested length), playback of each recording on the shared player
// (one at a time), the way to each prompt's model answers, the Part 2 notes
// as typed and four self-marking checklists. Nothing is stored; the
// recordings stay on disk.
class SpeakingResultPage : public QWidget {
    Q_OBJECT
public:
    SpeakingResultPage(const SpeakingTest &test, QString notes, std::vector<int> spent, int total,
                       std::map<int, QString> recordings, QWidget *parent = nullptr);
    ~SpeakingResultPage() override;

    // The row whose recording plays; none when none does.
    std::optional<int> playing() const { return m_playing; }
    // The play or stop button of a moment's row; none without a recording.
    IconButton *playButton(int index) const;
    QSet<QString> ticked() const { return m_ticked; }
    // Plays the moment's recording, or stops it when it is the one playing.
    void toggle(int index);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    static QCoro::Task<> play(QPointer<SpeakingResultPage> self, int index);
    void setPlaying(std::optional<int> index);
    QWidget *timingRow(int index, const SpeakingMoment &moment, int spent);
    QWidget *criterionCard(const QString &title, const QStringList &items);

    std::unique_ptr<const SpeakingTest> m_test;
    std::vector<SpeakingMoment> m_moments;
    std::map<int, QString> m_recordings;
    std::map<int, IconButton *> m_playButtons;
    QSet<QString> m_ticked;
    std::optional<int> m_playing;
    // Playbacks started; a newer one makes an older one's late failure moot.
    quint64 m_playGeneration = 0;
};
