/*
 * Lays out measured, unsplittable pieces on fixed-size pages and then paints them. paginate()
 * fills m_pages with each piece's section and y offset, starting each section on a new page. It
 * applies the gap, keep-with-next and repeated-header rules there. paint() replays m_pages onto
 * the device, so paginate() must run first or nothing is drawn. The section header, the placed
 * pieces and the footer are drawn on each page, the footer with the final page count.
 */
#include "core/mocktest/reading/flow_document.h"

#include "core/base/errors.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// Room for rounding in the measures.
constexpr double kSlack = 0.01;
} // namespace

FlowDocument::FlowDocument(QSizeF page, QMarginsF margins, double footerHeight, FooterPainter footer)
    : m_page(page), m_margins(margins), m_footerHeight(footerHeight), m_footer(std::move(footer)) {}

void FlowDocument::addSection(FlowSection section) { m_sections.push_back(std::move(section)); }

double FlowDocument::contentHeight(const FlowSection &s) const {
    // A 842-point page with 36-point margins, a 20-point header and an 18-point footer leaves 732
    // points for content.
    return m_page.height() - m_margins.top() - m_margins.bottom() - s.headerHeight - m_footerHeight;
}

void FlowDocument::paginate() {
    m_pages.clear();
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const FlowPieces &pieces = m_sections[s].content;
        const double room = contentHeight(m_sections[s]);
        Page page{s, {}};
        double y = 0;
        // Whether the page holds more than a repeated table header.
        bool started = false;
        int pagesOfSection = 0;
        const auto nextPage = [&] {
            m_pages.push_back(std::move(page));
            ++pagesOfSection;
            page = Page{s, {}};
            y = 0;
            started = false;
        };
        for (size_t i = 0; i < pieces.size(); ++i) {
            const FlowPiece &piece = pieces[i];
            if (piece.gap) {
                if (!started)
                    continue;
                // A gap that would overflow ends the page and is itself dropped rather than
                // carried to the next page's top.
                if (y + piece.height > room + kSlack) {
                    nextPage();
                    continue;
                }
                page.pieces.push_back({&piece, y});
                y += piece.height;
                continue;
            }
            const double repeated = piece.repeatAtTop ? piece.repeatAtTop->height : 0;
            // The repeated header is added in, since the piece may begin a page and need both.
            if (piece.height + repeated > room + kSlack)
                throw AppError(QStringLiteral("%1 is taller than a page (%2 points; a page holds %3)")
                                   .arg(piece.name.isEmpty() ? QStringLiteral("A piece") : piece.name)
                                   .arg(piece.height + repeated, 0, 'f', 1)
                                   .arg(room, 0, 'f', 1));
            // A run of pieces that may not end a page moves on together with
            // the piece after it, as far as a page holds them.
            double need = piece.height;
            // Follows the keepWithNext chain, counting the gaps between pieces, while the whole
            // run still fits a page. With room 700, a 40-point heading kept with a 20-point gap
            // and a 300-point table, need becomes 360. If the table were 680, the run would stop
            // and need would stay 40.
            for (size_t k = i; pieces[k].keepWithNext;) {
                double between = 0;
                size_t j = k + 1;
                for (; j < pieces.size() && pieces[j].gap; ++j)
                    between += pieces[j].height;
                if (j >= pieces.size() || need + between + pieces[j].height > room + kSlack)
                    break;
                need += between + pieces[j].height;
                k = j;
            }
            // A page already holding content ends here when the run does not fit.
            if (started && y + need > room + kSlack)
                nextPage();
            // Only the first piece of a page brings its header row, the first page included.
            if (piece.repeatAtTop && page.pieces.empty()) {
                page.pieces.push_back({piece.repeatAtTop.get(), 0});
                y = piece.repeatAtTop->height;
            }
            page.pieces.push_back({&piece, y});
            y += piece.height;
            started = true;
        }
        // An empty section still gets one page, so its header and footer are painted.
        if (!page.pieces.empty() || pagesOfSection == 0)
            m_pages.push_back(std::move(page));
    }
}

void FlowDocument::paint(QPagedPaintDevice &device) const {
    QPainter p;
    if (!p.begin(&device))
        throw AppError(QStringLiteral("The PDF writer could not begin the document"));
    const double width = contentWidth();
    const int total = pageCount();
    for (int i = 0; i < total; ++i) {
        // The device already has the first page open, so a new page is requested only from the
        // second on.
        if (i > 0 && !device.newPage())
            throw AppError(QStringLiteral("The PDF writer could not add page %1").arg(i + 1));
        const Page &page = m_pages[i];
        const FlowSection &section = m_sections[page.section];
        if (section.header)
            section.header(p, QRectF(m_margins.left(), m_margins.top(), width, section.headerHeight));
        for (const Placed &placed : page.pieces) {
            // Gaps carry no painter and are skipped.
            if (!placed.piece->paint)
                continue;
            // save/restore keeps a piece's own transforms from moving the pieces after it.
            p.save();
            p.translate(m_margins.left(), contentTop(section) + placed.y);
            placed.piece->paint(p);
            p.restore();
        }
        if (m_footer)
            m_footer(p, QRectF(m_margins.left(), m_page.height() - m_margins.bottom() - m_footerHeight, width,
                               m_footerHeight),
                     i + 1, total);
    }
    p.end();
}

FlowPiece FlowDocument::keepTogether(FlowPieces parts, const QString &name) {
    FlowPiece piece;
    // The height is the sum of the parts, so the whole block is measured as one piece and never
    // split.
    for (const FlowPiece &part : parts)
        piece.height += part.height;
    piece.name = name;
    // The parts move into the closure and live as long as the piece; each is painted and the
    // origin then steps down by its height.
    piece.paint = [parts = std::move(parts)](QPainter &p) {
        p.save();
        for (const FlowPiece &part : parts) {
            if (part.paint)
                part.paint(p);
            p.translate(0, part.height);
        }
        p.restore();
    };
    return piece;
}

FlowPiece FlowDocument::gap(double height) {
    FlowPiece piece;
    piece.height = height;
    piece.gap = true;
    return piece;
}
