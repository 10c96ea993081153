#pragma once

#include "core/base/second_ticks.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "core/mocktest/timed_test_session.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The speaking interview without its widgets: the test's moments one after
// another, never back. A question gets a reading countdown, then its answer
// phase; the Part 2 card a preparation, then the long turn. Every answer
// phase but the preparation is recorded. A moment moves on by itself at its
// hard limit (SpeakingTimings::hardLimitFor), except a question while
// auto-advance is off.
//
// It runs on the sitting's clock (a TimedTestSession without a limit), which
// counts every second of the interview and also decides how it ends: the
// last moment submits the sitting, and an abort ends it before the
// recordings are thrown away, so nothing moves on after an abort. Each
// moment is left exactly once: while a moment is being left (its recording
// stopping) or its recording starting, ticks count only the total; the main
// button then does nothing, except that a press while the recording starts
// acts once it has started. A press within pressGuardMs after the main
// button changed meaning (by itself or by a press) does nothing: it was
// meant for what the button said before. The microphone is open from the
// start of the interview to its end, so each answer is recorded from its
// press.
class SpeakingInterview : public QObject {
    Q_OBJECT
public:
    // What the main button says.
    enum class Button { startAnswering, nextQuestion, finish, ready, finishedSpeaking };
    Q_ENUM(Button)

    SpeakingInterview(SpeakingTest test, SpeakingTimings timings, TimedTestSession &session,
                      std::unique_ptr<AudioRecorderBackend> recorder = {}, QObject *parent = nullptr);
    ~SpeakingInterview() override;

    // Prepares the recorder, then begins the first moment and starts the
    // clock (the sitting's start). Stops after preparing when the
    // interview is gone by then.
    QCoro::Task<> begin();
    // The main button: ends the reading countdown, else leaves the moment.
    void press();
    // After the sitting was aborted: the recordings go.
    QCoro::Task<> discard();

    const SpeakingTest &test() const { return m_test; }
    const std::vector<SpeakingMoment> &moments() const { return m_moments; }
    const SpeakingTimings &timings() const { return m_timings; }
    SpeakingRecorder &recorder() { return m_recorder; }
    const SpeakingRecorder &recorder() const { return m_recorder; }
    int index() const { return m_index; }
    const SpeakingMoment &moment() const { return m_moments[size_t(m_index)]; }
    bool preparing() const { return m_preparing; }
    bool noMicrophone() const { return m_noMic; }
    bool reading() const { return m_countdown > 0; }
    int countdown() const { return m_countdown; }
    int elapsed() const { return m_elapsed; }
    int total() const { return m_total; }
    const std::vector<int> &spent() const { return m_spent; }
    bool finished() const { return m_finished; }
    bool isLast() const { return m_index == int(m_moments.size()) - 1; }

    // What the page shows.
    QString title() const;     // "Part 1 · Introduction and interview"
    QString subtitle() const;  // "Total 01:05"
    double progress() const;   // (index + 1) / moments
    QString timerLabel() const;
    QString timerText() const;
    bool over() const;
    bool autoMoves() const;
    std::optional<QString> timerNote() const;
    Button button() const;
    static QString buttonText(Button button);
    // The warning above the clock when this moment is not recorded: no
    // microphone, no recorder, a full disk, or its recording did not start.
    std::optional<QString> banner() const;
    // The recording mark: an answer phase being recorded (not while its
    // recording is still starting, nor once its recording was lost).
    bool showsRecording() const;
    // The answer phase waits for the microphone's first sound before its
    // recording (and its clock) starts: the page says so in place of the mark.
    bool microphoneGettingReady() const;
    static QString gettingReadyText();
    // A press that comes this soon after the main button changed meaning
    // does nothing (timed on the app's tick source).
    static constexpr int pressGuardMs = 500;
    // "Question 2 of 4" of the current question within its part.
    QString questionPosition() const;
    // The question's topic, else its part's; none when neither has one.
    std::optional<QString> topic() const;
    // What is left of the moment's overrun before it moves on, never below 0.
    int secondsLeftOfOverrun() const;

    static QString noMicrophoneText();
    // The banner of a moment not recorded because the disk is full.
    static QString diskFullText();

signals:
    // Anything shown changed.
    void changed();
    // The recorder is prepared and the first moment has begun.
    void started();

private:
    QCoro::Task<> beginMoment();
    QCoro::Task<> recordMoment();
    QCoro::Task<> startAnswering();
    QCoro::Task<> advance();
    QCoro::Task<> finish();
    // The moment has begun or its answer started: the button acts again.
    void settle();
    void onTick();
    // After anything shown changed: guards presses when the main button's
    // meaning did.
    void watchButton();
    static QCoro::Task<> liftGuard(QPointer<SpeakingInterview> self, quint64 generation, SecondTicks::Wait wait);
    bool moving() const { return m_moving; }
    bool recordsThisMoment() const { return moment().kind != SpeakingMomentKind::prepare; }

    SpeakingTest m_test;
    std::vector<SpeakingMoment> m_moments;
    SpeakingTimings m_timings;
    TimedTestSession &m_session;
    SpeakingRecorder m_recorder;
    int m_index = 0;
    bool m_preparing = true;
    bool m_noMic = false;
    int m_elapsed = 0;
    int m_countdown = 0;
    int m_total = 0;
    std::vector<int> m_spent;
    bool m_finished = false;
    // A moment is being left or its recording started: the button and the
    // hard limit wait.
    bool m_moving = false;
    // The current moment's recording is starting.
    bool m_starting = false;
    // The main button was pressed while it started.
    bool m_pressedWhileStarting = false;
    // The current moment's recording was asked for and did not start, or
    // was lost since.
    bool m_unrecorded = false;
    // The main button's moment and meaning as last shown.
    std::optional<std::pair<int, Button>> m_shownButton;
    // Presses do nothing: the main button has just changed meaning.
    bool m_guarded = false;
    quint64 m_guardGeneration = 0;
};
