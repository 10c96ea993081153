#pragma once

#include "core/idioms/idiom_practice_model.h"
#include "ui/page/practice_page.h"

#include <QWidget>

class PracticeBadge;

// Idiom practice, pushed over the Idioms tab: the setup screen, one card at
// a time (a flashcard or a choice question) with its grade buttons, and the
// summary. The session lives in the page's model and ends with the page;
// every grade is stored when it is given.
class IdiomPracticePage : public PracticePage {
    Q_OBJECT
public:
    explicit IdiomPracticePage(QWidget *parent = nullptr);

    IdiomPracticeModel *model() const { return m_model; }

    static PracticeBadge *_modeBadge(IdiomPracticeModel::Mode mode, const QWidget *context);

protected:
    QWidget *buildScreen() override;
    QWidget *sessionFocus() const override;

private:
    using Card = IdiomPracticeModel::Card;
    void rebuildCard();
    QWidget *buildSummary();
    QWidget *_buildCard(const Card &card);
    QWidget *_flashcardBody(const Card &card);
    QWidget *_mcqBody(const Card &card, bool showsIdiom, bool contextMode = false);
    QWidget *_bottomBar(const Card *card);

    IdiomPracticeModel *m_model;
};
