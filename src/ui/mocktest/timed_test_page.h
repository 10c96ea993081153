#pragma once

#include "core/mocktest/timed_test_session.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shared/icons.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class BottomTabBar;
class QLabel;
class QVBoxLayout;

// What the listening, reading and writing test pages share, as PracticePage
// is for practice: the app bar (the page's title over a line such as
// "12 / 40 answered", the clock chip, Submit and the warm close button that
// aborts), the 3 px progress bar of the clock under it, the page's body, and
// tabs along the bottom when the page adds some. Under it runs a
// TimedTestSession, which owns the clock and decides how the sitting ends.
//
// - Submit asks with the dialog of confirmSubmit and the page's
//   submitMessage(); the confirmed submit, "Submit now" (submitNow()) and the
//   time running out each end the sitting once. Then wrapUp() runs, and the
//   page's resultPage() takes its place, so back from the results returns to
//   the list.
// - When the time runs out an open dialog closes first, the snackbar says so
//   ("Time's up — submitting your answers." unless the page words it) and the
//   page submits without asking.
// - Escape, the mouse Back button, Alt+Left and the close button open the
//   abort dialog while the paper runs; "Abort test" ends the sitting and
//   closes the page with nothing graded. Before start() (a page still
//   loading) back closes the page at once.
// - Closing the window while the paper runs asks the same question first,
//   its button "Abort and close": it closes the window (and so the app) too,
//   once the page has wrapped up.
// - The clock chip is the accent colour, warm from 04:59; a page may show it
//   otherwise (clockColor(), clockIcon(), progressColor()) and calls
//   refreshClock() when what it shows changes.
//
// A page builds its body, calls setBody(), names itself with setTitle() and
// keeps that line current as answers change, adds tabs to tabBar() (and shows
// it) if it has parts, and calls start() once the paper is on screen.
class TimedTestPage : public QWidget, public BackHandler, public CloseHandler {
    Q_OBJECT
public:
    // What the page's dialogs and snackbar say.
    struct Texts {
        // Under "Abort the test?".
        QString abortMessage;
        // The abort dialog's way back to the paper.
        QString keepGoing = QStringLiteral("Keep going");
        QString timeUp = QStringLiteral("Time's up — submitting your answers.");
    };

    TimedTestSession &session() { return m_session; }
    const TimedTestSession &session() const { return m_session; }
    QString title() const;
    QString subtitle() const;
    BottomTabBar *tabBar() const { return m_tabs; }
    QWidget *body() const { return m_body; }
    // The app bar's controls, for the keyboard and for tests.
    QWidget *clockChip() const { return m_chip; }
    QWidget *submitButton() const { return m_submit; }
    QWidget *abortButton() const { return m_abort; }
    QWidget *progressBar() const { return m_progress; }

    // Submit in the app bar: asks with submitMessage(), then submits.
    void requestSubmit();
    // Submits without asking.
    void submitNow();
    // The close button and every way back while the paper runs.
    void requestAbort();
    bool backRequested() override;
    bool closeRequested() override;

    // The clock's colour as the chip shows it now.
    virtual QColor clockColor() const;
    virtual std::optional<Icons::Glyph> clockIcon() const { return std::nullopt; }
    virtual QColor progressColor() const { return clockColor(); }
    // The share the progress bar fills, 0 to 1: the clock's by default.
    virtual double progressValue() const { return m_session.clock().progress(); }

protected:
    TimedTestPage(int limitSeconds, Texts texts, QWidget *parent = nullptr);

    void setTitle(const QString &title, const QString &subtitle);
    // The page's content, between the app bar and the tabs; replaces the last.
    void setBody(QWidget *body);
    // Shows or hides the app bar, the progress bar and the tabs (a page that
    // is still loading shows its body alone).
    void setChromeVisible(bool visible);
    // A sitting without a time limit (the speaking interview) shows no clock
    // chip and no Submit: it ends by itself.
    void hideClockAndSubmit();
    // The paper is on screen: the clock starts and the page is guarded.
    void start();
    void refreshClock();

    // Opens a dialog as the sitting's one question (the listening page's
    // "Recording finished" is one): none while another is open or once the
    // sitting is over. When the time runs out it closes with no result.
    ConfirmDialog *openQuestion(ConfirmOptions options);

    // What the submit confirmation says; read when it opens.
    virtual QString submitMessage() const = 0;
    // Made once, when the submitted sitting hands over to its results.
    virtual QWidget *resultPage() = 0;
    // After the sitting ended, before the results open or the page closes
    // (the listening page stops its recording). The page may be gone when it
    // resumes, so an override that awaits works on a QPointer of itself.
    virtual QCoro::Task<> wrapUp(TimedTestSession::State state);

    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;

private:
    static QCoro::Task<> askSubmit(QPointer<TimedTestPage> self);
    // closeWindow: the window closes once the abort has wrapped up.
    static QCoro::Task<> askAbort(QPointer<TimedTestPage> self, bool closeWindow);
    static QCoro::Task<> leave(QPointer<TimedTestPage> self, TimedTestSession::State state);
    // After wrapUp(): the results take the page's place, or an aborted page closes.
    void finishLeaving(TimedTestSession::State state);
    // The tabs come after the body in the window's Tab order.
    void placeTabsLast();

    TimedTestSession m_session;
    Texts m_texts;
    QWidget *m_bar;
    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_chip;
    QWidget *m_submit;
    QWidget *m_abort;
    QWidget *m_progress;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    BottomTabBar *m_tabs;
    bool m_chromeVisible = true;
    // The submit or abort dialog while one is open.
    QPointer<OverlayLayer> m_question;
    // The abort was asked for by closing the window.
    bool m_closeWindowOnLeave = false;
};
