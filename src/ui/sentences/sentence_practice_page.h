#pragma once

#include "core/models/sentence_model.h"
#include "core/sentences/sentence_practice_model.h"
#include "ui/page/practice_page.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class ExerciseCardView;

// Sentence drills with spaced review, pushed over the tabs: the setup
// screen, one card at a time with its grade buttons, and the summary.
// The session lives in the page's model and ends with the page.
class SentencePracticePage : public PracticePage {
    Q_OBJECT
public:
    // Opens the bedtime podcast over the page with the page's sentences;
    // none given pushes the bedtime podcast page.
    using PodcastOpener = std::function<void(QWidget *context, std::vector<SentenceModel> sentences)>;

    // sentences: what the home list shows, for the podcast tile only; the
    // session queue comes from the database.
    explicit SentencePracticePage(std::vector<SentenceModel> sentences, PodcastOpener openPodcast = {},
                                  QWidget *parent = nullptr);
    ~SentencePracticePage() override;

    // Stops the shared player, pushes the page over context's window and
    // resumes once the page has been closed (back, Escape, "Done").
    static QCoro::Task<> open(const QWidget *context, std::vector<SentenceModel> sentences,
                              PodcastOpener openPodcast = {});

    SentencePracticeModel *model() const { return m_model; }
    ExerciseCardView *cardView() const;

protected:
    QWidget *buildScreen() override;
    QWidget *sessionFocus() const override;

private:
    void rebuildCard(bool newCard);
    QWidget *buildBottomBar();
    QWidget *buildSummary();
    static QCoro::Task<> openPodcast(QPointer<SentencePracticePage> self);

    SentencePracticeModel *m_model;
    std::vector<SentenceModel> m_sentences;
    PodcastOpener m_openPodcast;
};
