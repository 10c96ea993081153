/*
 * Runs an idiom practice session through the setup, loading, session and summary phases. Starting
 * a session fetches a queue and turns each idiom into a shared Card, whose mode comes from the
 * chosen practice mode and the questions that could be built. It also resets the position, reveal,
 * pick and grading state. On each card the learner reveals or picks, then grades; grading stores
 * the grade, records a result, may queue the same card again, and advances until the cards run
 * out.
 */
#include "core/idioms/idiom_practice_model.h"

#include "core/base/errors.h"
#include "core/base/log.h"

namespace {
// Mixed mode's order: the card at queue position i takes entry i % 4.
constexpr IdiomPracticeModel::Mode kRotation[] = {
    IdiomPracticeModel::Mode::flashcard, IdiomPracticeModel::Mode::meaningMcq,
    IdiomPracticeModel::Mode::idiomMcq,  IdiomPracticeModel::Mode::context,
};

// Singular only for exactly one, so zero takes the plural.
QString plural(int n, const QString &one, const QString &many) { return n == 1 ? one : many; }
} // namespace

IdiomPracticeModel::IdiomPracticeModel(QObject *parent) : QObject(parent) {}

IdiomPracticeModel::~IdiomPracticeModel() = default;

const IdiomPracticeModel::Card *IdiomPracticeModel::currentCard() const {
    // There is no card outside the session phase or past the end, so actions arriving during
    // loading or on the summary do nothing.
    if (m_phase != Phase::session || m_index < 0 || m_index >= m_cards.size())
        return nullptr;
    return m_cards[m_index].get();
}

void IdiomPracticeModel::setPhase(Phase phase) {
    // Emits even when the phase is unchanged, unlike setMode.
    m_phase = phase;
    emit phaseChanged();
}

void IdiomPracticeModel::setMode(IdiomMode mode) {
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

// ------------------------------------------------------------------ setup

QCoro::Task<> IdiomPracticeModel::_loadSetup() { return runLoadSetup(QPointer(this)); }

QCoro::Task<> IdiomPracticeModel::runLoadSetup(QPointer<IdiomPracticeModel> self) {
    std::optional<IdiomProgress> progress;
    QString error;
    // The error text is caught before the self check so that it is still available for the log
    // line below.
    try {
        progress = co_await IdiomPracticeService::progress();
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    if (!self)
        co_return;
    // Progress is stored even when empty, replacing any earlier counts, and the setup phase is
    // entered either way.
    self->m_progress = progress;
    self->setPhase(Phase::setup);
    // Without counts the setup screen still works; the learner is told why they are missing.
    if (!progress) {
        logError(QStringLiteral("Idiom practice progress could not be read: ") + error);
        emit self->failed(QStringLiteral("Your progress could not be read."));
    }
}

// ---------------------------------------------------------- session start

IdiomPracticeModel::Mode IdiomPracticeModel::requestedMode(IdiomMode mode, int position) {
    // In mixed mode, position 5 gives kRotation[1], meaningMcq. The other modes ignore the
    // position.
    switch (mode) {
    case IdiomMode::mixed: return kRotation[position % 4];
    case IdiomMode::flashcard: return Mode::flashcard;
    case IdiomMode::meaningMcq: return Mode::meaningMcq;
    case IdiomMode::idiomMcq: return Mode::idiomMcq;
    case IdiomMode::context: return Mode::context;
    }
    // Reached only by a value outside the listed enumerators.
    return Mode::flashcard;
}

IdiomPracticeModel::Card IdiomPracticeModel::_resolve(Mode requested, const IdiomModel &idiom,
                                                      const std::optional<IdiomMcq> &meaningQuestion,
                                                      const std::optional<IdiomMcq> &idiomQuestion,
                                                      const std::optional<IdiomMcq> &contextQuestion) {
    // Each card starts as a flashcard and takes the requested mode only when that mode's question
    // exists. A missing question therefore downgrades the card instead of dropping the idiom.
    Card card{idiom, Mode::flashcard, std::nullopt, std::nullopt};
    switch (requested) {
    case Mode::flashcard: break;
    case Mode::meaningMcq:
        if (meaningQuestion) {
            card.mode = Mode::meaningMcq;
            card.mcq = meaningQuestion;
        }
        break;
    case Mode::idiomMcq:
        if (idiomQuestion) {
            card.mode = Mode::idiomMcq;
            card.mcq = idiomQuestion;
        }
        break;
    case Mode::context:
        if (contextQuestion) {
            card.mode = Mode::context;
            card.mcq = contextQuestion;
            // Only context cards carry an example.
            card.example = IdiomPracticeService::exampleContaining(idiom);
        } else if (idiomQuestion) {
            // With no context question, a context request falls back to the idiom question without
            // an example, and failing that to a flashcard.
            card.mode = Mode::idiomMcq;
            card.mcq = idiomQuestion;
        }
        break;
    }
    return card;
}

QList<IdiomPracticeModel::CardPtr> IdiomPracticeModel::buildCards(const std::vector<IdiomModel> &queue, IdiomMode mode) {
    QList<CardPtr> cards;
    // The queue position drives the rotation. Cards inserted again later reuse their built card
    // and keep its mode.
    for (int i = 0; i < int(queue.size()); ++i) {
        const IdiomModel &idiom = queue[std::size_t(i)];
        // Every question is built whatever the mode, so each kind can fall back to another.
        const auto meaningQuestion = IdiomPracticeService::meaningMcq(idiom, queue);
        const auto idiomQuestion = IdiomPracticeService::idiomMcq(idiom, queue);
        std::optional<IdiomMcq> contextQuestion;
        // The context question is the idiom question asked over a gapped example. With no gapped
        // example, the card cannot become a context card.
        if (const auto gapped = IdiomPracticeService::gappedExample(idiom))
            contextQuestion = IdiomPracticeService::idiomMcq(idiom, queue, gapped);
        // Cards are shared and const, so a card graded again can be inserted a second time without
        // a copy.
        cards << std::make_shared<const Card>(
            _resolve(requestedMode(mode, i), idiom, meaningQuestion, idiomQuestion, contextQuestion));
    }
    return cards;
}

QCoro::Task<> IdiomPracticeModel::_startSession(bool freshLap) { return runStartSession(QPointer(this), freshLap); }

QCoro::Task<> IdiomPracticeModel::runStartSession(QPointer<IdiomPracticeModel> self, bool freshLap) {
    // Remembered so that a failure returns to the screen where the start was pressed.
    const Phase before = self->m_phase;
    self->setPhase(Phase::loading);
    std::vector<IdiomModel> queue;
    try {
        queue = co_await IdiomPracticeService::buildQueue(freshLap);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        logError(QStringLiteral("Idiom practice session could not start: ") + errorText(e));
        // Back where the learner pressed the button, which still works.
        self->setPhase(before == Phase::summary ? Phase::summary : Phase::setup);
        emit self->failed(QStringLiteral("The practice session could not start."));
        co_return;
    }
    if (!self)
        co_return;
    self->m_cards = buildCards(queue, self->m_mode);
    // State left from any earlier session is cleared before the first card shows.
    self->m_results.clear();
    self->m_index = 0;
    self->m_revealed = false;
    self->m_grading = false;
    self->_prepareCard();
    // An empty queue goes straight to the summary, with no results.
    self->setPhase(self->m_cards.isEmpty() ? Phase::summary : Phase::session);
}

// -------------------------------------------------------------------- cards

void IdiomPracticeModel::_prepareCard() { m_picked.reset(); }

void IdiomPracticeModel::reveal() {
    const Card *card = currentCard();
    // Reveal is for flashcards only and happens once. Multiple-choice cards are revealed by pick
    // instead.
    if (!card || card->mode != Mode::flashcard || m_revealed)
        return;
    m_revealed = true;
    emit cardChanged();
}

void IdiomPracticeModel::pick(const QString &option) {
    const Card *card = currentCard();
    if (!card || !card->mcq || m_revealed)
        return;
    // The first pick sticks: once the card is revealed, further picks are ignored.
    m_picked = option;
    m_revealed = true;
    emit cardChanged();
}

IdiomPracticeModel::OptionState IdiomPracticeModel::optionState(const QString &option) const {
    const Card *card = currentCard();
    if (!m_revealed || !card || !card->mcq)
        return OptionState::idle;
    // The answer matches case-insensitively, while the picked option matches exactly. After a
    // wrong pick, that option shows wrong, the answer shows correct and every other option is
    // dimmed.
    if (option.compare(card->mcq->answer, Qt::CaseInsensitive) == 0)
        return OptionState::correct;
    if (m_picked && option == *m_picked)
        return OptionState::wrong;
    return OptionState::dimmed;
}

bool IdiomPracticeModel::_cardCorrect(const Card &card) const {
    // Flashcards and cards without a question count as correct. A question card with no pick
    // counts as wrong.
    if (card.mode == Mode::flashcard || !card.mcq)
        return true;
    if (!m_picked)
        return false;
    return m_picked->compare(card.mcq->answer, Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------------ grading

QCoro::Task<> IdiomPracticeModel::_grade(IdiomGrade grade) { return runGrade(QPointer(this), grade); }

QCoro::Task<> IdiomPracticeModel::runGrade(QPointer<IdiomPracticeModel> self, IdiomGrade grade) {
    // A second tap while the first grade is stored, or a stray one reaching
    // the next card, would grade a card the learner never rated.
    if (self->m_grading || !self->m_revealed || !self->currentCard())
        co_return;
    // Set before the await, so taps made while the grade is being stored hit the guard above.
    self->m_grading = true;
    // Held by shared pointer, so the same card can be inserted again below while the local
    // reference stays valid.
    const CardPtr card = self->m_cards[self->m_index];
    try {
        co_await IdiomPracticeService::grade(card->idiom, grade);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        logError(QStringLiteral("Idiom practice grade could not be stored: ") + errorText(e));
        // The card stays with its grade buttons, so the grade can be given again.
        self->m_grading = false;
        emit self->failed(withReason(QStringLiteral("Your answer could not be saved."), errorText(e)));
        co_return;
    }
    if (!self)
        co_return;
    // Flashcards are untested and count as correct.
    const bool tested = card->mode != Mode::flashcard;
    const bool correct = tested ? self->_cardCorrect(*card) : true;
    const auto idOf = [](const Result &r) { return r.idiom.originalId; };
    // The repeat count is taken from the results so far, before this result is recorded.
    const int repeats = practice::repeatsWith(self->m_results, card->idiom.originalId, grade, idOf);
    practice::record(self->m_results, Result{card->idiom, grade, repeats, tested, correct}, idOf);

    // "Again" puts the same card back into the deck at the position practice::repeatPosition picks
    // from the current index and deck size. The deck grows by one card.
    if (grade == IdiomGrade::again)
        self->m_cards.insert(practice::repeatPosition(self->m_index, int(self->m_cards.size())), card);
    // Advancing clears the reveal, grading and pick state for the next card.
    self->m_index += 1;
    self->m_revealed = false;
    self->m_grading = false;
    self->_prepareCard();
    // Past the last card the summary shows; otherwise the view is told that the card changed.
    if (self->m_index >= self->m_cards.size())
        self->setPhase(Phase::summary);
    else
        emit self->cardChanged();
}

// -------------------------------------------------------------------- texts

QString IdiomPracticeModel::flaggedText(int learning) {
    // 1 gives "1 idiom is flagged for learning", and 3 gives "3 idioms are flagged for learning".
    return QString::number(learning) + QLatin1Char(' ') +
           plural(learning, QStringLiteral("idiom is"), QStringLiteral("idioms are")) +
           QStringLiteral(" flagged for learning");
}

QString IdiomPracticeModel::totalText(int total) { return QString::number(total) + QStringLiteral(" idioms total"); }

QString IdiomPracticeModel::reviewedText(int results) {
    // 0 gives "0 idioms reviewed", and 1 gives "1 idiom reviewed".
    return QString::number(results) + QLatin1Char(' ') + unitText(results) + QStringLiteral(" reviewed");
}

QString IdiomPracticeModel::unitText(int count) { return plural(count, QStringLiteral("idiom"), QStringLiteral("idioms")); }
