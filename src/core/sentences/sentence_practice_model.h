#pragma once

#include "core/models/sentence_model.h"
#include "core/sentences/sentence_practice_service.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <memory>
#include <optional>
#include <vector>

// The mode picked on the practice setup screen.
enum class PracticeMode { mixed, recall, cloze, unscramble, dictation, mcq, speaking };

// A sentence practice session without widgets: the setup counts, the cards
// built from the queue, the answers given on the current card, grading with
// repeats, and the results the summary reads. The page draws this state and
// forwards taps; everything ends with the model except the stored grades.
class SentencePracticeModel : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, setup, session, summary };
    // The exercise kind of one card.
    enum class Mode { recall, cloze, unscramble, dictation, mcq, speaking };

    // Built once per queued sentence; a repeated card is the same card again.
    struct Card {
        SentenceModel sentence;
        Mode mode = Mode::recall;
        std::optional<ClozeItem> cloze;
        std::optional<McqItem> mcq;
        std::optional<QStringList> chunks; // already shuffled
        std::optional<QStringList> dictation;
        QStringList parts;
    };
    using CardPtr = std::shared_ptr<const Card>;

    // The latest grading of one sentence in this session.
    struct Result {
        SentenceModel sentence;
        ReviewGrade grade = ReviewGrade::good;
        int lapses = 0;        // "Repeat" grades
        bool objective = false; // a checked card kind
        bool correct = true;
    };

    enum class Bucket { struggled, good, easy };
    struct SummaryCounts {
        int struggled = 0;
        int good = 0;
        int easy = 0;
    };

    explicit SentencePracticeModel(QObject *parent = nullptr);
    ~SentencePracticeModel() override;

    // Tests pin the shuffles; null takes the global generator.
    void setRandom(QRandomGenerator *random) { m_random = random; }

    Phase phase() const { return m_phase; }
    PracticeMode mode() const { return m_mode; }
    void setMode(PracticeMode mode);
    const std::optional<PracticeProgress> &progress() const { return m_progress; }
    const QList<CardPtr> &queue() const { return m_queue; }
    // In the order each sentence was first graded.
    const std::vector<Result> &results() const { return m_results; }
    int index() const { return m_index; }
    bool revealed() const { return m_revealed; }
    // Null outside a session.
    const Card *currentCard() const;
    // Changes whenever another card (or the same card again) becomes current.
    quint64 cardSerial() const { return m_cardSerial; }
    const QStringList &inputs() const { return m_inputs; }
    const QList<int> &order() const { return m_order; }
    const QList<bool> &used() const { return m_used; }
    const std::optional<QString> &choice() const { return m_choice; }
    int part() const { return m_part; }
    bool grading() const { return m_grading; }
    // The current card's audio could be had neither from its file nor from a
    // download: a card that needs it says so (the answer can still be revealed).
    bool audioMissing() const { return m_audioMissing; }

    // Reads the progress counts and shows the setup screen.
    QCoro::Task<> _loadSetup();
    // Builds the cards from the queue and starts the session (or the empty summary).
    QCoro::Task<> _startSession(bool freshLap = false);
    // Readies the current card's answers and starts its audio.
    void _prepareCard();
    // Stores the grade, records the result and moves on. Ignored while an
    // earlier grade is being stored or when the card is not revealed.
    QCoro::Task<> _grade(ReviewGrade grade);
    // Sentence audio: the stored file, else the download; plays nothing when
    // neither works or when the card has changed meanwhile.
    QCoro::Task<> _play(SentenceModel sentence);
    // A word's audio file, else its download, else the sentence.
    QCoro::Task<> _playWord(QString word, SentenceModel sentence);

    // Answers on the current card; ignored once it is revealed.
    void reveal();
    void setInput(int i, const QString &text);
    // Puts pool chunk j at the end of the answer.
    void placeChunk(int j);
    // Sends the chip at position k of the answer back to the pool.
    void takeBackChunk(int k);
    // Picking an option also reveals the card.
    void choose(const QString &option);
    // Speaking card: shows the next part.
    void nextPart();

    bool _cardCorrect(const Card &card) const;
    static bool isObjective(Mode mode);

    // Session building, pure.
    static int blankCount(const QString &english);
    static Mode requestedMode(PracticeMode mode, int position);
    static Mode _resolveMode(Mode requested, const std::optional<ClozeItem> &cloze,
                             const std::optional<QStringList> &dictation, const std::optional<McqItem> &mcq,
                             const std::optional<QStringList> &chunks);
    // Up to six shuffles, stopping at the first that differs from sentence order.
    static std::optional<QStringList> _shuffleChunks(const std::optional<QStringList> &chunks,
                                                     QRandomGenerator *rng = nullptr);
    // The vocabulary words (trimmed, lower-case) in order, then the content
    // words of every queued sentence, without repeats.
    static QStringList distractorPool(const QStringList &vocabWords, const std::vector<SentenceModel> &queue);
    static QList<CardPtr> buildCards(const std::vector<SentenceModel> &queue, const QStringList &vocabWords,
                                     PracticeMode mode, QRandomGenerator *rng = nullptr);
    // Where a repeated card goes back in: three places on, or the end.
    static int repeatPosition(int index, int length);

    // The summary.
    static bool _needsWork(const Result &result);
    static Bucket bucketOf(const Result &result);
    static QString reasonOf(const Result &result);
    SummaryCounts summaryCounts() const;

    // Texts of the screens.
    static QString dueBannerText(int due);
    static QString podcastSubtitle(int sentences);
    static QString totalText(int total);
    static QString reviewedText(int results);
    static QString _circled(int i);
    static QString _maskedDisplay(const ClozeItem &item);
    static QString _mcqMasked(const McqItem &item);
    static QString blankDash();

signals:
    void phaseChanged();
    void modeChanged();
    // Another card became current, or the current one was revealed.
    void cardChanged();
    // The unscramble answer or the speaking part changed.
    void answerChanged();
    void audioMissingChanged();
    // A database step failed; the page shows it and is back on the setup screen.
    void failed(const QString &message);

private:
    void setPhase(Phase phase);
    void fail(const QString &logLine, const QString &message);
    void _disposeInputs();
    static QCoro::Task<> runLoadSetup(QPointer<SentencePracticeModel> self);
    static QCoro::Task<> runStartSession(QPointer<SentencePracticeModel> self, bool freshLap);
    static QCoro::Task<> runGrade(QPointer<SentencePracticeModel> self, ReviewGrade grade);
    static QCoro::Task<> runPlay(QPointer<SentencePracticeModel> self, quint64 serial, SentenceModel sentence);
    static QCoro::Task<> runPlayWord(QPointer<SentencePracticeModel> self, quint64 serial, QString word,
                                  SentenceModel sentence);
    static bool stillCurrent(const QPointer<SentencePracticeModel> &self, quint64 serial);
    void setAudioMissing(bool missing);

    Phase m_phase = Phase::loading;
    PracticeMode m_mode = PracticeMode::mixed;
    std::optional<PracticeProgress> m_progress;
    QList<CardPtr> m_queue;
    std::vector<Result> m_results;
    int m_index = 0;
    bool m_revealed = false;
    QStringList m_inputs;
    QList<int> m_order;
    QList<bool> m_used;
    std::optional<QString> m_choice;
    int m_part = 0;
    bool m_grading = false;
    bool m_audioMissing = false;
    quint64 m_cardSerial = 0;
    QRandomGenerator *m_random = nullptr;
};
