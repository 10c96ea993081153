/*
 * Builds the widget for the model's current practice card. The constructor picks one body builder
 * by the card's mode and wraps its result in the card shell. Each builder reads the reveal flag
 * and the model's inputs, order, used chunks or choice, and draws either the open questions or the
 * checked results. Fields, chips and options write straight back to the model through setInput,
 * placeChunk, takeBackChunk and choose, and Enter on the last field calls reveal, so the view
 * holds no answer state of its own. While building, it records the answer fields, the pool and
 * answer chips and the first focusable control, which firstControl, focusSpot and restoreFocus
 * later use to place keyboard focus on the new view.
 */
#include "ui/sentences/exercise_card_view.h"

#include "core/base/detach.h"
#include "core/sentences/answer_checks.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/round_icon_button.h"
#include "ui/shared/text_field_limits.h"
#include "ui/shared/tinted_box.h"
#include "ui/shared/word_chip.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using Mode = SentencePracticeModel::Mode;

namespace {
// ARGB colour with full alpha for the speaking badge, the only mode whose colour is not taken from
// PracticeTheme.
constexpr QRgb kDeepPurple = 0xFF673AB7;

// Vertical layout installed on w with zero margins, so the body's content reaches the widget's
// edges; rows are 16 px apart unless the caller passes another spacing.
QVBoxLayout *column(QWidget *w, int spacing = 16) {
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}

// A sentence shown for reading: centred, heading colour, larger, semi-bold.
QLabel *sentenceText(const QString &text, const QWidget *context) {
    auto *label = practiceLabel(text, 19, QFont::DemiBold, AppThemeColors(context).headingText(), Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("sentenceText"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Starts the model's playback coroutine without awaiting it and hands the task to detach along
// with the text used if it fails, so a button handler returns at once.
void playLater(SentencePracticeModel *model, const SentenceModel &sentence) {
    detach(model->_play(sentence), QStringLiteral("Sentence audio failed"));
}
} // namespace

// Gives each mode its icon, caption and colour. The switch names all six modes, so the nullptr
// after it is reached only for a value outside the enum.
PracticeBadge *ExerciseCardView::_modeBadge(Mode mode, const QWidget *context) {
    const PracticeTheme t(context);
    switch (mode) {
    case Mode::recall: return new PracticeBadge(Icons::Hearing, QStringLiteral("Listen & recall"), t.practiceAccent());
    case Mode::cloze: return new PracticeBadge(Icons::Edit, QStringLiteral("Fill the gap"), t.practiceAccent());
    case Mode::unscramble:
        return new PracticeBadge(Icons::LowPriority, QStringLiteral("Unscramble"), t.practiceWarning());
    case Mode::dictation: return new PracticeBadge(Icons::Keyboard, QStringLiteral("Dictation"), t.practiceSuccess());
    case Mode::mcq: return new PracticeBadge(Icons::Checklist, QStringLiteral("Multiple choice"), t.practiceInfo());
    case Mode::speaking:
        return new PracticeBadge(Icons::Mic, QStringLiteral("Speaking"), QColor::fromRgba(kDeepPurple));
    }
    return nullptr;
}

// Example: answer "went", typed "goed", wrong gives `went  (you wrote "goed")`. A right answer, or
// an empty one, shows just the answer, so an empty quote is never shown.
QString ExerciseCardView::resultText(const QString &answer, const QString &typed, bool right) {
    if (right || typed.isEmpty())
        return answer;
    return answer + QStringLiteral("  (you wrote \"") + typed + QStringLiteral("\")");
}

ExerciseCardView::ExerciseCardView(SentencePracticeModel *model, QWidget *parent) : QWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("exerciseCard"));
    auto *outer = column(this, 0);
    const Card *card = model->currentCard();
    // With no current card the view stays an empty, zero-spaced column, and firstControl returns
    // null.
    if (!card)
        return;
    QWidget *body = nullptr;
    // Every case sets body, and the builders also fill m_fields, the chip lists and m_first as
    // they run.
    switch (card->mode) {
    case Mode::recall: body = _recallBody(*card); break;
    case Mode::cloze: body = _clozeBody(*card); break;
    case Mode::mcq: body = _mcqBody(*card); break;
    case Mode::unscramble: body = _unscrambleBody(*card); break;
    case Mode::dictation: body = _dictationBody(*card); break;
    case Mode::speaking: body = _speakingBody(*card); break;
    }
    body->setObjectName(QStringLiteral("cardBody"));
    outer->addWidget(practiceCardShell(body));
}

// 72 px for recall and speaking, where the button heads the card, and 48 px under revealed
// answers. The lambda captures model and sentence by value, so it does not depend on the Card
// reference passed to the builder.
QWidget *ExerciseCardView::_playButton(const SentenceModel &sentence, bool large) {
    SentencePracticeModel *model = m_model;
    auto *button = new RoundIconButton(Icons::VolumeUp, large ? 72 : 48, QStringLiteral("Play the sentence"),
                                       [model, sentence] { playLater(model, sentence); });
    button->setObjectName(QStringLiteral("playSentence"));
    return button;
}

QWidget *ExerciseCardView::resultRow(const QString &prefix, bool right, bool empty, const QString &text,
                                     bool tintText) {
    const PracticeTheme t(this);
    // Outcome colour: success for a right answer and error otherwise. The fill alpha is 34 on dark
    // themes and 22 on light ones, over a border at alpha 130.
    const QColor state = right ? t.practiceSuccess() : t.practiceError();
    auto *box = new TintedBox(withAlpha(state, t.isDark() ? 34 : 22), withAlpha(state, 130), 12);
    box->setProperty("right", right);
    // A check for right, an eye for an empty answer and a cross for a wrong one. Both the outcome
    // and the glyph are also stored as widget properties.
    const Icons::Glyph glyph = right ? Icons::CheckCircle : (empty ? Icons::Visibility : Icons::Cancel);
    box->setProperty("glyph", int(glyph));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    if (!prefix.isEmpty())
        row->addWidget(practiceLabel(prefix, 16, QFont::Bold, t.headingText()));
    row->addWidget(new GlyphView(glyph, 22, state));
    // tintText turns only a right answer's text green; wrong answers always use the heading
    // colour.
    auto *label = practiceLabel(text, 15, QFont::DemiBold, tintText && right ? t.practiceSuccess() : t.headingText());
    label->setObjectName(QStringLiteral("resultText"));
    row->addWidget(label, 1);
    return box;
}

// Creates the i-th of count answer fields, prefilled from model->inputs(), so text typed before a
// rebuild comes back. value(i) gives an empty string when nothing is stored yet. Only textEdited
// writes back, so the setText below does not echo into the model.
QLineEdit *ExerciseCardView::answerField(int i, int count, const QString &hint) {
    SentencePracticeModel *model = m_model;
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("answerField"));
    practiceInputDecoration(field, hint);
    limitLineLength(field);
    field->setText(model->inputs().value(i));
    // No prediction and no automatic capitals, which would otherwise change the spelling being
    // tested.
    field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
    setThemeFont(field, FontRole(16, QFont::DemiBold));
    field->setAccessibleName(hint);
    connect(field, &QLineEdit::textEdited, model, [model, i](const QString &text) { model->setInput(i, text); });
    // Enter moves on to the next field; on the last one it checks the card.
    connect(field, &QLineEdit::returnPressed, this, [this, model, i, count] {
        // Fields are appended in creation order and the body is complete before any Enter press,
        // so m_fields.value(i + 1) is the next field.
        if (i + 1 < count)
            m_fields.value(i + 1)->setFocus(Qt::TabFocusReason);
        else
            model->reveal();
    });
    m_fields << field;
    // The first field becomes the starting control unless an earlier control already claimed it.
    if (!m_first)
        m_first = field;
    return field;
}

// ------------------------------------------------------------ listen & recall

QWidget *ExerciseCardView::_recallBody(const Card &card) {
    const AppThemeColors c(this);
    auto *body = new QWidget;
    auto *col = column(body);
    col->addWidget(_playButton(card.sentence, true), 0, Qt::AlignHCenter);
    const bool revealed = m_model->revealed();
    auto *hint = practiceLabel(revealed ? QStringLiteral("How well did you recall it?")
                                        : QStringLiteral("Listen, then say the sentence out loud."),
                               14, QFont::Normal, c.mutedText(), Qt::AlignHCenter);
    hint->setObjectName(QStringLiteral("hint"));
    col->addWidget(hint);
    // Before the reveal there is a note about missing audio; after it, a divider and the English
    // sentence for comparison.
    if (revealed) {
        col->addWidget(practiceDivider(this));
        col->addWidget(sentenceText(card.sentence.english, this));
    } else {
        col->addWidget(missingAudioNote(this, m_model));
    }
    return body;
}

// ---------------------------------------------------------------- fill the gap

QWidget *ExerciseCardView::_clozeBody(const Card &card) {
    const PracticeTheme t(this);
    // Dereferenced without a check, so a cloze card must carry its item; n is the number of
    // blanks.
    const ClozeItem &item = *card.cloze;
    const int n = int(item.answers.size());
    const bool revealed = m_model->revealed();
    auto *body = new QWidget;
    auto *col = column(body, 12);
    // The masked sentence shows the gaps until the reveal, and the full English sentence replaces
    // it afterwards.
    auto *text = sentenceText(revealed ? card.sentence.english : SentencePracticeModel::_maskedDisplay(item), this);
    text->setObjectName(QStringLiteral("clozeText"));
    col->addWidget(text);
    col->addSpacing(6);
    for (int i = 0; i < n; ++i) {
        // Circled numbers label the blanks only when there are two or more, so a single blank has
        // no prefix.
        const QString prefix = n > 1 ? SentencePracticeModel::_circled(i) : QString();
        if (!revealed) {
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            if (n > 1)
                row->addWidget(practiceLabel(prefix, 18, QFont::Bold, t.practiceAccent()));
            QLineEdit *field =
                answerField(i, n, n > 1 ? QStringLiteral("Blank %1").arg(i + 1) : QStringLiteral("Type the missing word"));
            field->setAlignment(Qt::AlignCenter);
            row->addWidget(field, 1);
            col->addLayout(row);
        } else {
            // Trimmed, so surrounding spaces neither fail the word check nor appear in the quoted
            // answer.
            const QString typed = m_model->inputs().value(i).trimmed();
            const bool right = AnswerChecks::_wordCorrect(typed, item.answers[i]);
            // An empty answer passes empty as true, so the row shows the eye rather than the
            // cross.
            QWidget *result = resultRow(prefix, right, typed.isEmpty(), resultText(item.answers[i], typed, right), true);
            result->setObjectName(QStringLiteral("blankResult"));
            col->addWidget(result);
        }
    }
    if (revealed)
        col->addWidget(_playButton(card.sentence, false), 0, Qt::AlignHCenter);
    return body;
}

// ------------------------------------------------------------ multiple choice

QWidget *ExerciseCardView::_mcqBody(const Card &card) {
    const McqItem &item = *card.mcq;
    const bool revealed = m_model->revealed();
    auto *body = new QWidget;
    auto *col = column(body, 0);
    auto *text = sentenceText(revealed ? card.sentence.english : SentencePracticeModel::_mcqMasked(item), this);
    text->setObjectName(QStringLiteral("mcqText"));
    col->addWidget(text);
    col->addSpacing(18);
    SentencePracticeModel *model = m_model;
    // Receives the options, the answer, the current choice and the reveal flag. It returns the
    // first option, which becomes the starting control if nothing earlier claimed it.
    QWidget *first = addChoiceOptions(col, item.options, item.answer, model->choice(), revealed,
                                      [model](const QString &option) { model->choose(option); });
    if (!m_first)
        m_first = first;
    return body;
}

// ----------------------------------------------------------------- unscramble

QWidget *ExerciseCardView::_unscrambleBody(const Card &card) {
    const PracticeTheme t(this);
    SentencePracticeModel *model = m_model;
    // Dereferenced without a check. The model's order holds indices into these chunks in the
    // sequence tapped, and used flags the chunks already placed.
    const QStringList &chunks = *card.chunks;
    const bool revealed = model->revealed();
    auto *body = new QWidget;
    auto *col = column(body, 14);

    QString status = QStringLiteral("Tap the words in the right order");
    if (revealed)
        status = AnswerChecks::_scrambleCorrect(chunks, model->order(), card.sentence.english) ? QStringLiteral("Correct!")
                                                                                                : QStringLiteral("Not quite");
    QColor statusColor = t.mutedText();
    if (revealed)
        statusColor = status == QStringLiteral("Correct!") ? t.practiceSuccess() : t.practiceError();
    auto *statusLabel = practiceLabel(status, revealed ? 16 : 14, revealed ? QFont::Bold : QFont::Normal, statusColor,
                                      Qt::AlignHCenter);
    statusLabel->setObjectName(QStringLiteral("unscrambleStatus"));
    col->addWidget(statusLabel);

    auto *answer = new TintedBox(t.practiceRaised(), t.practiceBorder(), 14);
    answer->setObjectName(QStringLiteral("answerBox"));
    // A throwaway chip sized to one line of text sets the box's minimum height to one chip row
    // plus the 12 px margins above and below, so the box does not jump when the first chip lands.
    const int chipRow = WordChip(QStringLiteral("Ag"), t.practiceAccent()).sizeHint().height();
    answer->setMinimumHeight(chipRow + 24);
    if (model->order().isEmpty()) {
        auto *box = new QVBoxLayout(answer);
        box->setContentsMargins(12, 12, 12, 12);
        auto *placeholder = practiceLabel(QStringLiteral("Your sentence appears here"), 14, QFont::Normal, t.mutedText(),
                                          Qt::AlignHCenter);
        placeholder->setObjectName(QStringLiteral("answerPlaceholder"));
        box->addWidget(placeholder);
    } else {
        auto *flow = new FlowLayout(answer, 8, 8, Qt::AlignLeft);
        flow->setContentsMargins(12, 12, 12, 12);
        // The chip at position k shows chunk order[k]. Before the reveal, a tap returns position k
        // to the pool; after it, tap stays empty.
        for (int k = 0; k < model->order().size(); ++k) {
            std::function<void()> tap;
            if (!revealed)
                tap = [model, k] { model->takeBackChunk(k); };
            auto *chip = new WordChip(chunks.value(model->order()[k]), t.practiceAccent(), tap);
            chip->setObjectName(QStringLiteral("answerChip"));
            flow->addWidget(chip);
            m_answerChips << chip;
        }
    }
    col->addWidget(answer);

    if (!revealed) {
        auto *pool = new QWidget;
        pool->setObjectName(QStringLiteral("chipPool"));
        auto *flow = new FlowLayout(pool, 8, 10, Qt::AlignHCenter);
        for (int j = 0; j < chunks.size(); ++j) {
            // Placed chunks are left out of the pool. used().value(j) is false for an index with
            // no flag, so such a chunk is shown.
            if (model->used().value(j))
                continue;
            auto *chip = new WordChip(chunks[j], t.practiceAccent(), [model, j] { model->placeChunk(j); });
            chip->setObjectName(QStringLiteral("poolChip"));
            flow->addWidget(chip);
            m_poolChips << chip;
            // The first pool chip is the starting control of an unscramble card.
            if (!m_first)
                m_first = chip;
        }
        col->addWidget(pool);
    } else {
        col->addWidget(practiceDivider(this));
        col->addWidget(sentenceText(card.sentence.english, this));
        col->addWidget(_playButton(card.sentence, false), 0, Qt::AlignHCenter);
    }
    return body;
}

// ------------------------------------------------------------------ dictation

QWidget *ExerciseCardView::_dictationBody(const Card &card) {
    const PracticeTheme t(this);
    SentencePracticeModel *model = m_model;
    // Dereferenced without a check; each word gets its own play button and field.
    const QStringList &words = *card.dictation;
    const int n = int(words.size());
    const bool revealed = model->revealed();
    auto *body = new QWidget;
    auto *col = column(body, 12);
    auto *hint = practiceLabel(revealed ? QStringLiteral("Check your spelling")
                                        : QStringLiteral("Tap \u25B6 to hear each word, then spell it."),
                               14, QFont::Normal, t.mutedText(), Qt::AlignHCenter);
    hint->setObjectName(QStringLiteral("hint"));
    col->addWidget(hint);
    if (!revealed)
        col->addWidget(missingAudioNote(this, m_model));
    col->addSpacing(4);
    // Copied once, so every word button's lambda owns a SentenceModel that does not depend on the
    // Card reference.
    const SentenceModel sentence = card.sentence;
    for (int i = 0; i < n; ++i) {
        if (!revealed) {
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            const QString word = words[i];
            auto *play = new RoundIconButton(Icons::PlayArrow, 40, QStringLiteral("Play word %1").arg(i + 1),
                                             [model, word, sentence] {
                                                 detach(model->_playWord(word, sentence),
                                                        QStringLiteral("Word audio failed"));
                                             });
            play->setObjectName(QStringLiteral("playWord"));
            row->addWidget(play);
            // The hint reads "Spell the word" for a single word, and "Word 1", "Word 2" and so on
            // otherwise.
            row->addWidget(answerField(i, n, n == 1 ? QStringLiteral("Spell the word") : QStringLiteral("Word %1").arg(i + 1)), 1);
            col->addLayout(row);
        } else {
            const QString typed = model->inputs().value(i).trimmed();
            // The check receives all inputs and words plus the index, not just this pair, unlike
            // the cloze check.
            const bool right = AnswerChecks::_dictationWordCorrect(model->inputs(), words, i);
            // empty is passed as false, so an unanswered word shows the cross rather than the eye
            // used for empty blanks.
            QWidget *result = resultRow(QString(), right, false, resultText(words[i], typed, right), false);
            result->setObjectName(QStringLiteral("dictationResult"));
            col->addWidget(result);
        }
    }
    if (revealed) {
        auto *hear = new PracticeOutlinedButton(QStringLiteral("Hear it in the sentence"), Icons::VolumeUp,
                                                [model, sentence] { playLater(model, sentence); },
                                                PracticeOutlinedButton::Look::text);
        hear->setObjectName(QStringLiteral("hearInSentence"));
        col->addWidget(hear, 0, Qt::AlignHCenter);
    }
    return body;
}

// ------------------------------------------------------------------- speaking

QWidget *ExerciseCardView::_speakingBody(const Card &card) {
    const PracticeTheme t(this);
    const int n = int(card.parts.size());
    // The model's part is clamped into [0, n - 1], and with n at 0 both bounds are 0. Example: n 3
    // and part 5 give k 2, shown as "Sentence 3 of 3".
    const int k = std::clamp(m_model->part(), 0, std::max(0, n - 1));
    const bool revealed = m_model->revealed();
    auto *body = new QWidget;
    auto *col = column(body, 14);
    col->addWidget(_playButton(card.sentence, true), 0, Qt::AlignHCenter);
    // Several parts show one at a time before the reveal and as a numbered list after it. A card
    // with one part or none shows the whole sentence.
    if (n > 1 && !revealed) {
        auto *counter = practiceLabel(QStringLiteral("Sentence %1 of %2").arg(k + 1).arg(n), 13, QFont::Bold,
                                      t.practiceAccent(), Qt::AlignHCenter);
        counter->setObjectName(QStringLiteral("partCounter"));
        col->addWidget(counter);
        col->addWidget(sentenceText(card.parts[k], this));
    } else if (n > 1) {
        for (int i = 0; i < n; ++i) {
            auto *line = practiceLabel(QString::number(i + 1) + QStringLiteral(".  ") + card.parts[i], 16,
                                       QFont::DemiBold, t.headingText());
            line->setObjectName(QStringLiteral("partLine"));
            col->addWidget(line);
        }
    } else {
        col->addWidget(sentenceText(card.sentence.english, this));
    }
    QString hint;
    if (revealed)
        hint = QStringLiteral("How close was your version?");
    else if (n > 1)
        hint = QStringLiteral("Repeat this sentence aloud, then move on.");
    else
        hint = QStringLiteral("Play it, repeat aloud, then rate yourself.");
    auto *hintLabel = practiceLabel(hint, 14, QFont::Normal, t.mutedText(), Qt::AlignHCenter);
    hintLabel->setObjectName(QStringLiteral("hint"));
    col->addWidget(hintLabel);
    return body;
}

// ---------------------------------------------------------------------- focus

QWidget *ExerciseCardView::firstControl() const { return m_first; }

ExerciseCardView::FocusSpot ExerciseCardView::focusSpot() const {
    // Asks the window which widget has focus and looks it up among the pool chips, then the answer
    // chips. Focus elsewhere, or no window, gives the default spot with area none.
    QWidget *focus = window() ? window()->focusWidget() : nullptr;
    if (const int k = int(m_poolChips.indexOf(focus)); k >= 0)
        return {FocusSpot::Area::pool, k};
    if (const int k = int(m_answerChips.indexOf(focus)); k >= 0)
        return {FocusSpot::Area::answer, k};
    return {};
}

bool ExerciseCardView::restoreFocus(FocusSpot spot, Qt::FocusReason reason) {
    // Area none selects the answer list here, but returns false before that list is used.
    const QList<QWidget *> &chips = spot.area == FocusSpot::Area::pool ? m_poolChips : m_answerChips;
    if (spot.area == FocusSpot::Area::none || chips.isEmpty())
        return false;
    // The position is clamped to the chips that exist. Example: pool position 4 with 3 chips left
    // focuses chip 2, the last one.
    chips[std::clamp(spot.position, 0, int(chips.size()) - 1)]->setFocus(reason);
    return true;
}
