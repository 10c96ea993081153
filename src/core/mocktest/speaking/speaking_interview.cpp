/*
 * Drives a speaking interview moment by moment. A question moment opens with a reading countdown
 * and then records the answer; other moments go straight to recordMoment. Ticks of the shared
 * session clock feed onTick, which counts total and moment time, starts the answer when the
 * countdown ends and advances at the hard limit; a press leads to startAnswering or advance.
 * m_moving marks a transition awaiting the recorder: ticks then move nothing, presses are dropped,
 * and one made while the microphone starts is replayed by settle. watchButton briefly locks the
 * button whenever it changes, and the getters derive the title, timer, notes and banner from this
 * state.
 */
#include "core/mocktest/speaking/speaking_interview.h"

#include "core/base/detach.h"

#include <QPointer>

SpeakingInterview::SpeakingInterview(SpeakingTest test, SpeakingTimings timings, TimedTestSession &session,
                                     std::unique_ptr<AudioRecorderBackend> recorder, QObject *parent)
    : QObject(parent), m_test(std::move(test)), m_moments(m_test.moments()), m_timings(timings), m_session(session),
      m_recorder(std::move(recorder)) {
    // onTick ignores ticks while the recorder is being prepared and after the end.
    connect(&m_session.clock(), &TestClock::ticked, this, &SpeakingInterview::onTick);
    // Whichever way the sitting ends, nothing moves on afterwards.
    connect(&m_session, &TimedTestSession::ended, this, [this] { m_finished = true; });
    // Every state change re-checks the button on screen, so a new one can be locked briefly.
    connect(this, &SpeakingInterview::changed, this, &SpeakingInterview::watchButton);
    // A take lost mid-answer (the disk filled up) says so at once.
    m_recorder.setLostHandler([this] {
        m_unrecorded = true;
        emit changed();
    });
}

SpeakingInterview::~SpeakingInterview() { m_recorder.dispose(); }

QCoro::Task<> SpeakingInterview::begin() {
    // The QPointer tells whether the interview was destroyed while the coroutine was suspended;
    // each resume checks it, and m_finished, before touching members.
    QPointer<SpeakingInterview> self(this);
    const bool ok = co_await m_recorder.prepare(m_test.id);
    if (!self || m_finished)
        co_return;
    // A failed prepare does not stop the interview: it runs without recording, and banner says
    // why.
    m_noMic = !ok;
    m_preparing = false;
    // With no moments the clock is never started and watchButton shows no button.
    if (m_moments.empty()) {
        emit changed();
        co_return;
    }
    m_moving = true;
    co_await beginMoment();
    if (!self || m_finished)
        co_return;
    emit started();
    // The clock starts only after the first moment has begun, so no tick counts during the
    // recorder's preparation.
    m_session.start();
    settle();
}

QCoro::Task<> SpeakingInterview::beginMoment() {
    m_elapsed = 0;
    m_unrecorded = false;
    // A microphone given up in the last moment opens again while this one is read.
    m_recorder.listen();
    // Only question moments get a countdown, readingTime seconds long; other kinds, or a zero
    // reading time, go straight on to recording.
    m_countdown = moment().kind == SpeakingMomentKind::question ? int(m_timings.readingTime.count()) : 0;
    emit changed();
    if (m_countdown <= 0)
        co_await recordMoment();
}

QCoro::Task<> SpeakingInterview::recordMoment() {
    if (!recordsThisMoment() || m_noMic)
        co_return;
    QPointer<SpeakingInterview> self(this);
    // The index is captured before the await, so a take that starts after the interview moved on
    // does not mark the new moment unrecorded.
    const int index = m_index;
    m_starting = true;
    emit changed();
    co_await m_recorder.startMoment(index);
    if (!self)
        co_return;
    m_starting = false;
    if (m_index == index)
        m_unrecorded = !m_recorder.current();
}

void SpeakingInterview::settle() {
    m_moving = false;
    emit changed();
    // The press that came while the answer's recording started.
    if (std::exchange(m_pressedWhileStarting, false))
        press();
}

void SpeakingInterview::press() {
    // m_guarded is set by watchButton for a short spell after the button changes; presses in that
    // spell are dropped.
    if (m_preparing || m_finished || m_guarded)
        return;
    if (m_moving) {
        // The microphone can take a second or two to start; a press meanwhile
        // counts once it has (one leaving a moment does nothing).
        m_pressedWhileStarting = m_pressedWhileStarting || m_starting;
        return;
    }
    if (reading())
        detach(startAnswering(), QStringLiteral("Starting the answer failed"));
    else
        detach(advance(), QStringLiteral("Moving on failed"));
}

QCoro::Task<> SpeakingInterview::startAnswering() {
    // Re-checked because both a press and the countdown ending in onTick lead here; only the first
    // of two calls proceeds.
    if (m_moving || m_finished)
        co_return;
    QPointer<SpeakingInterview> self(this);
    m_moving = true;
    // Zeroing the countdown keeps onTick from counting it down further, so the next ticks count
    // answer time.
    m_countdown = 0;
    emit changed();
    co_await recordMoment();
    if (!self)
        co_return;
    settle();
}

QCoro::Task<> SpeakingInterview::advance() {
    if (m_moving || m_finished)
        co_return;
    QPointer<SpeakingInterview> self(this);
    m_moving = true;
    // The moment's time is stored before its take stops, one entry per moment left, in order.
    m_spent.push_back(m_elapsed);
    emit changed();
    co_await m_recorder.stopMoment();
    // If the interview ended while the take stopped, the index stays where it is.
    if (!self || m_finished)
        co_return;
    if (isLast()) {
        co_await finish();
        co_return;
    }
    ++m_index;
    co_await beginMoment();
    if (!self)
        co_return;
    settle();
}

// m_finished is set before awaiting, so ticks and presses stop at once and a second finish returns
// immediately.
QCoro::Task<> SpeakingInterview::finish() {
    if (m_finished)
        co_return;
    m_finished = true;
    m_session.clock().stop();
    QPointer<SpeakingInterview> self(this);
    co_await m_recorder.stopMoment();
    if (!self)
        co_return;
    m_recorder.dispose(); // the microphone
    // False when an abort came first: then nothing is handed over.
    m_session.submit();
}

// The session is aborted before the recorder discards its takes; no m_finished check, so this also
// runs after a finish.
QCoro::Task<> SpeakingInterview::discard() {
    m_finished = true;
    m_session.abort();
    QPointer<SpeakingInterview> self(this);
    co_await m_recorder.discard();
    if (self)
        m_recorder.dispose(); // the microphone
}

void SpeakingInterview::watchButton() {
    if (m_preparing || m_moments.empty())
        return;
    // Index and button together count as a change: nextQuestion at index 2 and then at 3 still
    // locks the button.
    const std::pair shown(m_index, button());
    if (m_shownButton == shown)
        return;
    // The first button shown replaces none.
    const bool first = !m_shownButton;
    m_shownButton = shown;
    if (first)
        return;
    m_guarded = true;
    // Each lock bumps the generation, so an older timer leaves a newer lock in place: with two
    // changes close together, the first lift sees generation 1 against 2 and does nothing.
    detach(liftGuard(this, ++m_guardGeneration, SecondTicks::makeShort(pressGuardMs)),
           QStringLiteral("The interview's button stayed locked"));
}

// Works through the passed QPointer rather than this, since the interview may be destroyed before
// the wait ends.
QCoro::Task<> SpeakingInterview::liftGuard(QPointer<SpeakingInterview> self, quint64 generation,
                                           SecondTicks::Wait wait) {
    co_await wait();
    if (self && self->m_guardGeneration == generation)
        self->m_guarded = false;
}

void SpeakingInterview::onTick() {
    if (m_finished || m_preparing)
        return;
    ++m_total;
    // During a transition only the total advances; the countdown and the moment's time wait.
    if (m_moving) {
        emit changed();
        return;
    }
    if (m_countdown > 0) {
        --m_countdown;
        emit changed();
        if (m_countdown <= 0)
            detach(startAnswering(), QStringLiteral("Starting the answer failed"));
        return;
    }
    ++m_elapsed;
    emit changed();
    // Question moments run past their suggested length unless autoAdvance is on; other moments,
    // and questions with it on, advance once the moment's time reaches the hard limit.
    if (moment().kind == SpeakingMomentKind::question && !m_timings.autoAdvance)
        return;
    if (m_elapsed >= m_timings.hardLimitFor(moment()).count())
        detach(advance(), QStringLiteral("Moving on failed"));
}

QString SpeakingInterview::title() const {
    const SpeakingPart &part = *moment().part;
    return QStringLiteral("Part ") + QString::number(part.number) + QStringLiteral(" · ") + part.title;
}

QString SpeakingInterview::subtitle() const { return QStringLiteral("Total ") + TestClock::format(m_total); }

double SpeakingInterview::progress() const {
    // Counts the current moment as reached: index 0 of 4 gives 0.25.
    return m_moments.empty() ? 0.0 : double(m_index + 1) / double(m_moments.size());
}

QString SpeakingInterview::timerLabel() const {
    if (reading())
        return QStringLiteral("Reading time");
    switch (moment().kind) {
    case SpeakingMomentKind::question:
        return QStringLiteral("Suggested answer length");
    case SpeakingMomentKind::prepare:
        return QStringLiteral("Preparation time");
    case SpeakingMomentKind::longTurn:
        return QStringLiteral("Speak for up to");
    }
    return {};
}

// Strictly past the duration: at elapsed equal to the duration the timer shows zero left, not an
// overrun.
bool SpeakingInterview::over() const { return !reading() && m_elapsed > int(moment().duration.count()); }

QString SpeakingInterview::timerText() const {
    if (reading())
        return TestClock::format(m_countdown);
    const int duration = int(moment().duration.count());
    // Past the duration the timer counts up with a plus sign: 65 elapsed of 60 formats 5.
    if (over())
        return QStringLiteral("+") + TestClock::format(m_elapsed - duration);
    return TestClock::format(duration - m_elapsed);
}

bool SpeakingInterview::autoMoves() const { return !reading() && moment().kind != SpeakingMomentKind::question; }

int SpeakingInterview::secondsLeftOfOverrun() const {
    // Floored at zero, so the note never shows negative seconds.
    return std::max(0, int(m_timings.hardLimitFor(moment()).count()) - m_elapsed);
}

std::optional<QString> SpeakingInterview::timerNote() const {
    if (reading())
        return QStringLiteral("Your answer time starts after this");
    if (!over())
        return std::nullopt;
    // The note promises a move only in the cases where onTick will make one.
    if (moment().kind != SpeakingMomentKind::question || m_timings.autoAdvance)
        return QStringLiteral("Over the suggested length - moving on in ") + QString::number(secondsLeftOfOverrun()) +
               QStringLiteral("s");
    return QStringLiteral("Over the suggested length - round off when you are ready");
}

SpeakingInterview::Button SpeakingInterview::button() const {
    if (reading())
        return Button::startAnswering;
    switch (moment().kind) {
    case SpeakingMomentKind::question:
        return isLast() ? Button::finish : Button::nextQuestion;
    case SpeakingMomentKind::prepare:
        return Button::ready;
    case SpeakingMomentKind::longTurn:
        return Button::finishedSpeaking;
    }
    return Button::nextQuestion;
}

QString SpeakingInterview::buttonText(Button button) {
    switch (button) {
    case Button::startAnswering:
        return QStringLiteral("Start answering");
    case Button::nextQuestion:
        return QStringLiteral("Next question");
    case Button::finish:
        return QStringLiteral("Finish the interview");
    case Button::ready:
        return QStringLiteral("I'm ready to speak");
    case Button::finishedSpeaking:
        return QStringLiteral("I've finished speaking");
    }
    return {};
}

QString SpeakingInterview::diskFullText() { return QStringLiteral("Recording is not possible — the disk is full."); }

QString SpeakingInterview::noMicrophoneText() {
    return QStringLiteral("No microphone — your answers will not be recorded.");
}

std::optional<QString> SpeakingInterview::banner() const {
    // A recorder that never prepared outranks any per-answer failure; failures other than a
    // missing microphone get the general message.
    if (m_noMic)
        return m_recorder.failure() == SpeakingRecorder::Failure::noMicrophone
                   ? noMicrophoneText()
                   : QStringLiteral("Recording is not possible — your answers will not be recorded.");
    // Per-answer failures are hidden during reading.
    if (m_unrecorded && !reading()) {
        switch (m_recorder.takeFailure()) {
        case SpeakingRecorder::TakeFailure::diskFull:
            return diskFullText();
        case SpeakingRecorder::TakeFailure::stopped:
            return QStringLiteral("This answer is no longer being recorded — the microphone stopped.");
        case SpeakingRecorder::TakeFailure::noSoundSystem:
            return QStringLiteral("This answer is not being recorded — the computer's sound system is not available.");
        case SpeakingRecorder::TakeFailure::soundSystemLost:
            return QStringLiteral(
                "This answer is no longer being recorded — the computer's sound system is not available.");
        default:
            return QStringLiteral("This answer is not being recorded — the recorder did not start.");
        }
    }
    return std::nullopt;
}

bool SpeakingInterview::showsRecording() const {
    // Requires !m_starting where microphoneGettingReady requires m_starting, so the two never show
    // together.
    return !banner() && recordsThisMoment() && !reading() && !m_starting;
}

bool SpeakingInterview::microphoneGettingReady() const {
    return m_starting && !banner() && recordsThisMoment() && !reading();
}

QString SpeakingInterview::gettingReadyText() { return QStringLiteral("Getting the microphone ready…"); }

QString SpeakingInterview::questionPosition() const {
    // k and m count only moments sharing the current part, preparation and long turn included;
    // moments 3 to 7 in one part with index 4 give "Question 2 of 5".
    int k = 0;
    int m = 0;
    for (size_t i = 0; i < m_moments.size(); ++i) {
        if (m_moments[i].part != moment().part)
            continue;
        ++m;
        if (int(i) <= m_index)
            k = m;
    }
    return QStringLiteral("Question ") + QString::number(k) + QStringLiteral(" of ") + QString::number(m);
}

std::optional<QString> SpeakingInterview::topic() const {
    const SpeakingPart &part = *moment().part;
    // A question's own topic wins; otherwise, or for an index out of range, the part's topic is
    // used.
    if (moment().kind == SpeakingMomentKind::question && moment().questionIndex < int(part.questions.size()) &&
        part.questions[size_t(moment().questionIndex)].topic)
        return part.questions[size_t(moment().questionIndex)].topic;
    return part.topic;
}
