/*
 * The debrief after a speaking test. It shows a warm score header, one timing row per moment with
 * an optional play-back and model-answer button, the Part 2 notes, and self-assessment checklists.
 * Playback runs as a coroutine on the app-wide audio player. Each run bumps m_playGeneration, so a
 * run that resumes after a newer tap sees a different number and stops without touching the
 * buttons. setPlaying keeps each play button's glyph and label in step with m_playing. The
 * player's completion and the page's destruction both end playback.
 */
#include "ui/mocktest/speaking/speaking_result_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/mocktest/speaking/speaking_debrief.h"
#include "core/mocktest/speaking/speaking_samples.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/test_clock.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/speaking/role_card.h"
#include "ui/mocktest/speaking/speaking_samples_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/glyph_view.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// One tappable checklist item: a check box (green when ticked) and its text.
class CheckRow : public InkButton {
public:
    // The label ignores the mouse, so a click anywhere on the row reaches the button and toggles
    // it.
    CheckRow(const QString &text, QWidget *parent) : InkButton(parent) {
        setObjectName(QStringLiteral("checkRow"));
        setText(text);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(text);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(10);
        // The box colour comes from a callback, so it follows the checked state each time it is
        // painted.
        m_box = new GlyphView(Icons::CheckBoxBlank, 20, [this] { return boxColor(); }, false, this);
        row->addWidget(m_box, 0, Qt::AlignTop);
        auto *label = roleLabel(text, FontRole(14), RoleColors::body(), this);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        // Only the glyph is swapped here; the colour follows from boxColor on the next paint.
        connect(this, &QAbstractButton::toggled, this, [this](bool on) {
            m_box->setGlyph(on ? Icons::CheckBox : Icons::CheckBoxBlank);
            m_box->update();
        });
    }

protected:
    // This draws only a focus outline, and InkButton's paintEvent is not called from here.
    void paintEvent(QPaintEvent *) override {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(MockTestColors::accent(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }

private:
    QColor boxColor() const {
        if (isChecked())
            return MockTestColors::right();
        // An unticked box is a fixed grey that depends on whether the theme is dark.
        return QColor::fromRgba(AppTheme::instance().isDark() ? 0xFF97A2AA : 0xFF757575);
    }
    GlyphView *m_box;
};

} // namespace

SpeakingResultPage::SpeakingResultPage(const SpeakingTest &test, QString notes, std::vector<int> spent, int total,
                                       std::map<int, QString> recordings, QWidget *parent)
    : QWidget(parent), m_test(std::make_unique<const SpeakingTest>(test)), m_moments(m_test->moments()), m_recordings(std::move(recordings)) {
    setObjectName(QStringLiteral("speakingResultPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(QStringLiteral("Interview debrief"), true, this));
    auto *scroll = plainScroll(this);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new ScoreHeader(content);
    // This replaces the header's default colours with a warm gradient.
    header->setGradient(MockTestColors::warm(), QColor::fromRgba(0xFFE0802F));
    header->addStat(TestClock::format(total), QStringLiteral("You spoke for"));
    header->addStat(TestClock::format(int(m_test->totalTime().count())), QStringLiteral("Test length"));
    header->addStat(QString::number(m_test->parts.size()), QStringLiteral("Parts covered"));
    outer->addWidget(header);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // The heading and hint switch to playback wording as soon as any recording exists.
    const bool recorded = !m_recordings.empty();
    auto *heading = roleLabel(recorded ? QStringLiteral("Your answers") : QStringLiteral("How long you spent"),
                              FontRole(18, QFont::Bold), RoleColors::heading(), content);
    heading->setObjectName(QStringLiteral("timingHeading"));
    column->addWidget(heading);
    auto *hint = roleLabel(recorded ? QStringLiteral("Play each answer back and listen for hesitation, repetition and "
                                                     "answers that stop too early.")
                                    : QStringLiteral("Short answers in Part 1 and a long turn under two minutes are the "
                                                     "usual reasons a fluency score comes back lower than expected."),
                           FontRole(13), RoleColors::muted(), content);
    hint->setObjectName(QStringLiteral("timingHint"));
    column->addWidget(hint);
    column->addSpacing(12);
    // Rows stop at the shorter list. For example, 5 moments and 4 times give 4 rows. Each row's
    // index also keys its recording and play button.
    for (size_t i = 0; i < m_moments.size() && i < spent.size(); ++i)
        column->addWidget(timingRow(int(i), m_moments[i], spent[i]));

    // The notes box appears only when the notes hold more than whitespace. The notes are shown
    // untrimmed and can be selected.
    if (!notes.trimmed().isEmpty()) {
        column->addSpacing(20);
        column->addWidget(roleLabel(QStringLiteral("Your Part 2 notes"), FontRole(18, QFont::Bold),
                                    RoleColors::heading(), content));
        column->addSpacing(8);
        auto *box = new RoleCard(RoleColors::cardSurface(), RoleColors::subtleBorder(), 12, 1, content);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(14, 14, 14, 14);
        auto *text = roleLabel(notes, FontRole(15), RoleColors::body(), box);
        text->setObjectName(QStringLiteral("notesText"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        boxColumn->addWidget(text);
        column->addWidget(box);
    }

    column->addSpacing(20);
    column->addWidget(roleLabel(QStringLiteral("Mark your own performance"), FontRole(18, QFont::Bold),
                                RoleColors::heading(), content));
    column->addSpacing(4);
    column->addWidget(roleLabel(QStringLiteral("Speaking is marked by a human on four criteria. Answer these honestly "
                                               "while the interview is still fresh."),
                                FontRole(13), RoleColors::muted(), content));
    column->addSpacing(12);
    for (const auto &criterion : SpeakingDebrief::criteria())
        column->addWidget(criterionCard(criterion.title, criterion.items));
    column->addStretch(1);
    outer->addLayout(column);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    AudioPlayer &player = appAudioPlayer();
    // When playback ends on its own, every button goes back to play.
    player.playerState.onChanged(this, [this, &player] {
        if (player.processingState() == ProcessingState::Completed)
            setPlaying(std::nullopt);
    });
}

// The check keeps destruction from creating the player. detach runs the stop without waiting for
// it.
SpeakingResultPage::~SpeakingResultPage() {
    // Leaving the debrief stops what it played.
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop());
}

// Returns a wrapper whose 8 px bottom margin spaces the rows, since the column's spacing is 0. The
// play button exists only for a moment with a recording, and it is registered in m_playButtons for
// setPlaying.
QWidget *SpeakingResultPage::timingRow(int index, const SpeakingMoment &moment, int spent) {
    // The card has no parent yet; it is reparented to wrap when added to wrap's layout.
    auto *card = new RoleCard(RoleColors::cardSurface(), RoleColors::subtleBorder(), 10, 1);
    card->setObjectName(QStringLiteral("timingRow"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(0);
    if (m_recordings.count(index)) {
        auto *play = new IconButton(Icons::PlayArrow, QStringLiteral("Play this answer"), card);
        play->setObjectName(QStringLiteral("playAnswer"));
        play->setColor(MockTestColors::warm());
        play->setSizes(30, 36);
        connect(play, &QAbstractButton::clicked, this, [this, index] { toggle(index); });
        m_playButtons[index] = play;
        row->addWidget(play, 0, Qt::AlignTop);
        row->addSpacing(4);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *label = roleLabel(SpeakingDebrief::rowLabel(moment), FontRole(13.5), RoleColors::body(), card);
    label->setObjectName(QStringLiteral("rowLabel"));
    texts->addWidget(label);
    const bool under = SpeakingDebrief::underLength(moment, spent);
    if (under) {
        auto *warning = roleLabel(QStringLiteral("Well under the suggested length — develop your answer further."),
                                  FontRole(11.5), RoleColors::fixed(MockTestColors::warm()), card);
        warning->setObjectName(QStringLiteral("underLength"));
        texts->addWidget(warning);
    }
    row->addLayout(texts, 1);
    row->addSpacing(10);
    if (!SpeakingSamples::of(moment).empty()) {
        auto *samples = new IconButton(Icons::MenuBook, QStringLiteral("Model answers"), card);
        samples->setObjectName(QStringLiteral("modelAnswers"));
        samples->setColor(MockTestColors::accent());
        samples->setSizes(20, 32);
        // The moment is captured by value, so the sheet does not depend on the row's argument.
        connect(samples, &QAbstractButton::clicked, this, [this, moment] { SpeakingSamplesSheet::show(this, moment); });
        row->addWidget(samples, 0, Qt::AlignTop);
    }
    // Preparation time is muted. A speaking moment is warm when under length and the right colour
    // otherwise.
    const ColorFn timeColor = moment.kind == SpeakingMomentKind::prepare ? RoleColors::muted()
                              : under ? RoleColors::fixed(MockTestColors::warm())
                                      : RoleColors::fixed(MockTestColors::right());
    auto *time = roleLabel(TestClock::format(spent), FontRole(13.5, QFont::Bold), timeColor, card);
    time->setObjectName(QStringLiteral("rowTime"));
    time->setWordWrap(false);
    row->addWidget(time, 0, Qt::AlignTop);
    auto *wrap = new QWidget;
    auto *wrapColumn = new QVBoxLayout(wrap);
    wrapColumn->setContentsMargins(0, 0, 0, 8);
    wrapColumn->addWidget(card);
    return wrap;
}

// Ticks are kept by item text, so two items with the same text share one tick: unticking either
// removes it for both.
QWidget *SpeakingResultPage::criterionCard(const QString &title, const QStringList &items) {
    auto *card = new RoleCard(RoleColors::cardSurface(), RoleColors::subtleBorder(), 14, 1);
    card->setObjectName(QStringLiteral("criterionCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    column->addWidget(roleLabel(title, FontRole(15.5, QFont::Bold), RoleColors::heading(), card));
    column->addSpacing(6);
    for (const QString &item : items) {
        auto *check = new CheckRow(item, card);
        // The saved state is set before the toggle handler is connected, so restoring it writes
        // nothing back.
        check->setChecked(m_ticked.contains(item));
        connect(check, &QAbstractButton::toggled, this, [this, item](bool on) {
            if (on)
                m_ticked.insert(item);
            else
                m_ticked.remove(item);
        });
        column->addWidget(check);
    }
    auto *wrap = new QWidget;
    auto *wrapColumn = new QVBoxLayout(wrap);
    wrapColumn->setContentsMargins(0, 0, 0, 12);
    wrapColumn->addWidget(card);
    return wrap;
}

IconButton *SpeakingResultPage::playButton(int index) const {
    // Returns null for a moment without a recording.
    auto it = m_playButtons.find(index);
    return it == m_playButtons.end() ? nullptr : it->second;
}

// Each button shows Stop only when its index equals the engaged index. nullopt turns every button
// back to play.
void SpeakingResultPage::setPlaying(std::optional<int> index) {
    m_playing = index;
    for (auto [i, button] : m_playButtons) {
        const bool on = m_playing == i;
        button->setGlyph(on ? Icons::Stop : Icons::PlayArrow);
        button->setLabel(on ? QStringLiteral("Stop") : QStringLiteral("Play this answer"));
    }
}

void SpeakingResultPage::toggle(int index) {
    // Taps for moments without a recording are ignored. detach runs the coroutine and labels any
    // failure.
    if (!m_recordings.count(index))
        return;
    detach(play(this, index), QStringLiteral("Playback failed"));
}

// A tap on the moment that is playing stops it. Any other tap stops the current sound, loads the
// recording, marks it playing and waits for playback to end. After each await the page may be gone
// (self is null) or a newer tap may have taken over, and either one ends this run quietly.
QCoro::Task<> SpeakingResultPage::play(QPointer<SpeakingResultPage> self, int index) {
    AudioPlayer &player = appAudioPlayer();
    const quint64 generation = ++self->m_playGeneration;
    if (self->m_playing == index) {
        co_await player.stop();
        if (self && self->m_playGeneration == generation)
            self->setPlaying(std::nullopt);
        co_return;
    }
    // The path is copied before any await, since the page may not survive one.
    const QString path = self->m_recordings.at(index);
    QString failure;
    try {
        co_await player.stop();
        if (!self || self->m_playGeneration != generation)
            co_return;
        co_await player.setSource(localAudio(path, QStringLiteral("Speaking"), QStringLiteral("Your recording")));
        if (!self || self->m_playGeneration != generation)
            co_return;
        self->setPlaying(index);
        // play() finishes when the sound stops. An empty lastError means it reached its end or was
        // stopped by a tap.
        co_await player.play();
        // Stopped by a failure (the sound system went away) rather than by its end or a tap.
        failure = player.lastError();
        if (failure.isEmpty() || !self || self->m_playGeneration != generation)
            co_return;
    } catch (const AudioLoadInterrupted &) {
        // A newer playback took over.
        co_return;
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    // Every failure is logged. The buttons are reset only if this run is still the newest, and the
    // snackbar needs only the page to still exist.
    logError(QStringLiteral("Could not play back moment ") + QString::number(index) + QStringLiteral(": ") + failure);
    if (!self)
        co_return;
    if (self->m_playGeneration == generation)
        self->setPlaying(std::nullopt);
    showSnackbar(self, QString(), QStringLiteral("That recording could not be played."), 4000);
}

void SpeakingResultPage::paintEvent(QPaintEvent *) {
    // The page paints its own theme background under the scroll area.
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
