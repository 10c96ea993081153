#pragma once

#include "core/models/vocab_model.h"
#include "core/practice/practice_results.h"
#include "core/settings/vocab_language.h"
#include "core/vocabulary/vocab_practice_service.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

// The mode picked on the vocabulary practice setup screen.
enum class VocabMode { mixed, flashcard, enToFa, reverse, meaningMcq, wordMcq, spelling };

// A vocabulary practice session without widgets: the setup choices and
// counts, the cards built from the queue, the answer given on the current
// card, the hint, grading with repeats and the struggled-word set, and the
// results the summary reads. The page draws this state and forwards taps;
// everything ends with the model except what grading stored.
class VocabPracticeModel : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, setup, session, summary };
    // The kind of one card.
    enum class Mode { flashcard, enToFa, reverse, meaningMcq, wordMcq, spelling };

    // A repeated card is the same card again (same kind, same question).
    struct Card {
        VocabModel word;
        Mode mode = Mode::flashcard;
        std::optional<VocabMcq> mcq; // the two choice kinds only
    };
    using CardPtr = std::shared_ptr<const Card>;

    // The latest grading of one word in this session.
    struct Result {
        VocabModel word;
        VocabGrade grade = VocabGrade::good;
        int repeats = 0;     // "Repeat" grades
        bool tested = false; // the card checked an answer
        bool correct = true; // the checked answer was right (true when nothing was checked)
    };

    // The ring classes of the summary, in the ring's order.
    using Class = practice::Class;
    using SummaryCounts = practice::SummaryCounts;

    static constexpr int counts[] = {15, 30, 45, 60};

    explicit VocabPracticeModel(QObject *parent = nullptr);
    ~VocabPracticeModel() override;

    // Tests pin the hint's shuffle; null takes the global generator.
    void setRandom(QRandomGenerator *random) { m_random = random; }

    // The translation language from the settings, read at each use
    // (persian, the setting's default, when no settings are registered).
    static VocabLanguage _language();
    static QString _translationOf(const VocabModel &word);

    Phase phase() const { return m_phase; }
    VocabMode mode() const { return m_mode; }
    VocabPool pool() const { return m_pool; }
    int count() const { return m_count; }
    const std::optional<VocabProgress> &progress() const { return m_progress; }
    const std::vector<VocabModel> &struggledWords() const { return m_struggledWords; }
    const QSet<std::int64_t> &selectedIds() const { return m_selectedIds; }
    const std::vector<VocabModel> &allWords() const { return m_allWords; }
    const QList<CardPtr> &cards() const { return m_cards; }
    // In the order each word was first graded.
    const std::vector<Result> &results() const { return m_results; }
    int index() const { return m_index; }
    bool revealed() const { return m_revealed; }
    // The current card's word audio could be had neither from its file nor
    // from a download: a spelling card says so (the answer can still be revealed).
    bool audioMissing() const { return m_audioMissing; }
    const std::optional<QString> &picked() const { return m_picked; }
    const std::optional<std::vector<VocabModel>> &hintOptions() const { return m_hintOptions; }
    const std::optional<VocabModel> &hintPick() const { return m_hintPick; }
    const QString &answer() const { return m_answer; }
    bool grading() const { return m_grading; }
    // Null outside a session.
    const Card *currentCard() const;
    // Changes whenever another card (or the same card again) becomes current.
    quint64 cardSerial() const { return m_cardSerial; }

    // Setup choices.
    void setMode(VocabMode mode);
    // A pool whose chip shows a count of 0 cannot be chosen.
    void setPool(VocabPool pool);
    void setCount(int count);
    bool poolEnabled(VocabPool pool) const;
    void setSelected(std::int64_t originalId, bool selected);
    // "Select all" when some are unticked, else "Select none".
    void toggleSelectAll();
    bool allSelected() const;
    bool canStart() const;

    // Reads the counts, every word and the struggled words, then shows the setup screen.
    QCoro::Task<> _loadSetup();
    // Builds the cards from the queue and starts the session (or the empty summary).
    QCoro::Task<> _startSession(bool freshLap = false);
    // Resets the per-card answer and starts the word's audio for the kinds that play.
    void _prepareCard();
    // Records the grade and moves on. Ignored while an earlier grade is being
    // stored or when the card is not revealed.
    QCoro::Task<> _grade(VocabGrade grade);
    // The word's stored file, else its download; plays nothing when neither
    // works or when another card has become current meanwhile.
    QCoro::Task<> _playWord(VocabModel word);

    // Answers on the current card; ignored once it is revealed.
    void reveal();
    // Picking an option of a choice card also reveals it.
    void pick(const QString &option);
    void setAnswer(const QString &text);
    // The hint of a translation card: the word among up to four similar ones.
    void _buildHint();
    // Picking a hint option also reveals the card.
    void pickHint(std::int64_t originalId);

    bool _cardCorrect(const Card &card) const;
    static bool hasHint(Mode mode) { return mode == Mode::enToFa || mode == Mode::reverse; }
    // The kinds that play the word as the card appears.
    static bool autoplays(Mode mode) { return mode == Mode::flashcard || mode == Mode::enToFa || mode == Mode::spelling; }

    // Session building, pure.
    static QList<Mode> _availableMixableModes(VocabLanguage language);
    static Mode plannedMode(VocabMode mode, int position, VocabLanguage language);
    static Card _resolve(Mode planned, const VocabModel &word, const std::optional<VocabMcq> &meaningQuestion,
                         const std::optional<VocabMcq> &wordQuestion, VocabLanguage language);
    // Both questions of every word come from the session's words, or from
    // all words when the session has fewer than four.
    static QList<CardPtr> buildCards(const std::vector<VocabModel> &queue, const std::vector<VocabModel> &allWords,
                                     VocabMode mode, VocabLanguage language);
    // Where a repeated card goes back in: three places on, or the end.
    static int repeatPosition(int index, int length) { return practice::repeatPosition(index, length); }
    static bool spellingCorrect(const QString &typed, const QString &headword);

    // The summary.
    static bool _needsWork(const Result &result) { return practice::needsWork(result); }
    static Class classOf(const Result &result) { return practice::classOf(result); }
    static QString reasonOf(const Result &result) { return practice::reasonOf(result); }
    SummaryCounts summaryCounts() const { return practice::summaryCounts(m_results); }

    // Texts of the screens.
    static QString dueBannerText(int due);
    static QString totalText(int total);
    static QString reviewedText(int results);
    static QString selectedText(int selected, int total);
    static QString poolChipLabel(VocabPool pool, const std::optional<VocabProgress> &progress);
    static QString modeTitle(VocabMode mode, VocabLanguage language);
    static QString modeSubtitle(VocabMode mode, VocabLanguage language);
    // The setup's tiles: the translation modes only with a language.
    static QList<VocabMode> shownModes(VocabLanguage language);
    static QString badgeLabel(Mode mode, VocabLanguage language);
    static QString spellingResultText(const QString &headword, const QString &typed, bool right);

signals:
    void phaseChanged();
    void setupChanged();
    // Another card became current, or the current one was revealed or got its hint.
    void cardChanged();
    void audioMissingChanged();
    // A step failed; the page stays in its phase and shows the message.
    void failed(const QString &message);

private:
    void setPhase(Phase phase);
    void fail(const QString &logLine, const QString &message);
    static QCoro::Task<> runLoadSetup(QPointer<VocabPracticeModel> self);
    static QCoro::Task<> runStartSession(QPointer<VocabPracticeModel> self, bool freshLap);
    static QCoro::Task<> runGrade(QPointer<VocabPracticeModel> self, VocabGrade grade);
    static QCoro::Task<> runPlayWord(QPointer<VocabPracticeModel> self, quint64 serial, VocabModel word);
    static bool stillCurrent(const QPointer<VocabPracticeModel> &self, quint64 serial);
    void setAudioMissing(bool missing);

    Phase m_phase = Phase::loading;
    VocabMode m_mode = VocabMode::mixed;
    std::optional<VocabProgress> m_progress;
    VocabPool m_pool = VocabPool::smart;
    int m_count = 15;
    std::vector<VocabModel> m_struggledWords;
    QSet<std::int64_t> m_selectedIds;
    QList<CardPtr> m_cards;
    std::vector<Result> m_results;
    int m_index = 0;
    bool m_revealed = false;
    std::optional<QString> m_picked;
    std::optional<std::vector<VocabModel>> m_hintOptions;
    std::optional<VocabModel> m_hintPick;
    std::vector<VocabModel> m_allWords;
    QString m_answer;
    bool m_grading = false;
    bool m_starting = false;
    quint64 m_cardSerial = 0;
    bool m_audioMissing = false;
    QRandomGenerator *m_random = nullptr;
};
