#pragma once

#include "core/idioms/idiom_practice_model.h"

#include <QWidget>

class AppBar;
class PracticeBadge;
class PracticeHeader;
class QStackedWidget;
class QVBoxLayout;

// Idiom practice, pushed over the Idioms tab: the setup screen, one card at
// a time (a flashcard or a choice question) with its grade buttons, and the
// summary. The session lives in the page's model and ends with the page;
// every grade is stored when it is given.
class IdiomPracticePage : public QWidget {
    Q_OBJECT
public:
    explicit IdiomPracticePage(QWidget *parent = nullptr);

    IdiomPracticeModel *model() const { return m_model; }
    AppBar *appBar() const { return m_appBar; }
    // The screen of the current phase.
    QWidget *currentScreen() const { return m_screen; }
    PracticeHeader *header() const { return m_header; }

    static PracticeBadge *_modeBadge(IdiomPracticeModel::Mode mode, const QWidget *context);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;

private:
    using Card = IdiomPracticeModel::Card;
    void showPhase();
    void rebuildCard();
    QWidget *buildSession();
    QWidget *buildSummary();
    QWidget *_buildCard(const Card &card);
    QWidget *_flashcardBody(const Card &card);
    QWidget *_mcqBody(const Card &card, bool showsIdiom, bool contextMode = false);
    QWidget *_bottomBar(const Card *card);
    void close();
    void focusFirstControl();

    IdiomPracticeModel *m_model;
    AppBar *m_appBar;
    QStackedWidget *m_stack;
    QWidget *m_screen = nullptr;
    PracticeHeader *m_header = nullptr;
    QVBoxLayout *m_cardHost = nullptr;
    QWidget *m_card = nullptr;
    QVBoxLayout *m_barHost = nullptr;
    QWidget *m_bar = nullptr;
};
