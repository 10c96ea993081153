/*
 * Builds the widgets for the model's current card once, at construction. The constructor picks a
 * body builder by the card's mode. Each builder stacks its parts (headword, play button, prompt,
 * translation, meaning, example) in a zero-margin column and adds the answer parts only once the
 * model reports the card revealed. The translation cards add a hint section, and the choice cards
 * get their option list from addChoiceOptions. While building, m_first records the control a fresh
 * card should focus, and the spelling body also keeps its line edit in m_field. Every control only
 * calls into the model; nothing here changes the widgets after they are built.
 */
#include "ui/vocabulary/vocab_practice_card_view.h"

#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/round_icon_button.h"
#include "ui/shared/text_field_limits.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using Mode = VocabPracticeModel::Mode;

namespace {
// Fixed colour for the word-choice badge, the only badge whose colour does not come from the
// practice theme.
constexpr QRgb kDeepPurple = 0xFF673AB7;

// Gives w a vertical layout with no margins. The default spacing of 14 suits the stacked text
// cards; callers that space their parts by hand pass 0.
QVBoxLayout *column(QWidget *w, int spacing = 14) {
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}
} // namespace

// Chooses the icon and colour by mode and takes the label from the model for the current language,
// so the badge text follows the language setting. The theme is read from context. Null comes back
// only for a Mode value that none of the six cases matches.
PracticeBadge *VocabPracticeCardView::_modeBadge(Mode mode, const QWidget *context) {
    const PracticeTheme t(context);
    const VocabLanguage language = VocabPracticeModel::_language();
    const QString label = VocabPracticeModel::badgeLabel(mode, language);
    switch (mode) {
    case Mode::flashcard: return new PracticeBadge(Icons::Style, label, t.practiceAccent());
    case Mode::enToFa: return new PracticeBadge(Icons::GTranslate, label, t.practiceSuccess());
    case Mode::reverse: return new PracticeBadge(Icons::Translate, label, t.practiceAccent());
    case Mode::meaningMcq: return new PracticeBadge(Icons::Checklist, label, t.practiceAccent());
    case Mode::wordMcq: return new PracticeBadge(Icons::Quiz, label, QColor::fromRgba(kDeepPurple));
    case Mode::spelling: return new PracticeBadge(Icons::Spellcheck, label, t.practiceSuccess());
    }
    return nullptr;
}

// The lambda holds its own copy of the word and the model pointer, so the button still plays the
// right word when it sits in the details dialog or outlives the card view. _playWord's task is
// detached with a message for its failure, so a click never waits on playback. Big means 64 px
// (the spelling card) rather than 48.
QWidget *VocabPracticeCardView::_playButton(VocabPracticeModel *model, const VocabModel &word, bool big) {
    auto *button = new RoundIconButton(Icons::VolumeUp, big ? 64 : 48, QStringLiteral("Play the word"), [model, word] {
        detach(model->_playWord(word), QStringLiteral("Word audio failed"));
    });
    button->setObjectName(QStringLiteral("playWord"));
    return button;
}

// A translation that is empty or only whitespace yields null, so callers can pass the result
// straight to addIf. The label's direction follows whether the current language is right-to-left,
// and it is 24 px when big, 18 px otherwise.
QLabel *VocabPracticeCardView::_translationText(const VocabModel &word, bool big, const QWidget *context) {
    const QString text = VocabPracticeModel::_translationOf(word);
    if (ecma::trimmed(text).isEmpty())
        return nullptr;
    auto *label = practiceLabel(text, big ? 24 : 18, QFont::DemiBold, AppThemeColors(context).headingText(),
                                Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("translationText"));
    label->setLayoutDirection(VocabPracticeModel::_language().isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The outer column exists before the card check, so a model without a current card still gives a
// laid-out but empty view whose firstControl() is null.
VocabPracticeCardView::VocabPracticeCardView(VocabPracticeModel *model, QWidget *parent)
    : QWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("vocabCard"));
    auto *outer = column(this, 0);
    const Card *card = model->currentCard();
    if (!card)
        return;
    QWidget *body = nullptr;
    // Each mode has its own builder; the two choice modes share _mcqBody, and the flag says
    // whether the prompt is the word (meaningMcq) or not (wordMcq).
    switch (card->mode) {
    case Mode::flashcard: body = _flashcardBody(*card); break;
    case Mode::enToFa: body = _enToFaBody(*card); break;
    case Mode::reverse: body = _reverseBody(*card); break;
    case Mode::meaningMcq: body = _mcqBody(*card, true); break;
    case Mode::wordMcq: body = _mcqBody(*card, false); break;
    case Mode::spelling: body = _spellingBody(*card); break;
    }
    body->setObjectName(QStringLiteral("cardBody"));
    // The body is wrapped in the shared card shell, so every mode gets the same frame.
    outer->addWidget(practiceCardShell(body));
}

// A bold, centred label that the user can select with the mouse. The size comes from the caller:
// 28 px on the front of a card, 26 px on the reverse card's answer.
QWidget *VocabPracticeCardView::headword(const VocabModel &word, double px) {
    auto *label = practiceLabel(word.word, px, QFont::Bold, AppThemeColors(this).headingText(), Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("headword"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Uses only the first meaning's definition. It returns null when there are no meanings, when that
// definition is unset, or when it trims to nothing.
QWidget *VocabPracticeCardView::_meaningLines(const VocabModel &word) {
    if (word.meanings.empty() || !word.meanings.front().definition ||
        ecma::trimmed(*word.meanings.front().definition).isEmpty())
        return nullptr;
    auto *label = practiceLabel(*word.meanings.front().definition, 14.5, QFont::Normal, AppThemeColors(this).bodyText(),
                                Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("meaningLine"));
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

// Same checks as _meaningLines, on the first meaning's example. The text is set in curly quotes in
// a slanted 13 px muted font.
QWidget *VocabPracticeCardView::_exampleLine(const VocabModel &word) {
    if (word.meanings.empty() || !word.meanings.front().example ||
        ecma::trimmed(*word.meanings.front().example).isEmpty())
        return nullptr;
    auto *label = practiceLabel(QStringLiteral("\u201C") + *word.meanings.front().example + QStringLiteral("\u201D"),
                                FontRole(13).slanted(), AppThemeColors(this).mutedText(), Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("exampleLine"));
    return label;
}

namespace {
// Lets the builders pass the nullable results of the line helpers without checking each one.
void addIf(QVBoxLayout *col, QWidget *w) {
    if (w)
        col->addWidget(w);
}

// The muted, centred instruction line shown above the answer area.
QLabel *question(const QString &text, double px, const QWidget *context) {
    auto *label = practiceLabel(text, px, QFont::Normal, AppThemeColors(context).mutedText(), Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("question"));
    return label;
}
} // namespace

// ------------------------------------------------------------------ flashcard

QWidget *VocabPracticeCardView::_flashcardBody(const Card &card) {
    auto *body = new QWidget;
    auto *col = column(body);
    col->addWidget(headword(card.word, 28));
    col->addWidget(_playButton(m_model, card.word, false), 0, Qt::AlignHCenter);
    // Before the reveal the card shows only the headword, the play button and the instruction.
    // After it, a divider and whichever of translation, meaning and example are non-blank appear
    // below.
    if (!m_model->revealed()) {
        col->addWidget(question(QStringLiteral("Recall the meaning, then reveal."), 14, this));
        return body;
    }
    col->addWidget(practiceDivider(this));
    addIf(col, _translationText(card.word, false, this));
    addIf(col, _meaningLines(card.word));
    addIf(col, _exampleLine(card.word));
    return body;
}

// -------------------------------------------------------- translation cards

QWidget *VocabPracticeCardView::_enToFaBody(const Card &card) {
    auto *body = new QWidget;
    auto *col = column(body);
    col->addWidget(headword(card.word, 28));
    col->addWidget(_playButton(m_model, card.word, false), 0, Qt::AlignHCenter);
    // The hint block stays after the reveal while hint options exist, so the user sees the graded
    // options and the answer together. Revealed without a hint, only the answer part shows.
    if (!m_model->revealed() || m_model->hintOptions()) {
        col->addWidget(question(QStringLiteral("What does it mean in ") + VocabPracticeModel::_language().englishName() +
                                    QLatin1Char('?'),
                                14, this));
        col->addWidget(_hintSection(card, true));
    }
    if (m_model->revealed()) {
        col->addWidget(practiceDivider(this));
        addIf(col, _translationText(card.word, true, this));
        addIf(col, _meaningLines(card.word));
        addIf(col, _exampleLine(card.word));
    }
    return body;
}

// The front is the translation, shown big, and the English headword with its play button appears
// only after the reveal. A blank translation leaves the front with just the question.
QWidget *VocabPracticeCardView::_reverseBody(const Card &card) {
    auto *body = new QWidget;
    auto *col = column(body);
    addIf(col, _translationText(card.word, true, this));
    if (!m_model->revealed() || m_model->hintOptions()) {
        col->addWidget(question(QStringLiteral("What is the English word?"), 14, this));
        // False here makes the hint options show English words instead of translations.
        col->addWidget(_hintSection(card, false));
    }
    if (m_model->revealed()) {
        col->addWidget(practiceDivider(this));
        col->addWidget(headword(card.word, 26));
        col->addWidget(_playButton(m_model, card.word, false), 0, Qt::AlignHCenter);
        addIf(col, _meaningLines(card.word));
    }
    return body;
}

// Has two states. Without hint options it is a single hint button that asks the model to build
// them. With options it is a heading row and one PracticeOption per option, and their look depends
// on the reveal.
QWidget *VocabPracticeCardView::_hintSection(const Card &card, bool showTranslation) {
    const PracticeTheme t(this);
    VocabPracticeModel *model = m_model;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("hintSection"));
    auto *col = column(box, 0);
    const auto &options = model->hintOptions();
    if (!options) {
        auto *button = new PracticeOutlinedButton(QStringLiteral("Need a hint? Show 5 options"), Icons::LightbulbOutline,
                                                  [model] { model->_buildHint(); }, PracticeOutlinedButton::Look::text);
        button->setColor(t.practiceWarning());
        button->setObjectName(QStringLiteral("hintButton"));
        col->addWidget(button, 0, Qt::AlignHCenter);
        // m_first keeps any control recorded earlier, so the hint button becomes the focus target
        // only when nothing came before it.
        if (!m_first)
            m_first = button;
        return box;
    }
    const bool revealed = model->revealed();
    auto *heading = new QWidget;
    auto *row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(new GlyphView(Icons::Lightbulb, 15, t.practiceWarning()));
    auto *label = practiceLabel(revealed ? QStringLiteral("Answer") : QStringLiteral("Tap the correct option"), 12.5,
                                QFont::DemiBold, t.mutedText());
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("hintHeading"));
    row->addWidget(label);
    row->addStretch(1);
    col->addWidget(heading);
    // Right-to-left layout applies only when the options show translations and the language is
    // right-to-left; English options stay left-to-right.
    const bool rtl = showTranslation && VocabPracticeModel::_language().isRtl();
    for (int i = 0; i < int(options->size()); ++i) {
        const VocabModel &w = (*options)[std::size_t(i)];
        PracticeOptionState state = PracticeOptionState::idle;
        std::function<void()> onTap;
        // Before the reveal every option is idle and tapping it passes its originalId to pickHint.
        // After the reveal no option is tappable: the card's own word is correct, the picked one
        // is wrong and the rest are dimmed. The correct check runs first, so a right pick shows as
        // correct, not wrong.
        if (!revealed) {
            const std::int64_t id = w.originalId;
            onTap = [model, id] { model->pickHint(id); };
        } else if (w.originalId == card.word.originalId) {
            state = PracticeOptionState::correct;
        } else if (model->hintPick() && w.originalId == model->hintPick()->originalId) {
            state = PracticeOptionState::wrong;
        } else {
            state = PracticeOptionState::dimmed;
        }
        // The option gets its index i, and right-to-left text is drawn one point larger (16
        // against 15).
        auto *option = new PracticeOption(showTranslation ? VocabPracticeModel::_translationOf(w) : w.word, state, onTap,
                                          i, rtl ? Qt::RightToLeft : Qt::LeftToRight, rtl ? 16 : 15);
        option->setObjectName(QStringLiteral("hintOption"));
        col->addWidget(option);
        // Only a tappable option can take the focus, so after the reveal no option becomes
        // m_first.
        if (!m_first && onTap)
            m_first = option;
    }
    return box;
}

// ------------------------------------------------------------ choice cards

QWidget *VocabPracticeCardView::_mcqBody(const Card &card, bool showsWord) {
    const AppThemeColors c(this);
    VocabPracticeModel *model = m_model;
    // Assumes card.mcq is set; the constructor routes only the two choice modes here.
    const VocabMcq &mcq = *card.mcq;
    const bool revealed = model->revealed();
    auto *body = new QWidget;
    auto *col = column(body, 0);
    // With showsWord the prompt is the word in 24 px bold with its play button. Otherwise it is a
    // smaller 16 px prompt with no audio, since playing it would give the answer away.
    if (showsWord) {
        auto *prompt = practiceLabel(mcq.prompt, 24, QFont::Bold, c.headingText(), Qt::AlignHCenter);
        prompt->setObjectName(QStringLiteral("prompt"));
        col->addWidget(prompt);
        col->addSpacing(10);
        col->addWidget(_playButton(model, card.word, false), 0, Qt::AlignHCenter);
        col->addSpacing(10);
        col->addWidget(question(QStringLiteral("What does it mean?"), 13, this));
    } else {
        auto *prompt = practiceLabel(mcq.prompt, 16, QFont::DemiBold, c.headingText(), Qt::AlignHCenter);
        prompt->setObjectName(QStringLiteral("prompt"));
        col->addWidget(prompt);
        col->addSpacing(10);
        col->addWidget(question(QStringLiteral("Which word means this?"), 13, this));
    }
    col->addSpacing(18);
    // addChoiceOptions builds the options from mcq's options, answer, the model's pick and the
    // reveal state. Picking calls model->pick. The widget it returns is the focus target unless an
    // earlier control already took it.
    QWidget *first = addChoiceOptions(col, mcq.options, mcq.answer, model->picked(), revealed,
                                      [model](const QString &option) { model->pick(option); });
    if (!m_first)
        m_first = first;
    return body;
}

// ------------------------------------------------------------------ spelling

QWidget *VocabPracticeCardView::_spellingBody(const Card &card) {
    const PracticeTheme t(this);
    VocabPracticeModel *model = m_model;
    auto *body = new QWidget;
    auto *col = column(body);
    col->addWidget(_playButton(model, card.word, true), 0, Qt::AlignHCenter);
    // Before the check, the field is filled from model->answer(), so text typed before a rebuild
    // comes back. textEdited fires only for user edits, not for setText, so filling the field does
    // not write back to the model.
    if (!model->revealed()) {
        col->addWidget(question(QStringLiteral("Spell the word you hear."), 14, this));
        // Without the word's audio the card says so; the answer can still be checked.
        col->addWidget(missingAudioNote(this, model));
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("spellingField"));
        practiceInputDecoration(field, QStringLiteral("Type the word"));
        field->setAccessibleName(QStringLiteral("Type the word"));
        limitLineLength(field);
        field->setText(model->answer());
        field->setAlignment(Qt::AlignCenter);
        setThemeFont(field, FontRole(17));
        QPalette pal = field->palette();
        pal.setColor(QPalette::Text, t.headingText());
        field->setPalette(pal);
        // Turns off prediction and automatic capitals, so the input method does not correct or
        // suggest the spelling being tested.
        field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
        connect(field, &QLineEdit::textEdited, model, [model](const QString &text) { model->setAnswer(text); });
        // Enter checks the answer, the same as the page's Check button.
        connect(field, &QLineEdit::returnPressed, model, [model] { model->reveal(); });
        col->addWidget(field);
        m_field = field;
        // Unlike the other bodies, this one always sets m_first, so the field takes the focus on a
        // spelling card.
        m_first = field;
        return body;
    }
    // After the check, the result box is tinted green or red from _cardCorrect, with a fill of the
    // state colour at alpha 32. The "right" property exposes the outcome on the widget.
    const bool right = model->_cardCorrect(card);
    const QColor state = right ? t.practiceSuccess() : t.practiceError();
    auto *box = new TintedBox(withAlpha(state, 32), state, 14, 1.5);
    box->setObjectName(QStringLiteral("spellingResult"));
    box->setProperty("right", right);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(new GlyphView(right ? Icons::CheckCircle : Icons::Cancel, 20, state), 0, Qt::AlignTop);
    // The result text comes from the expected word and the typed answer together.
    auto *text = practiceLabel(VocabPracticeModel::spellingResultText(card.word.word, model->answer(), right), 17,
                               QFont::Bold, t.headingText());
    text->setObjectName(QStringLiteral("resultText"));
    row->addWidget(text, 1);
    col->addWidget(box);
    // The translation follows the result at the smaller size, when it is not blank.
    addIf(col, _translationText(card.word, false, this));
    return body;
}
