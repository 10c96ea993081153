/*
 * Measures, places and paints one notebook entry as a card. A Geometry, built from an entry and a
 * width, holds every rectangle and text block. heightFor builds a Geometry with no widget,
 * geometry() caches one for the bound entry, placeControls moves the child widgets onto it, and
 * paintEvent draws the card, the stripe, the tiles, the labels and the chips from it. bind stores
 * the entry and adds example rows when more are needed. refresh then clears the cache, sets
 * visibility and colours, places the controls and repaints. Example rows are never removed: spare
 * rows are only hidden.
 */
#include "ui/notebook/notebook_card.h"

#include "ui/shared/selectable_text.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/icons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
// The card's measures in logical pixels; only the text sizes follow the text scale.
constexpr int kMarginV = 6;
constexpr double kRadius = 14;
constexpr int kStripe = 4;
constexpr int kPadL = 18, kPadR = 10, kPadT = 10, kPadB = 14;
// kAction is the side of each square action button, and kActionIcon is the glyph drawn inside it.
constexpr int kAction = 34, kActionIcon = 19, kTextActionGap = 6;
constexpr int kSectionGap = 10;
constexpr int kLabelIcon = 15, kLabelGap = 6, kLabelSpace = 8;
constexpr int kTilePadL = 12, kTilePadR = 2, kTilePadV = 8, kTileGap = 6;
constexpr double kTileRadius = 10;
constexpr int kChipPadH = 10, kChipPadV = 4, kChipGap = 6, kChipsSpace = 4;
// A related word longer than this is cut before it is measured.
constexpr int kChipMaxChars = 300;

QFont themeFont(double px, int weight = QFont::Normal) { return AppTheme::instance().font(px, weight); }

// Section labels are 11 px bold with extra letter spacing; paintLabel draws them in upper case.
QFont labelFont() { return AppTheme::instance().font(FontRole(11, QFont::Bold).spaced(0.6)); }

QFont chipFont() { return themeFont(12, QFont::Medium); }

// Only font, line height and direction are set here; placeControls adds the colour to a copy of
// the block before handing it to the widget.
TextParagraph headwordBlock(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = themeFont(19, QFont::Bold);
    b.followTextDirection();
    return b;
}

TextParagraph descriptionBlock(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = themeFont(14);
    b.lineHeight = 1.45;
    b.followTextDirection();
    return b;
}

TextParagraph exampleBlock(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(FontRole(13).slanted());
    b.lineHeight = 1.4;
    b.followTextDirection();
    return b;
}

// Rounding up makes integer rectangles cover fractional text heights, so the last line is never
// clipped.
int ceilInt(double v) { return int(std::ceil(v)); }

// A text beside actions: the text's first line and the actions share a centre line.
struct TextRow {
    QRect text;
    int actionsTop = 0;
    int bottom = 0;
};

// Whichever is shorter, the text's first line or the action button, is pushed down so their
// centres meet. With pitch 27, the text goes down ceil(3.5)=4 and the actions stay at y, giving
// centres 17.5 and 17. With pitch 40, the text stays at y and the actions go down 3. The bottom of
// the row is the lower of the button and the text, so a short text still reserves the full button
// height.
TextRow textRow(const TextParagraph &b, int left, int width, int y) {
    const double pitch = b.linePitch();
    const int offset = std::max(0, ceilInt((kAction - pitch) / 2.0));
    const int h = ceilInt(b.heightForWidth(width));
    TextRow r;
    r.text = QRect(left, y + offset, width, h);
    r.actionsTop = y + std::max(0, ceilInt((pitch - kAction) / 2.0));
    r.bottom = std::max(y + kAction, r.text.bottom() + 1);
    return r;
}

// The label row is as tall as the larger of the 15 px icon and the label font's height.
int labelHeight() { return std::max(kLabelIcon, ceilInt(QFontMetricsF(labelFont()).height())); }
} // namespace

// Where everything of a card goes at a width: shared by measuring, placing
// the controls and painting, so they always agree.
struct NotebookCard::Geometry {
    QRect card;
    TextParagraph headword;
    QRect headwordText, copyWord, edit, del;
    bool description = false;
    TextParagraph descriptionText;
    QRect descriptionRect, copyNote;
    bool examples = false;
    QRect examplesLabel, examplesArea;
    struct Tile {
        TextParagraph block;
        QRect tile, text, copy;
    };
    std::vector<Tile> tiles;
    bool related = false;
    QRect relatedLabel, copyRelated;
    struct Chip {
        QRect rect;
        QString text;
    };
    std::vector<Chip> chips;
    int height = 0;

    // Sections are stacked top to bottom from y, and each one is added only when its entry field
    // is non-empty. The headword alone is always laid out, even for an empty entry, and it leaves
    // room for three actions plus a gap. Delete sits at the right edge, with Edit and then Copy to
    // its left. Every width is clamped to at least 1, so a very narrow card still gives valid text
    // heights.
    Geometry(const NotebookEntry &e, int width) {
        const int left = kPadL, inner = std::max(1, width - kPadL - kPadR), right = left + inner;
        int y = kMarginV + kPadT;

        headword = headwordBlock(e.headword);
        const TextRow head = textRow(headword, left, std::max(1, inner - 3 * kAction - kTextActionGap), y);
        headwordText = head.text;
        del = QRect(right - kAction, head.actionsTop, kAction, kAction);
        edit = del.translated(-kAction, 0);
        copyWord = edit.translated(-kAction, 0);
        y = head.bottom;

        description = !e.description.isEmpty();
        if (description) {
            // The note is only half a section gap below the headword, which keeps the two close
            // together.
            y += kSectionGap / 2;
            descriptionText = descriptionBlock(e.description);
            const TextRow row = textRow(descriptionText, left, std::max(1, inner - kAction - kTextActionGap), y);
            descriptionRect = row.text;
            copyNote = QRect(right - kAction, row.actionsTop, kAction, kAction);
            y = row.bottom;
        }

        examples = !e.examples.isEmpty();
        if (examples) {
            y += kSectionGap;
            const int top = y;
            examplesLabel = QRect(left, y, inner, labelHeight());
            y = examplesLabel.bottom() + 1 + kLabelSpace;
            for (const QString &example : e.examples) {
                Tile t;
                t.block = exampleBlock(example);
                const int textW = std::max(1, inner - kTilePadL - kTilePadR - kAction - kTextActionGap);
                // The tile's text row starts half the tile padding below the tile top and is inset
                // by the tile's left padding.
                const TextRow row = textRow(t.block, left + kTilePadL, textW, y + kTilePadV / 2);
                // The tile ends either 4 px below the row or 8 px below the text, whichever is
                // lower, so a text taller than the button gets the full padding underneath.
                const int bottom = std::max(row.bottom + kTilePadV / 2, row.text.bottom() + 1 + kTilePadV);
                t.tile = QRect(left, y, inner, bottom - y);
                t.text = row.text;
                t.copy = QRect(right - kTilePadR - kAction, row.actionsTop, kAction, kAction);
                tiles.push_back(std::move(t));
                y = bottom + kTileGap;
            }
            // Takes back the gap added after the last tile.
            y -= kTileGap;
            // The examples box spans the full card width, from the label down to the last tile;
            // placeControls positions the rows relative to its top-left corner.
            examplesArea = QRect(0, top, width, y - top);
        }

        related = !e.relatedWords.isEmpty();
        if (related) {
            y += kSectionGap;
            // The label is centred vertically against the copy button that shares its row.
            const int labelTop = y + (kAction - labelHeight()) / 2;
            relatedLabel = QRect(left, labelTop, inner - kAction, labelHeight());
            copyRelated = QRect(right - kAction, y, kAction, kAction);
            y += kAction + kChipsSpace;
            const QFont f = chipFont();
            const QFontMetricsF fm(f);
            const int chipH = ceilInt(fm.height()) + 2 * kChipPadV;
            const int maxTextW = std::max(1, inner - 2 * kChipPadH);
            int x = left, rowTop = y;
            for (const QString &word : e.relatedWords) {
                // Each word is cut to kChipMaxChars and then elided to fit one full row. The chip
                // width is clamped to inner, so no chip is wider than the card's content.
                const QString shown = fm.elidedText(word.left(kChipMaxChars), Qt::ElideRight, maxTextW);
                const int w = ceilInt(fm.horizontalAdvance(shown)) + 2 * kChipPadH;
                // A chip wraps only when it is not first on its row. For example, with left 18,
                // right 318 and chips 120 wide: chip 1 sits at 18, chip 2 at 144 (ending at 264),
                // and chip 3 at 270 would end at 390, so it starts a new row at 18.
                if (x > left && x + w > right) {
                    x = left;
                    rowTop += chipH + kChipGap;
                }
                chips.push_back({QRect(x, rowTop, std::min(w, inner), chipH), shown});
                x += w + kChipGap;
            }
            y = rowTop + chipH;
        }

        y += kPadB;
        // The card's shape excludes the top and bottom margins; height includes both of them.
        card = QRect(0, kMarginV, width, y - kMarginV);
        height = y + kMarginV;
    }
};

// ------------------------------------------------------------------ card

namespace {
// Builds an action button with the card's button and icon sizes, named so it can be found by
// object name.
IconButton *action(Icons::Glyph glyph, const QString &tooltip, const QString &name, QWidget *parent) {
    auto *b = new IconButton(glyph, tooltip, parent);
    b->setObjectName(name);
    b->setSizes(kActionIcon, kAction);
    return b;
}
} // namespace

NotebookCard::NotebookCard(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notebookCard"));
    // Created in reading order, which is the order Tab walks them.
    m_headword = new SelectableText(this);
    m_headword->setObjectName(QStringLiteral("headwordText"));
    m_copyWord = action(Icons::ContentCopy, QStringLiteral("Copy word"), QStringLiteral("copyWord"), this);
    m_edit = action(Icons::Edit, QStringLiteral("Edit"), QStringLiteral("editEntry"), this);
    m_delete = action(Icons::Delete, QStringLiteral("Delete"), QStringLiteral("deleteEntry"), this);
    m_description = new SelectableText(this);
    m_description->setObjectName(QStringLiteral("descriptionText"));
    m_copyNote = action(Icons::ContentCopy, QStringLiteral("Copy note"), QStringLiteral("copyNote"), this);
    m_examplesBox = new QWidget(this);
    m_examplesBox->setObjectName(QStringLiteral("examples"));
    m_copyRelated = action(Icons::ContentCopy, QStringLiteral("Copy related words"), QStringLiteral("copyRelated"), this);

    // The copy handlers read from m_entry at click time, so they do nothing while the card is
    // unbound.
    connect(m_copyWord, &QAbstractButton::clicked, this, [this] {
        if (m_entry)
            _copy(m_entry->headword, QStringLiteral("Word"));
    });
    // onEdit and onDelete may be empty, and unbind empties them, so they are checked before each
    // call.
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        if (onEdit)
            onEdit();
    });
    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        if (onDelete)
            onDelete();
    });
    connect(m_copyNote, &QAbstractButton::clicked, this, [this] {
        if (m_entry)
            _copy(m_entry->description, QStringLiteral("Note"));
    });
    connect(m_copyRelated, &QAbstractButton::clicked, this, [this] {
        if (m_entry)
            _copy(m_entry->relatedWords.join(QStringLiteral(", ")), QStringLiteral("Related words"));
    });
    // There is no entry yet, so this hides every control.
    refresh();
}

NotebookCard::~NotebookCard() = default;

// The index is fixed when the row is created. The click handler checks it against the current
// entry's example count because a card reused for an entry with fewer examples keeps its extra
// rows.
NotebookCard::ExampleRow NotebookCard::makeExampleRow() {
    const int index = int(m_examples.size());
    ExampleRow row;
    row.text = new SelectableText(m_examplesBox);
    row.text->setObjectName(QStringLiteral("exampleText_%1").arg(index));
    row.copy = action(Icons::ContentCopy, QStringLiteral("Copy example"), QStringLiteral("copyExample_%1").arg(index),
                      m_examplesBox);
    // Like the card's own buttons, which a list may have taken out of the window's Tab chain.
    row.copy->setFocusPolicy(m_copyWord->focusPolicy());
    connect(row.copy, &QAbstractButton::clicked, this, [this, index] {
        if (m_entry && index < m_entry->examples.size())
            _copy(m_entry->examples[index], QStringLiteral("Example"));
    });
    return row;
}

// Binding an equal entry returns early, which keeps the cached geometry and the control placement.
// Rows only grow to the largest example count seen, and refresh hides the unused ones.
void NotebookCard::bind(const NotebookEntry &entry) {
    if (m_entry && *m_entry == entry)
        return;
    m_entry = entry;
    setObjectName(QStringLiteral("notebookCard_%1").arg(entry.id));
    while (m_examples.size() < size_t(entry.examples.size()))
        m_examples.push_back(makeExampleRow());
    refresh();
}

// Clearing the callbacks means a reused card cannot call the handlers set for its previous entry.
void NotebookCard::unbind() {
    m_entry.reset();
    onEdit = nullptr;
    onDelete = nullptr;
    setObjectName(QStringLiteral("notebookCard"));
    refresh();
}

// Uses the same Geometry as painting and placement, so the list's row height matches what the card
// draws.
int NotebookCard::heightFor(const NotebookEntry &entry, int width) { return Geometry(entry, width).height; }

// The cache is rebuilt when it is missing or the width has changed. Without an entry, a
// default-constructed entry is laid out.
const NotebookCard::Geometry &NotebookCard::geometry() const {
    static const NotebookEntry none;
    if (!m_geometry || m_geometryWidth != width()) {
        m_geometry = std::make_unique<Geometry>(m_entry.value_or(none), width());
        m_geometryWidth = width();
    }
    return *m_geometry;
}

void NotebookCard::refresh() {
    // Cleared first so that the placement and painting below recompute with the new entry, fonts
    // and text sizes.
    m_geometry.reset();
    const PracticeTheme t(this);
    const bool shown = m_entry.has_value();
    m_copyWord->setColor(t.mutedText());
    m_edit->setColor(t.practiceAccent());
    m_delete->setColor(t.practiceError());
    for (IconButton *b : {m_copyNote, m_copyRelated})
        b->setColor(t.practiceAccent());
    for (QWidget *w : {static_cast<QWidget *>(m_headword), static_cast<QWidget *>(m_copyWord),
                       static_cast<QWidget *>(m_edit), static_cast<QWidget *>(m_delete)})
        w->setVisible(shown);
    const bool description = shown && !m_entry->description.isEmpty();
    m_description->setVisible(description);
    m_copyNote->setVisible(description);
    m_examplesBox->setVisible(shown && !m_entry->examples.isEmpty());
    m_copyRelated->setVisible(shown && !m_entry->relatedWords.isEmpty());
    // Rows beyond the current entry's example count are hidden and stay spare for later entries.
    const qsizetype examples = shown ? m_entry->examples.size() : 0;
    for (size_t i = 0; i < m_examples.size(); ++i) {
        m_examples[i].text->setVisible(qsizetype(i) < examples);
        m_examples[i].copy->setVisible(qsizetype(i) < examples);
        m_examples[i].copy->setColor(t.practiceAccent());
    }
    placeControls();
    update();
}

// Does nothing when unbound, because the controls are hidden then. Each block is copied before its
// colour is set, which leaves the cached Geometry unchanged.
void NotebookCard::placeControls() {
    if (!m_entry)
        return;
    const Geometry &g = geometry();
    const PracticeTheme t(this);
    TextParagraph head = g.headword;
    head.color = t.headingText();
    m_headword->setBlock(head);
    m_headword->setGeometry(g.headwordText);
    m_copyWord->setGeometry(g.copyWord);
    m_edit->setGeometry(g.edit);
    m_delete->setGeometry(g.del);
    if (g.description) {
        TextParagraph d = g.descriptionText;
        d.color = t.bodyText();
        m_description->setBlock(d);
        m_description->setGeometry(g.descriptionRect);
        m_copyNote->setGeometry(g.copyNote);
    }
    if (g.examples) {
        m_examplesBox->setGeometry(g.examplesArea);
        // The example rows are children of m_examplesBox, so their card coordinates are shifted
        // into the box's coordinates.
        const QPoint offset = -g.examplesArea.topLeft();
        // Bounded by both the tile count and the row count.
        for (size_t i = 0; i < g.tiles.size() && i < m_examples.size(); ++i) {
            TextParagraph b = g.tiles[i].block;
            b.color = t.bodyText();
            m_examples[i].text->setBlock(b);
            m_examples[i].text->setGeometry(g.tiles[i].text.translated(offset));
            m_examples[i].copy->setGeometry(g.tiles[i].copy.translated(offset));
        }
    }
    if (g.related)
        m_copyRelated->setGeometry(g.copyRelated);
}

// Returns only the rows the bound entry uses; spare hidden rows are left out.
QList<IconButton *> NotebookCard::exampleCopyButtons() const {
    QList<IconButton *> out;
    const qsizetype n = m_entry ? m_entry->examples.size() : 0;
    for (qsizetype i = 0; i < n && i < qsizetype(m_examples.size()); ++i)
        out << m_examples[size_t(i)].copy;
    return out;
}

// These are the elided texts as laid out at the current width, not the raw words.
QStringList NotebookCard::chipTexts() const {
    QStringList out;
    if (!m_entry)
        return out;
    for (const auto &c : geometry().chips)
        out << c.text;
    return out;
}

void NotebookCard::_copy(const QString &text, const QString &what) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(trimmed);
    showSnackbar(this, QStringLiteral("Copied"), what + QStringLiteral(" copied to clipboard"), 1400);
}

namespace {
// The icon is centred vertically in the label rect, and the upper-cased text starts one gap after
// the icon.
void paintLabel(QPainter &p, const QRect &r, Icons::Glyph glyph, const QString &text, const QColor &color) {
    const QRectF icon(r.left(), r.center().y() - kLabelIcon / 2.0 + 0.5, kLabelIcon, kLabelIcon);
    Icons::paint(p, icon, glyph, color);
    p.setFont(labelFont());
    p.setPen(color);
    const QRectF textRect(icon.right() + kLabelGap, r.top(), r.right() + 1 - icon.right() - kLabelGap, r.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text.toUpper());
}
} // namespace

void NotebookCard::paintEvent(QPaintEvent *) {
    if (!m_entry)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const Geometry &g = geometry();
    const QRectF card(g.card);
    paintPracticeCard(p, card, kRadius, t);
    // The accent stripe along the left edge, inside the rounded shape.
    p.save();
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    p.setClipPath(shape);
    p.fillRect(QRectF(card.left(), card.top(), kStripe, card.height()), t.practiceAccent());
    p.restore();

    if (g.examples) {
        paintLabel(p, g.examplesLabel, Icons::FormatQuote, QStringLiteral("Examples"), t.practiceAccent());
        p.setPen(Qt::NoPen);
        // The tiles are the accent colour at low alpha, 28 on a dark theme and 18 on a light one.
        p.setBrush(withAlpha(t.practiceAccent(), t.isDark() ? 28 : 18));
        for (const auto &tile : g.tiles)
            p.drawRoundedRect(QRectF(tile.tile), kTileRadius, kTileRadius);
    }
    if (g.related) {
        paintLabel(p, g.relatedLabel, Icons::Link, QStringLiteral("Related words"), t.practiceAccent());
        p.setFont(chipFont());
        for (const auto &chip : g.chips) {
            // The rect is inset by half a pixel so the 1 px border lands on whole pixels. The
            // radius of half the height gives each chip fully rounded ends.
            const QRectF r = QRectF(chip.rect).adjusted(0.5, 0.5, -0.5, -0.5);
            const double radius = r.height() / 2.0;
            p.setPen(QPen(t.practiceBorder(), 1));
            p.setBrush(t.practiceRaised());
            p.drawRoundedRect(r, radius, radius);
            p.setPen(t.bodyText());
            p.drawText(QRectF(chip.rect).adjusted(kChipPadH, 0, -kChipPadH, 0), Qt::AlignCenter, chip.text);
        }
    }
}

// A new width makes geometry() rebuild itself before the controls are moved.
void NotebookCard::resizeEvent(QResizeEvent *) { placeControls(); }

// Fonts and colours come from the theme, so either change needs a fresh layout and recoloured
// controls.
void NotebookCard::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        refresh();
}
