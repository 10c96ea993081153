/*
 * Builds and draws the word card of the vocabulary list. A Header button paints the word, its
 * badges and a turning arrow, and carries the pronunciation button and the translation spoiler as
 * its children; a body widget below it holds the status pill, the favourite button, the review
 * reminder row and, from the first opening on, the details view. bind copies the word and the
 * page's two flags, refresh restyles the parts from that copy, and placeChildren sets each child's
 * geometry by hand, since the card itself has no layout. heightForWidth and placeChildren both
 * start from closedHeight, so the size the list asks for matches where the children land.
 */
#include "ui/vocabulary/vocab_card.h"

#include "core/base/clock.h"
#include "core/vocabulary/vocab_card_text.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/practice_card.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/vocabulary/translation_spoiler.h"
#include "ui/vocabulary/vocab_audio_button.h"
#include "ui/vocabulary/vocab_word_details.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace {
// Measures in logical pixels; text sizes follow the text scale.
constexpr double kRadius = 10;
// Width of the accent stripe painted down the card's left edge.
constexpr int kStripe = 5;
// Header paddings: kPadL before the pronunciation button, kPadR after the arrow, kPadT and kPadB
// above and below the taller of the button and the text block.
constexpr int kPadL = 12, kPadR = 8, kPadT = 10, kPadB = 10;
constexpr int kAudioGap = 8, kArrowPx = 24, kArrowGap = 4;
constexpr int kSpoilerGap = 4;
// Each badge is a circle 15 + 2 * 3 = 21 wide, with 6 before it.
constexpr int kBadgeIcon = 15, kBadgePad = 3, kBadgeGap = 6;
// The body is inset by this on its left and right, and once more below it in heightForWidth.
constexpr int kBodyInset = 16;
constexpr double kWordPx = 18;
constexpr int kMenuItemHeight = 48;
constexpr double kMenuPx = 14;
// The grey of the unset status pill, the empty heart and the reminder's clear button.
constexpr QRgb kGrey = 0xFF9E9E9E;
// A headword is one word; anything longer is cut before it is measured.
constexpr int kMaxWordChars = 300;

QFont wordFont() { return AppTheme::instance().font(kWordPx, QFont::Bold); }
int badgeSide() { return kBadgeIcon + 2 * kBadgePad; }

int wordLineHeight() {
    return std::max(int(std::ceil(QFontMetricsF(wordFont()).height())), badgeSide());
}

// Compares only meanings, variants, examples and speakingQnA; bind passes the word to an existing
// details view only when these differ, so a change of status, favourite or review date alone
// leaves the details as they are.
bool sameContent(const VocabModel &a, const VocabModel &b) {
    return a.meanings == b.meanings && a.variants == b.variants && a.examples == b.examples &&
           a.speakingQnA == b.speakingQnA;
}

// Writes a colour as a style sheet rgba() with the alpha as its 0 to 255 integer.
QString css(const QColor &c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
} // namespace

// ------------------------------------------------------------------ pill

// A rounded button of an icon and a label: tinted in its colour (the status
// pill) or filled with it, white on top (the review menu button).
class VocabCard::Pill : public InkButton {
public:
    // Focus only by Tab, so a click does not move the focus; the fixed size policy makes layouts
    // use sizeHint as it is.
    explicit Pill(bool filled, QWidget *parent = nullptr)
        : InkButton(parent), m_filled(filled) {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        trackKeyboardFocus(this);
    }

    // The label is also the accessible name; updateGeometry is needed because the width follows
    // the label and the icons.
    void set(std::optional<Icons::Glyph> icon, const QString &label, const QColor &color, bool outlinedIcon = false,
             std::optional<Icons::Glyph> trailing = std::nullopt) {
        m_icon = icon;
        m_outlined = outlinedIcon;
        m_color = color;
        m_trailing = trailing;
        setText(label);
        setAccessibleName(label);
        updateGeometry();
        update();
    }
    QColor color() const { return m_color; }

    QFont labelFont() const { return AppTheme::instance().font(12, QFont::DemiBold); }
    int iconPx() const { return 18; }
    // The leading icon and the space after it.
    int iconRoom() const { return m_icon ? iconPx() + 6 : 0; }
    QSize sizeHint() const override {
        const QFontMetricsF fm(labelFont());
        // Width is 12 + icon room + text + 12, plus 18 for a trailing icon: with an icon (18 + 6)
        // and a label 60 wide, 108, or 126 with the drop-down arrow. Height is the taller of 18
        // and the font, plus 12.
        double w = 12 + iconRoom() + fm.horizontalAdvance(text()) + 12;
        if (m_trailing)
            w += 18;
        const double h = std::max<double>(iconPx(), fm.height()) + 12;
        return {int(std::ceil(w)), int(std::ceil(h))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        // The half-pixel inset keeps the 1-pixel outline inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(r, r.height() / 2);
        // A filled pill draws white on its solid colour; a tinted one draws in its colour over the
        // colour at alpha 30.
        const QColor ink = m_filled ? QColor(Qt::white) : m_color;
        p.fillPath(shape, m_filled ? m_color : withAlpha(m_color, 30));
        if (underMouse() || isDown())
            p.fillPath(shape, withAlpha(ink, isDown() ? 50 : 28));
        m_ripple->paint(p, shape, withAlpha(ink, 60));
        // The focus ring takes the outline's place; a filled pill rings in the heading colour, as
        // its own colour would not show against its fill.
        if (showsFocusRing(this)) {
            p.setPen(QPen(m_filled ? t.headingText() : m_color, 2));
            p.drawPath(roundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2));
        } else if (!m_filled) {
            p.setPen(QPen(withAlpha(m_color, 120), 1));
            p.drawPath(shape);
        }
        if (m_icon)
            Icons::paint(p, QRectF(12, (height() - iconPx()) / 2.0, iconPx(), iconPx()), *m_icon, ink, m_outlined);
        p.setFont(labelFont());
        p.setPen(ink);
        // The label sits between the leading icon's room and the trailing icon, by the same
        // measures as sizeHint.
        const double left = 12 + iconRoom();
        const double right = width() - 12 - (m_trailing ? 18 : 0);
        p.drawText(QRectF(left, 0, right - left, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (m_trailing)
            Icons::paint(p, QRectF(right, (height() - 18) / 2.0, 18, 18), *m_trailing, ink);
    }
    void changeEvent(QEvent *e) override {
        QAbstractButton::changeEvent(e);
        // A new font changes sizeHint, so the layout has to ask again.
        if (e->type() == QEvent::FontChange)
            updateGeometry();
    }

private:
    bool m_filled;
    std::optional<Icons::Glyph> m_icon;
    bool m_outlined = false;
    QColor m_color = Qt::gray;
    std::optional<Icons::Glyph> m_trailing;
};

// ------------------------------------------------------------------ header

// The closed card's face, one button: a tap opens or closes the card. The
// pronunciation button and the translation sit on it and take their own taps.
class VocabCard::Header : public InkButton {
public:
    explicit Header(VocabCard *card) : InkButton(card), m_card(card) {
        setObjectName(QStringLiteral("cardHeader"));
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
    }

    // The text block, the word line plus the spoiler pill and its gap when the spoiler is visible,
    // is centred in the header between the pronunciation button and the arrow; the rect covers
    // only the word line. A 60-high header with a 25-high line and no spoiler puts it at top 17.5.
    QRectF wordRect() const {
        const double left = kPadL + VocabAudioButton::side + kAudioGap;
        const double right = width() - kPadR - kArrowPx - kArrowGap;
        const int line = wordLineHeight();
        const int textH = line + (m_card->m_spoiler->isVisibleTo(this) ? kSpoilerGap + TranslationSpoiler::pillHeight() : 0);
        const double top = (height() - textH) / 2.0;
        return QRectF(left, top, std::max(0.0, right - left), line);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        // An unbound card, waiting for reuse, paints nothing.
        if (!m_card->m_bound)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        QPainterPath shape;
        shape.addRect(QRectF(rect()));
        if (underMouse())
            p.fillPath(shape, withAlpha(t.practiceAccent(), 10));
        m_ripple->paint(p, shape, withAlpha(t.practiceAccent(), 30));

        const QRectF line = wordRect();
        const QList<Badge> badges = m_card->_statusBadges();
        // Each badge takes 6 + 21 = 27 pixels, and the word is elided into what remains, so the
        // badges stay on the line after it.
        const double badgesW = badges.size() * (kBadgeGap + badgeSide());
        const QFont f = wordFont();
        const QFontMetricsF fm(f);
        const QString word = fm.elidedText(m_card->m_word.word.left(kMaxWordChars), Qt::ElideRight,
                                           std::max(0.0, line.width() - badgesW));
        p.setFont(f);
        p.setPen(t.headingText());
        const double wordW = fm.horizontalAdvance(word);
        p.drawText(QRectF(line.left(), line.top(), wordW + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter, word);
        // Badges follow the word's own drawn width, not the right end of the line.
        double x = line.left() + wordW;
        for (const Badge &b : badges) {
            x += kBadgeGap;
            const QRectF circle(x, line.center().y() - badgeSide() / 2.0, badgeSide(), badgeSide());
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(b.color, 38));
            p.drawEllipse(circle);
            Icons::paint(p, circle.adjusted(kBadgePad, kBadgePad, -kBadgePad, -kBadgePad), b.icon, b.color);
            x += badgeSide();
        }

        const QRectF arrow(width() - kPadR - kArrowPx, (height() - kArrowPx) / 2.0, kArrowPx, kArrowPx);
        p.save();
        p.translate(arrow.center());
        // The arrow turns by m_arrowAngle: 0 closed, 180 open, animated between by m_turn.
        p.rotate(m_card->m_arrowAngle);
        Icons::paint(p, QRectF(-kArrowPx / 2.0, -kArrowPx / 2.0, kArrowPx, kArrowPx), Icons::ExpandMore, t.mutedText());
        p.restore();

        if (showsFocusRing(this)) {
            p.setPen(QPen(t.practiceAccent(), 2));
            p.setBrush(Qt::NoBrush);
            // The ring is inset by 2 with a radius 2 smaller, so it follows the card's rounded
            // corners.
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), kRadius - 2, kRadius - 2);
        }
    }

private:
    VocabCard *m_card;
};

// ------------------------------------------------------------------ review box

namespace {
// The review reminder row's tinted box.
class ReviewBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = PracticeTheme(this).practiceAccent();
        p.setPen(QPen(withAlpha(accent, 80), 1));
        p.setBrush(withAlpha(accent, 20));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};
} // namespace

// ------------------------------------------------------------------ card

const QList<ReviewInterval> &VocabCard::reviewIntervals() {
    // Built once on first use; each entry's days reach onScheduleReview through its menu action.
    static const QList<ReviewInterval> list = {
        {QStringLiteral("Tomorrow"), 1},  {QStringLiteral("In 2 days"), 2},  {QStringLiteral("In 3 days"), 3},
        {QStringLiteral("In 5 days"), 5}, {QStringLiteral("In 1 week"), 7}, {QStringLiteral("In 2 weeks"), 14},
    };
    return list;
}

VocabCard::VocabCard(QWidget *parent) : QWidget(parent), m_turn(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("vocabCard"));
    // Tab walks the card in reading order: header, pronunciation, translation, then the open part.
    m_header = new Header(this);
    // The button and the spoiler are the header's children, so placeChildren sets their geometry
    // in header coordinates.
    m_audio = new VocabAudioButton(m_header);
    m_spoiler = new TranslationSpoiler(m_header);
    connect(m_header, &QAbstractButton::clicked, this, [this] {
        if (onToggleExpanded)
            onToggleExpanded();
    });
    m_spoiler->onToggle = [this] {
        if (onToggleTranslation)
            onToggleTranslation();
    };
    // The language decides whether the spoiler shows, which changes the header's height, so the
    // children are placed again.
    connect(m_spoiler, &TranslationSpoiler::languageChanged, this, [this] { placeChildren(); });

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("cardBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    m_status = new Pill(false);
    m_status->setObjectName(QStringLiteral("statusPill"));
    connect(m_status, &QAbstractButton::clicked, this, [this] {
        if (onCycleLearning)
            onCycleLearning();
    });
    m_favorite = new IconButton(Icons::FavoriteBorder, QStringLiteral("Add to favorites"));
    m_favorite->setObjectName(QStringLiteral("favoriteButton"));
    m_favorite->setSizes(24, 36);
    connect(m_favorite, &QAbstractButton::clicked, this, [this] {
        if (onToggleFavorite)
            onToggleFavorite();
    });
    actions->addWidget(m_status, 0, Qt::AlignVCenter);
    actions->addStretch(1);
    actions->addWidget(m_favorite, 0, Qt::AlignVCenter);
    body->addLayout(actions);

    m_review = new ReviewBox;
    m_review->setObjectName(QStringLiteral("reviewRow"));
    auto *review = new QHBoxLayout(m_review);
    review->setContentsMargins(10, 6, 6, 6);
    review->setSpacing(8);
    // The icon's colour comes from a function reading the current practice accent.
    m_reviewIcon = new GlyphView(Icons::Alarm, 18, [this] { return PracticeTheme(this).practiceAccent(); });
    m_reviewText = new QLabel;
    m_reviewText->setObjectName(QStringLiteral("reviewText"));
    // Long reminder texts wrap, so the body's height for a width depends on this label.
    m_reviewText->setWordWrap(true);
    m_clearReview = new IconButton(Icons::Close, QStringLiteral("Remove review reminder"));
    m_clearReview->setObjectName(QStringLiteral("clearReview"));
    m_clearReview->setSizes(18, 30);
    m_clearReview->setColor(QColor::fromRgba(kGrey));
    connect(m_clearReview, &QAbstractButton::clicked, this, [this] {
        if (onClearReview)
            onClearReview();
    });
    m_menuButton = new Pill(true);
    m_menuButton->setObjectName(QStringLiteral("reviewMenuButton"));
    m_menuButton->setToolTip(QStringLiteral("Set review reminder"));
    // The menu is the button's child and goes with it.
    m_menu = new QMenu(m_menuButton);
    m_menu->setObjectName(QStringLiteral("reviewMenu"));
    setThemeFont(m_menu, FontRole(kMenuPx));
    for (const ReviewInterval &interval : reviewIntervals()) {
        QAction *a = m_menu->addAction(interval.label);
        a->setData(interval.days);
        // Each action captures its own day count by value.
        connect(a, &QAction::triggered, this, [this, days = interval.days] {
            if (onScheduleReview)
                onScheduleReview(days);
        });
    }
    connect(m_menuButton, &QAbstractButton::clicked, this, [this] {
        // Opens the menu at the button's left edge, 2 pixels below it, in screen coordinates.
        m_menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height() + 2)));
    });
    review->addWidget(m_reviewIcon, 0, Qt::AlignVCenter);
    review->addWidget(m_reviewText, 1);
    review->addWidget(m_clearReview, 0, Qt::AlignVCenter);
    review->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    body->addWidget(m_review);
    // The body stays hidden until a bind opens the card.
    m_body->hide();

    // The arrow turns in 180 ms; each step stores the angle and repaints only the header.
    m_turn->setDuration(180);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_arrowAngle = v.toDouble();
        m_header->update();
    });
    // Styles the reminder text and the menu once before any bind.
    restyle();
}

VocabCard::~VocabCard() = default;

QAbstractButton *VocabCard::header() const { return m_header; }
QAbstractButton *VocabCard::statusPill() const { return m_status; }
QAbstractButton *VocabCard::reviewMenuButton() const { return m_menuButton; }
QString VocabCard::reviewText() const { return m_reviewText->text(); }

void VocabCard::bind(const VocabModel &word, bool translationRevealed, bool expanded) {
    // sameWord needs a bound card with the same id; it only decides whether the arrow animates.
    const bool sameWord = m_bound && word.originalId == m_word.originalId;
    // The first bind always counts as new content.
    const bool contentChanged = !m_bound || !sameContent(word, m_word);
    m_word = word;
    m_bound = true;
    m_revealed = translationRevealed;
    const bool wasExpanded = m_expanded;
    m_expanded = expanded;
    // The children get the card's own copy of the word.
    m_audio->setWord(&m_word);
    m_spoiler->setWord(&m_word);
    m_spoiler->setRevealed(translationRevealed);
    // The name carries the id, for example vocabCard_42; unbind puts back the plain name.
    setObjectName(QStringLiteral("vocabCard_%1").arg(word.originalId));
    m_header->setAccessibleName(word.word.left(kMaxWordChars));
    m_header->setAccessibleDescription(expanded ? QStringLiteral("Open: shows the word's details")
                                                : QStringLiteral("Closed: opens the word's details"));
    const double angle = expanded ? 180.0 : 0.0;
    // The arrow animates only when the same word changes between open and closed on a visible
    // card; a card reused for another word, or a hidden one, jumps straight to 0 or 180 instead of
    // turning from an old angle.
    m_turn->stop();
    if (sameWord && wasExpanded != expanded && isVisible()) {
        m_turn->setStartValue(m_arrowAngle);
        m_turn->setEndValue(angle);
        m_turn->start();
    } else {
        m_arrowAngle = angle;
    }
    // The details view is made the first time the card opens and then kept, closed or not; later
    // open binds update it only when sameContent finds a difference.
    if (expanded) {
        if (!m_details) {
            m_details = new VocabWordDetails(m_word);
            m_body->layout()->addWidget(m_details);
        } else if (contentChanged) {
            m_details->setWord(m_word);
        }
    }
    // refresh ends in placeChildren, which places the body only while open.
    m_body->setVisible(expanded);
    refresh();
}

// Clears every callback, so a tap on a card waiting for reuse calls nothing; the word copy, the
// open flag and the details view stay until the next bind.
void VocabCard::unbind() {
    m_bound = false;
    m_audio->setWord(nullptr);
    m_spoiler->setWord(nullptr);
    onToggleTranslation = nullptr;
    onToggleFavorite = nullptr;
    onCycleLearning = nullptr;
    onScheduleReview = nullptr;
    onClearReview = nullptr;
    onToggleExpanded = nullptr;
    setObjectName(QStringLiteral("vocabCard"));
}

// Status comes before favourite: a learned favourite gets green, not pink.
std::optional<QColor> VocabCard::_accentColor() const {
    if (m_word.learningStatus == LearningStatus::learned)
        return QColor::fromRgba(learnedColor);
    if (m_word.learningStatus == LearningStatus::learning)
        return QColor::fromRgba(learningColor);
    if (m_word.isFavorite)
        return QColor::fromRgba(favoriteColor);
    return std::nullopt;
}

// At most two badges: one for learned or learning, then one for a favourite.
QList<VocabCard::Badge> VocabCard::_statusBadges() const {
    QList<Badge> out;
    if (m_word.learningStatus == LearningStatus::learned)
        out.append({Icons::CheckCircle, QColor::fromRgba(learnedColor)});
    else if (m_word.learningStatus == LearningStatus::learning)
        out.append({Icons::Flag, QColor::fromRgba(learningColor)});
    if (m_word.isFavorite)
        out.append({Icons::Favorite, QColor::fromRgba(favoriteColor)});
    return out;
}

void VocabCard::refresh() {
    switch (m_word.learningStatus) {
    case LearningStatus::learned:
        m_status->set(Icons::CheckCircle, QStringLiteral("Learned"), QColor::fromRgba(learnedColor));
        break;
    case LearningStatus::learning:
        m_status->set(Icons::Flag, QStringLiteral("Learning"), QColor::fromRgba(learningColor));
        break;
    case LearningStatus::none:
        m_status->set(Icons::OutlinedFlag, QStringLiteral("Remember to learn"), QColor::fromRgba(kGrey));
        break;
    }
    m_favorite->setGlyph(m_word.isFavorite ? Icons::Favorite : Icons::FavoriteBorder);
    m_favorite->setColor(QColor::fromRgba(m_word.isFavorite ? favoriteColor : kGrey));
    m_favorite->setLabel(m_word.isFavorite ? QStringLiteral("Remove from favorites") : QStringLiteral("Add to favorites"));
    const bool scheduled = m_word.nextReviewDate.has_value();
    // The reminder text is built from the date and the clock read at each refresh.
    m_reviewText->setText(VocabCardText::reviewText(m_word.nextReviewDate, AppClock::now()));
    m_clearReview->setVisible(scheduled);
    // Scheduled, the button reads Change, otherwise Remind me; it is filled with the accent and
    // ends in a drop-down arrow.
    m_menuButton->set(std::nullopt, scheduled ? QStringLiteral("Change") : QStringLiteral("Remind me"),
                      PracticeTheme(this).practiceAccent(), false, Icons::ArrowDropDown);
    // The label and reminder text can change the body's height, so the children are placed again.
    styleReviewText();
    placeChildren();
    update();
}

void VocabCard::styleReviewText() {
    const PracticeTheme t(this);
    const bool scheduled = m_word.nextReviewDate.has_value();
    QPalette pal = m_reviewText->palette();
    // A scheduled reminder reads in heading colour, demibold; an unscheduled one muted, normal
    // weight.
    pal.setColor(QPalette::WindowText, scheduled ? t.headingText() : t.mutedText());
    m_reviewText->setPalette(pal);
    const FontRole role(13, scheduled ? QFont::DemiBold : QFont::Normal);
    // The font is set only when its role differs, so repeated refreshes leave an unchanged label
    // alone.
    if (themeFontRole(m_reviewText) != role)
        setThemeFont(m_reviewText, role);
}

void VocabCard::restyle() {
    const PracticeTheme t(this);
    styleReviewText();
    // Keeps the current label and takes the accent of the new palette.
    m_menuButton->set(std::nullopt, m_menuButton->text(), t.practiceAccent(), false, Icons::ArrowDropDown);
    // Each interval 48 high, whatever the text size.
    const int padV = std::max(6, (kMenuItemHeight - QFontMetrics(AppTheme::instance().font(kMenuPx)).height()) / 2);
    // With a 20-high menu font, (48 - 20) / 2 = 14 above and below gives 48; a 40-high font would
    // give 4, raised to 6.
    m_menu->setStyleSheet(QStringLiteral("QMenu::item { padding: %1px 24px; } QMenu::item:selected { background: %2; }")
                              .arg(padV)
                              .arg(css(withAlpha(t.practiceAccent(), 40))));
}

// The header is the closed card without its top and bottom margins.
int VocabCard::headerHeight() const { return closedHeight(m_spoiler->isVisibleTo(this)) - 2 * marginV; }

// Margins, paddings and the taller of the 40-pixel button and the text block: with a 25-high word
// line and no translation, 10 + 10 + 40 + 10 = 70.
int VocabCard::closedHeight(bool withTranslation) {
    const int text = wordLineHeight() + (withTranslation ? kSpoilerGap + TranslationSpoiler::pillHeight() : 0);
    return 2 * marginV + kPadT + std::max(VocabAudioButton::side, text) + kPadB;
}

// Open, the body's height at the inner width (card width minus both margins and both insets) and
// one inset more are added: at 360 wide the inner width is 360 - 24 - 32 = 304. The floor of 1
// keeps very narrow widths positive.
int VocabCard::heightForWidth(int width) const {
    int h = closedHeight(m_spoiler->isVisibleTo(this));
    if (m_expanded) {
        const int inner = std::max(1, width - 2 * marginH - 2 * kBodyInset);
        h += m_body->layout()->totalHeightForWidth(inner) + kBodyInset;
    }
    return h;
}

QSize VocabCard::sizeHint() const {
    // Before the card has a width it reports 360 wide.
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

void VocabCard::placeChildren() {
    // Everything is placed inside the margins, which stay empty between cards.
    const QRect card = rect().adjusted(marginH, marginV, -marginH, -marginV);
    const int headerH = headerHeight();
    m_header->setGeometry(card.left(), card.top(), card.width(), headerH);
    // The pronunciation button is centred in the header: a 60-high header puts it at (60 - 40) / 2
    // = 10.
    m_audio->move(kPadL, (headerH - VocabAudioButton::side) / 2);
    const QRectF line = m_header->wordRect();
    // The spoiler sits 4 pixels under the word line, no wider than it; a right-to-left spoiler
    // ends at the line's right end.
    if (m_spoiler->isVisibleTo(this)) {
        const int w = std::min(m_spoiler->sizeHint().width(), int(line.width()));
        const int x = m_spoiler->layoutDirection() == Qt::RightToLeft ? int(line.right()) - w : int(line.left());
        m_spoiler->setGeometry(x, int(line.bottom()) + kSpoilerGap, w, TranslationSpoiler::pillHeight());
    }
    // Open, the body sits under the header, inset 16 on both sides, as tall as its layout asks at
    // that width.
    if (m_expanded) {
        const int inner = std::max(1, card.width() - 2 * kBodyInset);
        m_body->setGeometry(card.left() + kBodyInset, card.top() + headerH, inner,
                            m_body->layout()->totalHeightForWidth(inner));
    }
}

void VocabCard::paintEvent(QPaintEvent *) {
    if (!m_bound)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QRectF card = QRectF(rect()).adjusted(marginH, marginV, -marginH, -marginV);
    // The accent tint and stripe are clipped to the card's shape inset by 1, so they stay inside
    // its rounded border; the tint is lighter on an open card, 20 against 28.
    paintPracticeCard(p, card, kRadius, t);
    if (const auto accent = _accentColor()) {
        p.save();
        p.setClipPath(roundedPath(card.adjusted(1, 1, -1, -1), kRadius - 1));
        p.fillRect(card, withAlpha(*accent, m_expanded ? 20 : 28));
        p.fillRect(QRectF(card.left(), card.top(), kStripe, card.height()), *accent);
        p.restore();
    }
}

// Every child is placed by hand, so each resize places them again.
void VocabCard::resizeEvent(QResizeEvent *) { placeChildren(); }

void VocabCard::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // Palette and font drive the colours and the heights, so both restyle and a new placement
    // follow.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
        restyle();
        placeChildren();
    }
}
