#pragma once

#include "core/audio/audio_failure.h"
#include "ui/mocktest/timed_test_page.h"

#include <QMetaObject>
#include <memory>
#include <vector>

class ListeningSitting;
class QScrollArea;
class QStackedWidget;
class QuestionBlockView;
struct ListeningTest;
struct PlayerState;

// The page on which a listening paper is sat. It loads the paper's recording
// on the shared player (a loading screen, or a failure screen that offers
// "Try again" and "Sit the paper without audio"), then shows the paper and
// plays the recording once, straight through, while the 40-minute clock runs
// (held while the stream buffers). The four parts sit behind bottom tabs with
// their answered counts; banners above a part say when there is no
// recording, when it buffers and when it has finished. Submitting asks with
// the blanks first; "Submit now" after the recording and the time running out
// do not. The results take the page's place; leaving otherwise is an abort.
class ListeningTestPage : public TimedTestPage {
    Q_OBJECT
public:
    explicit ListeningTestPage(const ListeningTest &test, QWidget *parent = nullptr);
    ~ListeningTestPage() override;

    const ListeningSitting &sitting() const { return *m_sitting; }
    void showPart(int index);
    // Loads the recording again (the failure screen's "Try again").
    void retry();
    void continueWithoutAudio();

    // For tests: the loading and failure screens' controls by object name,
    // the banners shown now, and the block views of a part (made now if the
    // part has not been shown yet).
    QWidget *loadingScreen() const;
    QStringList bannerTexts() const;
    QList<QuestionBlockView *> blockViews(int part);

    QColor clockColor() const override;
    std::optional<Icons::Glyph> clockIcon() const override;
    QColor progressColor() const override;

protected:
    QString submitMessage() const override;
    QWidget *resultPage() override;
    QCoro::Task<> wrapUp(TimedTestSession::State state) override;

private:
    static QCoro::Task<> startAudio(QPointer<ListeningTestPage> self);
    static QCoro::Task<> askFinished(QPointer<ListeningTestPage> self);
    void onPlayerState(const PlayerState &state);
    void onPlayFailed(const QString &failure, AudioFailure kind);
    void logFailure(const QString &failure) const;
    // Shows what the sitting says: the screen, the banners, the clock.
    void refresh();
    void answersChanged();
    // The part's list, made the first time it is asked for.
    QScrollArea *partArea(int index);

    std::unique_ptr<ListeningSitting> m_sitting;
    QStackedWidget *m_screens;
    QWidget *m_loading;
    QWidget *m_paper;
    QList<QWidget *> m_banners;
    QStackedWidget *m_parts;
    std::vector<QScrollArea *> m_partViews; // by part; null until first shown
    QList<QList<QuestionBlockView *>> m_views;
    QMetaObject::Connection m_watch;
};
