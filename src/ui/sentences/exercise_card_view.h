#pragma once

#include "core/sentences/sentence_practice_model.h"

#include <QWidget>

class PracticeBadge;
class QLineEdit;

// The current practice card in its shell, drawn from the model: listen and
// recall, fill the gap, multiple choice, unscramble, dictation or speaking,
// before or after the reveal. Built anew whenever the card, its reveal or the
// unscramble answer changes; typed text lives in the model, so it survives.
class ExerciseCardView : public QWidget {
    Q_OBJECT
public:
    explicit ExerciseCardView(SentencePracticeModel *model, QWidget *parent = nullptr);

    // Where keyboard focus sits among the unscramble chips, so that a rebuilt
    // view can put it back on the neighbouring chip.
    struct FocusSpot {
        enum class Area { none, pool, answer } area = Area::none;
        int position = 0;
    };
    FocusSpot focusSpot() const;
    // Focuses the chip at the spot, or the nearest one left; false when none.
    bool restoreFocus(FocusSpot spot, Qt::FocusReason reason);
    // The control a fresh card starts on: the first field, option or chip.
    QWidget *firstControl() const;

    static PracticeBadge *_modeBadge(SentencePracticeModel::Mode mode, const QWidget *context);
    static QString resultText(const QString &answer, const QString &typed, bool right);

private:
    using Card = SentencePracticeModel::Card;
    QWidget *_recallBody(const Card &card);
    QWidget *_clozeBody(const Card &card);
    QWidget *_mcqBody(const Card &card);
    QWidget *_unscrambleBody(const Card &card);
    QWidget *_dictationBody(const Card &card);
    QWidget *_speakingBody(const Card &card);
    QWidget *_playButton(const SentenceModel &sentence, bool large);
    QWidget *resultRow(const QString &prefix, bool right, bool empty, const QString &text, bool tintText);
    QLineEdit *answerField(int i, int count, const QString &hint);

    SentencePracticeModel *m_model;
    QList<QWidget *> m_poolChips;
    QList<QWidget *> m_answerChips;
    QList<QWidget *> m_fields;
    QWidget *m_first = nullptr;
};
