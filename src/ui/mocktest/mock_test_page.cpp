/*
 * Builds the Mock Test tab from a fixed table of four skills, one SkillCard each, stacked in a
 * scrolling column under a tab app bar. Each card is a custom-painted button whose height follows
 * its width through the wrapped title and summary paragraphs. A click pushes a freshly built
 * test-list page, made by the skill's factory, onto the navigator. The page keeps its cards in
 * order for callers and paints its own background.
 */
#include "ui/mocktest/mock_test_page.h"

#include "ui/mocktest/listening/listening_test_list_page.h"
#include "ui/mocktest/reading/reading_test_list_page.h"
#include "ui/mocktest/speaking/speaking_test_list_page.h"
#include "ui/mocktest/writing/writing_test_list_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/tab_app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// One exam skill: its card and the page the card opens.
struct Skill {
    QString name;
    QString title;
    QString summary;
    Icons::Glyph icon;
    bool outlinedIcon;
    // A plain function pointer, called at each paint rather than stored as a colour.
    QColor (*color)();
    // Called on every tap, so each open builds a new page.
    std::function<QWidget *()> open;
};

// The skills in card order. Each opens its list of tests; a skill whose list
// is not built yet opens a page that says it is coming.
const QList<Skill> &skills() {
    // A function-local static: built on the first call and kept for the life of the program; the
    // factory lambdas capture nothing.
    static const QList<Skill> list = {
        {QStringLiteral("listening"), QStringLiteral("Listening"), QStringLiteral("4 parts · 40 questions · 40 minutes"),
         Icons::Headphones, false, &MockTestColors::accent,
         [] { return new ListeningTestListPage; }},
        {QStringLiteral("reading"), QStringLiteral("Reading"), QStringLiteral("3 passages · 40 questions · 60 minutes"),
         Icons::ChromeReaderMode, true, &MockTestColors::reading,
         [] { return new ReadingTestListPage; }},
        {QStringLiteral("writing"), QStringLiteral("Writing"), QStringLiteral("2 tasks · 400 words · 60 minutes"),
         Icons::EditNote, false, &MockTestColors::writing,
         [] { return new WritingTestListPage; }},
        {QStringLiteral("speaking"), QStringLiteral("Speaking"), QStringLiteral("3 parts · 11-14 minutes"),
         Icons::MicNone, false, &MockTestColors::warm,
         [] { return new SpeakingTestListPage; }},
    };
    return list;
}

// Card metrics in pixels, shared by heightForWidth and paintEvent; both must use the same values,
// or the painted text would not fit the height the layout granted.
constexpr double kPad = 16, kTile = 48, kIconPx = 24, kGap = 16, kChevron = 24, kTextGap = 2;

// Title and summary paragraphs are rebuilt on each call from the theme's current fonts, so
// measuring and painting follow font changes.
TextParagraph titleText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(17, QFont::Bold);
    return b;
}

TextParagraph summaryText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(13);
    return b;
}

// A skill's card: a flat card whose whole area opens the skill.
class SkillCard : public InkButton {
public:
    SkillCard(const Skill &skill, QWidget *parent) : InkButton(parent), m_skill(skill) {
        setObjectName(skill.name + QStringLiteral("Card"));
        setText(skill.title);
        setAccessibleName(skill.title);
        setAccessibleDescription(skill.summary);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        // A fixed vertical policy with height-for-width lets the layout give the card exactly the
        // height its wrapped text needs at the width it gets.
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        connect(this, &QAbstractButton::clicked, this, [this] { Navigator::push(this, m_skill.open()); });
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // The text width is what remains after both pads, the icon tile, the two gaps and the
        // chevron. At width 360 that is 360 − 32 − 48 − 32 − 24 = 224 px. It is clamped to 1 so a
        // very narrow card can still be measured.
        const double textW = std::max(1.0, width - 2 * kPad - kTile - 2 * kGap - kChevron);
        const double textH = titleText(m_skill.title).heightForWidth(textW) + kTextGap +
                             summaryText(m_skill.summary).heightForWidth(textW);
        // The height is both pads plus the taller of the 48 px tile and the text block, rounded
        // up; for a 40 px text block, 32 + 48 = 80.
        return int(std::ceil(2 * kPad + std::max(kTile, textH)));
    }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const QColor color = m_skill.color();
        // Inset by half a pixel so the 1 px outline falls on pixel centres and is not clipped at
        // the widget edges.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(r, 16, 16);
        p.fillPath(shape, t.cardSurface());
        // Hover and press add a translucent wash of the skill colour: 10 of 255 on hover, 20 while
        // pressed.
        if (underMouse() || isDown())
            p.fillPath(shape, withAlpha(color, isDown() ? 20 : 10));
        m_ripple->paint(p, shape, withAlpha(color, 40));
        // Keyboard focus swaps the subtle border for a 2 px outline in the skill colour.
        p.setPen(QPen(showsFocusRing(this) ? color : t.subtleBorder(), showsFocusRing(this) ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);

        const QRectF tile(kPad, (height() - kTile) / 2, kTile, kTile);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(color, 38));
        p.drawRoundedRect(tile, 12, 12);
        const QRectF icon(tile.center().x() - kIconPx / 2, tile.center().y() - kIconPx / 2, kIconPx, kIconPx);
        Icons::paint(p, icon, m_skill.icon, color, m_skill.outlinedIcon);

        const double textX = tile.right() + kGap;
        // The same width as in heightForWidth, computed from textX: kPad + kTile + kGap on the
        // left, and kGap + kChevron + kPad on the right.
        const double textW = std::max(1.0, width() - textX - kGap - kChevron - kPad);
        TextParagraph title = titleText(m_skill.title);
        title.color = t.headingText();
        TextParagraph summary = summaryText(m_skill.summary);
        summary.color = t.mutedText();
        const double titleH = title.heightForWidth(textW), summaryH = summary.heightForWidth(textW);
        // Title, gap and summary are centred vertically as one block.
        const double top = (height() - titleH - kTextGap - summaryH) / 2;
        title.paint(p, QRectF(textX, top, textW, titleH));
        summary.paint(p, QRectF(textX, top + titleH + kTextGap, textW, summaryH));

        Icons::paint(p, QRectF(width() - kPad - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
                     Icons::ChevronRight, t.mutedText());
    }
    void changeEvent(QEvent *e) override {
        // A font change alters the wrapped text heights, so the layout must query heightForWidth
        // again.
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        InkButton::changeEvent(e);
    }

private:
    Skill m_skill;
};
} // namespace

MockTestPage::MockTestPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mockTestPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Mock Tests"));
    title->setObjectName(QStringLiteral("mockTestTitle"));
    setThemeFont(title, FontRole(17, QFont::Bold));
    layout->addWidget(new TabAppBar(QStringLiteral("mockTest"), title, nullptr, 0, this));

    auto *column = new QWidget;
    auto *cards = new QVBoxLayout(column);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    // Cards follow the order of skills(), and m_cards keeps that same order.
    for (const Skill &skill : skills()) {
        auto *card = new SkillCard(skill, column);
        cards->addWidget(card);
        m_cards << card;
    }
    cards->addStretch(1);
    // A stretch factor of 1 gives the scroll area all the height below the app bar.
    layout->addWidget(practiceScroll(column, QMargins(16, 16, 16, 16)), 1);
}

void MockTestPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
