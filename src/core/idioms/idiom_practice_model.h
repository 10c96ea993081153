#pragma once

#include "core/idioms/idiom_practice_service.h"
#include "core/models/idiom_model.h"
#include "core/practice/practice_results.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

// The mode picked on the idiom practice setup screen.
enum class IdiomMode { mixed, flashcard, meaningMcq, idiomMcq, context };

// An idiom practice session without widgets: the setup counts, one card per
// queued idiom (a flashcard or a choice question), the pick on the current
// card, grading with repeats, and the results the summary reads. The page
// draws this state and forwards taps; only the grades outlive it.
class IdiomPracticeModel : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, setup, session, summary };
    // The kind of one card.
    enum class Mode { flashcard, meaningMcq, idiomMcq, context };
    // How an option of a revealed choice card is shown.
    enum class OptionState { idle, correct, wrong, dimmed };

    // Built once per queued idiom; a repeated card is the same card again,
    // with its question and option order.
    struct Card {
        IdiomModel idiom;
        Mode mode = Mode::flashcard;
        std::optional<IdiomMcq> mcq;
        // Context cards: the whole sentence, shown once the card is answered.
        std::optional<QString> example;
    };
    using CardPtr = std::shared_ptr<const Card>;

    // The latest grading of one idiom in this session.
    struct Result {
        IdiomModel idiom;
        IdiomGrade grade = IdiomGrade::good;
        int repeats = 0;     // "Repeat" grades
        bool tested = false; // the card had a right option to pick
        bool correct = true;
    };

    using Bucket = practice::Class;
    using SummaryCounts = practice::SummaryCounts;

    explicit IdiomPracticeModel(QObject *parent = nullptr);
    ~IdiomPracticeModel() override;

    Phase phase() const { return m_phase; }
    IdiomMode mode() const { return m_mode; }
    void setMode(IdiomMode mode);
    const std::optional<IdiomProgress> &progress() const { return m_progress; }
    const QList<CardPtr> &cards() const { return m_cards; }
    // In the order each idiom was first graded.
    const std::vector<Result> &results() const { return m_results; }
    int index() const { return m_index; }
    bool revealed() const { return m_revealed; }
    const std::optional<QString> &picked() const { return m_picked; }
    bool grading() const { return m_grading; }
    // Null outside a session.
    const Card *currentCard() const;

    // Reads the progress counts and shows the setup screen.
    QCoro::Task<> _loadSetup();
    // Builds the cards from the queue and starts the session (or the empty summary).
    QCoro::Task<> _startSession(bool freshLap = false);
    void _prepareCard();
    // Stores the grade, records the result and moves on. Ignored while an
    // earlier grade is being stored and before the card is revealed.
    QCoro::Task<> _grade(IdiomGrade grade);

    // Turns a flashcard.
    void reveal();
    // Picks an option of a choice card, which reveals it; ignored once revealed.
    void pick(const QString &option);
    OptionState optionState(const QString &option) const;
    bool _cardCorrect(const Card &card) const;

    // Session building, pure.
    static Mode requestedMode(IdiomMode mode, int position);
    static Card _resolve(Mode requested, const IdiomModel &idiom, const std::optional<IdiomMcq> &meaningQuestion,
                         const std::optional<IdiomMcq> &idiomQuestion, const std::optional<IdiomMcq> &contextQuestion);
    // The distractor pool of every question is the queue itself.
    static QList<CardPtr> buildCards(const std::vector<IdiomModel> &queue, IdiomMode mode);
    // Where a repeated card goes back in: three places on, or the end.
    static int repeatPosition(int index, int length) { return practice::repeatPosition(index, length); }

    // The summary.
    static bool _needsWork(const Result &result) { return practice::needsWork(result); }
    static Bucket bucketOf(const Result &result) { return practice::classOf(result); }
    static QString reasonOf(const Result &result) { return practice::reasonOf(result); }
    SummaryCounts summaryCounts() const { return practice::summaryCounts(m_results); }

    // Texts of the screens.
    static QString flaggedText(int learning);
    static QString totalText(int total);
    static QString reviewedText(int results);
    static QString unitText(int count);

signals:
    void phaseChanged();
    void modeChanged();
    // Another card became current, or the current one was answered.
    void cardChanged();
    // A database step failed; the page shows the message.
    void failed(const QString &message);

private:
    void setPhase(Phase phase);
    static QCoro::Task<> runLoadSetup(QPointer<IdiomPracticeModel> self);
    static QCoro::Task<> runStartSession(QPointer<IdiomPracticeModel> self, bool freshLap);
    static QCoro::Task<> runGrade(QPointer<IdiomPracticeModel> self, IdiomGrade grade);

    Phase m_phase = Phase::loading;
    IdiomMode m_mode = IdiomMode::mixed;
    std::optional<IdiomProgress> m_progress;
    QList<CardPtr> m_cards;
    std::vector<Result> m_results;
    int m_index = 0;
    bool m_revealed = false;
    std::optional<QString> m_picked;
    bool m_grading = false;
};
