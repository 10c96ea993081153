#pragma once

#include "core/models/vocab_model.h"
#include "core/vocabulary/vocab_practice_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class AppBar;
class ContentDialog;
class PracticeHeader;
class QStackedWidget;
class QVBoxLayout;
class VocabPracticeCardView;

// Vocabulary practice, pushed over the tabs: the setup screen, one card at a
// time with "Show details" and the grade buttons, and the summary. The
// session lives in the page's model and ends with the page; every grade is
// stored when it is given.
class VocabPracticePage : public QWidget {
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
    AppBar *appBar() const { return m_appBar; }
    // The screen of the current phase.
    QWidget *currentScreen() const { return m_screen; }
    PracticeHeader *header() const { return m_header; }
    VocabPracticeCardView *cardView() const { return m_card; }

    // The word's details over the page: play button, headword, translation and the details view.
    ContentDialog *_showDetails(const VocabModel &word);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;

private:
    void showPhase();
    void rebuildCard(bool newCard);
    QWidget *buildSession();
    QWidget *buildSummary();
    QWidget *_bottomBar();
    void close();
    void focusFirstControl();

    VocabPracticeModel *m_model;
    DetailsFactory m_makeDetails;
    AppBar *m_appBar;
    QStackedWidget *m_stack;
    QWidget *m_screen = nullptr;
    PracticeHeader *m_header = nullptr;
    QVBoxLayout *m_cardHost = nullptr;
    VocabPracticeCardView *m_card = nullptr;
    QVBoxLayout *m_barHost = nullptr;
    QWidget *m_bar = nullptr;
    quint64 m_shownSerial = 0;
};
