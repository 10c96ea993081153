/*
 * Builds the practice setup page as one scrolling column. The column holds an optional podcast
 * tile, an optional due banner, a tile for each entry in modes(), a start button and an optional
 * progress card. Progress is read once, in the constructor, so the banner and the card show the
 * counts from that moment. Each mode tile writes its mode to the model and repaints on
 * modeChanged, so exactly the tile matching model->mode() shows as chosen. The view keeps a raw
 * pointer to the model and never deletes it.
 */
#include "ui/sentences/practice_setup_view.h"

#include "core/base/detach.h"
#include "ui/shared/bar_chart.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_mode_tile.h"
#include "ui/shared/setup_tile.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

const QList<PracticeSetupView::ModeInfo> &PracticeSetupView::modes() {
    // Built once on first use and shared by every view. Its order is the order of the tiles, with
    // Mixed first.
    static const QList<ModeInfo> list = {
        {PracticeMode::mixed, Icons::Shuffle, QStringLiteral("Mixed"), QStringLiteral("A blend of every exercise type")},
        {PracticeMode::recall, Icons::Hearing, QStringLiteral("Listen & recall"),
         QStringLiteral("Hear the sentence, then recall it")},
        {PracticeMode::cloze, Icons::Edit, QStringLiteral("Fill the gap"), QStringLiteral("Type the missing word(s)")},
        {PracticeMode::mcq, Icons::Checklist, QStringLiteral("Multiple choice"),
         QStringLiteral("Pick the missing word from options")},
        {PracticeMode::unscramble, Icons::LowPriority, QStringLiteral("Unscramble"),
         QStringLiteral("Reorder the phrase blocks")},
        {PracticeMode::dictation, Icons::Keyboard, QStringLiteral("Dictation"),
         QStringLiteral("Spell the hard words you hear")},
        {PracticeMode::speaking, Icons::Mic, QStringLiteral("Speaking"), QStringLiteral("Repeat each sentence aloud")},
    };
    return list;
}

PracticeSetupView::PracticeSetupView(SentencePracticeModel *model, int sentenceCount, std::function<void()> onPodcast,
                                     QWidget *parent)
    : QWidget(parent), m_model(model), m_onPodcast(std::move(onPodcast)) {
    setObjectName(QStringLiteral("practiceSetup"));
    const AppThemeColors c(this);
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // A count of zero or below leaves out the podcast tile and its spacing.
    if (sentenceCount > 0) {
        col->addWidget(podcastTile(sentenceCount));
        col->addSpacing(14);
    }
    const auto &progress = model->progress();
    // The banner appears only when progress exists and something is due, so a due count of 0 shows
    // nothing.
    if (progress && progress->due > 0) {
        col->addWidget(dueBanner(progress->due));
        col->addSpacing(14);
    }
    col->addSpacing(4);
    auto *heading = practiceLabel(QStringLiteral("Choose a mode"), 17, QFont::Bold, c.headingText());
    heading->setObjectName(QStringLiteral("modeHeading"));
    col->addWidget(heading);
    col->addSpacing(10);
    for (const ModeInfo &info : modes()) {
        col->addWidget(modeTile(info));
        col->addSpacing(10);
    }
    col->addSpacing(6);
    // The handler captures the model, not the view, so pressing the button depends only on the
    // model still existing.
    auto *start = new PracticePrimaryButton(QStringLiteral("Start practice"), Icons::PlayArrow, [model] {
        detach(model->_startSession(), QStringLiteral("Practice session failed"));
    });
    start->setObjectName(QStringLiteral("startPractice"));
    col->addWidget(start);
    if (progress) {
        col->addSpacing(20);
        col->addWidget(progressCard(*progress));
    }

    // Padding is 16 px on three sides and 24 px at the bottom. Because the default maxWidth of 800
    // applies, the content column is never wider than 832 px including padding.
    m_scroll = practiceScroll(content, QMargins(16, 16, 16, 24));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

QWidget *PracticeSetupView::podcastTile(int sentenceCount) {
    const PracticeTheme t(this);
    // The callback is checked first, so with an empty onPodcast a tap on the tile does nothing.
    auto *tile = new SetupTile([this] { if (m_onPodcast) m_onPodcast(); }, {});
    tile->setObjectName(QStringLiteral("podcastTile"));
    tile->setAccessibleName(QStringLiteral("Bedtime podcast"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(new GlyphView(Icons::Bedtime, 26, t.practiceAccent()));
    row->addWidget(practiceTitleBlock(QStringLiteral("Bedtime podcast"),
                                      SentencePracticeModel::podcastSubtitle(sentenceCount), this, tile),
                   1);
    row->addWidget(new GlyphView(Icons::ChevronRight, 24, t.mutedText()));
    return tile;
}

QWidget *PracticeSetupView::dueBanner(int due) {
    BannerTint tint;
    // Only the border tint is changed; the other BannerTint fields keep their defaults.
    tint.border = 110;
    auto *box = practiceBanner(Icons::NotificationsActive, SentencePracticeModel::dueBannerText(due), QStringLiteral("dueText"),
                               this, tint);
    box->setObjectName(QStringLiteral("dueBanner"));
    return box;
}

QWidget *PracticeSetupView::modeTile(const ModeInfo &info) {
    SentencePracticeModel *model = m_model;
    const PracticeMode mode = info.mode;
    // The first closure selects this mode and the second reports whether this tile is the chosen
    // one. Both copy the model pointer and the mode value, so they do not depend on info after it
    // goes away.
    auto *tile = new PracticeModeTile(info.icon, info.title, info.subtitle, [model, mode] { model->setMode(mode); },
                                      [model, mode] { return model->mode() == mode; });
    tile->setProperty("mode", int(mode));
    // Every tile refreshes on each mode change, so the tile that loses the selection repaints as
    // well as the one that gains it. Using the tile as the context object drops the connection
    // when the tile is destroyed.
    connect(model, &SentencePracticeModel::modeChanged, tile, &PracticeModeTile::refresh);
    return tile;
}

QWidget *PracticeSetupView::progressCard(const PracticeProgress &progress) {
    const PracticeTheme t(this);
    ProgressCardLook look;
    look.titlePx = 16;
    look.totalPx = 13;
    // There are five rows, from Mastered down to New, and New shows progress.fresh. Strong and
    // Familiar share the accent colour, so only their labels tell them apart.
    return practiceProgressCard(
        {
            {QStringLiteral("Mastered"), progress.mastered, t.practiceSuccess()},
            {QStringLiteral("Strong"), progress.strong, t.practiceAccent()},
            {QStringLiteral("Familiar"), progress.familiar, t.practiceAccent()},
            {QStringLiteral("Learning"), progress.learning, t.practiceWarning()},
            {QStringLiteral("New"), progress.fresh, t.mutedText()},
        },
        SentencePracticeModel::totalText(progress.total), this, look);
}
