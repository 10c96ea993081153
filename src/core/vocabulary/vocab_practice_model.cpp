/*
 * Runs a vocabulary practice session as a sequence of phases. runLoadSetup reads progress and
 * words and enters setup; runStartSession builds a queue, turns it into cards and enters session,
 * or summary when the queue is empty. plannedMode picks a mode for each position, and _resolve
 * falls back to a flashcard when the word lacks what that mode needs. On each card, reveal, pick,
 * setAnswer and pickHint record the answer and set m_revealed; runGrade then stores the grade,
 * records a Result, may put the card in again, and moves on. m_cardSerial ties audio started for a
 * card to that card, so late audio for a card already left is dropped.
 */
#include "core/vocabulary/vocab_practice_model.h"

#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/base/shuffle.h"
#include "core/net/download.h"
#include "core/settings/settings_service.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"

#include <QFile>
#include <QUrl>

using Mode = VocabPracticeModel::Mode;

namespace {
// Only exactly 1 takes the singular; 0 uses the plural, as in "0 words".
QString plural(int n, const QString &one, const QString &many) { return n == 1 ? one : many; }
} // namespace

VocabPracticeModel::VocabPracticeModel(QObject *parent) : QObject(parent) {}

VocabPracticeModel::~VocabPracticeModel() = default;

VocabLanguage VocabPracticeModel::_language() {
    // Without a settings service, Persian is used.
    if (const SettingsService *settings = Services::find<SettingsService>())
        return settings->vocabLanguage.get();
    return VocabLanguage::persian;
}

QString VocabPracticeModel::_translationOf(const VocabModel &word) { return word.translationIn(_language()); }

const VocabPracticeModel::Card *VocabPracticeModel::currentCard() const {
    // After the last card is graded, m_index equals the card count, so this returns null.
    if (m_phase != Phase::session || m_index < 0 || m_index >= m_cards.size())
        return nullptr;
    return m_cards[m_index].get();
}

void VocabPracticeModel::setPhase(Phase phase) {
    // The signal is sent even when the phase does not change.
    m_phase = phase;
    emit phaseChanged();
}

// The detailed line goes to the log, and only the short message reaches the page.
void VocabPracticeModel::fail(const QString &logLine, const QString &message) {
    logError(logLine);
    emit failed(message);
}

// ------------------------------------------------------------------ setup

void VocabPracticeModel::setMode(VocabMode mode) {
    // Every successful setter sends setupChanged; a value that is already set sends nothing.
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit setupChanged();
}

bool VocabPracticeModel::poolEnabled(VocabPool pool) const {
    // Before progress is read, every pool is enabled.
    if (!m_progress)
        return true;
    const auto count = m_progress->countFor(pool);
    // Only a known count of zero disables a pool; a pool without a count stays enabled.
    return !count || *count > 0;
}

void VocabPracticeModel::setPool(VocabPool pool) {
    if (m_pool == pool || !poolEnabled(pool))
        return;
    m_pool = pool;
    emit setupChanged();
}

void VocabPracticeModel::setCount(int count) {
    // Zero and negative counts are ignored.
    if (m_count == count || count <= 0)
        return;
    m_count = count;
    emit setupChanged();
}

void VocabPracticeModel::setSelected(std::int64_t originalId, bool selected) {
    if (selected == m_selectedIds.contains(originalId))
        return;
    if (selected)
        m_selectedIds.insert(originalId);
    else
        m_selectedIds.remove(originalId);
    emit setupChanged();
}

// Only the counts are compared: the selected ids against the struggled words.
bool VocabPracticeModel::allSelected() const { return m_selectedIds.size() == qsizetype(m_struggledWords.size()); }

void VocabPracticeModel::toggleSelectAll() {
    if (allSelected()) {
        m_selectedIds.clear();
    } else {
        for (const auto &w : m_struggledWords)
            m_selectedIds.insert(w.originalId);
    }
    emit setupChanged();
}

// Only the struggled pool needs a selection; every other pool can start at once.
bool VocabPracticeModel::canStart() const { return !(m_pool == VocabPool::struggled && m_selectedIds.isEmpty()); }

QCoro::Task<> VocabPracticeModel::_loadSetup() { return runLoadSetup(QPointer(this)); }

QCoro::Task<> VocabPracticeModel::runLoadSetup(QPointer<VocabPracticeModel> self) {
    VocabProgress progress;
    std::vector<VocabModel> all;
    std::vector<VocabModel> struggled;
    try {
        // The three reads run one after another. A failure in any of them leaves every member as
        // it was.
        progress = co_await VocabPracticeService::progress();
        all = co_await VocabService::getAllVocab();
        struggled = co_await VocabPracticeService::struggledWords();
    } catch (const std::exception &e) {
        // The page keeps showing what it showed (the spinner at the start).
        if (self)
            self->fail(QStringLiteral("Vocabulary practice setup could not be read: ") + errorText(e),
                       QStringLiteral("Your words could not be read."));
        co_return;
    }
    if (!self)
        co_return;
    self->m_progress = progress;
    self->m_allWords = std::move(all);
    self->m_struggledWords = std::move(struggled);
    // Each load selects every struggled word again.
    self->m_selectedIds.clear();
    for (const auto &w : self->m_struggledWords)
        self->m_selectedIds.insert(w.originalId);
    // A remembered pool that has emptied since gives way to the default one.
    if (progress.countFor(self->m_pool) == 0)
        self->m_pool = VocabPool::smart;
    self->setPhase(Phase::setup);
}

// ---------------------------------------------------------- session start

QList<Mode> VocabPracticeModel::_availableMixableModes(VocabLanguage language) {
    // Without a translation language, both translation modes are left out of the mix.
    if (language == VocabLanguage::none)
        return {Mode::flashcard, Mode::meaningMcq, Mode::wordMcq, Mode::spelling};
    return {Mode::flashcard, Mode::meaningMcq, Mode::reverse, Mode::enToFa, Mode::wordMcq, Mode::spelling};
}

Mode VocabPracticeModel::plannedMode(VocabMode mode, int position, VocabLanguage language) {
    switch (mode) {
    case VocabMode::mixed: {
        const auto kinds = _availableMixableModes(language);
        // Mixed mode cycles by queue position. With a language, position 7 gives 7 % 6 = 1, which
        // is meaningMcq; with none, it gives 7 % 4 = 3, which is spelling.
        return kinds[position % kinds.size()];
    }
    case VocabMode::flashcard: return Mode::flashcard;
    case VocabMode::enToFa: return Mode::enToFa;
    case VocabMode::reverse: return Mode::reverse;
    case VocabMode::meaningMcq: return Mode::meaningMcq;
    case VocabMode::wordMcq: return Mode::wordMcq;
    case VocabMode::spelling: return Mode::spelling;
    }
    return Mode::flashcard;
}

VocabPracticeModel::Card VocabPracticeModel::_resolve(Mode planned, const VocabModel &word,
                                                      const std::optional<VocabMcq> &meaningQuestion,
                                                      const std::optional<VocabMcq> &wordQuestion,
                                                      VocabLanguage language) {
    // A card starts as a flashcard and takes the planned mode only when the word supports it.
    // Spelling always does.
    Card card{word, Mode::flashcard, std::nullopt};
    const bool translated = !ecma::trimmed(word.translationIn(language)).isEmpty();
    switch (planned) {
    case Mode::flashcard: break;
    case Mode::enToFa:
    case Mode::reverse:
        if (translated)
            card.mode = planned;
        break;
    case Mode::meaningMcq:
        if (meaningQuestion) {
            card.mode = planned;
            card.mcq = meaningQuestion;
        }
        break;
    case Mode::wordMcq:
        if (wordQuestion) {
            card.mode = planned;
            card.mcq = wordQuestion;
        }
        break;
    case Mode::spelling: card.mode = Mode::spelling; break;
    }
    return card;
}

QList<VocabPracticeModel::CardPtr> VocabPracticeModel::buildCards(const std::vector<VocabModel> &queue,
                                                                   const std::vector<VocabModel> &allWords,
                                                                   VocabMode mode, VocabLanguage language) {
    // A queue of fewer than four words takes its distractors from all words, so a two-word queue
    // still gets full option sets.
    const std::vector<VocabModel> &distractors = queue.size() < 4 ? allWords : queue;
    QList<CardPtr> cards;
    for (int i = 0; i < int(queue.size()); ++i) {
        const VocabModel &word = queue[std::size_t(i)];
        const auto meaning = VocabPracticeService::meaningMcq(word, distractors);
        const auto asWord = VocabPracticeService::wordMcq(word, distractors);
        // Cards are shared pointers to const, so a card put in again after "again" is the same
        // Card.
        cards << std::make_shared<const Card>(_resolve(plannedMode(mode, i, language), word, meaning, asWord, language));
    }
    return cards;
}

QCoro::Task<> VocabPracticeModel::_startSession(bool freshLap) { return runStartSession(QPointer(this), freshLap); }

QCoro::Task<> VocabPracticeModel::runStartSession(QPointer<VocabPracticeModel> self, bool freshLap) {
    // This guards against a second start during the loading await, or while a session is already
    // running.
    if (self->m_starting || self->m_phase == Phase::loading || self->m_phase == Phase::session)
        co_return;
    const VocabLanguage language = _language();
    // Translation modes cannot run without a language, so the mode switches to mixed, and setMode
    // sends setupChanged.
    if (language == VocabLanguage::none && (self->m_mode == VocabMode::enToFa || self->m_mode == VocabMode::reverse))
        self->setMode(VocabMode::mixed);
    // The previous phase is remembered so that a failed start can show it again.
    const Phase before = self->m_phase;
    self->m_starting = true;
    self->setPhase(Phase::loading);
    std::vector<VocabModel> queue;
    try {
        // A fresh lap uses the plain queue with m_count. The struggled pool asks for exactly the
        // selected ids. Every other pool asks for m_count words from that pool.
        if (freshLap)
            queue = co_await VocabPracticeService::buildQueue(self->m_count, true);
        else if (self->m_pool == VocabPool::struggled)
            queue = co_await VocabPracticeService::buildPoolQueue(VocabPool::struggled, int(self->m_selectedIds.size()),
                                                                  self->m_selectedIds);
        else
            queue = co_await VocabPracticeService::buildPoolQueue(self->m_pool, self->m_count);
    } catch (const std::exception &e) {
        if (self) {
            self->m_starting = false;
            self->setPhase(before);
            self->fail(QStringLiteral("Vocabulary practice could not start: ") + errorText(e),
                       QStringLiteral("The practice session could not start."));
        }
        co_return;
    }
    if (!self)
        co_return;
    self->m_starting = false;
    // Cards are built from the words read at setup. An empty queue leads straight to the summary.
    self->m_cards = buildCards(queue, self->m_allWords, self->m_mode, language);
    self->m_results.clear();
    self->m_index = 0;
    self->m_revealed = false;
    self->m_grading = false;
    // The first card is prepared before the phase changes, so the session view opens on a ready
    // card.
    self->_prepareCard();
    self->setPhase(self->m_cards.isEmpty() ? Phase::summary : Phase::session);
}

// -------------------------------------------------------------------- cards

void VocabPracticeModel::_prepareCard() {
    // This clears all per-card answer state, including when the index is past the end.
    m_answer.clear();
    m_picked.reset();
    m_hintOptions.reset();
    m_hintPick.reset();
    // Audio still on its way for the card before is dropped.
    ++m_cardSerial;
    setAudioMissing(false);
    if (m_index < 0 || m_index >= m_cards.size())
        return;
    const Card &card = *m_cards[m_index];
    // Audio that starts by itself is detached, so the card shows without waiting for it.
    if (autoplays(card.mode))
        detach(_playWord(card.word), QStringLiteral("Word audio failed"));
}

void VocabPracticeModel::reveal() {
    // A second reveal sends no signal.
    if (!currentCard() || m_revealed)
        return;
    m_revealed = true;
    emit cardChanged();
}

void VocabPracticeModel::pick(const QString &option) {
    const Card *card = currentCard();
    // Only multiple-choice cards accept a pick, and only once, because picking also reveals the
    // card.
    if (!card || !card->mcq || m_revealed)
        return;
    m_picked = option;
    m_revealed = true;
    emit cardChanged();
}

void VocabPracticeModel::setAnswer(const QString &text) {
    // Typing is ignored after the reveal, so the graded answer cannot change, and no signal is
    // sent.
    if (!currentCard() || m_revealed)
        return;
    m_answer = text;
}

void VocabPracticeModel::_buildHint() {
    const Card *card = currentCard();
    // A hint is built once per card and only before the reveal.
    if (!card || !hasHint(card->mode) || m_hintOptions || m_revealed)
        return;
    const bool showTranslation = card->mode == Mode::enToFa;
    std::vector<VocabModel> pool = m_allWords;
    // With no words read at setup, the session's own cards serve as the pool.
    if (pool.empty())
        for (const auto &c : m_cards)
            pool.push_back(c->word);
    // The card's own word is always among the options before shuffling.
    std::vector<VocabModel> options{card->word};
    for (auto &w : VocabPracticeService::similarWords(card->word, pool))
        options.push_back(std::move(w));
    // For English-to-translation cards, options without a translation in the current language are
    // removed.
    if (showTranslation)
        std::erase_if(options, [](const VocabModel &w) { return ecma::trimmed(_translationOf(w)).isEmpty(); });
    m_hintOptions = shuffled(std::move(options), m_random);
    emit cardChanged();
}

void VocabPracticeModel::pickHint(std::int64_t originalId) {
    // An id that is not among the options is ignored.
    if (!currentCard() || !m_hintOptions || m_revealed)
        return;
    // Picking a hint option also reveals the card.
    for (const auto &w : *m_hintOptions) {
        if (w.originalId == originalId) {
            m_hintPick = w;
            m_revealed = true;
            emit cardChanged();
            return;
        }
    }
}

bool VocabPracticeModel::spellingCorrect(const QString &typed, const QString &headword) {
    // Comparison ignores surrounding space and letter case only: " Apple " matches "apple", but
    // "café" does not match "cafe".
    return ecma::trimmed(typed).toLower() == ecma::trimmed(headword).toLower();
}

bool VocabPracticeModel::_cardCorrect(const Card &card) const {
    switch (card.mode) {
    case Mode::spelling: return spellingCorrect(m_answer, card.word.word);
    case Mode::meaningMcq:
    // An unpicked question counts as wrong; the picked text and the answer are compared
    // case-insensitively.
    case Mode::wordMcq: return m_picked && card.mcq && m_picked->toLower() == card.mcq->answer.toLower();
    case Mode::flashcard:
    case Mode::enToFa:
    // Recall modes are graded only by the user's own grade, so here they count as correct.
    case Mode::reverse: return true;
    }
    return true;
}

// ------------------------------------------------------------------ grading

QCoro::Task<> VocabPracticeModel::_grade(VocabGrade grade) { return runGrade(QPointer(this), grade); }

QCoro::Task<> VocabPracticeModel::runGrade(QPointer<VocabPracticeModel> self, VocabGrade grade) {
    // A second tap while the first grade is stored would grade this card
    // again and then skip the next one.
    if (self->m_grading || !self->m_revealed || !self->currentCard())
        co_return;
    self->m_grading = true;
    // Copying the shared pointer keeps the card, and the word reference below, valid while m_cards
    // may change during the awaits.
    const CardPtr card = self->m_cards[self->m_index];
    const VocabModel &word = card->word;
    const std::int64_t id = word.originalId;

    // The answer belongs to this card until it is left: take it now.
    const bool hintUsed = self->m_hintPick.has_value();
    // A recall card counts as tested only when a hint was picked; then correctness means the
    // picked word is the card's word.
    const bool tested = card->mode == Mode::meaningMcq || card->mode == Mode::wordMcq || card->mode == Mode::spelling ||
                        hintUsed;
    bool correct = true;
    if (hintUsed)
        correct = self->m_hintPick->originalId == id;
    else if (tested)
        correct = self->_cardCorrect(*card);
    const auto idOf = [](const Result &r) { return r.word.originalId; };
    // The Result is built before the awaits, from the answer state of this card.
    Result result{word, grade, practice::repeatsWith(self->m_results, id, grade, idOf), tested, correct};
    const bool struggled = practice::needsWork(result);

    try {
        co_await VocabPracticeService::grade(word, grade);
        co_await VocabPracticeService::setStruggled(id, struggled);
    } catch (const std::exception &e) {
        // The card stays on screen, revealed, so the grade can be given again.
        if (self) {
            self->m_grading = false;
            self->fail(QStringLiteral("Vocabulary grade could not be stored: ") + errorText(e),
                       withReason(QStringLiteral("Your answer could not be saved."), errorText(e)));
        }
        co_return;
    }
    if (!self)
        co_return;
    // A result is recorded only after both the grade and the struggled flag are stored.
    practice::record(self->m_results, std::move(result), idOf);

    try {
        co_await appAudioPlayer().stop();
    } catch (const std::exception &e) {
        // The grade is stored; a player that will not stop must not hold the session.
        logWarning(QStringLiteral("Stopping the word audio failed: ") + errorText(e));
    }
    if (!self)
        co_return;
    if (grade == VocabGrade::again)
        self->m_cards.insert(practice::repeatPosition(self->m_index, int(self->m_cards.size())), card);
    self->m_index += 1;
    self->m_revealed = false;
    self->m_grading = false;
    // The card is prepared after the index moves on, so past the end it only clears state and
    // bumps the serial.
    self->_prepareCard();
    if (self->m_index >= self->m_cards.size())
        self->setPhase(Phase::summary);
    else
        emit self->cardChanged();
}

// -------------------------------------------------------------------- audio

bool VocabPracticeModel::stillCurrent(const QPointer<VocabPracticeModel> &self, quint64 serial) {
    // This is false once the model is gone or another card has been prepared since the serial was
    // taken.
    return self && self->m_cardSerial == serial;
}

QCoro::Task<> VocabPracticeModel::_playWord(VocabModel word) {
    // The serial is taken when the call is made, so it names the card shown at that moment.
    return runPlayWord(QPointer(this), m_cardSerial, std::move(word));
}

QCoro::Task<> VocabPracticeModel::runPlayWord(QPointer<VocabPracticeModel> self, quint64 serial, VocabModel word) {
    // The same file as the vocabulary tab's word audio.
    const QString key = VocabController::_audioKey(word.word);
    bool played = false;
    try {
        const QString path = VocabController::_audioFile(key);
        // A word with no usable key is never fetched, and the card is marked as missing audio.
        bool stored = !key.isEmpty() && QFile::exists(path);
        // The file is kept even when the card has moved on meanwhile.
        if (!key.isEmpty() && !stored)
            stored = co_await downloadFile(QUrl(RegionService::vocabAudioUrl(key)), path);
        // The clip is loaded only if the card is still shown, and its state is checked again after
        // loading.
        if (stored && stillCurrent(self, serial)) {
            co_await loadStoredClip(appAudioPlayer(), localAudio(path, QStringLiteral("Vocabulary"), word.word));
            if (!stillCurrent(self, serial))
                co_return;
            detach(appAudioPlayer().play(), QStringLiteral("Playback failed"));
            played = true;
        }
    } catch (const AudioLoadInterrupted &) {
        // A newer sound took the player.
        co_return;
    } catch (const std::exception &) {
    }
    // No message of its own: the card that needs the audio says it has none.
    if (stillCurrent(self, serial))
        self->setAudioMissing(!played);
}

void VocabPracticeModel::setAudioMissing(bool missing) {
    // The signal is sent only when the flag changes.
    if (missing == m_audioMissing)
        return;
    m_audioMissing = missing;
    emit audioMissingChanged();
}

// -------------------------------------------------------------------- texts

QString VocabPracticeModel::dueBannerText(int due) {
    // Example: 1 gives "1 word is due for review", and 3 gives "3 words are due for review".
    return QString::number(due) + QLatin1Char(' ') + plural(due, QStringLiteral("word is"), QStringLiteral("words are")) +
           QStringLiteral(" due for review");
}

QString VocabPracticeModel::totalText(int total) { return QString::number(total) + QStringLiteral(" words total"); }

QString VocabPracticeModel::reviewedText(int results) {
    // Example: 1 gives "1 word reviewed", and 4 gives "4 words reviewed".
    return QString::number(results) + QLatin1Char(' ') + plural(results, QStringLiteral("word"), QStringLiteral("words")) +
           QStringLiteral(" reviewed");
}

QString VocabPracticeModel::selectedText(int selected, int total) {
    // Example: 2 and 5 give "2 of 5 selected".
    return QStringLiteral("%1 of %2 selected").arg(selected).arg(total);
}

QString VocabPracticeModel::poolChipLabel(VocabPool pool, const std::optional<VocabProgress> &progress) {
    const QString label = vocabPoolLabel(pool);
    const auto count = progress ? progress->countFor(pool) : std::nullopt;
    // Example: a pool with a known count of 12 shows its label followed by " (12)". With no
    // progress or no count, the label stands alone.
    return count ? label + QStringLiteral(" (") + QString::number(*count) + QLatin1Char(')') : label;
}

QString VocabPracticeModel::modeTitle(VocabMode mode, VocabLanguage language) {
    switch (mode) {
    case VocabMode::mixed: return QStringLiteral("Mixed");
    case VocabMode::flashcard: return QStringLiteral("Flashcards");
    // The language's English name fills the arrow titles; shownModes hides these modes when there
    // is no language.
    case VocabMode::enToFa: return QStringLiteral("English \u2192 ") + language.englishName();
    case VocabMode::reverse: return language.englishName() + QStringLiteral(" \u2192 English");
    case VocabMode::meaningMcq: return QStringLiteral("Choose the meaning");
    case VocabMode::wordMcq: return QStringLiteral("Choose the word");
    case VocabMode::spelling: return QStringLiteral("Spelling");
    }
    return QString();
}

QString VocabPracticeModel::modeSubtitle(VocabMode mode, VocabLanguage language) {
    switch (mode) {
    case VocabMode::mixed: return QStringLiteral("A blend of every exercise type");
    case VocabMode::flashcard: return QStringLiteral("Recall the meaning of the word");
    case VocabMode::enToFa:
        return QStringLiteral("Recall the ") + language.englishName() + QStringLiteral(" meaning of the word");
    case VocabMode::reverse: return QStringLiteral("Recall the word from its meaning");
    case VocabMode::meaningMcq: return QStringLiteral("Pick the correct definition");
    case VocabMode::wordMcq: return QStringLiteral("Pick the word for a definition");
    case VocabMode::spelling: return QStringLiteral("Spell the word you hear");
    }
    return QString();
}

QList<VocabMode> VocabPracticeModel::shownModes(VocabLanguage language) {
    // These are the same modes as _availableMixableModes, with mixed added first.
    if (language == VocabLanguage::none)
        return {VocabMode::mixed, VocabMode::flashcard, VocabMode::meaningMcq, VocabMode::wordMcq, VocabMode::spelling};
    return {VocabMode::mixed,      VocabMode::flashcard, VocabMode::enToFa,  VocabMode::reverse,
            VocabMode::meaningMcq, VocabMode::wordMcq,   VocabMode::spelling};
}

QString VocabPracticeModel::badgeLabel(Mode mode, VocabLanguage language) {
    switch (mode) {
    // Card badges name the resolved mode of each card, so a mixed session shows a different badge
    // for each kind of card.
    case Mode::flashcard: return QStringLiteral("Recall the meaning");
    case Mode::enToFa: return QStringLiteral("English \u2192 ") + language.englishName();
    case Mode::reverse: return language.englishName() + QStringLiteral(" \u2192 English");
    case Mode::meaningMcq: return QStringLiteral("Choose the meaning");
    case Mode::wordMcq: return QStringLiteral("Choose the word");
    case Mode::spelling: return QStringLiteral("Spelling");
    }
    return QString();
}

QString VocabPracticeModel::spellingResultText(const QString &headword, const QString &typed, bool right) {
    const QString t = ecma::trimmed(typed);
    // Example: the headword "apple" with " aple " typed gives apple  (you wrote "aple"). A right
    // or blank answer gives the headword alone.
    if (right || t.isEmpty())
        return headword;
    return headword + QStringLiteral("  (you wrote \"") + t + QStringLiteral("\")");
}
