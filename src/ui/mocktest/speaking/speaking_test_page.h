#pragma once

#include "ui/mocktest/timed_test_page.h"

#include <memory>

class AudioRecorderBackend;
class SpeakingInterview;
struct SpeakingPart;
struct SpeakingTest;
class BusyIndicator;
class GlyphView;
class PracticePrimaryButton;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;

// One speaking interview (SpeakingInterview) on screen: "Setting up the
// microphone…" while the recorder prepares, then the app bar (the part over
// the total time, the abort button), the moments' progress, the
// no-microphone banner or the recording mark, the moment's clock with its
// labels and notes, the question card or the Part 2 cue card with the notes
// field, and the main button. Every way back asks to abort; the last moment
// hands over to SpeakingResultPage.
//
//     Navigator::push(list, new SpeakingTestPage(test));
class SpeakingTestPage : public TimedTestPage {
    Q_OBJECT
public:
    // Records with the platform's recorder unless a test gives its own.
    explicit SpeakingTestPage(const SpeakingTest &test, std::unique_ptr<AudioRecorderBackend> recorder = {},
                              QWidget *parent = nullptr);
    ~SpeakingTestPage() override;

    SpeakingInterview &interview() { return *m_interview; }
    QString notes() const;
    QPlainTextEdit *notesField() const { return m_notes; }
    PracticePrimaryButton *mainButton() const { return m_button; }
    // What the page shows now, for tests: the visible texts of the body.
    QLabel *timerText() const { return m_time; }

    QColor clockColor() const override;
    double progressValue() const override;

protected:
    QString submitMessage() const override { return {}; }
    QWidget *resultPage() override;
    QCoro::Task<> wrapUp(TimedTestSession::State state) override;

private:
    void refresh();
    QWidget *buildInterview();
    // At the start and at each new moment.
    void focusMainButton();

    std::unique_ptr<SpeakingInterview> m_interview;
    QStackedWidget *m_stack;
    QWidget *m_banner;
    QLabel *m_bannerText;
    QWidget *m_recording;
    QLabel *m_gettingReady;
    QLabel *m_label;
    QLabel *m_time;
    QLabel *m_note;
    QWidget *m_questionCard;
    QLabel *m_topic;
    QLabel *m_position;
    QLabel *m_question;
    QWidget *m_cueCard;
    QLabel *m_cueTitle;
    QLabel *m_cueBullets;
    QLabel *m_cueClosing;
    GlyphView *m_hintIcon;
    QLabel *m_hint;
    QPlainTextEdit *m_notes;
    PracticePrimaryButton *m_button;
    QScrollArea *m_scroll;
    const SpeakingPart *m_cueShown = nullptr;
    // The moment whose cue card was last brought into view.
    int m_cueInView = -1;
    int m_focusedMoment = -1;
};
