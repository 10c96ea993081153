/*
 * Lists each built-in writing test as a card and opens a briefing sheet for it. Cards are painted,
 * not built from child widgets: heightForWidth and paintEvent lay out the same three TextParagraph
 * lines with the same textWidth rule, so the measured and painted sizes agree. A card's click
 * calls showBriefing, which fills a BriefingSheet with fixed rules, a start action that pushes a
 * WritingTestPage, and one secondary action for each task with samples that opens
 * WritingSamplesSheet. Each action holds a QPointer to the page and does nothing if the page is
 * gone when it runs.
 */
#include "ui/mocktest/writing/writing_test_list_page.h"

#include "core/mocktest/writing/writing_tests.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/writing/writing_samples_sheet.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/mocktest/writing/writing_label.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/contrast.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Card geometry in px: padding, badge diameter, gap beside the badge and the play mark, play icon
// size, and gap between the three text lines.
constexpr double kPad = 16, kBadge = 44, kGap = 14, kPlay = 28, kTextGap = 3;

// Shared by measuring and painting, so both use the same font for each line.
TextParagraph line(const QString &text, double px, int weight = QFont::Normal) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(px, weight);
    return b;
}

// A test's card: the writing badge, the title over its topics and its
// summary, and a play mark; the whole card opens the briefing.
class WritingTestCard : public InkButton {
public:
    WritingTestCard(const WritingTest &test, QWidget *parent) : InkButton(parent), m_test(test) {
        // The object name is the test's id; the accessible description joins the topics and the
        // summary line.
        setObjectName(test.id);
        setText(test.title);
        setAccessibleName(test.title);
        setAccessibleDescription(test.topics + QStringLiteral(", ") + WritingTestListPage::summaryLine(test));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // E.g. a width of 400 gives a text width of 400 − 32 − 44 − 28 − 28 = 268. Lines of 22, 17 and
    // 17 px plus two 3 px gaps make 62, so the card is 62 + 32 = 94 px tall.
    int heightForWidth(int width) const override {
        const double w = textWidth(width);
        const double h = line(m_test.title, 16.5, QFont::Bold).heightForWidth(w) + kTextGap +
                         line(m_test.topics, 13).heightForWidth(w) + kTextGap +
                         line(WritingTestListPage::summaryLine(m_test), 13).heightForWidth(w);
        // The badge sets the floor, so a card is never shorter than 44 + 32 = 76 px.
        return int(std::ceil(2 * kPad + std::max(kBadge, h)));
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        // On the dark card, a lighter tone of the writing colour, so the badge and the play mark stand out.
        const QColor color = readableOn(MockTestColors::writing(), c.cardSurface(), 3.0);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(r, 16, 16);
        p.fillPath(shape, c.cardSurface());
        // The hover tint has alpha 12, doubled to 24 while pressed.
        if (underMouse() || isDown())
            p.fillPath(shape, withAlpha(color, isDown() ? 24 : 12));
        m_ripple->paint(p, shape, withAlpha(color, 40));
        const bool ring = showsFocusRing(this);
        p.setPen(QPen(ring ? QColor::fromRgba(AppColors::focus) : c.subtleBorder(), ring ? 2 : 1));
        p.drawPath(shape);

        // The badge is centred vertically at the left padding; the 11 px inset leaves a 22 px
        // icon.
        const QRectF badge(kPad, (height() - kBadge) / 2, kBadge, kBadge);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(badge);
        Icons::paint(p, badge.adjusted(11, 11, -11, -11), Icons::EditNote, Qt::white);

        const double w = textWidth(width());
        TextParagraph title = line(m_test.title, 16.5, QFont::Bold);
        title.color = c.headingText();
        TextParagraph topics = line(m_test.topics, 13);
        topics.color = c.bodyText();
        TextParagraph summary = line(WritingTestListPage::summaryLine(m_test), 13);
        summary.color = c.mutedText();
        const double th = title.heightForWidth(w), ph = topics.heightForWidth(w), sh = summary.heightForWidth(w);
        // The three lines and their two gaps are centred vertically as one block.
        double y = (height() - th - ph - sh - 2 * kTextGap) / 2;
        const double x = badge.right() + kGap;
        title.paint(p, QRectF(x, y, w, th));
        y += th + kTextGap;
        topics.paint(p, QRectF(x, y, w, ph));
        y += ph + kTextGap;
        summary.paint(p, QRectF(x, y, w, sh));
        // The play mark is centred vertically, kPad in from the right edge.
        Icons::paint(p, QRectF(width() - kPad - kPlay, (height() - kPlay) / 2, kPlay, kPlay), Icons::PlayArrow, color);
    }
    void changeEvent(QEvent *e) override {
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        InkButton::changeEvent(e);
    }

private:
    // Leaves room for both paddings, the badge, a gap on each side of the text and the play mark;
    // the floor of 1 px keeps a narrow card's width positive.
    static double textWidth(double width) { return std::max(1.0, width - 2 * kPad - kBadge - 2 * kGap - kPlay); }
    const WritingTest &m_test;
};
} // namespace

WritingTestListPage::WritingTestListPage(QWidget *parent) : TestListPage(QStringLiteral("writingTestListPage"), QStringLiteral("Writing"), 12, parent) {
    QWidget *content = this->content();
    QVBoxLayout *column = this->column();
    // One card per entry of writingTests(), in order, each kept in m_cards; finish() then ends the
    // column with the footer text.
    for (const WritingTest &test : writingTests()) {
        auto *card = new WritingTestCard(test, content);
        connect(card, &QAbstractButton::clicked, this, [this, &test] { showBriefing(test); });
        m_cards << card;
        column->addWidget(card);
    }
    finish(QStringLiteral("New writing tests are added regularly — this section is growing fast."));
}

QString WritingTestListPage::summaryLine(const WritingTest &test) {
    // The minutes are the duration's count divided by 60 with integer division, so a count of 3630
    // shows 60.
    return QStringLiteral("%1 tasks · %2+ words · %3 minutes")
        .arg(test.tasks.size())
        .arg(test.minimumWords())
        .arg(test.duration.count() / 60);
}

BriefingSheet *WritingTestListPage::showBriefing(const WritingTest &test) {
    auto *briefing = new BriefingSheet;
    // The rules are fixed texts, the same for every writing test.
    briefing->addRule(Icons::Timer, QStringLiteral("One 60-minute clock covers both tasks. It starts immediately."));
    briefing->addRule(Icons::PieChart, QStringLiteral("Task 2 is worth twice the marks of Task 1 — spend about 20 "
                                                      "minutes on Task 1 and 40 on Task 2."));
    briefing->addRule(Icons::SwapHoriz, QStringLiteral("Switch between the two tasks freely with the bottom tabs."));
    briefing->addRule(Icons::Cancel,
                      QStringLiteral("Aborting is the only way out — everything you have written is discarded."));
    briefing->addRule(Icons::Reviews, QStringLiteral("Writing is marked by a human, so you get your script back with "
                                                     "a self-marking checklist, not a band."));
    // The sheet's actions can run after this page is gone; the QPointer turns them into no-ops
    // then.
    QPointer<WritingTestListPage> list(this);
    briefing->setStart(QStringLiteral("Start test"), Icons::EditNote, MockTestColors::writing(), [list, &test] {
        if (list)
            Navigator::push(list, new WritingTestPage(test));
    });
    // Tasks without samples get no button. Each label carries the task number and the sample
    // count, e.g. "Skip to Task 2 sample answers (3)".
    for (const WritingTask &task : test.tasks)
        if (!task.samples.empty())
            briefing->addSecondary(
                QStringLiteral("Skip to Task %1 sample answers (%2)").arg(task.number).arg(task.samples.size()),
                Icons::Book, [list, &task] {
                    if (list)
                        WritingSamplesSheet::show(list, task);
                });
    // The sheet is returned after it is opened, so the caller can reach it.
    openBriefingSheet(this, briefing);
    return briefing;
}
