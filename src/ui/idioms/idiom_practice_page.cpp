#include "ui/idioms/idiom_practice_page.h"

#include "core/base/detach.h"
#include "ui/idioms/idiom_practice_setup_view.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/practice_screen_parts.h"
#include "ui/shared/app_bar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/practice_summary_view.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Mode = IdiomPracticeModel::Mode;
using Phase = IdiomPracticeModel::Phase;

namespace {
constexpr QRgb kPurple = 0xFF9C27B0;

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

QString quoted(const QString &text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

QLabel *centred(const QString &text, double px, int weight, const QColor &color, const QString &name) {
    auto *label = practiceLabel(text, px, weight, color, Qt::AlignHCenter);
    label->setObjectName(name);
    return label;
}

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

IdiomPracticePage::IdiomPracticePage(QWidget *parent) : QWidget(parent), m_model(new IdiomPracticeModel(this)) {
    setObjectName(QStringLiteral("idiomPracticePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(QStringLiteral("Idiom practice"), true, this);
    m_appBar->setTitleCentered(true);
    layout->addWidget(m_appBar);
    m_stack = new QStackedWidget;
    layout->addWidget(new PracticeFrame(m_stack), 1);

    connect(m_model, &IdiomPracticeModel::phaseChanged, this, &IdiomPracticePage::showPhase);
    connect(m_model, &IdiomPracticeModel::cardChanged, this, &IdiomPracticePage::rebuildCard);
    connect(m_model, &IdiomPracticeModel::failed, this, [this](const QString &message) {
        showSnackbar(this, QStringLiteral("Error"), message);
    });
    // Colours are read when the screens are built: build the shown one again.
    connect(&AppTheme::instance(), &AppTheme::changed, this, &IdiomPracticePage::showPhase);
    showPhase();
    detach(m_model->_loadSetup(), QStringLiteral("Idiom practice setup failed"));
}

void IdiomPracticePage::close() { Navigator::pop(this); }

void IdiomPracticePage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceBg());
}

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

void IdiomPracticePage::showPhase() {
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
    case Phase::setup: m_screen = new IdiomPracticeSetupView(m_model); break;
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

void IdiomPracticePage::focusFirstControl() {
    if (!isVisible())
        return;
    QWidget *target = m_card ? firstFocusable(m_card) : nullptr;
    if (!target && m_bar)
        target = firstFocusable(m_bar);
    if (!target)
        target = firstFocusable(m_screen);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void IdiomPracticePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The page stack hands focus to the page itself once it is shown; the
    // first control of the screen takes it from there.
    QTimer::singleShot(0, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == this || !focus->isVisible())
            focusFirstControl();
    });
}

QWidget *IdiomPracticePage::buildSession() {
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("practiceSession"));
    auto *col = new QVBoxLayout(screen);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const Card *card = m_model->currentCard();
    m_header = new PracticeHeader(_modeBadge(card ? card->mode : Mode::flashcard, this), m_model->index(),
                                  int(m_model->cards().size()));
    col->addWidget(m_header);
    auto *cardHost = new QWidget;
    m_cardHost = new QVBoxLayout(cardHost);
    m_cardHost->setContentsMargins(0, 0, 0, 0);
    m_card = card ? _buildCard(*card) : new QWidget;
    m_cardHost->addWidget(m_card);
    m_cardHost->addStretch(1);
    col->addWidget(practiceScroll(cardHost, QMargins(16, 16, 16, 16)), 1);
    auto *barHost = new QWidget;
    m_barHost = new QVBoxLayout(barHost);
    m_barHost->setContentsMargins(0, 0, 0, 0);
    m_bar = _bottomBar(card);
    m_barHost->addWidget(m_bar);
    col->addWidget(practiceColumn(barHost, QMargins(16, 8, 16, 12)));
    return screen;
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
    if (model->results().empty()) {
        PracticeSummaryView::NothingToPractise empty;
        empty.icon = Icons::MenuBook;
        empty.title = QStringLiteral("Nothing to practise yet");
        empty.message = QStringLiteral("Add some idioms first, or do a lap over everything to keep them fresh.");
        empty.messageName = QStringLiteral("emptyText");
        empty.lap = QStringLiteral("Do a lap");
        empty.lapName = QStringLiteral("doALap");
        empty.onLap = [model] { detach(model->_startSession(true), QStringLiteral("Idiom practice session failed")); };
        empty.back = QStringLiteral("Back to idioms");
        empty.backName = QStringLiteral("backToIdioms");
        empty.onBack = [this] { close(); };
        return new PracticeSummaryView(empty, look);
    }
    const PracticeTheme t(nullptr);
    const auto counts = model->summaryCounts();
    PracticeSummaryView::Session session;
    session.reviewed = IdiomPracticeModel::reviewedText(int(model->results().size()));
    session.classes = {
        {QStringLiteral("Struggled"), counts.struggled, t.practiceWarning()},
        {QStringLiteral("Hard"), counts.hard, t.practiceWarning()},
        {QStringLiteral("Good"), counts.good, t.practiceSuccess()},
        {QStringLiteral("Easy"), counts.easy, t.practiceAccent()},
    };
    session.unit = QStringLiteral("idiom");
    session.units = QStringLiteral("idioms");
    for (const auto &r : model->results())
        if (IdiomPracticeModel::_needsWork(r))
            session.needsWork.append({r.idiom.idiom, IdiomPracticeModel::reasonOf(r)});
    session.itemName = QStringLiteral("needsWorkIdiom");
    session.onDone = [this] { close(); };
    session.onAgain = [model] { detach(model->_loadSetup(), QStringLiteral("Idiom practice setup failed")); };
    return new PracticeSummaryView(session, look);
}

QWidget *IdiomPracticePage::_buildCard(const Card &card) {
    QWidget *body = nullptr;
    switch (card.mode) {
    case Mode::flashcard: body = _flashcardBody(card); break;
    case Mode::meaningMcq: body = _mcqBody(card, true); break;
    case Mode::idiomMcq: body = _mcqBody(card, false); break;
    case Mode::context: body = _mcqBody(card, false, true); break;
    }
    body->setObjectName(QStringLiteral("cardBody"));
    auto *shell = cardShell(body);
    shell->setObjectName(QStringLiteral("practiceCard"));
    return shell;
}

QWidget *IdiomPracticePage::_flashcardBody(const Card &card) {
    const PracticeTheme t(this);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 4, 0, 0);
    col->setSpacing(0);
    col->addWidget(centred(quoted(card.idiom.idiom), 24, QFont::Bold, t.headingText(), QStringLiteral("promptText")));
    col->addSpacing(16);
    if (!m_model->revealed()) {
        col->addWidget(centred(QStringLiteral("Recall what it means, then reveal."), 14, QFont::Normal, t.mutedText(),
                               QStringLiteral("hintText")));
        return body;
    }
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, t.practiceBorder());
    line->setPalette(pal);
    col->addWidget(line);
    col->addSpacing(8);
    col->addWidget(centred(card.idiom.meaning, 15.5, QFont::DemiBold, t.headingText(), QStringLiteral("meaningText")));
    if (!card.idiom.examples.isEmpty()) {
        col->addSpacing(12);
        auto *example = centred(quoted(card.idiom.examples.first()), 13, QFont::Normal, t.mutedText(),
                                QStringLiteral("exampleText"));
        QFont italic = example->font();
        italic.setItalic(true);
        example->setFont(italic);
        col->addWidget(example);
    }
    return body;
}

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
        col->addWidget(centred(quoted(text), 16, QFont::DemiBold, t.headingText(), QStringLiteral("promptText")));
        hint = QStringLiteral("Which idiom fits the gap?");
    } else if (showsIdiom) {
        col->addWidget(centred(quoted(mcq.prompt), 22, QFont::Bold, t.headingText(), QStringLiteral("promptText")));
        hint = QStringLiteral("What does it mean?");
    } else {
        col->addWidget(centred(mcq.prompt, 16, QFont::DemiBold, t.headingText(), QStringLiteral("promptText")));
        hint = QStringLiteral("Which idiom means this?");
    }
    col->addSpacing(6);
    col->addWidget(centred(hint, 13, QFont::Normal, t.mutedText(), QStringLiteral("hintText")));
    col->addSpacing(16);
    IdiomPracticeModel *model = m_model;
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

QWidget *IdiomPracticePage::_bottomBar(const Card *card) {
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("practiceBottomBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!card)
        return bar;
    IdiomPracticeModel *model = m_model;
    const PracticeTheme t(this);
    if (model->revealed()) {
        const QList<std::tuple<QString, QColor, IdiomGrade>> grades = {
            {QStringLiteral("Repeat"), t.practiceError(), IdiomGrade::again},
            {QStringLiteral("Hard"), t.practiceWarning(), IdiomGrade::hard},
            {QStringLiteral("Good"), t.practiceSuccess(), IdiomGrade::good},
            {QStringLiteral("Easy"), t.practiceInfo(), IdiomGrade::easy},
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
    if (card->mode == Mode::flashcard) {
        auto *reveal = new PracticePrimaryButton(QStringLiteral("Reveal"), Icons::Visibility, [model] { model->reveal(); });
        reveal->setObjectName(QStringLiteral("revealButton"));
        reveal->installEventFilter(new SwallowDoubleClick(reveal));
        row->addWidget(reveal);
        return bar;
    }
    // The options are the controls of a choice card.
    bar->setFixedHeight(8);
    return bar;
}

void IdiomPracticePage::rebuildCard() {
    if (m_model->phase() != Phase::session || !m_card)
        return;
    const Card *card = m_model->currentCard();
    if (!card)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool moveFocus = focusWasIn(this, focus);
    const bool keyboard = focus && focus->property("keyboardFocus").toBool();
    const bool newCard = !m_model->revealed();

    if (newCard) {
        auto *header = new PracticeHeader(_modeBadge(card->mode, this), m_model->index(), int(m_model->cards().size()));
        delete m_screen->layout()->replaceWidget(m_header, header); // the layout hands its old item over
        header->show();
        m_header->hide();
        m_header->deleteLater();
        m_header = header;
    }
    // Old controls may still be inside their own click handler: they go
    // later, and take no more input meanwhile.
    QWidget *body = _buildCard(*card);
    delete m_cardHost->replaceWidget(m_card, body);
    body->show();
    m_card->setEnabled(false);
    m_card->hide();
    m_card->deleteLater();
    m_card = body;
    QWidget *bar = _bottomBar(card);
    delete m_barHost->replaceWidget(m_bar, bar);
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
    // An answered card goes on with the grade buttons, a new one with its first control.
    QWidget *target = m_model->revealed() ? firstFocusable(m_bar) : firstFocusable(m_card);
    if (!target)
        target = firstFocusable(m_bar);
    if (target)
        target->setFocus(reason);
}
