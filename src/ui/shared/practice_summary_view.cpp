/*
 * Builds the end-of-session page in one of two forms chosen by the constructor: a summary of a
 * finished session or an empty state. Each form fills a column in a content widget, hands it to
 * practiceScroll and keeps the resulting scroll area in m_scroll for scrollArea(). The summary
 * shows a trophy, title, reviewed count, a donut chart with its legend in a card, optional rows
 * worth another look and two action buttons; the empty state centres an icon, title, message and
 * two buttons. Look carries the sizes that differ between practice kinds, while Session and
 * NothingToPractise carry texts, object names and callbacks.
 */
#include "ui/shared/practice_summary_view.h"

#include "ui/shared/centred_column_layout.h"
#include "ui/shared/donut_chart.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/app_theme.h"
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
    // A fixed 12 by 12 square, so every legend swatch has the same size whatever the layout.
    explicit Swatch(const QColor &color) : m_color(color) { setFixedSize(12, 12); }

protected:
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

// Zero margins and spacing, so every gap in the column comes from explicit addSpacing calls using
// Look values.
QVBoxLayout *column(QWidget *content) {
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    return col;
}
} // namespace

PracticeSummaryView::PracticeSummaryView(const Session &session, const Look &look, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("practiceSummary"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Theme colours are read once here and set into the labels and glyphs as they are built.
    const PracticeTheme t(this);
    auto *content = new QWidget;
    auto *col = column(content);
    col->addSpacing(look.trophyTop);
    col->addWidget(new GlyphView(Icons::EmojiEvents, look.trophySize, t.practiceWarning()), 0, Qt::AlignHCenter);
    col->addSpacing(8);
    auto *title = practiceLabel(QStringLiteral("Session complete"), 22, QFont::Bold, t.headingText(), Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("summaryTitle"));
    col->addWidget(title);
    col->addSpacing(look.titleGap);
    auto *reviewed = practiceLabel(session.reviewed, 14, QFont::Normal, t.mutedText(), Qt::AlignHCenter);
    reviewed->setObjectName(QStringLiteral("summaryReviewed"));
    col->addWidget(reviewed);
    col->addSpacing(20);

    auto *chartBody = new QWidget;
    auto *chartCol = new QVBoxLayout(chartBody);
    chartCol->setContentsMargins(0, 0, 0, 0);
    chartCol->setSpacing(16);
    auto *donut = new DonutChart(session.classes, session.unit, session.units);
    donut->setObjectName(QStringLiteral("summaryDonut"));
    chartCol->addWidget(donut, 0, Qt::AlignHCenter);
    auto *legend = new QWidget;
    legend->setObjectName(QStringLiteral("summaryLegend"));
    auto *legendFlow = new FlowLayout(legend, 16, 8, Qt::AlignHCenter);
    // Only classes with a positive count get a legend entry; the donut is still given every class.
    for (const Segment &s : session.classes)
        if (s.count > 0)
            legendFlow->addWidget(legendEntry(s, look));
    chartCol->addWidget(legend);
    col->addWidget(practiceCardShell(chartBody));

    // The heading and rows are left out when nothing needs work; each row is followed by 8 px.
    if (!session.needsWork.isEmpty()) {
        col->addSpacing(look.headingAbove);
        auto *heading = practiceLabel(QStringLiteral("Worth another look"), look.headingPx, QFont::Bold, t.headingText());
        heading->setObjectName(QStringLiteral("needsWorkHeading"));
        col->addWidget(heading);
        col->addSpacing(look.headingBelow);
        for (const Item &item : session.needsWork) {
            col->addWidget(needsWorkRow(item, session.itemName, look));
            col->addSpacing(8);
        }
    }
    col->addSpacing(look.actionsAbove);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *done = new PracticeOutlinedButton(QStringLiteral("Done"), std::nullopt, session.onDone);
    done->setObjectName(QStringLiteral("summaryDone"));
    auto *again = new PracticePrimaryButton(QStringLiteral("Practice again"), std::nullopt, session.onAgain);
    again->setObjectName(QStringLiteral("practiceAgain"));
    // Equal stretch gives "Done" and "Practice again" the same width.
    buttons->addWidget(done, 1);
    buttons->addWidget(again, 1);
    col->addLayout(buttons);
    // A short summary keeps together at the top of a tall window.
    col->addStretch(1);

    m_scroll = practiceScroll(content, look.padding);
    layout->addWidget(m_scroll);
}

PracticeSummaryView::PracticeSummaryView(const NothingToPractise &empty, const Look &look, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("practiceSummary"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const PracticeTheme t(this);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("summaryEmpty"));
    auto *col = column(content);
    // Stretches above and below centre the empty state vertically in the scroll area.
    col->addStretch(1);
    col->addWidget(new GlyphView(empty.icon, 72, t.practiceSuccess()), 0, Qt::AlignHCenter);
    col->addSpacing(look.emptyIconGap);
    auto *title = practiceLabel(empty.title, 22, QFont::Bold, t.headingText(), Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("emptyTitle"));
    col->addWidget(title);
    col->addSpacing(8);
    auto *message = practiceLabel(empty.message, 14, QFont::Normal, t.mutedText(), Qt::AlignHCenter);
    // The object names of the message and both buttons come from the caller, so each practice kind
    // names its own.
    message->setObjectName(empty.messageName);
    col->addWidget(message);
    col->addSpacing(24);
    auto *lap = new PracticePrimaryButton(empty.lap, Icons::Replay, empty.onLap);
    lap->setObjectName(empty.lapName);
    col->addWidget(lap);
    col->addSpacing(look.lapGap);
    auto *back = new PracticeOutlinedButton(empty.back, std::nullopt, empty.onBack);
    back->setObjectName(empty.backName);
    col->addWidget(back);
    col->addStretch(1);
    m_scroll = practiceScroll(content, look.emptyPadding, 520);
    layout->addWidget(m_scroll);
}

QWidget *PracticeSummaryView::needsWorkRow(const Item &item, const QString &name, const Look &look) {
    const PracticeTheme t(this);
    auto *tile = new TintedBox(t.practiceRaised(), t.neutralFill(), look.rowRadius);
    tile->setObjectName(QStringLiteral("needsWorkTile"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(look.rowPadding, 12, look.rowPadding, 12);
    row->setSpacing(look.rowSpacing);
    // Only with rowIconTop set is the icon pinned to the top of the row, which keeps it beside the
    // first line when the item text wraps.
    row->addWidget(new GlyphView(Icons::Refresh, look.rowIcon, t.practiceWarning()), 0,
                   look.rowIconTop ? Qt::AlignTop : Qt::Alignment());
    auto *text = practiceLabel(item.text, look.itemPx, look.itemWeight, t.headingText());
    text->setObjectName(name);
    // The item text takes the row's spare width and wraps in it.
    row->addWidget(text, 1);
    // The reason is right-aligned, set in the slanted font role at reasonPx and kept on one line.
    auto *reason = practiceLabel(item.reason, look.reasonPx, QFont::Normal, t.mutedText(), Qt::AlignRight);
    setThemeFont(reason, FontRole(look.reasonPx).slanted());
    reason->setWordWrap(false);
    reason->setObjectName(QStringLiteral("needsWorkReason"));
    row->addWidget(reason, 0, Qt::AlignVCenter);
    return tile;
}

QWidget *PracticeSummaryView::legendEntry(const Segment &segment, const Look &look) {
    const PracticeTheme t(this);
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("legendEntry"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new Swatch(segment.color));
    // A class labelled "Known" with count 3 reads "Known (3)".
    auto *text = practiceLabel(segment.label + QStringLiteral(" (") + QString::number(segment.count) + QLatin1Char(')'),
                               look.legendPx, QFont::DemiBold, t.headingText());
    // Without wrapping each entry stays on one line, and FlowLayout moves whole entries to the
    // next row.
    text->setWordWrap(false);
    text->setObjectName(QStringLiteral("legendText"));
    row->addWidget(text);
    return entry;
}
