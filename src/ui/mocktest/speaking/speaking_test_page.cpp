/*
 * Runs a speaking interview as a timed test page. A SpeakingInterview holds the test, the timings
 * from settings, the timed session and the recorder, and the page only shows its state. A stack
 * first shows a microphone-setup spinner and switches to the interview view when the interview
 * emits started. Each changed signal calls refresh(), which redraws the clock, the recording mark
 * or banner, and either the question card or the Part 2 cue card with its notes field, while the
 * main button forwards to press(). When the session ends, resultPage() hands the interview's
 * timings and recordings to SpeakingResultPage, and wrapUp() discards them only after an abort.
 */
#include "ui/mocktest/speaking/speaking_test_page.h"

#include "core/base/detach.h"
#include "core/mocktest/speaking/speaking_interview.h"
#include "core/base/service_locator.h"
#include "core/settings/settings_service.h"
#include "ui/mocktest/speaking/role_card.h"
#include "ui/mocktest/speaking/speaking_result_page.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/shared/plain_text_editor.h"
#include "ui/shared/practice_buttons.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Uses the saved speaking timings when a SettingsService is registered, otherwise
// default-constructed SpeakingTimings.
SpeakingTimings timingsNow() {
    if (auto *settings = Services::find<SettingsService>())
        return settings->speakingTimings();
    return SpeakingTimings{};
}

// The warm colour at a given alpha out of 255, for example 31 for the banner fill and 128 for the
// cue card's border.
QColor warmAlpha(int alpha) {
    QColor c = MockTestColors::warm();
    c.setAlpha(alpha);
    return c;
}

// The icon is aligned to the top, so with wrapped text it sits beside the first line; the text
// takes all the remaining width.
QHBoxLayout *iconRow(GlyphView *icon, QLabel *text, int gap) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return row;
}

// Each bullet gets its own line with a bullet and two spaces; an empty list gives an empty string.
QString bulletsText(const QStringList &bullets) {
    QStringList lines;
    for (const QString &b : bullets)
        lines << QStringLiteral("•  ") + b;
    return lines.join(QLatin1Char('\n'));
}
} // namespace

SpeakingTestPage::SpeakingTestPage(const SpeakingTest &test, std::unique_ptr<AudioRecorderBackend> recorder, QWidget *parent)
    : TimedTestPage(0, Texts{QStringLiteral("This attempt is discarded, along with any notes you made.")}, parent) {
    setObjectName(QStringLiteral("speakingTestPage"));
    // The interview is created before buildInterview(), and it is given the base page's session,
    // so the interview's state and the timed session share one object.
    m_interview = std::make_unique<SpeakingInterview>(test, timingsNow(), session(), std::move(recorder));
    hideClockAndSubmit();

    m_stack = new QStackedWidget;
    auto *setup = new QWidget;
    auto *setupColumn = new QVBoxLayout(setup);
    setupColumn->addStretch(1);
    auto *spinner = new BusyIndicator(28, setup);
    spinner->setColor(MockTestColors::warm());
    setupColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    setupColumn->addSpacing(20);
    auto *setupText = roleLabel(QStringLiteral("Setting up the microphone…"), FontRole(16), RoleColors::muted(), setup);
    setupText->setObjectName(QStringLiteral("setupText"));
    setupText->setAlignment(Qt::AlignHCenter);
    setupColumn->addWidget(setupText);
    setupColumn->addStretch(1);
    m_stack->addWidget(setup);
    // Stack index 0 is the setup view and index 1 is the interview; started and focusMainButton()
    // rely on these positions.
    m_stack->addWidget(buildInterview());
    setBody(m_stack);
    // The page chrome stays hidden during microphone setup and is shown only when the interview
    // starts.
    setChromeVisible(false);

    // Both signals are connected before begin() is called below, so neither a change nor the start
    // can be missed.
    connect(m_interview.get(), &SpeakingInterview::changed, this, &SpeakingTestPage::refresh);
    connect(m_interview.get(), &SpeakingInterview::started, this, [this] {
        m_stack->setCurrentIndex(1);
        setChromeVisible(true);
        // The timed page is started only once the interview reports it has started, not while the
        // microphone is being set up.
        start();
        // Space and Return act at once; the page pushed after this lands there too.
        setFocusProxy(m_button);
        focusMainButton();
    });
    // begin() runs as a detached task; if it fails, the given text is what the failure is reported
    // with.
    detach(m_interview->begin(), QStringLiteral("The interview could not start"));
}

SpeakingTestPage::~SpeakingTestPage() = default;

QWidget *SpeakingTestPage::buildInterview() {
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = plainScroll(page);
    // Kept so refresh() can later scroll the cue card into view.
    m_scroll = scroll;
    // A control that takes the focus in a short window is scrolled into
    // view, however the focus came (Tab from the main button passes by the
    // scroll area and would leave the notes below the fold).
    // The whole control, not just its caret line as ensureWidgetVisible() would.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        // Ignores focus leaving the app and focus on widgets outside this scroll area's content.
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(scroll->widget(), QPoint()), now->size());
        // The margins are half the control's size, plus 16 pixels vertically, around its centre,
        // so the whole control and a little space around it are brought into view; a
        // 100-pixel-tall notes field needs 66 pixels above and below its centre.
        scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2 + 16);
    });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(0);

    // The banner when this moment is not recorded.
    auto *banner = new RoleCard(RoleColors::fixed(warmAlpha(31)), {}, 10, 0, content);
    banner->setObjectName(QStringLiteral("noMicBanner"));
    auto *bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(12, 8, 12, 8);
    bannerRow->setSpacing(8);
    bannerRow->addWidget(new GlyphView(Icons::MicNone, 16, MockTestColors::warm(), false, banner), 0, Qt::AlignTop);
    m_bannerText = roleLabel(QString(), FontRole(12.5), RoleColors::body(), banner);
    m_bannerText->setObjectName(QStringLiteral("bannerText"));
    bannerRow->addWidget(m_bannerText, 1);
    m_banner = banner;
    // The banner sits above the recording mark; refresh() shows it only when the interview has
    // banner text.
    column->addWidget(banner);

    // The recording mark.
    m_recording = new QWidget(content);
    m_recording->setObjectName(QStringLiteral("recordingIndicator"));
    auto *recRow = new QHBoxLayout(m_recording);
    recRow->setContentsMargins(0, 0, 0, 0);
    recRow->setSpacing(8);
    recRow->addStretch(1);
    auto *dot = new RoleCard(RoleColors::fixed(MockTestColors::warm()), {}, 5, 0, m_recording);
    dot->setFixedSize(10, 10);
    recRow->addWidget(dot, 0, Qt::AlignVCenter);
    recRow->addWidget(roleLabel(QStringLiteral("Recording"), FontRole(13, QFont::DemiBold), RoleColors::muted(),
                                m_recording));
    recRow->addStretch(1);
    // refresh() shows the mark only when showsRecording() is true.
    column->addWidget(m_recording);
    // Said until the microphone's sound flows, in the mark's place.
    m_gettingReady = roleLabel(SpeakingInterview::gettingReadyText(), FontRole(13, QFont::DemiBold), RoleColors::muted(),
                               content);
    m_gettingReady->setObjectName(QStringLiteral("microphoneGettingReady"));
    m_gettingReady->setAlignment(Qt::AlignHCenter);
    // Shown only while microphoneGettingReady() is true, in the same place as the recording mark.
    column->addWidget(m_gettingReady);
    column->addSpacing(8);

    // The moment's clock.
    m_label = roleLabel(QString(), FontRole(13), RoleColors::muted(), content);
    m_label->setObjectName(QStringLiteral("timerLabel"));
    m_label->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_label);
    column->addSpacing(4);
    m_time = roleLabel(QString(), FontRole(44, QFont::Bold), RoleColors::fixed(MockTestColors::accent()), content);
    m_time->setObjectName(QStringLiteral("timerText"));
    m_time->setAlignment(Qt::AlignHCenter);
    // No wrapping, so the large clock text stays on one line.
    m_time->setWordWrap(false);
    column->addWidget(m_time);
    m_note = roleLabel(QString(), FontRole(12), RoleColors::muted(), content);
    m_note->setObjectName(QStringLiteral("timerNote"));
    m_note->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_note);
    column->addSpacing(20);

    // The question card.
    auto *question = new RoleCard(RoleColors::cardSurface(), RoleColors::subtleBorder(), 16, 1, content);
    question->setObjectName(QStringLiteral("questionCard"));
    auto *qColumn = new QVBoxLayout(question);
    qColumn->setContentsMargins(20, 20, 20, 20);
    qColumn->setSpacing(0);
    auto *qTop = new QHBoxLayout;
    qTop->setSpacing(8);
    m_topic = roleLabel(QString(), FontRole(12, QFont::Bold), RoleColors::fixed(MockTestColors::warm()), question);
    m_topic->setObjectName(QStringLiteral("topicChip"));
    m_topic->setWordWrap(false);
    m_topic->setContentsMargins(10, 4, 10, 4);
    // The chip's object name is used in the style sheet selector, so the background applies only
    // to this label.
    m_topic->setStyleSheet(QStringLiteral("QLabel#topicChip { background: rgba(202,117,88,38); border-radius: 10px; }"));
    qTop->addWidget(m_topic, 0, Qt::AlignVCenter);
    qTop->addStretch(1);
    m_position = roleLabel(QString(), FontRole(12), RoleColors::muted(), question);
    m_position->setObjectName(QStringLiteral("questionPosition"));
    m_position->setWordWrap(false);
    qTop->addWidget(m_position, 0, Qt::AlignVCenter);
    qColumn->addLayout(qTop);
    qColumn->addSpacing(16);
    m_question = roleLabel(QString(), FontRole(21, QFont::DemiBold), RoleColors::heading(), question);
    m_question->setObjectName(QStringLiteral("questionText"));
    qColumn->addWidget(m_question);
    qColumn->addSpacing(18);
    // The hint under the question is fixed text; only the topic, position and question change per
    // moment.
    qColumn->addLayout(iconRow(new GlyphView(Icons::RecordVoiceOver, 16,
                                             [question] { return AppThemeColors(question).mutedText(); }, false,
                                             question),
                               roleLabel(QStringLiteral("Answer out loud, as you would to an examiner."), FontRole(13),
                                         RoleColors::muted(), question),
                               8));
    m_questionCard = question;
    column->addWidget(question);

    // The cue card, its hint and the notes.
    auto *cue = new QWidget(content);
    auto *cueColumn = new QVBoxLayout(cue);
    cueColumn->setContentsMargins(0, 0, 0, 0);
    cueColumn->setSpacing(0);
    auto *card = new RoleCard(RoleColors::cardSurface(), RoleColors::fixed(warmAlpha(128)), 16, 1.5, cue);
    card->setObjectName(QStringLiteral("cueCard"));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 20, 20, 20);
    cardColumn->setSpacing(0);
    m_cueTitle = roleLabel(QString(), FontRole(19, QFont::Bold), RoleColors::heading(), card);
    m_cueTitle->setObjectName(QStringLiteral("cueTitle"));
    cardColumn->addWidget(m_cueTitle);
    cardColumn->addSpacing(16);
    cardColumn->addWidget(roleLabel(QStringLiteral("You should say:"), FontRole(15, QFont::DemiBold),
                                    RoleColors::body(), card));
    cardColumn->addSpacing(8);
    m_cueBullets = roleLabel(QString(), FontRole(16), RoleColors::body(), card);
    m_cueBullets->setObjectName(QStringLiteral("cueBullets"));
    cardColumn->addWidget(m_cueBullets);
    cardColumn->addSpacing(6);
    m_cueClosing = roleLabel(QString(), FontRole(16), RoleColors::body(), card);
    m_cueClosing->setObjectName(QStringLiteral("cueClosing"));
    cardColumn->addWidget(m_cueClosing);
    cueColumn->addWidget(card);
    cueColumn->addSpacing(16);
    // The hint's icon and text are set in refresh(), depending on whether the moment is
    // preparation or the long turn.
    m_hintIcon = new GlyphView(Icons::EditNote, 16, [cue] { return AppThemeColors(cue).mutedText(); }, false, cue);
    m_hint = roleLabel(QString(), FontRole(13), RoleColors::muted(), cue);
    m_hint->setObjectName(QStringLiteral("cueHint"));
    cueColumn->addLayout(iconRow(m_hintIcon, m_hint, 8));
    cueColumn->addSpacing(8);
    m_notes = new PlainTextEditor(cue);
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setPlaceholderText(QStringLiteral("Your notes…"));
    // Tab moves the focus on instead of typing a tab character into the notes.
    m_notes->setTabChangesFocus(true);
    setThemeFont(m_notes, FontRole(15));
    // Tall enough for four lines plus 24 pixels of padding, for example 4 × 20 + 24 = 104 pixels
    // at a 20-pixel line spacing.
    m_notes->setMinimumHeight(m_notes->fontMetrics().lineSpacing() * 4 + 24);
    cueColumn->addWidget(m_notes);
    m_cueCard = cue;
    column->addWidget(cue);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The button holds no logic: every press goes to the interview, which decides what happens
    // next and signals changed.
    m_button = new PracticePrimaryButton(QString(), Icons::ArrowForward, [this] { m_interview->press(); }, page);
    m_button->setObjectName(QStringLiteral("speakingMainButton"));
    m_button->setColor(MockTestColors::warm());
    auto *buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(20, 4, 20, 16);
    buttonRow->addWidget(m_button);
    outer->addLayout(buttonRow);
    return page;
}

// The Part 2 notes exactly as typed, passed to the result page.
QString SpeakingTestPage::notes() const { return m_notes->toPlainText(); }

QColor SpeakingTestPage::clockColor() const { return MockTestColors::warm(); }

// Returns 0 while no interview exists yet.
double SpeakingTestPage::progressValue() const { return m_interview ? m_interview->progress() : 0.0; }

void SpeakingTestPage::refresh() {
    const SpeakingInterview &iv = *m_interview;
    // Nothing is drawn while the microphone is still being set up or when the test has no moments,
    // as moment() would have nothing to return.
    if (iv.preparing() || iv.moments().empty())
        return;
    setTitle(iv.title(), iv.subtitle());
    refreshClock();
    const auto banner = iv.banner();
    m_banner->setVisible(banner.has_value());
    m_bannerText->setText(banner.value_or(QString()));
    m_recording->setVisible(iv.showsRecording());
    m_gettingReady->setVisible(iv.microphoneGettingReady());

    m_label->setText(iv.timerLabel());
    m_time->setText(iv.timerText());
    // The clock turns warm once the moment has gone over its time, and is the accent colour
    // otherwise.
    setRoleColor(m_time, RoleColors::fixed(iv.over() ? MockTestColors::warm() : MockTestColors::accent()));
    const auto note = iv.timerNote();
    if (note) {
        m_note->setText(*note);
        setRoleColor(m_note, iv.over() ? RoleColors::fixed(MockTestColors::warm()) : RoleColors::muted());
    } else {
        // Without a timer note, moments that move on by themselves say so, and others leave the
        // note empty.
        m_note->setText(iv.autoMoves() ? QStringLiteral("Moves on automatically") : QString());
        setRoleColor(m_note, RoleColors::muted());
    }
    // An empty note is hidden, so it takes no space under the clock.
    m_note->setVisible(!m_note->text().isEmpty());

    const SpeakingMoment &moment = iv.moment();
    const bool isQuestion = moment.kind == SpeakingMomentKind::question;
    m_questionCard->setVisible(isQuestion);
    // The cue card is shown only for non-question moments whose part has a cue card; other moments
    // show neither card.
    m_cueCard->setVisible(!isQuestion && moment.part->cueCard);
    if (isQuestion) {
        const auto topic = iv.topic();
        m_topic->setVisible(topic.has_value());
        m_topic->setText(topic.value_or(QString()));
        m_position->setText(iv.questionPosition());
        // questionIndex must be a valid index into the part's questions.
        m_question->setText(moment.part->questions[size_t(moment.questionIndex)].text);
    } else if (moment.part->cueCard) {
        // The cue card's texts are set only when the part changes, not on every tick of the clock.
        if (m_cueShown != moment.part) {
            m_cueShown = moment.part;
            const SpeakingCueCard &card = *moment.part->cueCard;
            m_cueTitle->setText(card.title);
            m_cueBullets->setText(bulletsText(card.bullets));
            m_cueClosing->setText(card.closing);
        }
        // Tracked by moment index, so the preparation and the long turn of the same card each
        // scroll it into view once.
        if (m_cueInView != iv.index()) {
            m_cueInView = iv.index();
            // In a short window the card's last lines fall below the clock:
            // each cue-card moment starts with the whole card in view.
            QTimer::singleShot(0, m_scroll, [scroll = m_scroll, closing = m_cueClosing] {
                scroll->widget()->layout()->activate();
                scroll->ensureWidgetVisible(closing, 0, 20 + 8);
            });
        }
        const bool preparing = moment.kind == SpeakingMomentKind::prepare;
        m_hintIcon->setGlyph(preparing ? Icons::EditNote : Icons::RecordVoiceOver);
        m_hint->setText(preparing ? QStringLiteral("Make notes — you can keep them in front of you while you speak.")
                                  : QStringLiteral("Speak out loud, covering every bullet on the card."));
    }

    const auto button = iv.button();
    m_button->setText(SpeakingInterview::buttonText(button));
    // Starting an answer shows a microphone, finishing shows the done mark, and every other step
    // shows an arrow.
    m_button->setGlyph(button == SpeakingInterview::Button::startAnswering ? Icons::Mic
                       : button == SpeakingInterview::Button::finish       ? Icons::DoneAll
                                                                           : Icons::ArrowForward);
    // The focus moves to the main button only once per moment, so refreshes from the ticking clock
    // do not pull it back.
    if (iv.index() != m_focusedMoment) {
        m_focusedMoment = iv.index();
        focusMainButton();
    }
}

void SpeakingTestPage::focusMainButton() {
    // Does nothing until the interview view is showing, so the setup spinner never gives the
    // hidden button focus.
    if (m_stack->currentIndex() != 1)
        return;
    // Notes being typed into the long turn keep the focus.
    if (m_notes->hasFocus() && m_notes->isVisible())
        return;
    m_button->setFocus(keyboardAwareReason());
}

QWidget *SpeakingTestPage::resultPage() {
    const SpeakingInterview &iv = *m_interview;
    // The result page gets the test, the notes, the time spent per moment, the total and the
    // recordings kept by the recorder.
    return new SpeakingResultPage(iv.test(), notes(), iv.spent(), iv.total(),
                                  iv.recorder().recordings());
}

QCoro::Task<> SpeakingTestPage::wrapUp(TimedTestSession::State state) {
    // Only an aborted attempt is discarded; in every other end state the recordings stay for the
    // result page to play.
    if (state == TimedTestSession::State::aborted)
        co_await m_interview->discard();
}
