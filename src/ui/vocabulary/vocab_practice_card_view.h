#pragma once

#include "core/vocabulary/vocab_practice_model.h"

#include <QWidget>

class PracticeBadge;
class QLabel;
class QLineEdit;

// The current vocabulary card in its shell, drawn from the model: flashcard,
// English to translation, translation to English (both with the hint), the
// two choice kinds or spelling, before or after the reveal. Built anew
// whenever the card, its reveal or its hint changes; the typed spelling
// lives in the model, so it survives.
class VocabPracticeCardView : public QWidget {
    Q_OBJECT
public:
    explicit VocabPracticeCardView(VocabPracticeModel *model, QWidget *parent = nullptr);

    // The control a fresh card starts on: the spelling field, the first
    // option or the hint button.
    QWidget *firstControl() const { return m_first; }
    QLineEdit *answerField() const { return m_field; }

    static PracticeBadge *_modeBadge(VocabPracticeModel::Mode mode, const QWidget *context);
    // A round accent button that plays the word.
    static QWidget *_playButton(VocabPracticeModel *model, const VocabModel &word, bool big);
    // The word's translation in the settings' language and direction; null when blank.
    static QLabel *_translationText(const VocabModel &word, bool big, const QWidget *context);

private:
    using Card = VocabPracticeModel::Card;
    QWidget *_flashcardBody(const Card &card);
    QWidget *_enToFaBody(const Card &card);
    QWidget *_reverseBody(const Card &card);
    QWidget *_mcqBody(const Card &card, bool showsWord);
    QWidget *_spellingBody(const Card &card);
    QWidget *_hintSection(const Card &card, bool showTranslation);
    QWidget *_meaningLines(const VocabModel &word);
    QWidget *_exampleLine(const VocabModel &word);
    QWidget *headword(const VocabModel &word, double px);

    VocabPracticeModel *m_model;
    QWidget *m_first = nullptr;
    QLineEdit *m_field = nullptr;
};
