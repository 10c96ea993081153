#pragma once

#include "core/models/vocab_model.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "ui/page/practice_page.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class ContentDialog;
class VocabPracticeCardView;

// Vocabulary practice, pushed over the tabs: the setup screen, one card at a
// time with "Show details" and the grade buttons, and the summary. The
// session lives in the page's model and ends with the page; every grade is
// stored when it is given.
class VocabPracticePage : public PracticePage {
    Q_OBJECT
public:
    // Makes the view of a word's meanings, forms and examples shown by "Show
    // details"; without one the dialog shows the word and its translation only.
    using DetailsFactory = std::function<QWidget *(const VocabModel &word)>;

    explicit VocabPracticePage(DetailsFactory makeDetails = {}, QWidget *parent = nullptr);
    ~VocabPracticePage() override;

    // Stops the shared player, pushes the page over context's window and
    // resumes once it has been closed (back, Escape, "Done", "Back to vocabulary").
    static QCoro::Task<> open(const QWidget *context, DetailsFactory makeDetails = {});

    VocabPracticeModel *model() const { return m_model; }
    VocabPracticeCardView *cardView() const;

    // The word's details over the page: play button, headword, translation and the details view.
    ContentDialog *_showDetails(const VocabModel &word);

protected:
    QWidget *buildScreen() override;
    QWidget *sessionFocus() const override;

private:
    void rebuildCard(bool newCard);
    QWidget *buildSummary();
    QWidget *_bottomBar();

    VocabPracticeModel *m_model;
    DetailsFactory m_makeDetails;
    quint64 m_shownSerial = 0;
};
