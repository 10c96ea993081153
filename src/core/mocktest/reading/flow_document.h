#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

// One piece of a section's flowing content, as wide as the content area.
// Measured before the pages are cut: a piece never splits, so text that may
// run over a page comes as one piece per line.
struct FlowPiece {
    double height = 0;
    // Space between pieces: dropped where it would begin or end a page.
    bool gap = false;
    // Never the last piece of a page: it moves on with the piece after it
    // (and a run of such pieces with the piece after the run).
    bool keepWithNext = false;
    // Paints the piece with its top left corner at the painter's origin.
    std::function<void(QPainter &)> paint;
    // Painted first when the piece begins a page (the header row of a table
    // that runs over a page break).
    std::shared_ptr<const FlowPiece> repeatAtTop;
    // Names the piece in the error when it is taller than a page.
    QString name;
};

using FlowPieces = std::vector<FlowPiece>;

// Paints a page's header or footer into its rectangle.
using FlowPainter = std::function<void(QPainter &, const QRectF &)>;

struct FlowSection {
    FlowPieces content;
    // No header when empty.
    FlowPainter header;
    double headerHeight = 0;
};

// Pages cut from flowing sections, in two passes: paginate() places the
// measured pieces on pages (each section from a new page), paint() draws
// them with the page count known, so a footer can say "Page N of M".
class FlowDocument {
public:
    // Paints the footer of page `page` (from 1) of `total`.
    using FooterPainter = std::function<void(QPainter &, const QRectF &, int page, int total)>;

    // In the paint device's units (points on a 72 dpi PDF writer).
    FlowDocument(QSizeF page, QMarginsF margins, double footerHeight, FooterPainter footer);

    void addSection(FlowSection section);
    // Throws AppError naming a piece taller than a page's content area.
    void paginate();
    int pageCount() const { return int(m_pages.size()); }
    // Paints every page on a device whose painting has not begun.
    void paint(QPagedPaintDevice &device) const;

    // A piece that paints the given pieces one under the other and never splits.
    static FlowPiece keepTogether(FlowPieces parts, const QString &name);
    static FlowPiece gap(double height);

private:
    struct Placed {
        const FlowPiece *piece;
        double y;
    };
    struct Page {
        int section;
        std::vector<Placed> pieces;
    };

    double contentTop(const FlowSection &s) const { return m_margins.top() + s.headerHeight; }
    double contentHeight(const FlowSection &s) const;
    double contentWidth() const { return m_page.width() - m_margins.left() - m_margins.right(); }

    QSizeF m_page;
    QMarginsF m_margins;
    double m_footerHeight;
    FooterPainter m_footer;
    std::vector<FlowSection> m_sections;
    std::vector<Page> m_pages;
};
