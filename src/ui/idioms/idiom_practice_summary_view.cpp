/*
 * Builds the end-of-session screen for idiom practice from the model's results. With no results it
 * shows only an empty state. Otherwise it shows a trophy heading, a donut chart with a legend of
 * the four rating counts, a tile for each result the model flags as needing work, and the Done and
 * Practice again buttons. Everything is laid out once, in the constructor; the helpers only make
 * child widgets from the theme and their arguments. Whichever branch runs stores its scroll area
 * in m_scroll for scrollArea(). Done and Back call the onClose callback, while Practice again and
 * Do a lap hand model tasks to detach.
 */
#include "ui/idioms/idiom_practice_summary_view.h"

#include "core/base/detach.h"
#include "ui/sentences/practice_screen_parts.h"
#include "ui/shared/donut_chart.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The small colour square in front of a legend entry.
class Swatch : public QWidget {
public:
    // The size is fixed at 12 by 12, so every legend entry gets the same square whatever the label
    // font is.
    explicit Swatch(const QColor &color) : m_color(color) { setFixedSize(12, 12); }

protected:
    // Fills the whole widget as a square with 3 px rounded corners and no outline, because the pen
    // is turned off.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(rect()), 3, 3);
    }

private:
    QColor m_color;
};
} // namespace

// The choice between the empty state and the full summary is made here, once, from whether the
// model has any results at construction time.
IdiomPracticeSummaryView::IdiomPracticeSummaryView(IdiomPracticeModel *model, std::function<void()> onClose,
                                                   QWidget *parent)
    : QWidget(parent), m_model(model), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("practiceSummary"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no results, the empty state is the only child and _emptyState sets m_scroll itself, so
    // the rest of the constructor is skipped.
    if (model->results().empty()) {
        layout->addWidget(_emptyState());
        return;
    }
    const PracticeTheme t(this);
    const auto &results = model->results();
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addSpacing(4);
    col->addWidget(new GlyphView(Icons::EmojiEvents, 56, t.practiceWarning()), 0, Qt::AlignHCenter);
    col->addSpacing(8);
    auto *title = practiceLabel(QStringLiteral("Session complete"), 22, QFont::Bold, t.headingText(), Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("summaryTitle"));
    col->addWidget(title);
    // The number passed is the count of results, one per reviewed idiom.
    auto *reviewed = practiceLabel(IdiomPracticeModel::reviewedText(int(results.size())), 14, QFont::Normal,
                                   t.mutedText(), Qt::AlignHCenter);
    reviewed->setObjectName(QStringLiteral("summaryReviewed"));
    col->addWidget(reviewed);
    col->addSpacing(20);

    // The ring and the legend show the segments in this order. Struggled and Hard share the
    // warning colour, so in the legend only their labels tell them apart.
    const auto counts = model->summaryCounts();
    const QList<Segment> segments = {
        {QStringLiteral("Struggled"), counts.struggled, t.practiceWarning()},
        {QStringLiteral("Hard"), counts.hard, t.practiceWarning()},
        {QStringLiteral("Good"), counts.good, t.practiceSuccess()},
        {QStringLiteral("Easy"), counts.easy, t.practiceAccent()},
    };
    auto *chartBody = new QWidget;
    auto *chartCol = new QVBoxLayout(chartBody);
    chartCol->setContentsMargins(0, 0, 0, 0);
    chartCol->setSpacing(16);
    // The chart is handed the singular and plural forms of the noun along with the segments.
    auto *donut = new DonutChart(segments, QStringLiteral("idiom"), QStringLiteral("idioms"));
    donut->setObjectName(QStringLiteral("summaryDonut"));
    chartCol->addWidget(donut, 0, Qt::AlignHCenter);
    auto *legend = new QWidget;
    legend->setObjectName(QStringLiteral("summaryLegend"));
    auto *legendFlow = new FlowLayout(legend, 16, 8, Qt::AlignHCenter);
    // Categories with a zero count get no legend entry, but the donut still receives all four
    // segments. For example, counts 0/2/5/1 give three entries: Hard, Good and Easy.
    for (const Segment &s : segments)
        if (s.count > 0)
            legendFlow->addWidget(_legend(s.label, s.count, s.color));
    chartCol->addWidget(legend);
    col->addWidget(cardShell(chartBody));

    // Results are collected first so the heading is added only when at least one result needs
    // work; the tiles keep the order of results.
    QList<const IdiomPracticeModel::Result *> needsWork;
    for (const auto &r : results)
        if (IdiomPracticeModel::_needsWork(r))
            needsWork << &r;
    if (!needsWork.isEmpty()) {
        col->addSpacing(20);
        auto *heading = practiceLabel(QStringLiteral("Worth another look"), 15, QFont::Bold, t.headingText());
        heading->setObjectName(QStringLiteral("needsWorkHeading"));
        col->addWidget(heading);
        col->addSpacing(8);
        for (const auto *r : needsWork) {
            col->addWidget(_needsWorkTile(*r));
            col->addSpacing(8);
        }
    }
    col->addSpacing(24);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // The second argument is the optional icon, so Done has none. The close callback is passed as
    // given.
    auto *done = new PracticeOutlinedButton(QStringLiteral("Done"), std::nullopt, m_onClose);
    done->setObjectName(QStringLiteral("summaryDone"));
    // The lambda captures the model pointer rather than this. Its _loadSetup task goes to detach
    // together with a failure message.
    auto *again = new PracticePrimaryButton(QStringLiteral("Practice again"), std::nullopt, [model] {
        detach(model->_loadSetup(), QStringLiteral("Idiom practice setup failed"));
    });
    again->setObjectName(QStringLiteral("practiceAgain"));
    buttons->addWidget(done, 1);
    buttons->addWidget(again, 1);
    col->addLayout(buttons);

    // All four margins are 16; m_scroll keeps the scroll area so scrollArea() can return it.
    m_scroll = practiceScroll(content, QMargins(16, 16, 16, 16));
    layout->addWidget(m_scroll);
}

// Builds the empty state inside its own scroll area and assigns it to m_scroll, so the constructor
// only has to add the returned widget. The stretches above and below keep the icon, texts and
// buttons vertically centred.
QWidget *IdiomPracticeSummaryView::_emptyState() {
    const PracticeTheme t(this);
    // The pointer is copied to a local so the Do a lap lambda captures the model and not the view.
    IdiomPracticeModel *model = m_model;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("summaryEmpty"));
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    col->addWidget(new GlyphView(Icons::MenuBook, 72, t.practiceSuccess()), 0, Qt::AlignHCenter);
    col->addSpacing(16);
    auto *title = practiceLabel(QStringLiteral("Nothing to practise yet"), 22, QFont::Bold, t.headingText(),
                                Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("emptyTitle"));
    col->addWidget(title);
    col->addSpacing(8);
    auto *text = practiceLabel(QStringLiteral("Add some idioms first, or do a lap over everything to keep them fresh."),
                               14, QFont::Normal, t.mutedText(), Qt::AlignHCenter);
    text->setObjectName(QStringLiteral("emptyText"));
    col->addWidget(text);
    col->addSpacing(24);
    // Do a lap starts a session straight away with true as the argument, instead of going back to
    // setup as Practice again does.
    auto *lap = new PracticePrimaryButton(QStringLiteral("Do a lap"), Icons::Replay, [model] {
        detach(model->_startSession(true), QStringLiteral("Idiom practice session failed"));
    });
    lap->setObjectName(QStringLiteral("doALap"));
    col->addWidget(lap);
    col->addSpacing(12);
    auto *back = new PracticeOutlinedButton(QStringLiteral("Back to idioms"), std::nullopt, m_onClose);
    back->setObjectName(QStringLiteral("backToIdioms"));
    col->addWidget(back);
    col->addStretch(1);
    // Unlike the summary, this scroll area gets margins of 32 and an extra argument of 520.
    m_scroll = practiceScroll(content, QMargins(32, 32, 32, 32), 520);
    return m_scroll;
}

// One row per result that needs work: a refresh icon pinned to the top, the idiom text taking the
// spare width with stretch 1, and the model's reason on the right.
QWidget *IdiomPracticeSummaryView::_needsWorkTile(const IdiomPracticeModel::Result &result) {
    const PracticeTheme t(this);
    auto *tile = new TintedBox(t.practiceRaised(), t.neutralFill(), 12);
    tile->setObjectName(QStringLiteral("needsWorkTile"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(new GlyphView(Icons::Refresh, 18, t.practiceWarning()), 0, Qt::AlignTop);
    auto *idiom = practiceLabel(result.idiom.idiom, 14.5, QFont::Bold, t.headingText());
    idiom->setObjectName(QStringLiteral("needsWorkIdiom"));
    row->addWidget(idiom, 1);
    // The reason is set in italics with word wrap turned off. A long reason therefore stays on one
    // line and leaves less width for the idiom label, which can grow taller instead.
    auto *reason = practiceLabel(IdiomPracticeModel::reasonOf(result), 11.5, QFont::Normal, t.mutedText(), Qt::AlignRight);
    QFont italic = reason->font();
    italic.setItalic(true);
    reason->setFont(italic);
    reason->setWordWrap(false);
    reason->setObjectName(QStringLiteral("needsWorkReason"));
    row->addWidget(reason, 0, Qt::AlignVCenter);
    return tile;
}

// A legend entry is a swatch followed by "Label (count)", for example "Good (5)". Word wrap is off
// so an entry is never split, and the flow layout moves whole entries to the next line.
QWidget *IdiomPracticeSummaryView::_legend(const QString &label, int count, const QColor &color) {
    const PracticeTheme t(this);
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("legendEntry"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new Swatch(color));
    auto *text = practiceLabel(label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'), 12.5,
                               QFont::DemiBold, t.headingText());
    text->setWordWrap(false);
    text->setObjectName(QStringLiteral("legendText"));
    row->addWidget(text);
    return entry;
}
