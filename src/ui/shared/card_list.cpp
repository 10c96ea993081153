/*
 * Shows a long model as a scrolling column of cards, keeping real widgets only for rows near the
 * viewport. Each row has a height that is measured by the delegate or by its bound card, or else
 * estimated, and cached per row key, width and generation. m_tops holds running sums of these
 * heights, so scroll positions map to rows by binary search. layoutCards() measures around the top
 * visible row, sets the scroll range and binds pooled cards, and an idle timer measures the
 * remaining rows. Tab treats the list as one stop that walks card controls row by row.
 */
#include "ui/shared/card_list.h"

#include "ui/shared/focus_group.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {
// Rows measured per idle turn stop after this long, so typing and scrolling stay smooth.
constexpr qint64 kIdleSliceNs = 4'000'000;
// The height of unmeasured rows until something has been measured; after that estimate() uses the
// running average.
constexpr int kDefaultEstimate = 120;
// A Tab that finds no control skips at most this many cards before leaving the list.
constexpr int kMaxCardsWithoutControls = 50;
} // namespace

// By default a row's position is its key, so cached heights and bound cards follow the position
// rather than an item across resets.
qint64 CardListDelegate::rowKey(const QModelIndex &index) const { return index.row(); }

CardList::CardList(QWidget *parent)
    : QAbstractScrollArea(parent), m_idle(new QTimer(this)), m_deferred(new QTimer(this)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only Tab reaches the list itself; focusInEvent() then passes focus straight on to a card
    // control.
    setFocusPolicy(Qt::TabFocus);
    verticalScrollBar()->setSingleStep(40);
    m_idle->setSingleShot(true);
    // Interval 0 fires on the next event-loop turn, so idle measuring runs in slices between
    // pending input.
    m_idle->setInterval(0);
    connect(m_idle, &QTimer::timeout, this, &CardList::measureWhileIdle);
    m_deferred->setSingleShot(true);
    m_deferred->setInterval(0);
    // A hidden list (a tab not shown yet) binds no cards: each card polished
    // under the app's style sheet keeps its rules in memory. Shown, it lays
    // out at once.
    connect(m_deferred, &QTimer::timeout, this, [this] {
        if (isVisible())
            layoutCards();
    });
}

CardList::~CardList() {
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
}

void CardList::setDelegate(CardListDelegate *delegate) {
    m_delegate = delegate;
    resetRows();
}

void CardList::setModel(QAbstractItemModel *model) {
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    m_model = model;
    if (model) {
        // Any structural change rebuilds the rows from their keys. Heights survive in m_heights,
        // so only the key lookup and the tops are redone.
        auto reset = [this] { resetRows(); };
        m_modelConnections = {
            connect(model, &QAbstractItemModel::modelReset, this, reset),
            connect(model, &QAbstractItemModel::rowsInserted, this, reset),
            connect(model, &QAbstractItemModel::rowsRemoved, this, reset),
            connect(model, &QAbstractItemModel::rowsMoved, this, reset),
            connect(model, &QAbstractItemModel::layoutChanged, this, reset),
            connect(model, &QAbstractItemModel::dataChanged, this, &CardList::onDataChanged),
        };
    }
    resetRows();
}

void CardList::setFooter(QWidget *footer) {
    delete m_footer;
    m_footer = footer;
    if (footer) {
        footer->setParent(viewport());
        footer->show();
    }
    requestLayout();
}

void CardList::setContentMargins(int maxWidth, int minSide, int top, int bottom) {
    m_maxWidth = maxWidth;
    m_minSide = minSide;
    m_top = top;
    m_bottom = bottom;
    requestLayout();
}

// ----------------------------------------------------------------- rows

void CardList::resetRows() {
    const int n = m_model && m_delegate ? m_model->rowCount() : 0;
    const int guess = estimate();
    m_rows.resize(n);
    m_rowOfKey.clear();
    m_rowOfKey.reserve(n);
    for (int i = 0; i < n; ++i) {
        const qint64 key = m_delegate->rowKey(m_model->index(i, 0));
        Row &r = m_rows[i];
        r.key = key;
        if (auto it = m_heights.constFind(key); it != m_heights.constEnd()) {
            r.height = it->height;
            // A cached height is reused at once, but it counts as fresh only when it was made for
            // the current width and generation; otherwise it serves as a better guess until the
            // row is measured again.
            r.fresh = it->width == m_width && it->generation == m_generation;
        } else {
            r.height = guess;
            r.fresh = false;
        }
        m_rowOfKey.insert(key, i);
    }
    // Idle measuring restarts at row 0, and every bound card is rebound because its row number or
    // data may have changed.
    m_idleCursor = 0;
    m_rebindAll = true;
    recomputeTops();
    layoutNow();
}

void CardList::onDataChanged(const QModelIndex &from, const QModelIndex &to) {
    // The range is clamped to existing rows. Each row in it loses its cached height and is marked
    // for rebinding.
    const int last = std::min(to.row(), int(m_rows.size()) - 1);
    for (int i = std::max(0, from.row()); i <= last; ++i) {
        m_rows[i].fresh = false;
        m_heights.remove(m_rows[i].key);
        m_rebind.insert(m_rows[i].key);
    }
    m_idleCursor = 0;
    layoutNow();
}

void CardList::invalidateHeights() {
    // Bumping the generation makes every cached height stale without clearing the cache, so the
    // old heights stay as placeholders until their rows are measured.
    ++m_generation;
    for (Row &r : m_rows)
        r.fresh = false;
    m_idleCursor = 0;
    m_rebindAll = true;
    requestLayout();
}

// e.g. 10 measurements summing to 1500 give 150.
int CardList::estimate() const { return m_measuredCount ? int(m_measuredSum / m_measuredCount) : kDefaultEstimate; }

void CardList::measure(int row) {
    Row &r = m_rows[row];
    // A height is never below 1, so each row has a nonzero span. Tops are only marked dirty here;
    // layoutCards() recomputes them once after a batch.
    r.height = std::max(1, m_delegate->heightForWidth(m_model->index(row, 0), m_width));
    r.fresh = true;
    m_topsDirty = true;
    m_heights.insert(r.key, Measured{m_width, m_generation, r.height});
    m_measuredSum += r.height;
    ++m_measuredCount;
}

int CardList::measuredRowCount() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.fresh; }));
}

void CardList::recomputeTops() {
    m_topsDirty = false;
    // There is one more entry than there are rows, and the last holds the total: heights 100 and
    // 50 give tops 0, 100, 150.
    m_tops.resize(m_rows.size() + 1);
    int y = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_tops[i] = y;
        y += m_rows[i].height;
    }
    m_tops[m_rows.size()] = y;
}

int CardList::rowOfKey(qint64 key) const { return m_rowOfKey.value(key, -1); }

// The row at content height y (0 is the top of the scrolled content), clamped
// to the first and last row; -1 when there are no rows.
int CardList::rowAtContentY(int y) const {
    if (m_rows.empty())
        return -1;
    const int rel = y - m_top;
    // The total is left out of the search. With tops 0, 100, 150 and rel 120, upper_bound stops at
    // index 2, giving row 1. A negative rel gives -1, which is clamped to 0.
    auto it = std::upper_bound(m_tops.begin(), m_tops.end() - 1, rel);
    const int row = int(it - m_tops.begin()) - 1;
    return std::clamp(row, 0, int(m_rows.size()) - 1);
}

// ----------------------------------------------------------------- geometry

int CardList::cardLeft() const {
    const int vw = viewport()->width();
    // With a viewport of 1000, maxWidth 700 and minSide 12, left is 150 and the width is 700. On a
    // 400-wide viewport, left falls back to 12 and the width to 376.
    const int centred = m_maxWidth > 0 ? (vw - m_maxWidth) / 2 : 0;
    return std::max(m_minSide, centred);
}

int CardList::cardWidth() const { return std::max(1, viewport()->width() - 2 * cardLeft()); }

int CardList::footerHeight() const {
    if (!m_footer)
        return 0;
    return m_footer->hasHeightForWidth() ? m_footer->heightForWidth(cardWidth()) : m_footer->sizeHint().height();
}

int CardList::contentHeight() const { return m_top + m_tops.back() + footerHeight() + m_bottom; }

QRect CardList::rowRect(int row) const {
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const int y = m_top + m_tops[row] - verticalScrollBar()->value();
    return QRect(cardLeft(), y, cardWidth(), m_rows[row].height);
}

QWidget *CardList::cardForRow(int row) const {
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return m_bound.value(m_rows[row].key);
}

int CardList::rowOfCard(const QWidget *card) const {
    auto it = m_keyOfCard.constFind(card);
    return it == m_keyOfCard.constEnd() ? -1 : rowOfKey(*it);
}

QList<QWidget *> CardList::cards() const {
    QList<std::pair<int, QWidget *>> rows;
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it)
        rows.append({rowOfKey(it.key()), it.value()});
    // m_bound has no order, so the cards are sorted by their current row.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> out;
    for (const auto &r : rows)
        out << r.second;
    return out;
}

// ----------------------------------------------------------------- layout

void CardList::requestLayout() {
    if (!m_inLayout)
        m_deferred->start();
}

void CardList::layoutNow() {
    if (isVisible())
        layoutCards();
    else
        requestLayout();
}

void CardList::layoutCards() {
    // m_inLayout blocks re-entry, because setValue() calls scrollContentsBy() and geometry changes
    // raise viewport events, and both lead back here.
    if (!m_delegate || !m_model || m_inLayout)
        return;
    m_deferred->stop();
    m_inLayout = true;
    // Showing or hiding the scroll bar changes the width: lay out once more then.
    for (int pass = 0; pass < 3; ++pass) {
        const int vh = viewport()->height();
        // Rows within half a viewport (at least 100 px) above and below the visible part are
        // measured and bound, so short scrolls find their cards ready.
        const int overscan = std::max(vh / 2, 100);
        // After a width change, a row stays fresh only if its cached entry matches the new width
        // and generation; other rows keep their old height as a guess.
        if (cardWidth() != m_width) {
            m_width = cardWidth();
            for (Row &r : m_rows) {
                auto it = m_heights.constFind(r.key);
                r.fresh = it != m_heights.constEnd() && it->width == m_width && it->generation == m_generation;
                if (r.fresh)
                    r.height = it->height;
            }
            m_idleCursor = 0;
            recomputeTops();
        }
        QScrollBar *bar = verticalScrollBar();
        int scroll = bar->value();
        // The row at the top edge keeps its place while rows above it change height.
        const int anchor = rowAtContentY(scroll);
        // delta is how far into the anchor row the scroll value lies. With m_top 8, an anchor top
        // of 500 and scroll 530, delta is 22, and it is restored after the tops change.
        const int delta = anchor >= 0 ? scroll - (m_top + m_tops[anchor]) : 0;
        if (anchor >= 0) {
            int y = -delta;
            // y is the viewport position of each row's top. Measuring runs down until y passes the
            // bottom plus overscan, then up from the anchor until the overscan above is covered.
            for (int i = anchor; i < int(m_rows.size()) && y < vh + overscan; ++i) {
                if (!m_rows[i].fresh)
                    measure(i);
                y += m_rows[i].height;
            }
            y = -delta;
            for (int i = anchor - 1; i >= 0 && y > -overscan; --i) {
                if (!m_rows[i].fresh)
                    measure(i);
                y -= m_rows[i].height;
            }
        }
        if (m_topsDirty)
            recomputeTops();
        if (anchor >= 0)
            scroll = m_top + m_tops[anchor] + delta;
        bar->setPageStep(vh);
        // The range is set before the clamp so that the clamp uses the new maximum.
        bar->setRange(0, std::max(0, contentHeight() - vh));
        scroll = std::clamp(scroll, 0, bar->maximum());
        bar->setValue(scroll);
        bindVisible(scroll);
        // A card bound with another height than measured: place the rows again.
        if (cardWidth() == m_width && !m_topsDirty)
            break;
    }
    m_inLayout = false;
    // Tops still dirty after three passes are settled on the next turn, and rows left unmeasured
    // go to measureWhileIdle().
    if (m_topsDirty)
        requestLayout();
    if (m_idleCursor < int(m_rows.size()))
        m_idle->start();
}

void CardList::bindVisible(int scroll) {
    const int vh = viewport()->height();
    const int overscan = std::max(vh / 2, 100);
    int first = 0, last = -1;
    if (!m_rows.empty()) {
        first = rowAtContentY(scroll - overscan);
        last = rowAtContentY(scroll + vh + overscan);
    }
    QWidget *focused = focusedCard();
    for (auto it = m_bound.begin(); it != m_bound.end();) {
        const int row = rowOfKey(it.key());
        // The focused card stays bound even when it is far away, so reuse never takes focus away
        // from it. Cards whose key left the model are released.
        const bool keep = row >= 0 && ((row >= first && row <= last) || it.value() == focused);
        if (keep) {
            ++it;
        } else {
            QWidget *card = it.value();
            it = m_bound.erase(it);
            releaseCard(card);
        }
    }
    const int left = cardLeft(), width = cardWidth();
    auto place = [&](QWidget *card, int row) {
        card->setGeometry(left, m_top + m_tops[row] - scroll, width, m_rows[row].height);
    };
    for (int i = first; i <= last; ++i) {
        const qint64 key = m_rows[i].key;
        QWidget *card = m_bound.value(key);
        const bool fresh = !card;
        if (fresh) {
            card = takeCard();
            m_bound.insert(key, card);
            m_keyOfCard.insert(card, key);
        }
        // Sized first: a card lays itself out for its width when bound.
        place(card, i);
        // A new card, a full rebind or a changed row is bound again, and followCard() then lets
        // the card's own height correct the row.
        if (fresh || m_rebindAll || m_rebind.contains(key)) {
            m_delegate->bindCard(card, m_model->index(i, 0));
            followCard(card, i);
        }
        if (fresh)
            card->show();
    }
    // A focused card outside the bind range is still placed at its row and rebound when marked.
    if (focused && m_bound.contains(m_keyOfCard.value(focused, -1))) {
        const int row = rowOfCard(focused);
        if (row >= 0 && (row < first || row > last)) {
            place(focused, row);
            if (m_rebindAll || m_rebind.contains(m_rows[row].key)) {
                m_delegate->bindCard(focused, m_model->index(row, 0));
                followCard(focused, row);
            }
        }
    }
    // Pending marks are cleared after one pass; a marked row without a card is bound anyway when a
    // card is next taken for it.
    m_rebindAll = false;
    m_rebind.clear();
    if (m_footer) {
        m_footer->setGeometry(left, m_top + m_tops.back() - scroll, width, footerHeight());
        m_footer->raise();
    }
}

bool CardList::followCard(QWidget *card, int row) {
    // Cards without height-for-width, or a call before any layout has set m_width, leave the
    // delegate's measurement in charge.
    if (!card->hasHeightForWidth() || m_width < 0)
        return false;
    Row &r = m_rows[row];
    const int height = std::max(1, card->heightForWidth(m_width));
    // No change is reported when the card confirms a fresh height, so repeated layout requests
    // settle.
    if (r.fresh && r.height == height)
        return false;
    r.height = height;
    r.fresh = true;
    m_topsDirty = true;
    m_heights.insert(r.key, Measured{m_width, m_generation, height});
    return true;
}

bool CardList::followBoundCards() {
    bool changed = false;
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it)
        if (const int row = rowOfKey(it.key()); row >= 0)
            changed |= followCard(it.value(), row);
    return changed;
}

QWidget *CardList::takeCard() {
    // Pooled cards are reused last in, first out. A new card is reparented to the viewport if
    // needed, because focusedCard() and the geometry rely on cards being direct children.
    if (!m_pool.isEmpty())
        return m_pool.takeLast();
    QWidget *card = m_delegate->createCard(viewport());
    if (card->parentWidget() != viewport())
        card->setParent(viewport());
    FocusGroup::makeItemsClickFocus(card);
    return card;
}

void CardList::releaseCard(QWidget *card) {
    // The key mapping is dropped first, so a released card no longer counts as any row's card.
    m_keyOfCard.remove(card);
    m_delegate->unbindCard(card);
    card->hide();
    m_pool << card;
}

void CardList::measureWhileIdle() {
    if (!m_delegate || !m_model || m_width < 0)
        return;
    QElapsedTimer clock;
    clock.start();
    bool measured = false;
    while (m_idleCursor < int(m_rows.size()) && clock.nsecsElapsed() < kIdleSliceNs) {
        if (!m_rows[m_idleCursor].fresh) {
            measure(m_idleCursor);
            measured = true;
        }
        ++m_idleCursor;
    }
    // A turn that measured hands over to layoutCards(), which restarts the timer while rows
    // remain; a turn that measured nothing restarts the timer itself.
    if (measured)
        layoutCards(); // keeps the top row in place and corrects the scroll range
    else if (m_idleCursor < int(m_rows.size()))
        m_idle->start();
}

// ----------------------------------------------------------------- events

bool CardList::viewportEvent(QEvent *e) {
    // A shown card called updateGeometry(): it may need another height.
    if (e->type() == QEvent::LayoutRequest && !m_inLayout && followBoundCards())
        layoutCards();
    // A resize during layout, such as a scroll bar appearing, waits for the next turn instead of
    // re-entering.
    if (e->type() == QEvent::Resize) {
        if (m_inLayout)
            requestLayout();
        else
            layoutCards();
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// Cards are placed rather than scrolled as pixels, so every scroll step lays out and binds again.
void CardList::scrollContentsBy(int, int) {
    if (!m_inLayout)
        layoutCards();
}

void CardList::changeEvent(QEvent *e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        invalidateHeights();
}

void CardList::showEvent(QShowEvent *e) {
    QAbstractScrollArea::showEvent(e);
    layoutCards();
}

// ----------------------------------------------------------------- keyboard

QWidget *CardList::focusedCard() const {
    const QWidget *focus = QApplication::focusWidget();
    // The walk goes up to the viewport's direct child, which counts as a card only if it is in
    // m_keyOfCard; the footer or a pooled card gives null.
    for (const QWidget *w = focus; w && w != viewport(); w = w->parentWidget())
        if (w->parentWidget() == viewport() && m_keyOfCard.contains(w))
            return const_cast<QWidget *>(w);
    return nullptr;
}

QList<QWidget *> CardList::focusItems(QWidget *card) const {
    QList<QWidget *> out;
    for (QWidget *w : card->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(card) && w->isEnabled())
            out << w;
    return out;
}

bool CardList::focusRow(int row, bool next) {
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    scrollToRow(row);
    QWidget *card = cardForRow(row);
    if (!card)
        return false;
    const QList<QWidget *> items = focusItems(card);
    if (items.isEmpty())
        return false;
    // Going forward enters the card at its first control, going backward at its last.
    FocusGroup::focusItem(next ? items.first() : items.last(), next);
    ensureFocusVisible();
    return true;
}

bool CardList::focusFirstRowFrom(int row, bool next) {
    for (int tried = 0; row >= 0 && row < int(m_rows.size()) && tried < kMaxCardsWithoutControls; ++tried) {
        if (focusRow(row, next))
            return true;
        row += next ? 1 : -1;
    }
    return false;
}

void CardList::scrollToRow(int row) {
    // Twice: the first pass may measure the row and rows above it.
    for (int pass = 0; pass < 2; ++pass) {
        const QRect r = rowRect(row);
        if (r.isNull())
            return;
        QScrollBar *bar = verticalScrollBar();
        const int vh = viewport()->height();
        // A row above the top is aligned to the top. A row below is scrolled just into view, but
        // never past its own top: with top 500, bottom 649 and vh 600, the scroll moves by 50.
        if (r.top() < 0)
            bar->setValue(bar->value() + r.top());
        else if (r.bottom() >= vh)
            bar->setValue(bar->value() + std::min(r.top(), r.bottom() - vh + 1));
        layoutNow();
    }
}

void CardList::ensureFocusVisible() {
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !viewport()->isAncestorOf(focus))
        return;
    const QRect r(focus->mapTo(viewport(), QPoint(0, 0)), focus->size());
    QScrollBar *bar = verticalScrollBar();
    const int vh = viewport()->height();
    // Leaves an 8 px gap between the focused control and the edge it crossed.
    if (r.top() < 0)
        bar->setValue(bar->value() + r.top() - 8);
    else if (r.bottom() >= vh)
        bar->setValue(bar->value() + r.bottom() - vh + 9);
}

void CardList::focusInEvent(QFocusEvent *e) {
    const bool tab = e->reason() == Qt::TabFocusReason;
    if (tab || e->reason() == Qt::BacktabFocusReason) {
        // The list hands the focus on to a card, or past itself when it has none.
        const int vh = viewport()->height();
        const int scroll = verticalScrollBar()->value();
        // Tab starts at the row at the top edge and Backtab at the row at the bottom edge,
        // searching down or up from there.
        if (!focusFirstRowFrom(rowAtContentY(tab ? scroll : scroll + vh - 1), tab))
            FocusGroup::leave(this, tab);
        return;
    }
    QAbstractScrollArea::focusInEvent(e);
}

bool CardList::focusNextPrevChild(bool next) {
    QWidget *card = focusedCard();
    if (!card)
        return QAbstractScrollArea::focusNextPrevChild(next);
    const QList<QWidget *> items = focusItems(card);
    const QWidget *focus = QApplication::focusWidget();
    // Focus moves within the card first, then to the neighbouring row's first or last control, and
    // only then leaves the list.
    const qsizetype at = items.indexOf(const_cast<QWidget *>(focus));
    const qsizetype to = at + (next ? 1 : -1);
    if (at >= 0 && to >= 0 && to < items.size()) {
        FocusGroup::focusItem(items[to], next);
        ensureFocusVisible();
        return true;
    }
    return focusFirstRowFrom(rowOfCard(card) + (next ? 1 : -1), next) || FocusGroup::leave(this, next);
}
