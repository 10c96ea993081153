#pragma once

#include "core/models/sentence_model.h"
#include "core/sentences/bedtime_podcast_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <vector>

class BusyIndicator;
class PodcastButton;
class PodcastSlider;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// Plays a shuffled list of sentences one clip after another with a gap
// between them: a start view, the player view (or the finished view) and the
// control panel with pause, skip, reshuffle, pace and gap.
class BedtimePodcastPage : public QWidget {
    Q_OBJECT
public:
    explicit BedtimePodcastPage(std::vector<SentenceModel> sentences, QWidget *parent = nullptr);
    ~BedtimePodcastPage() override;

    // Stops the shared player, then pushes the page over the one holding
    // context (without waiting for it to close).
    static QCoro::Task<> open(QWidget *context, std::vector<SentenceModel> sentences);

    BedtimePodcastModel *model() const { return m_model; }

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    static QCoro::Task<> pushAfterStop(QPointer<QWidget> context, std::vector<SentenceModel> sentences);
    QWidget *buildStartView();
    QWidget *buildPlayerView();
    QWidget *buildFinishedView();
    QWidget *buildControlPanel();
    QWidget *sliderRow(int glyph, const QString &label, PodcastSlider *slider, QLabel *value);
    void refresh();
    void refreshSliders();
    void restyle();
    static void setSpacedText(QLabel *label, const QString &text, double lineHeight);

    BedtimePodcastModel *m_model;
    bool m_built = false;
    BedtimePodcastModel::View m_shownView = BedtimePodcastModel::View::start;
    // The shown view's main control, which takes the focus given to the page.
    QWidget *m_mainControl = nullptr;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QStackedWidget *m_views;      // start, or the player with its panel
    QStackedWidget *m_playerViews; // player, finished

    QLabel *m_startIcon;
    QLabel *m_startTitle;
    QLabel *m_startText;
    PodcastButton *m_startButton;
    QLabel *m_startNote;

    QLabel *m_position;
    BusyIndicator *m_spinner;
    QLabel *m_status;
    QLabel *m_question;
    QLabel *m_english;

    QLabel *m_finishedIcon;
    QLabel *m_finishedText;
    PodcastButton *m_againButton;

    QWidget *m_panel;
    PodcastButton *m_reshuffle;
    PodcastButton *m_playPause;
    PodcastButton *m_skip;
    PodcastSlider *m_pace;
    PodcastSlider *m_gap;
    QLabel *m_paceValue;
    QLabel *m_gapValue;
    QList<QLabel *> m_rowIcons;
    QList<QLabel *> m_rowLabels;
};
