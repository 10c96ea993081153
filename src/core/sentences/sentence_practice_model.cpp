/*
 * Runs a sentence practice session as a small state machine over Phase: setup reads progress,
 * loading builds the queue, session walks the cards, summary shows results. _startSession fetches
 * the queue and vocabulary, and buildCards precomputes every exercise for each sentence and
 * resolves its mode. The current card is m_queue[m_index]; its answer state (inputs, chunk order,
 * used chunks, MCQ choice) is reset by _prepareCard and read by _grade. The async run* coroutines
 * hold a QPointer to the model and a copy of m_cardSerial, which is bumped on each card change or
 * failure, so late grade or audio work for an older card stops.
 */
#include "core/sentences/sentence_practice_model.h"

#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/shuffle.h"
#include "core/net/download.h"
#include "core/practice/practice_results.h"
#include "core/sentences/answer_checks.h"
#include "core/sentences/sentence_audio.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"

#include <QFile>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace {
// The number of shuffles tried to find an order that differs from the sentence's own.
constexpr int kShuffleTries = 6;

// The mixed rotation: mcq comes before dictation here.
constexpr SentencePracticeModel::Mode kRotation[] = {
    SentencePracticeModel::Mode::recall, SentencePracticeModel::Mode::cloze,
    SentencePracticeModel::Mode::unscramble, SentencePracticeModel::Mode::mcq,
    SentencePracticeModel::Mode::dictation, SentencePracticeModel::Mode::speaking,
};

// Only exactly one is singular, so 0 reads "sentences".
QString plural(int n, const QString &one, const QString &many) { return n == 1 ? one : many; }
} // namespace

SentencePracticeModel::SentencePracticeModel(QObject *parent) : QObject(parent) {}

SentencePracticeModel::~SentencePracticeModel() = default;

const SentencePracticeModel::Card *SentencePracticeModel::currentCard() const {
    // Null outside a session or when m_index is past the queue, as after the last card.
    if (m_phase != Phase::session || m_index < 0 || m_index >= m_queue.size())
        return nullptr;
    return m_queue[m_index].get();
}

void SentencePracticeModel::setPhase(Phase phase) {
    m_phase = phase;
    // Emits even when the phase is unchanged, unlike setMode.
    emit phaseChanged();
}

void SentencePracticeModel::setMode(PracticeMode mode) {
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void SentencePracticeModel::fail(const QString &logLine, const QString &message) {
    logError(logLine);
    // Whatever the session held is dropped; the stored grades stay as they are.
    m_queue.clear();
    m_results.clear();
    m_index = 0;
    m_revealed = false;
    m_grading = false;
    // Bumping the serial makes pending audio and grade tasks see a stale card and stop.
    ++m_cardSerial;
    _disposeInputs();
    setPhase(Phase::setup);
    emit failed(message);
}

// ------------------------------------------------------------------ setup

QCoro::Task<> SentencePracticeModel::_loadSetup() { return runLoadSetup(QPointer(this)); }

// The QPointer turns null if the model is destroyed while progress is awaited; it is checked
// before any member is touched.
QCoro::Task<> SentencePracticeModel::runLoadSetup(QPointer<SentencePracticeModel> self) {
    std::optional<PracticeProgress> progress;
    QString error;
    try {
        progress = co_await SentencePracticeService::progress();
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    if (!self)
        co_return;
    // On failure the old progress is dropped too, so the setup screen does not show stale figures.
    if (!progress) {
        self->m_progress.reset();
        self->fail(QStringLiteral("Practice progress could not be read: ") + error,
                   QStringLiteral("Your progress could not be read."));
        co_return;
    }
    self->m_progress = progress;
    self->setPhase(Phase::setup);
}

// ---------------------------------------------------------- session start

int SentencePracticeModel::blankCount(const QString &english) {
    // Counted in word runs: 11 runs give one blank, 15 give two, 22 or more give three.
    const qsizetype runs = SentencePracticeExercises::wordRuns(english).size();
    if (runs < 12)
        return 1;
    if (runs < 22)
        return 2;
    return 3;
}

SentencePracticeModel::Mode SentencePracticeModel::requestedMode(PracticeMode mode, int position) {
    switch (mode) {
    // position is the card's queue index; with six rotation entries, position 7 gives cloze.
    case PracticeMode::mixed: return kRotation[position % 6];
    case PracticeMode::recall: return Mode::recall;
    case PracticeMode::cloze: return Mode::cloze;
    case PracticeMode::unscramble: return Mode::unscramble;
    case PracticeMode::dictation: return Mode::dictation;
    case PracticeMode::mcq: return Mode::mcq;
    case PracticeMode::speaking: return Mode::speaking;
    }
    // Reached only for a value outside the listed modes.
    return Mode::recall;
}

SentencePracticeModel::Mode SentencePracticeModel::_resolveMode(Mode requested, const std::optional<ClozeItem> &cloze,
                                                                const std::optional<QStringList> &dictation,
                                                                const std::optional<McqItem> &mcq,
                                                                const std::optional<QStringList> &chunks) {
    switch (requested) {
    case Mode::recall: return Mode::recall;
    // Each mode needs its precomputed item; without it the card falls back, mostly to recall.
    case Mode::cloze: return cloze ? Mode::cloze : Mode::recall;
    case Mode::unscramble: return chunks && chunks->size() >= 3 ? Mode::unscramble : Mode::recall;
    case Mode::dictation: return dictation && !dictation->isEmpty() ? Mode::dictation : Mode::recall;
    case Mode::mcq:
        if (mcq)
            return Mode::mcq;
        // A missing MCQ falls back to a cloze when the sentence has one, since both blank the same
        // word type.
        return cloze ? Mode::cloze : Mode::recall;
    case Mode::speaking: return Mode::speaking;
    }
    return Mode::recall;
}

std::optional<QStringList> SentencePracticeModel::_shuffleChunks(const std::optional<QStringList> &chunks,
                                                                 QRandomGenerator *rng) {
    if (!chunks)
        return std::nullopt;
    // Compared as joined texts, so chunks of equal text count as the same order.
    const QString separator = QStringLiteral("\u241F");
    const QString original = chunks->join(separator);
    // When every try keeps the original order (such as chunks of identical text), the chunks are
    // returned unshuffled.
    for (int i = 0; i < kShuffleTries; ++i) {
        QStringList copy = shuffled(*chunks, rng);
        if (copy.join(separator) != original)
            return copy;
    }
    return chunks;
}

// Vocabulary words come first in list order, then the content words of every queued sentence; the
// first occurrence of each word is kept.
QStringList SentencePracticeModel::distractorPool(const QStringList &vocabWords, const std::vector<SentenceModel> &queue) {
    QStringList pool;
    QSet<QString> seen;
    auto add = [&](const QString &w) {
        if (!seen.contains(w)) {
            seen.insert(w);
            pool << w;
        }
    };
    for (const QString &w : vocabWords)
        add(w);
    for (const auto &s : queue)
        for (const QString &w : SentencePracticeExercises::contentWords(s.english))
            add(w);
    return pool;
}

QList<SentencePracticeModel::CardPtr> SentencePracticeModel::buildCards(const std::vector<SentenceModel> &queue,
                                                                        const QStringList &vocabWords,
                                                                        PracticeMode mode, QRandomGenerator *rng) {
    // vocabWords arrive already trimmed and lower-cased from runStartSession.
    const QSet<QString> vocab(vocabWords.begin(), vocabWords.end());
    const QStringList pool = distractorPool(vocabWords, queue);
    QList<CardPtr> cards;
    for (int i = 0; i < int(queue.size()); ++i) {
        const QString &e = queue[std::size_t(i)].english;
        auto card = std::make_shared<Card>();
        card->sentence = queue[std::size_t(i)];
        // Every exercise is built for every card whatever the mode, so _resolveMode can fall back
        // among them.
        card->cloze = SentencePracticeService::makeCloze(e, vocab, blankCount(e));
        card->mcq = SentencePracticeService::makeMcq(e, vocab, pool, rng);
        card->chunks = _shuffleChunks(SentencePracticeService::unscrambleChunks(e, vocab), rng);
        card->dictation = SentencePracticeService::dictationWords(e, vocab);
        card->parts = SentencePracticeService::splitSentences(e);
        // The card's queue position drives the mixed rotation.
        card->mode = _resolveMode(requestedMode(mode, i), card->cloze, card->dictation, card->mcq, card->chunks);
        cards << card;
    }
    return cards;
}

QCoro::Task<> SentencePracticeModel::_startSession(bool freshLap) { return runStartSession(QPointer(this), freshLap); }

QCoro::Task<> SentencePracticeModel::runStartSession(QPointer<SentencePracticeModel> self, bool freshLap) {
    self->setPhase(Phase::loading);
    std::vector<SentenceModel> queue;
    QStringList words;
    try {
        queue = co_await SentencePracticeService::buildQueue(freshLap);
        // The same words as vocabWordSet(), kept in list order for the distractor pool.
        QSet<QString> seen;
        for (const auto &row : co_await VocabService::getAllVocab()) {
            const QString w = ecma::trimmed(row.word).toLower();
            if (!w.isEmpty() && !seen.contains(w)) {
                seen.insert(w);
                words << w;
            }
        }
    } catch (const std::exception &e) {
        if (self)
            self->fail(QStringLiteral("Practice session could not start: ") + errorText(e),
                       QStringLiteral("The practice session could not start."));
        co_return;
    }
    if (!self)
        co_return;
    // Built only after the model is known to be alive; m_random is the shuffle source, null taking
    // the global generator.
    self->m_queue = buildCards(queue, words, self->m_mode, self->m_random);
    self->m_results.clear();
    self->m_index = 0;
    self->m_revealed = false;
    self->m_grading = false;
    // With an empty queue, _prepareCard just resets the answer state and returns.
    self->_prepareCard();
    // An empty queue goes straight to the summary.
    self->setPhase(self->m_queue.isEmpty() ? Phase::summary : Phase::session);
}

// -------------------------------------------------------------------- cards

void SentencePracticeModel::_disposeInputs() {
    m_inputs.clear();
    m_order.clear();
    m_used.clear();
    m_choice.reset();
}

void SentencePracticeModel::_prepareCard() {
    _disposeInputs();
    // m_part is the sentence part a speaking card is on.
    m_part = 0;
    // Audio still on its way for the card before is dropped.
    ++m_cardSerial;
    setAudioMissing(false);
    if (m_index >= m_queue.size())
        return;
    const Card &card = *m_queue[m_index];
    switch (card.mode) {
    case Mode::cloze:
        // One empty input per blank, in marker order.
        for (qsizetype i = 0; i < card.cloze->answers.size(); ++i)
            m_inputs << QString();
        break;
    case Mode::unscramble:
        for (qsizetype i = 0; i < card.chunks->size(); ++i)
            m_used << false;
        break;
    case Mode::dictation:
        for (qsizetype i = 0; i < card.dictation->size(); ++i)
            m_inputs << QString();
        // Dictation plays the first word; runPlayWord falls back to the sentence audio when the
        // word has none.
        detach(_playWord(card.dictation->first(), card.sentence), QStringLiteral("Word audio failed"));
        break;
    // An MCQ card plays nothing on arrival.
    case Mode::mcq: break;
    case Mode::recall:
    case Mode::speaking: detach(_play(card.sentence), QStringLiteral("Sentence audio failed")); break;
    }
}

void SentencePracticeModel::reveal() {
    if (!currentCard() || m_revealed)
        return;
    m_revealed = true;
    emit cardChanged();
}

void SentencePracticeModel::setInput(int i, const QString &text) {
    // Edits after reveal or with a bad index are ignored; no signal is emitted for typed text.
    if (m_revealed || i < 0 || i >= m_inputs.size())
        return;
    m_inputs[i] = text;
}

void SentencePracticeModel::placeChunk(int j) {
    // Each chunk can be placed once; m_order records the chunks in the order they were placed.
    if (m_revealed || j < 0 || j >= m_used.size() || m_used[j])
        return;
    m_used[j] = true;
    m_order << j;
    emit answerChanged();
}

void SentencePracticeModel::takeBackChunk(int k) {
    if (m_revealed || k < 0 || k >= m_order.size())
        return;
    // Frees chunk k's source so it can be placed again; later placements shift down by one.
    m_used[m_order[k]] = false;
    m_order.removeAt(k);
    emit answerChanged();
}

void SentencePracticeModel::choose(const QString &option) {
    const Card *card = currentCard();
    if (!card || card->mode != Mode::mcq || m_revealed)
        return;
    // Choosing also reveals, so only the first choice on a card counts.
    m_choice = option;
    m_revealed = true;
    emit cardChanged();
}

void SentencePracticeModel::nextPart() {
    const Card *card = currentCard();
    // Only a speaking card before its last part advances; splitSentences gives at least one part.
    if (!card || card->mode != Mode::speaking || m_revealed || m_part >= card->parts.size() - 1)
        return;
    ++m_part;
    emit answerChanged();
}

bool SentencePracticeModel::isObjective(Mode mode) {
    // These modes have an answer to check; recall and speaking rely on the user's own rating.
    return mode == Mode::cloze || mode == Mode::unscramble || mode == Mode::dictation || mode == Mode::mcq;
}

bool SentencePracticeModel::_cardCorrect(const Card &card) const {
    switch (card.mode) {
    case Mode::recall:
    case Mode::speaking: return true;
    // Each check reads the answer state of the current card.
    case Mode::cloze: return AnswerChecks::_allBlanksCorrect(m_inputs, card.cloze->answers);
    case Mode::unscramble: return AnswerChecks::_scrambleCorrect(*card.chunks, m_order, card.sentence.english);
    case Mode::dictation: return AnswerChecks::_dictationCorrect(m_inputs, *card.dictation);
    case Mode::mcq: return AnswerChecks::_mcqCorrect(m_choice, card.mcq->answer);
    }
    return true;
}

// ------------------------------------------------------------------ grading

int SentencePracticeModel::repeatPosition(int index, int length) { return practice::repeatPosition(index, length); }

QCoro::Task<> SentencePracticeModel::_grade(ReviewGrade grade) { return SentencePracticeModel::runGrade(QPointer(this), grade); }

QCoro::Task<> SentencePracticeModel::runGrade(QPointer<SentencePracticeModel> self, ReviewGrade grade) {
    // A second tap while the first grade is stored, or a stray one reaching
    // the next card, would grade a card the user never rated.
    if (self->m_grading || !self->m_revealed || !self->currentCard())
        co_return;
    self->m_grading = true;
    // A shared pointer keeps the card valid when an "again" grade inserts it into the queue again.
    const CardPtr card = self->m_queue[self->m_index];
    const quint64 serial = self->m_cardSerial;
    try {
        co_await SentencePracticeService::grade(card->sentence, grade);
    } catch (const std::exception &e) {
        if (self)
            self->fail(QStringLiteral("Practice grade could not be stored: ") + errorText(e),
                       withReason(QStringLiteral("Your answer could not be saved."), errorText(e)));
        co_return;
    }
    // If the session failed or moved to another card while storing, this result is not recorded.
    if (!self || self->m_cardSerial != serial)
        co_return;
    // The check reads the answers, which still belong to this card.
    const bool objective = isObjective(card->mode);
    const bool correct = objective ? self->_cardCorrect(*card) : true;
    const std::int64_t id = card->sentence.originalId;
    auto &results = self->m_results;
    const auto idOf = [](const Result &r) { return r.sentence.originalId; };
    auto it = std::find_if(results.begin(), results.end(), [&](const Result &r) { return idOf(r) == id; });
    // Lapses add up over repeats: two "again" grades on one sentence give 2.
    const int lapses = (it == results.end() ? 0 : it->lapses) + (grade == ReviewGrade::again ? 1 : 0);
    // Results are matched by originalId through idOf.
    practice::record(results, Result{card->sentence, grade, lapses, objective, correct}, idOf);

    // The player is stopped before the next card's audio can start.
    co_await appAudioPlayer().stop();
    if (!self)
        co_return;
    if (grade == ReviewGrade::again)
        self->m_queue.insert(repeatPosition(self->m_index, int(self->m_queue.size())), card);
    self->m_index += 1;
    self->m_revealed = false;
    self->m_grading = false;
    // _prepareCard bumps the serial, so audio still loading for the graded card is dropped.
    self->_prepareCard();
    if (self->m_index >= self->m_queue.size())
        self->setPhase(Phase::summary);
    else
        emit self->cardChanged();
}

// -------------------------------------------------------------------- audio

bool SentencePracticeModel::stillCurrent(const QPointer<SentencePracticeModel> &self, quint64 serial) {
    // False when the model is gone or the card has changed since the serial was taken.
    return self && self->m_cardSerial == serial;
}

void SentencePracticeModel::setAudioMissing(bool missing) {
    if (missing == m_audioMissing)
        return;
    m_audioMissing = missing;
    emit audioMissingChanged();
}

QCoro::Task<> SentencePracticeModel::_play(SentenceModel sentence) {
    // The serial is taken now, at the card that asked for the audio.
    return runPlay(QPointer(this), m_cardSerial, std::move(sentence));
}

QCoro::Task<> SentencePracticeModel::runPlay(QPointer<SentencePracticeModel> self, quint64 serial, SentenceModel sentence) {
    bool played = false;
    try {
        const std::optional<QString> path = co_await SentenceAudio::storedOrDownloadedMp3(sentence.tag);
        // A clip that arrives after the card changed is not loaded.
        if (path && stillCurrent(self, serial)) {
            co_await loadStoredClip(appAudioPlayer(),
                                    localAudio(*path, QStringLiteral("Sentences"), audioTitle(sentence.english)));
            // Loading is awaited, so the card is checked again before playing.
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

QCoro::Task<> SentencePracticeModel::_playWord(QString word, SentenceModel sentence) {
    return runPlayWord(QPointer(this), m_cardSerial, std::move(word), std::move(sentence));
}

QCoro::Task<> SentencePracticeModel::runPlayWord(QPointer<SentencePracticeModel> self, quint64 serial, QString word,
                                              SentenceModel sentence) {
    bool played = false;
    try {
        // The vocabulary's own file and key: a word that could reach outside its folder has none.
        const QString key = VocabController::_audioKey(word);
        const QString path = VocabController::_audioFile(key);
        // Downloads only when the word has a key and no stored file; a thrown failure falls
        // through to the sentence audio.
        if (!key.isEmpty() && !QFile::exists(path))
            co_await downloadFile(QUrl(RegionService::vocabAudioUrl(key)), path);
        if (!stillCurrent(self, serial))
            co_return;
        // Checked again because a download may have stored nothing.
        if (!key.isEmpty() && QFile::exists(path)) {
            co_await loadStoredClip(appAudioPlayer(), localAudio(path, QStringLiteral("Vocabulary"), word));
            if (!stillCurrent(self, serial))
                co_return;
            detach(appAudioPlayer().play(), QStringLiteral("Playback failed"));
            played = true;
        }
    } catch (const AudioLoadInterrupted &) {
        // A newer sound took the player: nothing more to play here.
        co_return;
    } catch (const std::exception &) {
    }
    // Without word audio, the sentence clip plays instead, under the same serial, and it sets the
    // missing flag.
    if (played)
        self->setAudioMissing(false);
    else if (stillCurrent(self, serial))
        co_await runPlay(self, serial, sentence);
}

// ------------------------------------------------------------------ summary

bool SentencePracticeModel::_needsWork(const Result &r) {
    // A sentence needs work after any lapse, a hard rating or a wrong checked answer.
    return r.lapses > 0 || r.grade == ReviewGrade::hard || (r.objective && !r.correct);
}

SentencePracticeModel::Bucket SentencePracticeModel::bucketOf(const Result &r) {
    if (_needsWork(r))
        return Bucket::struggled;
    // "Again" always carries a lapse, so only good and easy ratings get this far.
    return r.grade == ReviewGrade::good ? Bucket::good : Bucket::easy;
}

QString SentencePracticeModel::reasonOf(const Result &r) {
    // A wrong answer is named before repeats and repeats before a hard rating; two lapses give
    // "Repeated 2×".
    if (r.objective && !r.correct)
        return QStringLiteral("Answered wrong");
    if (r.lapses >= 1)
        return QStringLiteral("Repeated %1\u00D7").arg(r.lapses);
    return QStringLiteral("Rated hard");
}

SentencePracticeModel::SummaryCounts SentencePracticeModel::summaryCounts() const {
    SummaryCounts c;
    for (const auto &r : m_results) {
        switch (bucketOf(r)) {
        case Bucket::struggled: ++c.struggled; break;
        case Bucket::good: ++c.good; break;
        case Bucket::easy: ++c.easy; break;
        }
    }
    return c;
}

// -------------------------------------------------------------------- texts

QString SentencePracticeModel::dueBannerText(int due) {
    // One gives "1 sentence is due for review"; zero gives "0 sentences are due for review".
    return QString::number(due) + QLatin1Char(' ') + plural(due, QStringLiteral("sentence is"), QStringLiteral("sentences are")) +
           QStringLiteral(" due for review");
}

QString SentencePracticeModel::podcastSubtitle(int sentences) {
    return QStringLiteral("Listen to ") + QString::number(sentences) + QLatin1Char(' ') +
           plural(sentences, QStringLiteral("sentence"), QStringLiteral("sentences")) + QStringLiteral(" hands-free");
}

// Always plural, even for one.
QString SentencePracticeModel::totalText(int total) { return QString::number(total) + QStringLiteral(" sentences total"); }

QString SentencePracticeModel::reviewedText(int results) {
    return QString::number(results) + QLatin1Char(' ') +
           plural(results, QStringLiteral("sentence"), QStringLiteral("sentences")) + QStringLiteral(" reviewed");
}

QString SentencePracticeModel::blankDash() { return QStringLiteral("\u2015\u2015\u2015\u2015"); }

// i is clamped to 0–4, so indices above 4 all show the same symbol as 4.
QString SentencePracticeModel::_circled(int i) { return QString(QChar(char16_t(0x2460 + std::clamp(i, 0, 4)))); }

QString SentencePracticeModel::_maskedDisplay(const ClozeItem &item) {
    QString text = item.text;
    // A single blank shows just the dash; several blanks are numbered so each input matches its
    // gap.
    const bool several = item.answers.size() > 1;
    for (int i = 0; i < item.answers.size(); ++i)
        text.replace(SentencePracticeExercises::blankMarker(i),
                     several ? _circled(i) + QLatin1Char(' ') + blankDash() : blankDash());
    return text;
}

QString SentencePracticeModel::_mcqMasked(const McqItem &item) {
    QString text = item.text;
    // An MCQ text holds only marker 0.
    return text.replace(SentencePracticeExercises::blankMarker(0), blankDash());
}
