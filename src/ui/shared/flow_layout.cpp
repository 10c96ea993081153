/*
 * Places items in wrapping rows. doLayout is a single pass that both measures and places.
 * heightForWidth runs it without moving anything, to get the height a width needs; setGeometry
 * runs it again to set each item's rectangle. Items that report isEmpty() are skipped throughout.
 * The layout never asks to expand, and sizeHint assumes everything fits on one line.
 */
#include "ui/shared/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int hSpacing, int vSpacing, Qt::Alignment rowAlignment)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing), m_rowAlignment(rowAlignment) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes them here, but leaves their widgets alone, unlike clear().
FlowLayout::~FlowLayout() {
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::setRowAlignment(Qt::Alignment alignment) {
    m_rowAlignment = alignment;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }
int FlowLayout::count() const { return int(m_items.size()); }
QLayoutItem *FlowLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem *FlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::clear() {
    while (QLayoutItem *item = takeAt(0)) {
        // deleteLater defers the widget's deletion to the event loop instead of destroying it
        // during this call.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    invalidate();
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }
bool FlowLayout::hasHeightForWidth() const { return true; }
int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    // The minimum is the largest single item's minimum size, since any item can sit alone on a
    // row.
    QSize size;
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // One row of everything; the real height comes from heightForWidth.
    int w = 0, h = 0, n = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        w += s.width() + (n++ ? m_hSpace : 0);
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int FlowLayout::doLayout(const QRect &rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem *item;
        QSize size;
    };
    QList<Placed> row;
    int y = area.y();
    int rowWidth = 0, rowHeight = 0;

    auto flush = [&] {
        if (row.isEmpty())
            return;
        int x = area.x();
        if (m_rowAlignment & Qt::AlignHCenter)
            x += std::max(0, (area.width() - rowWidth) / 2);
        else if (m_rowAlignment & Qt::AlignRight)
            x += std::max(0, area.width() - rowWidth);
        if (apply) {
            for (const Placed &p : row) {
                // Each item is centred vertically within the height of its row's tallest item.
                p.item->setGeometry(QRect(QPoint(x, y + (rowHeight - p.size.height()) / 2), p.size));
                x += p.size.width() + m_hSpace;
            }
        }
        y += rowHeight + m_vSpace;
        row.clear();
        rowWidth = rowHeight = 0;
    };

    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        // An item wider than the whole row gets the row, and wraps inside if it can.
        if (s.width() > area.width() && area.width() > 0) {
            s.setWidth(area.width());
            if (item->hasHeightForWidth())
                s.setHeight(item->heightForWidth(area.width()));
        }
        const int needed = rowWidth + (row.isEmpty() ? 0 : m_hSpace) + s.width();
        // A new row starts only when the current row already holds something, so a lone item that
        // is too wide still gets a row of its own.
        if (!row.isEmpty() && needed > area.width())
            flush();
        rowWidth += (row.isEmpty() ? 0 : m_hSpace) + s.width();
        rowHeight = std::max(rowHeight, s.height());
        row.append({item, s});
    }
    flush();
    // The spacing added after the last row is taken back. Two rows of 30 with spacing 8 move y by
    // 76, and 76 − 8 = 68; with no rows, nothing is subtracted.
    const int used = y - area.y() - (y > area.y() ? m_vSpace : 0);
    const QMargins m = contentsMargins();
    return std::max(0, used) + m.top() + m.bottom();
}
