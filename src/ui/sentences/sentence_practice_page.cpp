#include "ui/sentences/sentence_practice_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/bedtime_podcast_page.h"
#include "ui/sentences/exercise_card_view.h"
#include "ui/sentences/practice_screen_parts.h"
#include "ui/sentences/practice_setup_view.h"
#include "ui/shared/app_bar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Mode = SentencePracticeModel::Mode;
using Phase = SentencePracticeModel::Phase;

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
} // namespace

SentencePracticePage::SentencePracticePage(std::vector<SentenceModel> sentences, PodcastOpener openPodcast,
                                           QWidget *parent)
    : QWidget(parent), m_model(new SentencePracticeModel(this)), m_sentences(std::move(sentences)),
      m_openPodcast(std::move(openPodcast)) {
    if (!m_openPodcast)
        m_openPodcast = [](QWidget *context, std::vector<SentenceModel> list) {
            detach(BedtimePodcastPage::open(context, std::move(list)), QStringLiteral("Opening the podcast failed"));
        };
    setObjectName(QStringLiteral("sentencePracticePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(QStringLiteral("Practice"), true, this);
    m_appBar->setTitleCentered(true);
    layout->addWidget(m_appBar);
    m_stack = new QStackedWidget;
    layout->addWidget(new PracticeFrame(m_stack), 1);

    connect(m_model, &SentencePracticeModel::phaseChanged, this, &SentencePracticePage::showPhase);
    connect(m_model, &SentencePracticeModel::cardChanged, this, [this] { rebuildCard(true); });
    connect(m_model, &SentencePracticeModel::answerChanged, this, [this] { rebuildCard(false); });
    connect(m_model, &SentencePracticeModel::failed, this, [this](const QString &message) {
        showSnackbar(this, QStringLiteral("Error"), message);
    });
    // Colours are read when the screens are built: build the shown one again.
    connect(&AppTheme::instance(), &AppTheme::changed, this, &SentencePracticePage::showPhase);
    showPhase();
    detach(m_model->_loadSetup(), QStringLiteral("Practice setup failed"));
}

SentencePracticePage::~SentencePracticePage() {
    // Leaving the page ends the session and its sound.
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop(), QStringLiteral("Stopping the player failed"));
}

QCoro::Task<> SentencePracticePage::open(const QWidget *context, std::vector<SentenceModel> sentences,
                                         PodcastOpener openPodcast) {
    QPointer<QWidget> anchor(const_cast<QWidget *>(context));
    co_await appAudioPlayer().stop();
    if (!anchor)
        co_return;
    co_await Navigator::pushAndWait(anchor, new SentencePracticePage(std::move(sentences), std::move(openPodcast)));
}

QCoro::Task<> SentencePracticePage::openPodcast(QPointer<SentencePracticePage> self) {
    co_await appAudioPlayer().stop();
    if (!self || !self->m_openPodcast)
        co_return;
    // The podcast page is pushed over this one; nothing waits for it to close.
    self->m_openPodcast(self, self->m_sentences);
}

void SentencePracticePage::close() { Navigator::pop(this); }

QWidget *SentencePracticePage::currentScreen() const { return m_screen; }

void SentencePracticePage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceBg());
}

void SentencePracticePage::showPhase() {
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
    case Phase::setup:
        m_screen = new PracticeSetupView(m_model, int(m_sentences.size()),
                                         [this] { detach(openPodcast(this), QStringLiteral("Opening the podcast failed")); });
        break;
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

void SentencePracticePage::focusFirstControl() {
    if (!isVisible())
        return;
    QWidget *target = m_card ? m_card->firstControl() : nullptr;
    if (!target)
        target = firstFocusable(m_screen);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void SentencePracticePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The page stack hands focus to the page itself once it is shown; the
    // first control of the screen takes it from there.
    QTimer::singleShot(0, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == this || !focus->isVisible())
            focusFirstControl();
    });
}

QWidget *SentencePracticePage::buildSession() {
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("practiceSession"));
    auto *col = new QVBoxLayout(screen);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const auto *card = m_model->currentCard();
    m_header = new PracticeHeader(ExerciseCardView::_modeBadge(card ? card->mode : Mode::recall, this), m_model->index(),
                                  int(m_model->queue().size()));
    col->addWidget(m_header);
    m_card = new ExerciseCardView(m_model);
    auto *cardHost = new QWidget;
    m_cardHost = new QVBoxLayout(cardHost);
    m_cardHost->setContentsMargins(0, 0, 0, 0);
    m_cardHost->addWidget(m_card);
    m_cardHost->addStretch(1);
    col->addWidget(practiceScroll(cardHost, QMargins(16, 16, 16, 16)), 1);
    auto *barHost = new QWidget;
    m_barHost = new QVBoxLayout(barHost);
    m_barHost->setContentsMargins(0, 0, 0, 0);
    m_bar = buildBottomBar();
    m_barHost->addWidget(m_bar);
    col->addWidget(practiceColumn(barHost, QMargins(16, 8, 16, 16)));
    return screen;
}

QWidget *SentencePracticePage::buildBottomBar() {
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("practiceBottomBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    SentencePracticeModel *model = m_model;
    const auto *card = model->currentCard();
    if (!card)
        return bar;
    const PracticeTheme t(this);
    if (model->revealed()) {
        const QList<std::tuple<QString, QColor, ReviewGrade>> grades = {
            {QStringLiteral("Repeat"), t.practiceError(), ReviewGrade::again},
            {QStringLiteral("Hard"), t.practiceWarning(), ReviewGrade::hard},
            {QStringLiteral("Good"), t.practiceSuccess(), ReviewGrade::good},
            {QStringLiteral("Easy"), t.practiceInfo(), ReviewGrade::easy},
        };
        for (const auto &[label, color, grade] : grades) {
            auto *b = new PracticeGradeButton(label, color, [model, grade = grade] {
                detach(model->_grade(grade), QStringLiteral("Grading failed"));
            });
            b->setObjectName(QStringLiteral("grade") + label);
            b->installEventFilter(new SwallowDoubleClick(b));
            row->addWidget(b);
        }
        return bar;
    }
    QString label;
    Icons::Glyph icon = Icons::Visibility;
    std::function<void()> action = [model] { model->reveal(); };
    switch (card->mode) {
    case Mode::recall: label = QStringLiteral("Reveal"); break;
    case Mode::cloze: label = QStringLiteral("Check answer"); break;
    case Mode::unscramble:
    case Mode::dictation: label = QStringLiteral("Check"); break;
    case Mode::speaking:
        if (model->part() < card->parts.size() - 1) {
            label = QStringLiteral("Next sentence");
            icon = Icons::ArrowForward;
            action = [model] { model->nextPart(); };
        } else {
            label = QStringLiteral("Rate myself");
            icon = Icons::Grading;
        }
        break;
    case Mode::mcq: return bar; // choosing an option reveals the card
    }
    auto *button = new PracticePrimaryButton(label, icon, action);
    button->setObjectName(QStringLiteral("revealButton"));
    button->installEventFilter(new SwallowDoubleClick(button));
    row->addWidget(button);
    return bar;
}

QWidget *SentencePracticePage::buildSummary() {
    SentencePracticeModel *model = m_model;
    PracticeSummaryView::Look look;
    look.trophySize = 64;
    look.legendPx = 13;
    look.headingPx = 17;
    look.rowRadius = 14;
    look.rowPadding = 14;
    look.rowIcon = 22;
    look.rowIconTop = true;
    look.itemPx = 14;
    look.itemWeight = QFont::Medium;
    look.reasonPx = 12;
    look.emptyPadding = QMargins(24, 24, 24, 24);
    if (model->results().empty()) {
        PracticeSummaryView::NothingToPractise empty;
        empty.icon = Icons::CheckCircleOutline;
        empty.title = QStringLiteral("All caught up!");
        empty.message = QStringLiteral("Nothing is due for review right now. Do another lap to keep practising, or come "
                                       "back later.");
        empty.lap = QStringLiteral("Do another lap");
        empty.lapName = QStringLiteral("anotherLap");
        empty.onLap = [model] { detach(model->_startSession(true), QStringLiteral("Practice session failed")); };
        empty.back = QStringLiteral("Back to sentences");
        empty.backName = QStringLiteral("backToSentences");
        empty.onBack = [this] { close(); };
        return new PracticeSummaryView(empty, look);
    }
    const PracticeTheme t(nullptr);
    const auto counts = model->summaryCounts();
    PracticeSummaryView::Session session;
    session.reviewed = SentencePracticeModel::reviewedText(int(model->results().size()));
    session.classes = {
        {QStringLiteral("Struggled"), counts.struggled, t.practiceWarning()},
        {QStringLiteral("Good"), counts.good, t.practiceSuccess()},
        {QStringLiteral("Easy"), counts.easy, t.practiceAccent()},
    };
    session.unit = QStringLiteral("sentence");
    session.units = QStringLiteral("sentences");
    for (const auto &r : model->results())
        if (SentencePracticeModel::_needsWork(r))
            session.needsWork.append({r.sentence.english, SentencePracticeModel::reasonOf(r)});
    session.itemName = QStringLiteral("needsWorkSentence");
    session.onDone = [this] { close(); };
    session.onAgain = [model] { detach(model->_loadSetup(), QStringLiteral("Practice setup failed")); };
    return new PracticeSummaryView(session, look);
}

void SentencePracticePage::rebuildCard(bool newCard) {
    if (m_model->phase() != Phase::session || !m_card)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool moveFocus = focusWasIn(this, focus);
    const bool keyboard = focus && focus->property("keyboardFocus").toBool();
    const ExerciseCardView::FocusSpot spot = m_card->focusSpot();

    if (newCard) {
        const auto *card = m_model->currentCard();
        auto *header = new PracticeHeader(ExerciseCardView::_modeBadge(card->mode, this), m_model->index(),
                                          int(m_model->queue().size()));
        delete m_screen->layout()->replaceWidget(m_header, header); // the layout hands its old item over
        header->show();
        m_header->hide();
        m_header->deleteLater();
        m_header = header;
    }
    // Old controls may still be inside their own click handler: they go
    // later, and take no more input meanwhile (a second click of a double
    // click must not reach the next card).
    auto *card = new ExerciseCardView(m_model);
    delete m_cardHost->replaceWidget(m_card, card);
    card->show();
    m_card->setEnabled(false);
    m_card->hide();
    m_card->deleteLater();
    m_card = card;
    QWidget *bar = buildBottomBar();
    delete m_barHost->replaceWidget(m_bar, bar);
    bar->show();
    m_bar->setEnabled(false);
    m_bar->hide();
    m_bar->deleteLater();
    m_bar = bar;
    if (newCard && !m_model->revealed()) {
        if (auto *scroll = m_screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(0);
    }

    if (!moveFocus || !isVisible())
        return;
    const Qt::FocusReason reason = keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason;
    if (m_card->restoreFocus(spot, reason))
        return;
    QWidget *target = nullptr;
    if (m_model->revealed())
        target = m_bar->findChild<PracticeGradeButton *>();
    else if (newCard)
        target = m_card->firstControl();
    if (!target)
        target = firstFocusable(m_bar);
    if (!target)
        target = firstFocusable(m_card);
    if (target)
        target->setFocus(reason);
}
