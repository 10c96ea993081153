/*
 * Shows the home tab names as a list the user reorders by dragging a row or with Alt+Up and
 * Alt+Down. It only reports each move through moved(from, to) and always paints whatever setTabs
 * last gave it, so the owner must send the new order back. Every row has the same height, derived
 * from the name font, so a row index follows from y by division. A press records the row and the y
 * position. Once the pointer has travelled the drag distance, the row follows it and the other
 * rows open a gap at the drop slot; release emits the move. m_current marks the keyboard row and
 * the focus ring.
 */
#include "ui/settings/tab_order_list.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
// paintRow picks a special icon and colour for these two names by exact match.
const QString kAll = QStringLiteral("All");
const QString kFavorite = QStringLiteral("Favorite");

QFont nameFont() { return AppTheme::instance().font(15, QFont::Medium); }
} // namespace

TabOrderList::TabOrderList(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Drag to reorder (Alt+Up, Alt+Down)"));
    trackKeyboardFocus(this);
}

void TabOrderList::setTabs(const QStringList &tabs) {
    m_tabs = tabs;
    // Keeps the current row inside the new list; an empty list gives 0.
    m_current = std::clamp(m_current, 0, std::max(0, int(tabs.size()) - 1));
    updateGeometry();
    update();
}

// The font's line height plus 24 pixels of padding, rounded up, with 48 as the minimum: a height
// of 20.5 gives 45, so 48 is used, while 30 gives 54.
int TabOrderList::rowHeight() const { return std::max(48, int(std::ceil(QFontMetricsF(nameFont()).height() + 24))); }

QRect TabOrderList::rowRect(int row) const { return {0, row * rowHeight(), width(), rowHeight()}; }

// The height is exactly n rows, and the Fixed vertical policy makes the layout give the list that
// height.
QSize TabOrderList::sizeHint() const { return {240, int(m_tabs.size()) * rowHeight()}; }

int TabOrderList::rowAt(double y) const {
    if (m_tabs.isEmpty())
        return -1;
    // A y above or below the list clamps to the first or last row; -1 comes back only for an empty
    // list.
    return std::clamp(int(std::floor(y / rowHeight())), 0, int(m_tabs.size()) - 1);
}

// With rows 48 pixels high, a lifted row whose top is at 70 has its middle at 94, so it drops into
// slot 1.
int TabOrderList::dropIndex() const {
    // The slot under the dragged row's middle.
    return rowAt(m_dragY + rowHeight() / 2.0);
}

void TabOrderList::mousePressEvent(QMouseEvent *e) {
    // Other buttons, or any press on an empty list, are ignored so the parent can handle them.
    if (e->button() != Qt::LeftButton || m_tabs.isEmpty())
        return e->ignore();
    m_pressed = rowAt(e->position().y());
    m_current = m_pressed;
    m_pressY = e->position().y();
    // The lifted row starts exactly where it lay.
    m_dragY = rowRect(m_pressed).top();
    setCursor(Qt::ClosedHandCursor);
    update();
}

void TabOrderList::mouseMoveEvent(QMouseEvent *e) {
    const double y = e->position().y();
    // With no press held, motion only updates the hover row, which is -1 outside the widget.
    if (m_pressed < 0) {
        const int hover = rect().contains(e->position().toPoint()) ? rowAt(y) : -1;
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
        return;
    }
    // Vertical travel below the start-drag distance stays a click that only selects the row.
    if (!m_dragging && std::abs(y - m_pressY) >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging) {
        // The row moves by the pointer's offset from the press: row 2 of 48-pixel rows has its top
        // at 96, so a move of -30 puts it at 66. The clamp keeps it inside the widget.
        const double top = rowRect(m_pressed).top() + (y - m_pressY);
        m_dragY = std::clamp(top, 0.0, double(height() - rowHeight()));
        update();
    }
}

void TabOrderList::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || m_pressed < 0)
        return e->ignore();
    const int from = m_pressed;
    const int to = m_dragging ? dropIndex() : from;
    m_pressed = -1;
    m_dragging = false;
    unsetCursor();
    // The keyboard row follows the moved tab even before the owner calls setTabs.
    m_current = to;
    update();
    // A drop at the row's own place changes nothing.
    if (to != from)
        emit moved(from, to);
}

void TabOrderList::keyPressEvent(QKeyEvent *e) {
    const int n = int(m_tabs.size());
    const bool up = e->key() == Qt::Key_Up;
    const bool down = e->key() == Qt::Key_Down;
    if (n == 0 || (!up && !down))
        return QWidget::keyPressEvent(e);
    // At either end the target stays put: Up on row 0 gives 0, and no move is emitted.
    const int target = std::clamp(m_current + (up ? -1 : 1), 0, n - 1);
    // With Alt, the tab moves one step and the selection follows it; without Alt, only the
    // selection moves.
    if (e->modifiers() & Qt::AltModifier) {
        const int from = m_current;
        m_current = target;
        update();
        if (target != from)
            emit moved(from, target);
    } else {
        m_current = target;
        update();
    }
}

void TabOrderList::changeEvent(QEvent *e) {
    // A theme change can change the font and so the row height, so the size hint is asked for
    // again.
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

void TabOrderList::leaveEvent(QEvent *) {
    m_hover = -1;
    update();
}

void TabOrderList::paintRow(QPainter &p, int row, const QRectF &r, bool lifted) const {
    const PracticeTheme t(this);
    const QString &name = m_tabs.at(row);
    if (lifted) {
        // The lifted row gets a shadow, a border and a card fill; the shadow is darker in the dark
        // theme.
        paintSoftShadow(p, r.adjusted(2, 2, -2, -2), 10, QColor(0, 0, 0, t.isDark() ? 90 : 40), 3, 10);
        p.setPen(QPen(t.practiceBorder(), 1));
        p.setBrush(t.practiceCard());
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
    } else if (row == m_hover && m_pressed < 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.practiceAccent(), 14));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
    }
    const Icons::Glyph glyph = name == kAll        ? Icons::List
                               : name == kFavorite ? Icons::Favorite
                                                   : Icons::LabelOutline;
    const QColor iconColor = name == kFavorite ? QColor(0xF4, 0x43, 0x36) : QColor(0x00, 0x96, 0x88);
    Icons::paint(p, QRectF(r.left() + 12, r.center().y() - 12, 24, 24), glyph, iconColor);
    const QFont f = nameFont();
    p.setFont(f);
    p.setPen(t.bodyText());
    // The text starts after the 52-pixel icon column, leaves 48 pixels for the drag handle and is
    // elided on the right.
    const QRectF text(r.left() + 52, r.top(), r.width() - 52 - 48, r.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(f).elidedText(name, Qt::ElideRight, text.width()));
    Icons::paint(p, QRectF(r.right() - 36, r.center().y() - 12, 24, 24), Icons::DragHandle, t.mutedText());
}

void TabOrderList::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(m_tabs.size());
    const int h = rowHeight();
    if (!m_dragging) {
        for (int i = 0; i < n; ++i)
            paintRow(p, i, rowRect(i), false);
    } else {
        // The other rows make room at the drop place.
        const int drop = dropIndex();
        // slot counts painted positions, skipping the pressed row and the drop slot. With 4 rows,
        // row 0 pressed and a drop at 2: row 1 goes to slot 0, row 2 to slot 1, and row 3 to slot
        // 3.
        int slot = 0;
        for (int i = 0; i < n; ++i) {
            if (i == m_pressed)
                continue;
            if (slot == drop)
                ++slot;
            paintRow(p, i, QRectF(0, slot * h, width(), h), false);
            ++slot;
        }
        // The lifted row is painted last, so it lies above the others.
        paintRow(p, m_pressed, QRectF(0, m_dragY, width(), h), true);
    }
    // The focus ring is hidden while dragging, since rows are not at their usual places then.
    if (showsFocusRing(this) && n > 0 && !m_dragging) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rowRect(m_current)).adjusted(1, 1, -1, -1), 10, 10);
    }
}
