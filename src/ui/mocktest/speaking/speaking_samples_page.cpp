/*
 * Builds the model-answers page for one speaking test. It copies the test, takes its moments,
 * keeps only those for which SpeakingSamples has answers, and groups them under each part's
 * heading in a scrolling column. Each prompt becomes a SetupTile card that opens
 * SpeakingSamplesSheet on its moment, and the cards are collected in m_cards in display order.
 * When no moment has answers, a centred message is shown in place of the whole column.
 */
#include "ui/mocktest/speaking/speaking_samples_page.h"

#include "core/mocktest/speaking/speaking_samples.h"
#include "ui/mocktest/speaking/role_card.h"
#include "ui/mocktest/speaking/speaking_samples_sheet.h"
#include "ui/page/app_bar.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/setup_tile.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

SpeakingSamplesPage::SpeakingSamplesPage(const SpeakingTest &test, QWidget *parent)
    : QWidget(parent), m_test(std::make_unique<const SpeakingTest>(test)), m_moments(m_test->moments()) {
    setObjectName(QStringLiteral("speakingSamplesPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new AppBar(QStringLiteral("Model answers"), true, this);
    bar->setTitleCentered(true);
    layout->addWidget(bar);

    // Moments without model answers are dropped here, so parts with no answered prompts end up
    // with an empty list and get no section at all.
    std::vector<SpeakingMoment> withSamples;
    for (const auto &moment : m_moments)
        if (!SpeakingSamples::of(moment).empty())
            withSamples.push_back(moment);
    // With nothing to show, the constructor returns early: no scroll area is built and
    // promptCards() stays empty.
    if (withSamples.empty()) {
        auto *empty = roleLabel(QStringLiteral("No model answers have been written for this paper yet."), FontRole(14),
                                RoleColors::muted(), this);
        empty->setObjectName(QStringLiteral("noSamples"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(32, 32, 32, 32);
        layout->addWidget(empty, 1);
        return;
    }

    auto *scroll = plainScroll(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 32);
    column->setSpacing(0);
    auto *title = roleLabel(m_test->title, FontRole(18, QFont::Bold), RoleColors::heading(), content);
    title->setObjectName(QStringLiteral("samplesTestTitle"));
    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(roleLabel(QStringLiteral("You get more out of these after answering the question yourself — try "
                                               "the interview first where you can."),
                                FontRole(12.5), RoleColors::muted(), content));
    column->addSpacing(16);
    // Walking m_test->parts in order keeps the sections in the test's part order, and within a
    // part the moments keep the order moments() gave them.
    for (const auto &part : m_test->parts) {
        std::vector<SpeakingMoment> ofPart;
        for (const auto &moment : withSamples)
            if (moment.part == &part)
                ofPart.push_back(moment);
        // A part whose list is empty is skipped inside addPartSection, so no lone heading appears.
        addPartSection(column, part, ofPart);
    }
    // The stretch keeps the cards packed at the top when they are shorter than the window.
    column->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

void SpeakingSamplesPage::addPartSection(QVBoxLayout *column, const SpeakingPart &part,
                                         const std::vector<SpeakingMoment> &moments) {
    // Guards against an empty part so callers can pass every part without checking first.
    if (moments.empty())
        return;
    auto *heading = roleLabel(SpeakingSamples::partHeading(part), FontRole(14, QFont::Bold),
                              RoleColors::fixed(MockTestColors::warm()));
    heading->setObjectName(QStringLiteral("partHeading"));
    column->addWidget(heading);
    column->addSpacing(8);
    for (const auto &moment : moments) {
        column->addWidget(promptCard(moment));
        column->addSpacing(10);
    }
    // Each card is already followed by a 10-pixel gap, so the section ends with 10 + 14 = 24
    // pixels before the next part's heading.
    column->addSpacing(14 - 10 + 10);
}

QWidget *SpeakingSamplesPage::promptCard(const SpeakingMoment &moment) {
    // The moment lives in m_moments for the page's life.
    auto *card = new SetupTile([this, moment] { SpeakingSamplesSheet::show(this, moment); }, {});
    card->setObjectName(QStringLiteral("promptCard"));
    card->setAccessibleName(SpeakingSamples::promptOf(moment));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(16);
    row->addWidget(new GlyphView(Icons::MenuBook, 24, MockTestColors::accent(), false, card), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *prompt = roleLabel(SpeakingSamples::promptOf(moment), FontRole(14.5), RoleColors::body(), card);
    prompt->setObjectName(QStringLiteral("promptText"));
    auto *bands = roleLabel(SpeakingSamples::bandsLine(moment), FontRole(12), RoleColors::muted(), card);
    bands->setObjectName(QStringLiteral("promptBands"));
    // The labels let mouse events through, so a click on the text reaches the card and opens the
    // sheet.
    for (QLabel *label : {prompt, bands})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(prompt);
    texts->addWidget(bands);
    row->addLayout(texts, 1);
    // Unlike the book glyph's fixed accent colour, the chevron's colour is a function reading the
    // card's AppThemeColors, so it uses the card's muted text colour.
    row->addWidget(new GlyphView(Icons::ChevronRight, 24, [card] { return AppThemeColors(card).mutedText(); }, false, card), 0,
                   Qt::AlignVCenter);
    // Cards are appended in creation order, which is the part-then-moment order of the page.
    m_cards << card;
    return card;
}

SpeakingSamplesPage::~SpeakingSamplesPage() = default;

void SpeakingSamplesPage::paintEvent(QPaintEvent *) {
    // The page paints its own background, filling its whole rectangle with the theme's page
    // colour.
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
