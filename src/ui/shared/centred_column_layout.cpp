/*
 * Lays one item out in a column at most maxWidth wide, centred in the available width and inset by
 * the padding. The helpers build a plain column, a plain scroll area with a vertical layout, or a
 * scroll area around a centred column. A scrolled column gives up its minimum height when its item
 * has height-for-width.
 */
#include "ui/shared/centred_column_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

CentredColumnLayout::CentredColumnLayout(QWidget *parent, QMargins padding, int maxWidth)
    : QLayout(parent), m_padding(padding), m_maxWidth(maxWidth) {
    setContentsMargins(0, 0, 0, 0);
}

CentredColumnLayout::~CentredColumnLayout() { delete m_item; }

void CentredColumnLayout::addItem(QLayoutItem *item) {
    // The layout holds a single item, so adding one deletes the previous one.
    delete m_item;
    m_item = item;
}

QLayoutItem *CentredColumnLayout::takeAt(int i) { return i == 0 ? std::exchange(m_item, nullptr) : nullptr; }

int CentredColumnLayout::heightForWidth(int width) const {
    // This mirrors setGeometry(): width 900, maxWidth 700 and 24 px of padding on each side give
    // the item 652.
    const int inner = std::max(0, std::min(width, m_maxWidth) - m_padding.left() - m_padding.right());
    return m_item->heightForWidth(inner) + m_padding.top() + m_padding.bottom();
}

QSize CentredColumnLayout::sizeHint() const { return grow(m_item ? m_item->sizeHint() : QSize()); }

QSize CentredColumnLayout::minimumSize() const {
    QSize s = m_item ? m_item->minimumSize() : QSize();
    // Set by practiceScroll(). There the height comes from heightForWidth() rather than from the
    // item's minimum.
    if (m_scrolled && hasHeightForWidth())
        s.setHeight(0);
    return grow(s);
}

void CentredColumnLayout::setGeometry(const QRect &r) {
    QLayout::setGeometry(r);
    if (!m_item)
        return;
    const int w = std::min(r.width(), m_maxWidth);
    // Width 1000 with maxWidth 700 starts the column 150 px in.
    const QRect column(r.x() + (r.width() - w) / 2, r.y(), w, r.height());
    m_item->setGeometry(column.marginsRemoved(m_padding));
}

QSize CentredColumnLayout::grow(QSize s) const {
    return QSize(std::min(s.width(), m_maxWidth) + m_padding.left() + m_padding.right(),
                 s.height() + m_padding.top() + m_padding.bottom());
}

QWidget *practiceColumn(QWidget *content, QMargins padding, int maxWidth) {
    auto *outer = new QWidget;
    auto *layout = new CentredColumnLayout(outer, padding, maxWidth);
    layout->addWidget(content);
    return outer;
}

namespace {
void makePlainScroll(QScrollArea *scroll) {
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // No Tab stop of its own (it would show no mark and Space would do nothing);
    // Tab between its controls still scrolls the focused one into view.
    scroll->setFocusPolicy(Qt::NoFocus);
}
} // namespace

QVBoxLayout *plainScrollColumn(QScrollArea *scroll, QMargins padding, int spacing) {
    makePlainScroll(scroll);
    auto *content = new QWidget;
    // In place first, so what the caller adds is made inside the tree.
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(padding);
    column->setSpacing(spacing);
    return column;
}

QScrollArea *practiceScroll(QWidget *content, QMargins padding, int maxWidth) {
    auto *scroll = new QScrollArea;
    makePlainScroll(scroll);
    QWidget *column = practiceColumn(content, padding, maxWidth);
    // The cast holds because practiceColumn() installs a CentredColumnLayout on the widget it
    // returns.
    static_cast<CentredColumnLayout *>(column->layout())->setScrolled(true);
    scroll->setWidget(column);
    // setWidget() turns the fill on; the page paints the background.
    column->setAutoFillBackground(false);
    return scroll;
}
