/*
 * Builds each screen of idiom practice from the model's phase: a loading screen, the setup view, a
 * session card with its header and bottom bar, or the summary. During a session the model's
 * cardChanged signal runs rebuildCard, which swaps the card and bar in place instead of building a
 * whole new screen. What each card shows depends on the model's revealed() flag and per-option
 * state. Option taps call pick, the Reveal button calls reveal, and grade buttons run _grade
 * through detach, so the model moves forward and signals again.
 */
#include "ui/idioms/idiom_practice_page.h"

#include "core/base/detach.h"
#include "ui/idioms/idiom_practice_setup_view.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using Mode = IdiomPracticeModel::Mode;
using Phase = IdiomPracticeModel::Phase;

namespace {
// Only the "Choose the idiom" badge uses this colour; the other modes take the theme's practice
// accent.
constexpr QRgb kPurple = 0xFF9C27B0;

// Wraps text in curly double quotes, used for idioms, examples and gapped sentences but not for a
// bare meaning prompt.
QString quoted(const QString &text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

// The object names given here (promptText, hintText, meaningText, exampleText) let each part of a
// card be found by name.
QLabel *centred(const QString &text, const FontRole &font, const QColor &color, const QString &name) {
    auto *label = practiceLabel(text, font, color, Qt::AlignHCenter);
    label->setObjectName(name);
    return label;
}

// Idle falls through to the return after the switch, which also catches any value outside the four
// listed states.
PracticeOptionState optionLook(IdiomPracticeModel::OptionState s) {
    switch (s) {
    case IdiomPracticeModel::OptionState::correct: return PracticeOptionState::correct;
    case IdiomPracticeModel::OptionState::wrong: return PracticeOptionState::wrong;
    case IdiomPracticeModel::OptionState::dimmed: return PracticeOptionState::dimmed;
    case IdiomPracticeModel::OptionState::idle: break;
    }
    return PracticeOptionState::idle;
}
} // namespace

// The model is created with the page as its parent, so the session lives and ends with the page.
IdiomPracticePage::IdiomPracticePage(QWidget *parent)
    : PracticePage(QStringLiteral("Idiom practice"), parent), m_model(new IdiomPracticeModel(this)) {
    setObjectName(QStringLiteral("idiomPracticePage"));
    connect(m_model, &IdiomPracticeModel::cardChanged, this, &IdiomPracticePage::rebuildCard);
    follow(m_model, QStringLiteral("Idiom practice setup failed"));
}

// Returns a new badge for the caller's header to take. The context widget only supplies the theme
// colours, and a mode outside the four cases gives nullptr.
PracticeBadge *IdiomPracticePage::_modeBadge(Mode mode, const QWidget *context) {
    const PracticeTheme t(context);
    switch (mode) {
    case Mode::flashcard: return new PracticeBadge(Icons::Style, QStringLiteral("Recall the meaning"), t.practiceAccent());
    case Mode::meaningMcq:
        return new PracticeBadge(Icons::Checklist, QStringLiteral("Choose the meaning"), t.practiceAccent());
    case Mode::idiomMcq: return new PracticeBadge(Icons::Quiz, QStringLiteral("Choose the idiom"), QColor::fromRgba(kPurple));
    case Mode::context: return new PracticeBadge(Icons::ShortText, QStringLiteral("Fill the gap"), t.practiceAccent());
    }
    return nullptr;
}

QWidget *IdiomPracticePage::buildScreen() {
    switch (m_model->phase()) {
    case Phase::loading: return loadingScreen();
    case Phase::setup: return new IdiomPracticeSetupView(m_model);
    case Phase::session: {
        // The current card may be null; the header then falls back to the flashcard badge, the
        // card area gets an empty widget and the bar has no buttons.
        const Card *card = m_model->currentCard();
        auto *header = new PracticeHeader(_modeBadge(card ? card->mode : Mode::flashcard, this), m_model->index(),
                                          int(m_model->cards().size()));
        return sessionScreen(header, card ? _buildCard(*card) : new QWidget, _bottomBar(card), 12);
    }
    case Phase::summary: return buildSummary();
    }
    return loadingScreen();
}

// Focus goes to the first focusable control in the card, such as the first option tile. When the
// card has none, as with a flashcard made only of labels, focus falls back to the bar and its
// Reveal button.
QWidget *IdiomPracticePage::sessionFocus() const {
    QWidget *target = firstFocusable(card());
    return target ? target : firstFocusable(bar());
}

QWidget *IdiomPracticePage::buildSummary() {
    IdiomPracticeModel *model = m_model;
    PracticeSummaryView::Look look;
    look.trophyTop = 4;
    look.titleGap = 0;
    look.headingAbove = 20;
    look.headingBelow = 8;
    look.actionsAbove = 24;
    look.padding = QMargins(16, 16, 16, 16);
    look.rowSpacing = 8;
    look.rowIconTop = true;
    look.itemPx = 14.5;
    look.emptyIconGap = 16;
    look.lapGap = 12;
    // With no results, an empty screen is shown instead. Its lap button calls _startSession(true),
    // which starts a session over every idiom as the message describes.
    if (model->results().empty()) {
        PracticeSummaryView::NothingToPractise empty;
        empty.icon = Icons::MenuBook;
        empty.title = QStringLiteral("Nothing to practise yet");
        empty.message = QStringLiteral("Add some idioms first, or do a lap over everything to keep them fresh.");
        empty.messageName = QStringLiteral("emptyText");
        empty.lap = QStringLiteral("Do a lap");
        empty.lapName = QStringLiteral("doALap");
        // The lambdas capture the model pointer rather than the summary widget, so they still work
        // after the screen they came from is replaced.
        empty.onLap = [model] { detach(model->_startSession(true), QStringLiteral("Idiom practice session failed")); };
        empty.back = QStringLiteral("Back to idioms");
        empty.backName = QStringLiteral("backToIdioms");
        empty.onBack = [this] { close(); };
        return new PracticeSummaryView(empty, look);
    }
    const PracticeTheme t(nullptr);
    const auto counts = model->summaryCounts();
    PracticeSummaryView::Session session;
    // Each class row pairs a grade count with a colour. Struggled and Hard share the warning
    // colour.
    session.reviewed = IdiomPracticeModel::reviewedText(int(model->results().size()));
    session.classes = {
        {QStringLiteral("Struggled"), counts.struggled, t.practiceWarning()},
        {QStringLiteral("Hard"), counts.hard, t.practiceWarning()},
        {QStringLiteral("Good"), counts.good, t.practiceSuccess()},
        {QStringLiteral("Easy"), counts.easy, t.practiceAccent()},
    };
    session.unit = QStringLiteral("idiom");
    session.units = QStringLiteral("idioms");
    // Only results that _needsWork flags are listed, each with the reason the model gives for it.
    for (const auto &r : model->results())
        if (IdiomPracticeModel::_needsWork(r))
            session.needsWork.append({r.idiom.idiom, IdiomPracticeModel::reasonOf(r)});
    session.itemName = QStringLiteral("needsWorkIdiom");
    session.onDone = [this] { close(); };
    // Practise again returns to the setup screen instead of starting a new session straight away.
    session.onAgain = [model] { detach(model->_loadSetup(), QStringLiteral("Idiom practice setup failed")); };
    return new PracticeSummaryView(session, look);
}

// The context mode reuses the choice body with contextMode set, so it differs from idiomMcq only
// in its prompt and hint.
QWidget *IdiomPracticePage::_buildCard(const Card &card) {
    QWidget *body = nullptr;
    switch (card.mode) {
    case Mode::flashcard: body = _flashcardBody(card); break;
    case Mode::meaningMcq: body = _mcqBody(card, true); break;
    case Mode::idiomMcq: body = _mcqBody(card, false); break;
    case Mode::context: body = _mcqBody(card, false, true); break;
    }
    body->setObjectName(QStringLiteral("cardBody"));
    auto *shell = practiceCardShell(body);
    shell->setObjectName(QStringLiteral("practiceCard"));
    return shell;
}

QWidget *IdiomPracticePage::_flashcardBody(const Card &card) {
    const PracticeTheme t(this);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 4, 0, 0);
    col->setSpacing(0);
    col->addWidget(
        centred(quoted(card.idiom.idiom), FontRole(24, QFont::Bold), t.headingText(), QStringLiteral("promptText")));
    col->addSpacing(16);
    // Before the reveal the card shows only the idiom and a hint. After it, a divider, the meaning
    // and, if there is one, the first example are added.
    if (!m_model->revealed()) {
        col->addWidget(centred(QStringLiteral("Recall what it means, then reveal."), FontRole(14), t.mutedText(),
                               QStringLiteral("hintText")));
        return body;
    }
    col->addWidget(practiceDivider(this));
    col->addSpacing(8);
    col->addWidget(
        centred(card.idiom.meaning, FontRole(15.5, QFont::DemiBold), t.headingText(), QStringLiteral("meaningText")));
    if (!card.idiom.examples.isEmpty()) {
        col->addSpacing(12);
        col->addWidget(centred(quoted(card.idiom.examples.first()), FontRole(13).slanted(), t.mutedText(),
                               QStringLiteral("exampleText")));
    }
    return body;
}

// This function dereferences card.mcq, so every choice card must carry one. In context mode, after
// the reveal the card's example sentence, when present, replaces the gapped prompt. Meaning cards
// show the idiom quoted and large, while idiom cards show the plain meaning.
QWidget *IdiomPracticePage::_mcqBody(const Card &card, bool showsIdiom, bool contextMode) {
    const PracticeTheme t(this);
    const IdiomMcq &mcq = *card.mcq;
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 4, 0, 0);
    col->setSpacing(0);
    QString hint;
    if (contextMode) {
        const QString text = m_model->revealed() && card.example ? *card.example : mcq.prompt;
        col->addWidget(
            centred(quoted(text), FontRole(16, QFont::DemiBold), t.headingText(), QStringLiteral("promptText")));
        hint = QStringLiteral("Which idiom fits the gap?");
    } else if (showsIdiom) {
        col->addWidget(
            centred(quoted(mcq.prompt), FontRole(22, QFont::Bold), t.headingText(), QStringLiteral("promptText")));
        hint = QStringLiteral("What does it mean?");
    } else {
        col->addWidget(
            centred(mcq.prompt, FontRole(16, QFont::DemiBold), t.headingText(), QStringLiteral("promptText")));
        hint = QStringLiteral("Which idiom means this?");
    }
    col->addSpacing(6);
    col->addWidget(centred(hint, FontRole(13), t.mutedText(), QStringLiteral("hintText")));
    col->addSpacing(16);
    IdiomPracticeModel *model = m_model;
    // Each option's text is copied into its tap handler. After the reveal the handler stays empty,
    // so the tiles only show the model's correct, wrong or dimmed state and can no longer be
    // picked.
    for (int i = 0; i < mcq.options.size(); ++i) {
        const QString option = mcq.options[i];
        std::function<void()> onTap;
        if (!m_model->revealed())
            onTap = [model, option] { model->pick(option); };
        auto *tile = new PracticeOption(option, optionLook(m_model->optionState(option)), onTap, i, std::nullopt, 15);
        tile->setObjectName(QStringLiteral("mcqOption"));
        col->addWidget(tile);
    }
    return body;
}

// The bar follows four cases: no card gives an empty bar, a revealed card gets grade buttons, an
// unrevealed flashcard gets Reveal, and an unrevealed choice card gets a thin empty strip.
QWidget *IdiomPracticePage::_bottomBar(const Card *card) {
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("practiceBottomBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!card)
        return bar;
    IdiomPracticeModel *model = m_model;
    if (model->revealed()) {
        addGradeButtons<IdiomGrade>(row, [model](IdiomGrade grade) {
            detach(model->_grade(grade), QStringLiteral("Grading failed"));
        });
        return bar;
    }
    if (card->mode == Mode::flashcard) {
        auto *reveal = new PracticePrimaryButton(QStringLiteral("Reveal"), Icons::Visibility, [model] { model->reveal(); });
        reveal->setObjectName(QStringLiteral("revealButton"));
        ignoreDoubleClick(reveal);
        row->addWidget(reveal);
        return bar;
    }
    // The options are the controls of a choice card.
    bar->setFixedHeight(8);
    return bar;
}

void IdiomPracticePage::rebuildCard() {
    // This does nothing outside a session or before the session screen has built its card widget.
    if (m_model->phase() != Phase::session || !card())
        return;
    const Card *card = m_model->currentCard();
    if (!card)
        return;
    // The current focus is read before the widgets are replaced, so focusCardControl can carry it
    // over to the new controls.
    const CardFocus focus = cardFocus();
    // An unrevealed card means the model has moved on to a new card, so the header's position is
    // updated and the view scrolls back up. A reveal, for example after a pick, keeps the header
    // and scroll position and only redraws the card and bar.
    const bool newCard = !m_model->revealed();
    if (newCard)
        replaceHeader(new PracticeHeader(_modeBadge(card->mode, this), m_model->index(), int(m_model->cards().size())));
    replaceCard(_buildCard(*card));
    replaceBar(_bottomBar(card));
    if (newCard)
        scrollToTop();
    // An answered card goes on with the grade buttons, a new one with its first control.
    focusCardControl(focus, m_model->revealed() ? gradeButton() : firstFocusable(this->card()));
}
