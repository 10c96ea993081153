/*
 * Hosts a vocabulary practice session on a PracticePage. buildScreen chooses a screen by the
 * model's phase: loading, setup, a session card or the summary. During a session the page shows a
 * header, a VocabPracticeCardView and a bottom bar. When the model signals cardChanged,
 * rebuildCard replaces the card and bar, and the header too when cardSerial differs from
 * m_shownSerial, which tells a new card from a change to the same card. The bar offers Reveal or
 * Check before the answer, and "Show details" with the grade buttons after it. The details
 * dialog's body comes from the optional DetailsFactory.
 */
#include "ui/vocabulary/vocab_practice_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "ui/overlay/content_dialog.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/practice_theme.h"
#include "ui/vocabulary/vocab_practice_card_view.h"
#include "ui/vocabulary/vocab_practice_setup_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using Mode = VocabPracticeModel::Mode;
using Phase = VocabPracticeModel::Phase;

namespace {
// The details dialog's body: a header row, a line and the scrolling details.
// Its height is what it all needs, so the dialog is only as tall as that.
class DetailsDialogBody : public QWidget {
public:
    // Without details the header gets only 12 px of space below it. With details, a divider
    // follows and the details sit in a frameless scroll area with no horizontal bar, inside 16 px
    // side margins, 4 px above and 16 px below. The scroll area and its content are transparent,
    // so the dialog's background shows through.
    DetailsDialogBody(QWidget *header, QWidget *details) : m_header(header), m_details(details) {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(header);
        if (!details) {
            col->addSpacing(12);
            return;
        }
        col->addWidget(practiceDivider(this));
        auto *inner = new QWidget;
        auto *innerCol = new QVBoxLayout(inner);
        innerCol->setContentsMargins(16, 4, 16, 16);
        innerCol->addWidget(details);
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("detailsScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(inner);
        inner->setAutoFillBackground(false);
        col->addWidget(scroll, 1);
    }
    bool hasHeightForWidth() const override { return true; }
    // Adds up what the parts need at width w: the header plus 12, then, with details, their height
    // at w minus the 32 px of side margins plus the 20 px of vertical margins. At w = 600 the
    // details are measured at 568.
    int heightForWidth(int w) const override {
        int h = (m_header->hasHeightForWidth() ? m_header->heightForWidth(w) : m_header->sizeHint().height()) + 12;
        if (m_details) {
            const int inner = std::max(0, w - 32);
            h += (m_details->hasHeightForWidth() ? m_details->heightForWidth(inner) : m_details->sizeHint().height()) +
                 20;
        }
        return h;
    }
    // 600 matches the dialog's maxWidth in _showDetails, so the preferred height is the one for
    // the widest dialog.
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }

private:
    QWidget *m_header;
    QWidget *m_details;
};
} // namespace

// The page is the model's parent, so the model, and with it the session, lives as long as the
// page.
VocabPracticePage::VocabPracticePage(DetailsFactory makeDetails, QWidget *parent)
    : PracticePage(QStringLiteral("Vocabulary practice"), parent), m_model(new VocabPracticeModel(this)),
      m_makeDetails(std::move(makeDetails)) {
    setObjectName(QStringLiteral("vocabPracticePage"));
    // Comparing the model's serial with the one last shown tells a new card from a reveal or hint
    // on the same card. Only a new card replaces the header and scrolls to the top.
    connect(m_model, &VocabPracticeModel::cardChanged, this, [this] {
        const bool newCard = m_model->cardSerial() != m_shownSerial;
        rebuildCard(newCard);
    });
    follow(m_model, QStringLiteral("Vocabulary practice setup failed"));
}

// The player is stopped only if appAudioPlayerCreated() reports it exists, so closing a page that
// played nothing does not reach for the shared player.
VocabPracticePage::~VocabPracticePage() {
    // Leaving the page ends the session and its sound.
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop(), QStringLiteral("Stopping the player failed"));
}

QCoro::Task<> VocabPracticePage::open(const QWidget *context, DetailsFactory makeDetails) {
    // The details factory is moved into the mutable lambda and from there into the new page.
    return openAfterStopping(context, [makeDetails = std::move(makeDetails)]() mutable {
        return new VocabPracticePage(std::move(makeDetails));
    });
}

// Valid only while the card slot holds a VocabPracticeCardView; the session screen and rebuildCard
// are the only places that put one there.
VocabPracticeCardView *VocabPracticePage::cardView() const { return static_cast<VocabPracticeCardView *>(card()); }

QWidget *VocabPracticePage::buildScreen() {
    switch (m_model->phase()) {
    case Phase::loading: return loadingScreen();
    case Phase::setup: return new VocabPracticeSetupView(m_model);
    case Phase::session: {
        const auto *card = m_model->currentCard();
        // Recording the serial here means that the first cardChanged for this same card counts as
        // an update, not as a new card.
        m_shownSerial = m_model->cardSerial();
        // With no current card the header falls back to the flashcard badge.
        auto *header = new PracticeHeader(VocabPracticeCardView::_modeBadge(card ? card->mode : Mode::flashcard, this),
                                          m_model->index(), int(m_model->cards().size()));
        auto *view = new VocabPracticeCardView(m_model);
        return sessionScreen(header, view, _bottomBar());
    }
    case Phase::summary: return buildSummary();
    }
    return loadingScreen();
}

QWidget *VocabPracticePage::sessionFocus() const {
    // Falls back to the bar, for example on a revealed flashcard, where the card records no
    // control.
    QWidget *target = cardView()->firstControl();
    return target ? target : firstFocusable(bar());
}

QWidget *VocabPracticePage::buildSummary() {
    VocabPracticeModel *model = m_model;
    const PracticeSummaryView::Look look;
    PracticeSummaryView *view = nullptr;
    // Empty results give the "All caught up" screen, where another lap restarts the session
    // through _startSession(true) and Back closes the page. Otherwise the summary shows the four
    // grade classes and the words that need work.
    if (model->results().empty()) {
        PracticeSummaryView::NothingToPractise empty;
        empty.icon = Icons::CheckCircleOutline;
        empty.title = QStringLiteral("All caught up!");
        empty.message = QStringLiteral("No words are due for review right now. Do another lap to keep practising, or "
                                       "come back later.");
        empty.messageName = QStringLiteral("emptyMessage");
        empty.lap = QStringLiteral("Do another lap");
        empty.lapName = QStringLiteral("anotherLap");
        empty.onLap = [model] { detach(model->_startSession(true), QStringLiteral("Vocabulary practice failed")); };
        empty.back = QStringLiteral("Back to vocabulary");
        empty.backName = QStringLiteral("backToVocabulary");
        empty.onBack = [this] { close(); };
        view = new PracticeSummaryView(empty, look);
    } else {
        // No widget context is passed, so the colours come from the theme without one.
        const PracticeTheme t(nullptr);
        const auto counts = model->summaryCounts();
        PracticeSummaryView::Session session;
        session.reviewed = VocabPracticeModel::reviewedText(int(model->results().size()));
        session.classes = {
            {QStringLiteral("Struggled"), counts.struggled, t.practiceWarning()},
            {QStringLiteral("Hard"), counts.hard, t.practiceWarning()},
            {QStringLiteral("Good"), counts.good, t.practiceSuccess()},
            {QStringLiteral("Easy"), counts.easy, t.practiceAccent()},
        };
        session.unit = QStringLiteral("word");
        session.units = QStringLiteral("words");
        // Only results that _needsWork accepts are listed, each with the reason the model gives
        // for it.
        for (const auto &r : model->results())
            if (VocabPracticeModel::_needsWork(r))
                session.needsWork.append({r.word.word, VocabPracticeModel::reasonOf(r)});
        session.itemName = QStringLiteral("needsWorkWord");
        session.onDone = [this] { close(); };
        // "Again" returns to the setup screen through _loadSetup, not straight into a new session.
        session.onAgain = [model] { detach(model->_loadSetup(), QStringLiteral("Vocabulary practice setup failed")); };
        view = new PracticeSummaryView(session, look);
    }
    view->setObjectName(QStringLiteral("vocabSummary"));
    return view;
}

// Has three states. Revealed: "Show details" above a row of grade buttons. A choice card not yet
// answered: only spacing, because picking an option reveals it. Otherwise: one primary button that
// calls reveal and reads Check on spelling cards, Reveal elsewhere. With no current card the bar
// is empty.
QWidget *VocabPracticePage::_bottomBar() {
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("practiceBottomBar"));
    auto *col = new QVBoxLayout(bar);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    VocabPracticeModel *model = m_model;
    const auto *card = model->currentCard();
    if (!card)
        return bar;
    if (model->revealed()) {
        // The word is copied, and the page is held through a QPointer, so a click that arrives
        // after the page is gone does nothing.
        const VocabModel word = card->word;
        QPointer<VocabPracticePage> self(this);
        auto *details = new PracticeOutlinedButton(QStringLiteral("Show details"), Icons::InfoOutline, [self, word] {
            if (self)
                self->_showDetails(word);
        }, PracticeOutlinedButton::Look::text);
        details->setObjectName(QStringLiteral("showDetails"));
        col->addWidget(details, 0, Qt::AlignHCenter);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        // Each grade is passed to the model's _grade, and the task is detached with its own
        // failure message.
        addGradeButtons<VocabGrade>(row, [model](VocabGrade grade) {
            detach(model->_grade(grade), QStringLiteral("Grading failed"));
        });
        col->addLayout(row);
        return bar;
    }
    if (card->mcq) {
        // Picking an option reveals the card.
        col->addSpacing(8);
        return bar;
    }
    const bool spelling = card->mode == Mode::spelling;
    auto *button = new PracticePrimaryButton(spelling ? QStringLiteral("Check") : QStringLiteral("Reveal"),
                                             spelling ? Icons::Done : Icons::Visibility,
                                             [model] { model->reveal(); });
    button->setObjectName(QStringLiteral("revealButton"));
    ignoreDoubleClick(button);
    col->addWidget(button);
    return bar;
}

void VocabPracticePage::rebuildCard(bool newCard) {
    // Does nothing outside a session or before a card is shown, for example when cardChanged
    // arrives on the summary.
    if (m_model->phase() != Phase::session || !card())
        return;
    // The focus state is taken before the old card is replaced, so it can be restored on the new
    // widgets.
    const CardFocus focus = cardFocus();
    m_shownSerial = m_model->cardSerial();
    if (newCard) {
        // Relies on a current card existing whenever the serial has changed during a session.
        const auto *card = m_model->currentCard();
        replaceHeader(new PracticeHeader(VocabPracticeCardView::_modeBadge(card->mode, this), m_model->index(),
                                         int(m_model->cards().size())));
    }
    replaceCard(new VocabPracticeCardView(m_model));
    replaceBar(_bottomBar());
    if (newCard)
        scrollToTop();
    // After the reveal the focus goes to the grade buttons, before it to the card's first control.
    focusCardControl(focus, m_model->revealed() ? gradeButton() : cardView()->firstControl());
}

// The header row holds the play button, the headword, the trimmed translation (left out when
// blank) and a close button. Below it comes the factory's details view, or nothing when there is
// no factory.
ContentDialog *VocabPracticePage::_showDetails(const VocabModel &word) {
    const PracticeTheme t(this);
    const QString translation = ecma::trimmed(VocabPracticeModel::_translationOf(word));
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("detailsHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 8, 4);
    row->setSpacing(12);
    row->addWidget(VocabPracticeCardView::_playButton(m_model, word, false), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *headword = practiceLabel(word.word, 22, QFont::Bold, t.headingText());
    headword->setObjectName(QStringLiteral("detailsHeadword"));
    titles->addWidget(headword);
    if (!translation.isEmpty()) {
        // Left-aligned under the headword, whatever the script's direction.
        auto *sub = practiceLabel(translation, 14, QFont::Normal, t.mutedText(), Qt::AlignLeft | Qt::AlignAbsolute);
        sub->setObjectName(QStringLiteral("detailsTranslation"));
        titles->addWidget(sub);
    }
    titles->addStretch(1);
    row->addLayout(titles, 1);
    auto *closeButton = new IconButton(Icons::Close, QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("detailsClose"));
    closeButton->setColor(t.mutedText());
    row->addWidget(closeButton, 0, Qt::AlignTop);

    QWidget *details = m_makeDetails ? m_makeDetails(word) : nullptr;
    auto *body = new DetailsDialogBody(header, details);
    body->setObjectName(QStringLiteral("wordDetails"));
    ContentDialogOptions options;
    options.background = t.practiceRaised();
    options.maxWidth = 600;
    options.margin = 16;
    ContentDialog *dialog = openContentDialog(this, body, options);
    // openContentDialog may return null. The close button is wired to finish() and given the focus
    // only when a dialog actually opened.
    if (dialog) {
        connect(closeButton, &QAbstractButton::clicked, dialog, [dialog] { dialog->finish(); });
        closeButton->setFocus(Qt::OtherFocusReason);
    }
    return dialog;
}
