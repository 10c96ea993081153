/*
 * Builds the scrolling setup screen for idiom practice, in this order: a banner when idioms are
 * being learned, the mode tiles, a Start button, and a progress card when the model has progress.
 * Each tile sets the model's mode and asks the model whether it is the chosen one. Every tile
 * refreshes on modeChanged, so choosing one updates them all. Start runs _startSession through
 * detach, and the page then follows the model into the session.
 */
#include "ui/idioms/idiom_practice_setup_view.h"

#include "core/base/detach.h"
#include "ui/shared/bar_chart.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_mode_tile.h"
#include "ui/shared/setup_tile.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// The list is built once on first use, and its order is the order of the tiles on screen, with
// Mixed first.
const QList<IdiomPracticeSetupView::ModeInfo> &IdiomPracticeSetupView::modes() {
    static const QList<ModeInfo> list = {
        {IdiomMode::mixed, Icons::Shuffle, QStringLiteral("Mixed"), QStringLiteral("A blend of every exercise type")},
        {IdiomMode::flashcard, Icons::Style, QStringLiteral("Flashcards"), QStringLiteral("Recall what the idiom means")},
        {IdiomMode::meaningMcq, Icons::Checklist, QStringLiteral("Choose the meaning"),
         QStringLiteral("Pick the correct definition")},
        {IdiomMode::idiomMcq, Icons::Quiz, QStringLiteral("Choose the idiom"), QStringLiteral("Pick the idiom for a meaning")},
        {IdiomMode::context, Icons::ShortText, QStringLiteral("Fill the gap"),
         QStringLiteral("Choose the idiom that fits a sentence")},
    };
    return list;
}

IdiomPracticeSetupView::IdiomPracticeSetupView(IdiomPracticeModel *model, QWidget *parent)
    : QWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("practiceSetup"));
    const PracticeTheme t(this);
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Progress may be absent. The banner needs progress with at least one idiom in learning, while
    // the progress card only needs progress to exist.
    const auto &progress = model->progress();
    if (progress && progress->learning > 0) {
        col->addWidget(learningBanner(progress->learning));
        col->addSpacing(16);
    }
    auto *heading = practiceLabel(QStringLiteral("Choose a mode"), 16, QFont::Bold, t.headingText());
    heading->setObjectName(QStringLiteral("modeHeading"));
    col->addWidget(heading);
    col->addSpacing(8);
    for (const ModeInfo &info : modes()) {
        col->addWidget(_modeTile(info));
        col->addSpacing(8);
    }
    col->addSpacing(8);
    // The handler captures the model rather than the view, because the view is discarded once the
    // session screen replaces it.
    auto *start = new PracticePrimaryButton(QStringLiteral("Start practice"), Icons::PlayArrow, [model] {
        detach(model->_startSession(), QStringLiteral("Idiom practice session failed"));
    });
    start->setObjectName(QStringLiteral("startPractice"));
    col->addWidget(start);
    if (progress) {
        col->addSpacing(24);
        col->addWidget(_progressCard(*progress));
    }

    // The content scrolls inside 16 px margins, while the view's own layout has no margins so the
    // scroll area fills it.
    m_scroll = practiceScroll(content, QMargins(16, 16, 16, 16));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

QWidget *IdiomPracticeSetupView::learningBanner(int learning) {
    auto *box = practiceBanner(Icons::Flag, IdiomPracticeModel::flaggedText(learning), QStringLiteral("learningText"), this);
    box->setObjectName(QStringLiteral("learningBanner"));
    return box;
}

QWidget *IdiomPracticeSetupView::_modeTile(const ModeInfo &info) {
    IdiomPracticeModel *model = m_model;
    const IdiomMode mode = info.mode;
    // Both lambdas copy the mode by value. The second one lets the tile ask at refresh time
    // whether its mode is the model's current choice.
    auto *tile = new PracticeModeTile(info.icon, info.title, info.subtitle, [model, mode] { model->setMode(mode); },
                                      [model, mode] { return model->mode() == mode; });
    // The mode is also stored as an int property so the tile's mode can be read from the widget
    // itself.
    tile->setProperty("mode", int(mode));
    tile->setAccessibleDescription(info.subtitle);
    tile->setTitleFollowsChoice(true);
    // Connecting every tile to modeChanged lets choosing one tile clear the chosen look on the one
    // picked before.
    connect(model, &IdiomPracticeModel::modeChanged, tile, &PracticeModeTile::refresh);
    return tile;
}

QWidget *IdiomPracticeSetupView::_progressCard(const IdiomProgress &progress) {
    const PracticeTheme t(this);
    ProgressCardLook look;
    look.aboveChart = 12;
    look.belowChart = 8;
    // The chart has three rows, learned, learning and new, each with its count and theme colour,
    // followed by the model's text for the total.
    return practiceProgressCard(
        {
            {QStringLiteral("Learned"), progress.learned, t.practiceSuccess()},
            {QStringLiteral("Learning"), progress.learning, t.practiceWarning()},
            {QStringLiteral("New"), progress.fresh, t.mutedText()},
        },
        IdiomPracticeModel::totalText(progress.total), this, look);
}
