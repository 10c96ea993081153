#include "ui/vocabulary/vocab_practice_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "ui/overlay/content_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/practice_screen_parts.h"
#include "ui/shared/app_bar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/vocabulary/vocab_practice_card_view.h"
#include "ui/vocabulary/vocab_practice_setup_view.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Mode = VocabPracticeModel::Mode;
using Phase = VocabPracticeModel::Phase;

namespace {
// The second press of a double click lands on whatever button the bar shows
// after the first one acted: it must not grade or reveal the next card.
class SwallowDoubleClick : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::MouseButtonDblClick; }
};

// The first control inside root that Tab would reach; scroll areas, which
// take focus only for scrolling by keys, are passed over.
QWidget *firstFocusable(QWidget *root) {
    for (QWidget *w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(root) &&
            !qobject_cast<QAbstractScrollArea *>(w))
            return w;
    return nullptr;
}

// Focus follows the screens: moved when it was inside the page, nowhere, or
// left on a page that is hidden now (the one this page was pushed over).
bool focusWasIn(const QWidget *area, QWidget *focus) {
    return !focus || focus == area || area->isAncestorOf(focus) || !focus->isVisible();
}

// The details dialog's body: a header row, a line and the scrolling details.
// Its height is what it all needs, so the dialog is only as tall as that.
class DetailsDialogBody : public QWidget {
public:
    DetailsDialogBody(QWidget *header, QWidget *details) : m_header(header), m_details(details) {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(header);
        if (!details) {
            col->addSpacing(12);
            return;
        }
        {
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFixedHeight(1);
            QPalette pal = line->palette();
            pal.setColor(QPalette::WindowText, PracticeTheme(this).practiceBorder());
            line->setPalette(pal);
            col->addWidget(line);
            auto *inner = new QWidget;
            auto *innerCol = new QVBoxLayout(inner);
            innerCol->setContentsMargins(16, 4, 16, 16);
            innerCol->addWidget(details);
            m_scroll = new QScrollArea;
            m_scroll->setObjectName(QStringLiteral("detailsScroll"));
            m_scroll->setWidgetResizable(true);
            m_scroll->setFrameShape(QFrame::NoFrame);
            m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_scroll->viewport()->setAutoFillBackground(false);
            m_scroll->setWidget(inner);
            inner->setAutoFillBackground(false);
            col->addWidget(m_scroll, 1);
        }
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        int h = (m_header->hasHeightForWidth() ? m_header->heightForWidth(w) : m_header->sizeHint().height()) + 12;
        if (m_details) {
            const int inner = std::max(0, w - 32);
            h += (m_details->hasHeightForWidth() ? m_details->heightForWidth(inner) : m_details->sizeHint().height()) +
                 20;
        }
        return h;
    }
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }

private:
    QWidget *m_header;
    QWidget *m_details;
    QScrollArea *m_scroll = nullptr;
};
} // namespace

VocabPracticePage::VocabPracticePage(DetailsFactory makeDetails, QWidget *parent)
    : QWidget(parent), m_model(new VocabPracticeModel(this)), m_makeDetails(std::move(makeDetails)) {
    setObjectName(QStringLiteral("vocabPracticePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(QStringLiteral("Vocabulary practice"), true, this);
    m_appBar->setTitleCentered(true);
    layout->addWidget(m_appBar);
    m_stack = new QStackedWidget;
    layout->addWidget(new PracticeFrame(m_stack), 1);

    connect(m_model, &VocabPracticeModel::phaseChanged, this, &VocabPracticePage::showPhase);
    connect(m_model, &VocabPracticeModel::cardChanged, this, [this] {
        const bool newCard = m_model->cardSerial() != m_shownSerial;
        rebuildCard(newCard);
    });
    connect(m_model, &VocabPracticeModel::failed, this, [this](const QString &message) {
        showSnackbar(this, QStringLiteral("Error"), message);
    });
    // Colours are read when the screens are built: build the shown one again.
    connect(&AppTheme::instance(), &AppTheme::changed, this, &VocabPracticePage::showPhase);
    showPhase();
    detach(m_model->_loadSetup(), QStringLiteral("Vocabulary practice setup failed"));
}

VocabPracticePage::~VocabPracticePage() {
    // Leaving the page ends the session and its sound.
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop(), QStringLiteral("Stopping the player failed"));
}

QCoro::Task<> VocabPracticePage::open(const QWidget *context, DetailsFactory makeDetails) {
    QPointer<QWidget> anchor(const_cast<QWidget *>(context));
    co_await appAudioPlayer().stop();
    if (!anchor)
        co_return;
    co_await Navigator::pushAndWait(anchor, new VocabPracticePage(std::move(makeDetails)));
}

void VocabPracticePage::close() { Navigator::pop(this); }

void VocabPracticePage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceBg());
}

void VocabPracticePage::showPhase() {
    QWidget *old = m_screen;
    m_header = nullptr;
    m_card = nullptr;
    m_bar = nullptr;
    m_cardHost = m_barHost = nullptr;
    switch (m_model->phase()) {
    case Phase::loading: {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("practiceLoading"));
        auto *l = new QVBoxLayout(box);
        l->addWidget(new BusyIndicator(36), 0, Qt::AlignCenter);
        m_screen = box;
        break;
    }
    case Phase::setup: m_screen = new VocabPracticeSetupView(m_model); break;
    case Phase::session: m_screen = buildSession(); break;
    case Phase::summary: m_screen = buildSummary(); break;
    }
    QWidget *focus = QApplication::focusWidget();
    const bool moveFocus = focusWasIn(this, focus) || (old && old->isAncestorOf(focus));
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    if (old) {
        m_stack->removeWidget(old);
        old->setEnabled(false);
        old->hide();
        old->deleteLater();
    }
    if (moveFocus)
        focusFirstControl();
}

void VocabPracticePage::focusFirstControl() {
    if (!isVisible())
        return;
    QWidget *target = m_card ? m_card->firstControl() : nullptr;
    if (!target && m_bar)
        target = firstFocusable(m_bar);
    if (!target)
        target = firstFocusable(m_screen);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void VocabPracticePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The page stack hands focus to the page itself once it is shown; the
    // first control of the screen takes it from there.
    QTimer::singleShot(0, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == this || !focus->isVisible())
            focusFirstControl();
    });
}

QWidget *VocabPracticePage::buildSession() {
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("practiceSession"));
    auto *col = new QVBoxLayout(screen);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const auto *card = m_model->currentCard();
    m_shownSerial = m_model->cardSerial();
    m_header = new PracticeHeader(VocabPracticeCardView::_modeBadge(card ? card->mode : Mode::flashcard, this),
                                  m_model->index(), int(m_model->cards().size()));
    col->addWidget(m_header);
    m_card = new VocabPracticeCardView(m_model);
    auto *cardHost = new QWidget;
    m_cardHost = new QVBoxLayout(cardHost);
    m_cardHost->setContentsMargins(0, 0, 0, 0);
    m_cardHost->addWidget(m_card);
    m_cardHost->addStretch(1);
    col->addWidget(practiceScroll(cardHost, QMargins(16, 16, 16, 16)), 1);
    auto *barHost = new QWidget;
    m_barHost = new QVBoxLayout(barHost);
    m_barHost->setContentsMargins(0, 0, 0, 0);
    m_bar = _bottomBar();
    m_barHost->addWidget(m_bar);
    col->addWidget(practiceColumn(barHost, QMargins(16, 8, 16, 16)));
    return screen;
}

QWidget *VocabPracticePage::buildSummary() {
    VocabPracticeModel *model = m_model;
    const PracticeSummaryView::Look look;
    PracticeSummaryView *view = nullptr;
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
        for (const auto &r : model->results())
            if (VocabPracticeModel::_needsWork(r))
                session.needsWork.append({r.word.word, VocabPracticeModel::reasonOf(r)});
        session.itemName = QStringLiteral("needsWorkWord");
        session.onDone = [this] { close(); };
        session.onAgain = [model] { detach(model->_loadSetup(), QStringLiteral("Vocabulary practice setup failed")); };
        view = new PracticeSummaryView(session, look);
    }
    view->setObjectName(QStringLiteral("vocabSummary"));
    return view;
}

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
    const PracticeTheme t(this);
    if (model->revealed()) {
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
        const QList<std::tuple<QString, QColor, VocabGrade>> grades = {
            {QStringLiteral("Repeat"), t.practiceError(), VocabGrade::again},
            {QStringLiteral("Hard"), t.practiceWarning(), VocabGrade::hard},
            {QStringLiteral("Good"), t.practiceSuccess(), VocabGrade::good},
            {QStringLiteral("Easy"), t.practiceInfo(), VocabGrade::easy},
        };
        for (const auto &[label, color, grade] : grades) {
            auto *b = new PracticeGradeButton(label, color, [model, grade = grade] {
                detach(model->_grade(grade), QStringLiteral("Grading failed"));
            });
            b->setObjectName(QStringLiteral("grade") + label);
            b->installEventFilter(new SwallowDoubleClick(b));
            row->addWidget(b);
        }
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
    button->installEventFilter(new SwallowDoubleClick(button));
    col->addWidget(button);
    return bar;
}

void VocabPracticePage::rebuildCard(bool newCard) {
    if (m_model->phase() != Phase::session || !m_card)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool moveFocus = focusWasIn(this, focus);
    const bool keyboard = focus && focus->property("keyboardFocus").toBool();
    m_shownSerial = m_model->cardSerial();

    if (newCard) {
        const auto *card = m_model->currentCard();
        auto *header = new PracticeHeader(VocabPracticeCardView::_modeBadge(card->mode, this), m_model->index(),
                                          int(m_model->cards().size()));
        m_screen->layout()->replaceWidget(m_header, header);
        header->show();
        m_header->hide();
        m_header->deleteLater();
        m_header = header;
    }
    // Old controls may still be inside their own click handler: they go
    // later, and take no more input meanwhile.
    auto *card = new VocabPracticeCardView(m_model);
    m_cardHost->replaceWidget(m_card, card);
    card->show();
    m_card->setEnabled(false);
    m_card->hide();
    m_card->deleteLater();
    m_card = card;
    QWidget *bar = _bottomBar();
    m_barHost->replaceWidget(m_bar, bar);
    bar->show();
    m_bar->setEnabled(false);
    m_bar->hide();
    m_bar->deleteLater();
    m_bar = bar;
    if (newCard) {
        if (auto *scroll = m_screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(0);
    }

    if (!moveFocus || !isVisible())
        return;
    const Qt::FocusReason reason = keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason;
    QWidget *target = nullptr;
    if (m_model->revealed())
        target = m_bar->findChild<PracticeGradeButton *>();
    else
        target = m_card->firstControl();
    if (!target)
        target = firstFocusable(m_bar);
    if (!target)
        target = firstFocusable(m_card);
    if (target)
        target->setFocus(reason);
}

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
    if (dialog) {
        connect(closeButton, &QAbstractButton::clicked, dialog, [dialog] { dialog->finish(); });
        closeButton->setFocus(Qt::OtherFocusReason);
    }
    return dialog;
}
