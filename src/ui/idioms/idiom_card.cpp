/*
 * Draws an idiom as a card that can open to show its details; the texts are painted directly
 * instead of being held in child labels. geometryFor places every text block, box and chip for a
 * model, an open state and a width. The card caches that Geometry in layout() by width; paintEvent
 * draws from it and placeControls puts the three real buttons (header, status chip and heart) on
 * the same rectangles. bind stores a model, unbind clears it and the callbacks so the card can be
 * reused, and heightFor lets a list measure rows without a widget. A tap only calls the matching
 * callback; the owner changes the model and binds again.
 */
#include "ui/idioms/idiom_card.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
// The card's measures in logical pixels; only the text sizes follow the text scale.
constexpr int kMarginV = 6;
// Card corner radius; the header button uses the same value so its tint and ring follow the card's
// corners.
constexpr double kRadius = 16;
constexpr int kPadH = 16, kHeaderPadV = 12, kBodyBottom = 14;
constexpr int kArrowPx = 24, kArrowGap = 12, kSubtitleGap = 4;
constexpr int kHeartIcon = 24, kHeartD = 40;
constexpr int kChipPadH = 10, kChipPadV = 5, kChipIcon = 18, kChipGap = 6;
constexpr int kSectionTop = 8, kSectionIcon = 18, kSectionIconGap = 6, kSectionGap = 6;
constexpr int kLineGap = 4;
constexpr int kBoxPad = 12, kBoxGap = 8, kBoxInnerGap = 4;
constexpr double kBoxRadius = 10;
constexpr int kRelatedPadH = 10, kRelatedPadV = 5, kRelatedGap = 6;
constexpr double kRelatedRadius = 8;
// The default line pitch factor for paragraphs; the title and related chips use 1.3 instead.
constexpr double kLineHeight = 1.4;

// The texts are painted, so their fonts are taken afresh at each layout.
QFont font(const FontRole &role) { return AppTheme::instance().font(role); }

// One font for measuring the chip in chipSize and for painting it, so the measured width fits the
// drawn label.
QFont chipFont() { return font(FontRole(12, QFont::DemiBold)); }

// Colours are picked when painting, so a measured layout serves both themes.
enum class Ink { heading, muted, body, accent, bodyStrong };

// A painted paragraph, its rectangle within the card and a colour role that is resolved only when
// painting.
struct Text {
    TextParagraph block;
    QRectF rect;
    Ink ink;
};

// Only a section's icon; its title is stored as a Text with the accent ink.
struct Section {
    Icons::Glyph icon;
    QRectF iconRect;
};

// All rectangles are in card coordinates. height includes the kMarginV gap above and below the
// card.
struct Geometry {
    QRectF card, header, arrow, statusChip, heart;
    QList<Text> texts;
    QList<Section> sections;
    QStringList sectionTitles;
    QList<QRectF> boxes;
    QList<QRectF> related;
    int height = 0;
};

TextParagraph block(const QString &text, const QFont &f, double lineHeight = kLineHeight) {
    TextParagraph b;
    b.text = text;
    b.font = f;
    b.lineHeight = lineHeight;
    return b;
}

// An absent or whitespace-only string counts as missing, so its section or box part is skipped.
bool present(const std::optional<QString> &s) { return s && !s->trimmed().isEmpty(); }

struct StatusLook {
    Icons::Glyph icon;
    QString label;
};

// The none status reads "Remind me" with an outlined flag.
StatusLook statusLook(LearningStatus s) {
    switch (s) {
    case LearningStatus::learning: return {Icons::Flag, QStringLiteral("Learning")};
    case LearningStatus::learned: return {Icons::CheckCircle, QStringLiteral("Learned")};
    case LearningStatus::none: break;
    }
    return {Icons::OutlinedFlag, QStringLiteral("Remind me")};
}

QColor statusColor(LearningStatus s, const PracticeTheme &t) {
    switch (s) {
    case LearningStatus::learning: return t.practiceWarning();
    case LearningStatus::learned: return t.practiceSuccess();
    case LearningStatus::none: break;
    }
    return t.mutedText();
}

// Width is 10 + 18 + 6 + label + 10. A label 50 px wide, for example, gives a chip 94 px wide.
// Height is the taller of the icon and the font, plus 5 px above and below.
QSizeF chipSize(LearningStatus s) {
    const QFontMetricsF fm(chipFont());
    const double w = kChipPadH + kChipIcon + kChipGap + fm.horizontalAdvance(statusLook(s).label) + kChipPadH;
    const double h = std::max<double>(kChipIcon, fm.height()) + 2 * kChipPadV;
    return {std::ceil(w), std::ceil(h)};
}

// Where everything of a card goes at a width: shared by painting, placing the
// controls and measuring, so they always agree.
Geometry geometryFor(const IdiomModel &m, bool expanded, int width) {
    Geometry g;
    // At least 1 px, so a very narrow card never asks for a paragraph's height at zero or negative
    // width.
    const double inner = std::max(1, width - 2 * kPadH);
    const double left = kPadH;
    double y = kMarginV + kHeaderPadV;

    // The title and meaning leave room on the right for the arrow and its gap.
    const double headW = std::max(1.0, inner - kArrowGap - kArrowPx);
    const TextParagraph title = block(m.idiom, font(FontRole(18, QFont::Bold)), 1.3);
    const double titleH = title.heightForWidth(headW);
    g.texts.append({title, QRectF(left, y, headW, titleH), Ink::heading});
    y += titleH + kSubtitleGap;
    const TextParagraph subtitle = block(m.meaning, font(FontRole(13)));
    const double subH = subtitle.heightForWidth(headW);
    g.texts.append({subtitle, QRectF(left, y, headW, subH), Ink::muted});
    y += subH + kHeaderPadV;
    // The header spans the full width, from the top margin to below the meaning's padding; the
    // Header button is placed on this rectangle.
    g.header = QRectF(0, kMarginV, width, y - kMarginV);
    // The arrow is centred vertically on the header, kPadH from the right edge.
    g.arrow = QRectF(width - kPadH - kArrowPx, g.header.center().y() - kArrowPx / 2.0, kArrowPx, kArrowPx);

    if (expanded) {
        const QSizeF chip = chipSize(m.learningStatus);
        // The row is as tall as the taller of the chip and the 40 px heart; both are centred in
        // it.
        const double rowH = std::max<double>(chip.height(), kHeartD);
        g.statusChip = QRectF(left, y + (rowH - chip.height()) / 2, chip.width(), chip.height());
        // The heart lines up with the arrow above it; its round button reaches past it.
        g.heart = QRectF(width - kPadH - kArrowPx / 2.0 - kHeartD / 2.0, y + (rowH - kHeartD) / 2, kHeartD, kHeartD);
        y += rowH;

        // Adds kSectionTop above each section. The row is the taller of the 18 px icon and the
        // heading's line pitch, with the icon centred in it.
        auto section = [&](Icons::Glyph icon, const QString &name) {
            y += kSectionTop;
            const TextParagraph head = block(name, font(FontRole(14, QFont::Bold)), 0);
            const double rowH = std::max<double>(kSectionIcon, head.linePitch());
            g.sections.append({icon, QRectF(left, y + (rowH - kSectionIcon) / 2, kSectionIcon, kSectionIcon)});
            const double textX = left + kSectionIcon + kSectionIconGap;
            g.texts.append({head, QRectF(textX, y, std::max(1.0, inner - kSectionIcon - kSectionIconGap), rowH), Ink::accent});
            g.sectionTitles << name;
            y += rowH + kSectionGap;
        };
        // Advances y by the paragraph's measured height only; callers add any gaps between
        // paragraphs.
        auto paragraph = [&](const QString &text, const QFont &f, Ink ink, double x, double w) {
            const TextParagraph b = block(text, f);
            const double h = b.heightForWidth(w);
            g.texts.append({b, QRectF(x, y, w, h), ink});
            y += h;
        };

        if (!m.examples.isEmpty()) {
            section(Icons::FormatQuote, QStringLiteral("Examples"));
            for (qsizetype i = 0; i < m.examples.size(); ++i) {
                // The gap goes only between examples, not before the first one.
                if (i > 0)
                    y += kLineGap;
                paragraph(QStringLiteral("\u2022 ") + m.examples[i], font(FontRole(13).slanted()), Ink::body, left,
                          inner);
            }
        }
        if (present(m.origin)) {
            section(Icons::HistoryEdu, QStringLiteral("Origin"));
            paragraph(*m.origin, font(FontRole(13)), Ink::body, left, inner);
        }
        if (!m.ieltsExamples.empty()) {
            section(Icons::RecordVoiceOver, QStringLiteral("IELTS examples"));
            const double boxInner = std::max(1.0, inner - 2 * kBoxPad);
            // Each example is a padded box. A box whose parts are all missing is still 2 × kBoxPad
            // = 24 px tall.
            for (qsizetype i = 0; i < m.ieltsExamples.size(); ++i) {
                const IeltsExample &e = m.ieltsExamples[i];
                if (i > 0)
                    y += kBoxGap;
                const double top = y;
                y += kBoxPad;
                bool first = true;
                // first makes the kBoxInnerGap appear only between parts that are present, never
                // above the first one.
                auto part = [&](const std::optional<QString> &text, const QString &prefix, const QFont &f, Ink ink) {
                    if (!present(text))
                        return;
                    if (!first)
                        y += kBoxInnerGap;
                    first = false;
                    paragraph(prefix + *text, f, ink, left + kBoxPad, boxInner);
                };
                // Topic, then the question prefixed "Q: ", then the answer, each with its own font
                // and ink.
                part(e.topic, QString(), font(FontRole(11, QFont::Bold)), Ink::accent);
                part(e.question, QStringLiteral("Q: "), font(FontRole(12, QFont::DemiBold)), Ink::bodyStrong);
                part(e.answer, QString(), font(FontRole(13)), Ink::body);
                y += kBoxPad;
                g.boxes.append(QRectF(left, top, inner, y - top));
            }
        }
        if (!m.relatedIdioms.isEmpty()) {
            section(Icons::Link, QStringLiteral("Related idioms"));
            // Related idioms flow in rows like a flow layout; rowH tracks the tallest chip in the
            // current row.
            double x = left, rowH = 0;
            for (const QString &text : m.relatedIdioms) {
                const TextParagraph b = block(text, font(FontRole(12)), 1.3);
                // Chip width is capped at the inner width, so a long idiom wraps inside its chip.
                const double chipW = std::min(inner, b.naturalSize().width() + 2 * kRelatedPadH);
                const double textW = std::max(1.0, chipW - 2 * kRelatedPadH);
                const double chipH = b.heightForWidth(textW) + 2 * kRelatedPadV;
                // Wraps only when the chip is not first in its row. With left 16, inner 300 and
                // 120 px chips, the third starts at 268 and would end at 388, past 316, so it
                // moves to a new row.
                if (x > left && x + chipW > left + inner) {
                    x = left;
                    y += rowH + kRelatedGap;
                    rowH = 0;
                }
                const QRectF chip(x, y, chipW, chipH);
                g.related.append(chip);
                g.texts.append({b, chip.adjusted(kRelatedPadH, kRelatedPadV, -kRelatedPadH, -kRelatedPadV), Ink::body});
                x += chipW + kRelatedGap;
                rowH = std::max(rowH, chipH);
            }
            y += rowH;
        }
        // Bottom padding is added only when open; a closed card ends right under the header.
        y += kBodyBottom;
    }
    // The card rectangle starts below the top margin, and the total height adds the bottom margin,
    // rounded up.
    g.card = QRectF(0, kMarginV, width, y - kMarginV);
    g.height = int(std::ceil(y + kMarginV));
    return g;
}

// Question lines (bodyStrong) share the heading colour.
QColor inkColor(Ink ink, const PracticeTheme &t) {
    switch (ink) {
    case Ink::heading: return t.headingText();
    case Ink::muted: return t.mutedText();
    case Ink::accent: return t.practiceAccent();
    case Ink::bodyStrong: return t.headingText();
    case Ink::body: break;
    }
    return t.bodyText();
}
} // namespace

// ------------------------------------------------------------------ header
// The tappable top of the card (idiom and meaning): opens and closes it.
// Paints only its hover tint and focus mark over the card's own painting.
class IdiomCard::Header : public InkButton {
public:
    explicit Header(QWidget *parent) : InkButton(parent) {
        setObjectName(QStringLiteral("idiomHeader"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // WA_Hover makes the widget repaint as the mouse enters and leaves, so the underMouse tint
        // shows.
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
    }
    // Open cards keep square bottom corners under the header.
    void setOpen(bool open) {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        // When open, the rounded shape is united with a rectangle from kRadius down, so the bottom
        // corners stay square where the header joins the body.
        QPainterPath shape = roundedPath(QRectF(rect()), kRadius);
        if (m_open) {
            QPainterPath bottom;
            bottom.addRect(QRectF(0, kRadius, width(), height() - kRadius));
            shape = shape.united(bottom);
        }
        if (underMouse())
            p.fillPath(shape, withAlpha(t.practiceAccent(), 12));
        // The ripple is clipped to the same shape as the hover tint.
        m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            // The ring is inset by 3 px and its radius reduced by 3, so it runs parallel to the
            // card's corner.
            p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
        }
    }

private:
    bool m_open = false;
};

// ------------------------------------------------------------------ status chip
// The learning status as a pill in its colour; a tap steps to the next status.
class IdiomCard::StatusChip : public InkButton {
public:
    explicit StatusChip(QWidget *parent) : InkButton(parent) {
        setObjectName(QStringLiteral("statusChip"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        // Sets the text and accessible names at once, so an unbound chip already has a label.
        setStatus(LearningStatus::none);
    }
    void setStatus(LearningStatus status) {
        m_status = status;
        setText(statusLook(status).label);
        setAccessibleName(text());
        setAccessibleDescription(QStringLiteral("Learning status"));
        update();
    }
    LearningStatus status() const { return m_status; }
    // Matches the chipSize that geometryFor uses to place the chip.
    QSize sizeHint() const override { return chipSize(m_status).toSize(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const QColor c = statusColor(m_status, t);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(r, r.height() / 2);
        // The fill becomes stronger under the mouse (alpha 55 instead of 30).
        p.fillPath(shape, withAlpha(c, underMouse() ? 55 : 30));
        m_ripple->paint(p, shape, withAlpha(c, 60));
        // With keyboard focus, the focus colour at 2 px replaces the outline in the status colour.
        p.setPen(QPen(showsFocusRing(this) ? QColor::fromRgba(AppColors::focus) : withAlpha(c, 120),
                      showsFocusRing(this) ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        const QRectF icon(kChipPadH, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon);
        Icons::paint(p, icon, statusLook(m_status).icon, c);
        p.setFont(chipFont());
        p.setPen(c);
        p.drawText(QRectF(icon.right() + kChipGap, 0, width() - icon.right() - kChipGap, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    LearningStatus m_status = LearningStatus::none;
};

// ------------------------------------------------------------------ card

struct IdiomCard::Layout {
    // The measured geometry, cached in m_layout by layout() and dropped by refresh.
    Geometry g;
};

IdiomCard::IdiomCard(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("idiomCard"));
    // Reading order for Tab: the header, then the chip and the heart.
    m_header = new Header(this);
    m_chip = new StatusChip(this);
    m_heart = new IconButton(Icons::FavoriteBorder, QString(), this);
    m_heart->setObjectName(QStringLiteral("favorite"));
    m_heart->setSizes(kHeartIcon, kHeartD);
    // A copy of the callback is called, so the callback can clear or replace itself, for example
    // through unbind, while it runs.
    connect(m_header, &QAbstractButton::clicked, this, [this] {
        if (auto f = onToggleExpanded)
            f();
    });
    connect(m_chip, &QAbstractButton::clicked, this, [this] {
        if (auto f = onCycleLearning)
            f();
    });
    connect(m_heart, &QAbstractButton::clicked, this, [this] {
        if (auto f = onToggleFavorite)
            f();
    });
    // An unbound card hides its controls and paints nothing until bind is called.
    refresh();
}

IdiomCard::~IdiomCard() = default;

void IdiomCard::bind(const IdiomModel &idiom, bool expanded) {
    // Binding the same model and open state again keeps the cached layout and skips the refresh;
    // this relies on IdiomModel's equality.
    if (m_bound && idiom == m_idiom && expanded == m_expanded)
        return;
    m_idiom = idiom;
    m_expanded = expanded;
    m_bound = true;
    // The object name carries the idiom's originalId, for example idiomCard_42.
    setObjectName(QStringLiteral("idiomCard_%1").arg(idiom.originalId));
    refresh();
}

// Clears the model and all three callbacks, so a recycled card cannot act on an idiom it no longer
// shows.
void IdiomCard::unbind() {
    m_bound = false;
    m_idiom = IdiomModel{};
    m_expanded = false;
    onToggleExpanded = nullptr;
    onToggleFavorite = nullptr;
    onCycleLearning = nullptr;
    setObjectName(QStringLiteral("idiomCard"));
    refresh();
}

QAbstractButton *IdiomCard::headerButton() const { return m_header; }
QAbstractButton *IdiomCard::statusChip() const { return m_chip; }

// Empty while closed, since a closed card has no sections.
QStringList IdiomCard::sectionTitles() const { return m_expanded ? layout().g.sectionTitles : QStringList{}; }

QString IdiomCard::statusLabel(LearningStatus status) { return statusLook(status).label; }

// Static: measures through the same geometryFor as a live card, so a list's row heights match what
// the card paints.
int IdiomCard::heightFor(const IdiomModel &idiom, bool expanded, int width) {
    return geometryFor(idiom, expanded, width).height;
}

const IdiomCard::Layout &IdiomCard::layout() const {
    // Computed lazily and again when the width differs from the cached one; refresh clears the
    // cache whenever the model or theme changes.
    if (!m_layout || m_layoutWidth != width()) {
        m_layout = std::make_unique<Layout>(Layout{geometryFor(m_idiom, m_expanded, width())});
        m_layoutWidth = width();
    }
    return *m_layout;
}

void IdiomCard::refresh() {
    // Dropped first, so placeControls below measures the new model.
    m_layout.reset();
    const PracticeTheme t(this);
    // The texts are painted: screen readers get the idiom from the header.
    const QString name = m_idiom.idiom.left(TextParagraph::maxChars);
    m_header->setText(name);
    m_header->setAccessibleName(name);
    m_header->setAccessibleDescription(m_idiom.meaning.left(TextParagraph::maxChars));
    m_header->setOpen(m_expanded);
    setAccessibleName(name);
    m_chip->setStatus(m_idiom.learningStatus);
    m_heart->setGlyph(m_idiom.isFavorite ? Icons::Favorite : Icons::FavoriteBorder);
    // A favourite heart takes the theme's error colour; otherwise it is muted.
    m_heart->setColor(m_idiom.isFavorite ? t.practiceError() : t.mutedText());
    m_heart->setLabel(m_idiom.isFavorite ? QStringLiteral("Remove from Favorite") : QStringLiteral("Add to Favorite"));
    m_header->setVisible(m_bound);
    // The chip and heart exist only on an open, bound card.
    m_chip->setVisible(m_bound && m_expanded);
    m_heart->setVisible(m_bound && m_expanded);
    placeControls();
    update();
}

void IdiomCard::placeControls() {
    // An unbound card's controls are hidden, so there is nothing to place and no layout to
    // measure.
    if (!m_bound)
        return;
    const Geometry &g = layout().g;
    m_header->setGeometry(g.header.toAlignedRect());
    if (m_expanded) {
        m_chip->setGeometry(g.statusChip.toAlignedRect());
        m_heart->setGeometry(g.heart.toAlignedRect());
    }
}

void IdiomCard::paintEvent(QPaintEvent *) {
    if (!m_bound)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const Geometry &g = layout().g;
    paintPracticeCard(p, g.card, kRadius, t);
    p.save();
    // Clips all contents to the rounded card, so boxes and chips never draw past its corners.
    p.setClipPath(roundedPath(g.card, kRadius));

    // The arrow turns over when the card is open.
    p.save();
    // Moves the origin to the arrow's centre, so the 180° turn flips the arrow in place and the
    // rectangle is painted around the origin.
    p.translate(g.arrow.center());
    if (m_expanded)
        p.rotate(180);
    Icons::paint(p, g.arrow.translated(-g.arrow.center()), Icons::ExpandMore,
                 m_expanded ? t.practiceAccent() : t.mutedText());
    p.restore();

    const QColor accent = t.practiceAccent();
    for (const QRectF &box : g.boxes) {
        p.setPen(QPen(withAlpha(accent, 80), 1));
        p.setBrush(withAlpha(accent, 20));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
    }
    for (const QRectF &chip : g.related) {
        p.setPen(QPen(t.practiceBorder(), 1));
        p.setBrush(t.practiceRaised());
        p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), kRelatedRadius, kRelatedRadius);
    }
    for (const Section &s : g.sections)
        Icons::paint(p, s.iconRect, s.icon, accent);
    for (const Text &text : g.texts) {
        TextParagraph b = text.block;
        // The colour is set on a copy at each paint, so a theme change recolours the card without
        // measuring it again.
        b.color = inkColor(text.ink, t);
        b.paint(p, text.rect);
    }
    p.restore();
}

// layout() sees the new width and measures again before the controls are placed.
void IdiomCard::resizeEvent(QResizeEvent *) { placeControls(); }

void IdiomCard::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // Palette and font changes can alter colours and text sizes, so the cached layout is dropped
    // and the heart's colour is read again.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        refresh();
}
