/*
 * Implements BottomTabBar and its private BottomTabItem buttons without a layout object.
 * resizeEvent gives each item an equal share of the width, one pixel below the top so the hairline
 * stays visible. The bar holds the current index and the selected colour, and each item reads both
 * from the bar whenever it paints. A click on an item calls setCurrentIndex, which repaints every
 * item through refresh and emits currentChanged. Keyboard focus enters at the bar and
 * FocusGroup::step moves it across the items. Presses that land on the bar between items are
 * mapped to an item by their x position.
 */
#include "ui/shared/bottom_tab_bar.h"

#include "ui/shared/focus_group.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The icon's top is 11 px and the label's top is 38 px. currentHeight builds on kLabelTop.
constexpr int kIconTop = 11, kIconPx = 24, kLabelTop = 38;

QFont labelFont(bool selected) { return AppTheme::instance().font(12, selected ? QFont::Bold : QFont::Medium); }
} // namespace

// One tab of the bar: its icon, label and badge; a button for the mouse, the
// keyboard and accessibility alike.
class BottomTabItem : public InkButton {
public:
    // The index is the item's position, fixed when addTab creates it.
    BottomTabItem(BottomTabBar *bar, int index, const QString &label, BottomTabBar::Icon icon)
        : InkButton(bar), m_bar(bar), m_index(index), m_icon(std::move(icon)) {
        setText(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        // setCurrentIndex ignores the current index, so clicking the selected item emits nothing.
        connect(this, &QAbstractButton::clicked, bar, [bar, index] { bar->setCurrentIndex(index); });
    }

    QString badge;
    QColor badgeColor;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        // Selection is read from the bar on each paint, so no item keeps a flag that could fall
        // out of step.
        const bool selected = m_index == m_bar->currentIndex();
        const QColor accent = m_bar->selectedColor();
        const QColor c = selected ? accent : t.mutedText();
        const QRectF r = rect();
        QPainterPath shape;
        shape.addRect(r);
        m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
        // Only unselected items show the hover wash: a 64×30 pill at y 8, centred on the item.
        if (underMouse() && !selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(accent, 12));
            p.drawRoundedRect(QRectF(r.center().x() - 32, 8, 64, 30), 15, 15);
        }
        QRectF icon(r.center().x() - kIconPx / 2.0, kIconTop, kIconPx, kIconPx);
        if (const auto *glyph = std::get_if<Icons::Glyph>(&m_icon)) {
            Icons::paint(p, icon, *glyph, c, !selected);
        } else {
            // A number as wide as it needs (large text), so the badge stays at its corner.
            const QFont f = AppTheme::instance().font(18, QFont::Bold);
            // A text icon is at least 24 px wide, and wider when the text needs it. The icon
            // rect's right edge then moves outward, and the badge, placed from that edge, moves
            // with it.
            const double w = std::max<double>(kIconPx, QFontMetricsF(f).horizontalAdvance(std::get<QString>(m_icon)));
            icon = QRectF(r.center().x() - w / 2, kIconTop, w, kIconPx);
            p.setFont(f);
            p.setPen(c);
            p.drawText(icon.adjusted(0, -6, 0, 6), Qt::AlignCenter, std::get<QString>(m_icon));
        }
        const QFont f = labelFont(selected);
        p.setFont(f);
        p.setPen(c);
        const QFontMetricsF fm(f);
        // The label is inset 2 px on each side and elided when the item is too narrow.
        const QRectF label(r.left() + 2, kLabelTop, r.width() - 4, fm.height());
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(text(), Qt::ElideRight, label.width()));
        if (showsFocusRing(this)) {
            p.setPen(QPen(accent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 10, 10);
        }
        // The badge is drawn last, so it lies over the icon and the focus ring.
        if (!badge.isEmpty())
            paintBadge(p, icon, t);
    }

private:
    void paintBadge(QPainter &p, const QRectF &icon, const PracticeTheme &t) {
        const QFont f = AppTheme::instance().font(11, QFont::DemiBold);
        const QFontMetricsF fm(f);
        // The pill is at least 16 px tall and never narrower than it is tall, so a single digit
        // gives a circle and longer text gives a wider pill.
        const double h = std::max(16.0, std::ceil(fm.height()));
        const double w = std::max(h, fm.horizontalAdvance(badge) + 8);
        // Pinned near the icon's top end corner, reaching outward as it grows.
        const QRectF pill(icon.right() - 6, icon.top() - 4, w, h);
        // An invalid colour means the badge uses the theme: the warning fill with the scheme's
        // onError text. A caller-given colour always gets white text.
        const bool themed = !badgeColor.isValid();
        p.setPen(Qt::NoPen);
        p.setBrush(themed ? t.practiceWarning() : badgeColor);
        p.drawRoundedRect(pill, h / 2, h / 2);
        p.setPen(themed ? AppTheme::instance().scheme(t.isDark()).onError : QColor(Qt::white));
        p.setFont(f);
        p.drawText(pill, Qt::AlignCenter, badge);
    }

    BottomTabBar *m_bar;
    int m_index;
    BottomTabBar::Icon m_icon;
};

BottomTabBar::BottomTabBar(QWidget *parent) : QWidget(parent) {
    setFixedHeight(currentHeight());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

void BottomTabBar::addTab(const QString &label, Icon icon) {
    // count() is read before appending, so the new item's index equals its position in m_items.
    auto *item = new BottomTabItem(this, count(), label, std::move(icon));
    m_items << item;
    // The bar may already be visible, and a child added after that stays hidden until it is shown.
    item->show();
    // Places every item at once for the new count; resizeEvent does not use its argument.
    resizeEvent(nullptr);
}

QString BottomTabBar::label(int index) const { return item(index) ? m_items[index]->text() : QString(); }

QWidget *BottomTabBar::item(int index) const { return index >= 0 && index < count() ? m_items[index] : nullptr; }

void BottomTabBar::setCurrentIndex(int index) {
    // An out-of-range index or the current one returns without a signal. Since m_current starts at
    // 0, setCurrentIndex(0) on a new bar emits nothing.
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    refresh();
    emit currentChanged(index);
}

void BottomTabBar::setBadge(int index, const QString &text, const QColor &color) {
    if (!item(index))
        return;
    BottomTabItem *it = m_items[index];
    // An unchanged badge returns early without a repaint.
    if (it->badge == text && it->badgeColor == color)
        return;
    it->badge = text;
    it->badgeColor = color;
    it->update();
}

QString BottomTabBar::badgeText(int index) const { return item(index) ? m_items[index]->badge : QString(); }

QColor BottomTabBar::badgeColor(int index) const {
    if (!item(index))
        return {};
    const QColor c = m_items[index]->badgeColor;
    // This resolves the invalid colour the same way paintBadge does, so callers see the colour
    // actually drawn.
    return c.isValid() ? c : PracticeTheme(this).practiceWarning();
}

void BottomTabBar::setSelectedColor(const QColor &color) {
    m_selected = color;
    refresh();
}

QColor BottomTabBar::selectedColor() const {
    return m_selected.isValid() ? m_selected : PracticeTheme(this).practiceAccent();
}

int BottomTabBar::currentHeight() {
    const QFontMetricsF fm(labelFont(true));
    // Example: a bold label height of 16.4 gives 38 + 17 + 6 = 61, so 64 applies. A height of 22
    // gives 66.
    return std::max(baseHeight, kLabelTop + int(std::ceil(fm.height())) + 6);
}

QRectF BottomTabBar::itemRect(int i) const {
    // max(1, …) avoids dividing by zero before any tab exists. Example: width 360 with 4 tabs
    // gives 90 px items.
    const double w = double(width()) / std::max(1, count());
    return QRectF(i * w, 0, w, height());
}

int BottomTabBar::itemAt(QPointF pos) const {
    const int n = std::max(1, count());
    // The clamp maps x at or past the right edge to the last item, and a negative x to the first.
    return std::clamp(int(pos.x() / (double(width()) / n)), 0, n - 1);
}

void BottomTabBar::refresh() {
    update();
    for (QWidget *item : std::as_const(m_items))
        item->update();
}

void BottomTabBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const PracticeTheme t(this);
    p.fillRect(rect(), t.isDark() ? t.practiceAppBar() : QColor(Qt::white));
    // A hairline keeps the bar apart from light pages (no shadow).
    p.fillRect(QRectF(0, 0, width(), 1), t.isDark() ? QColor(255, 255, 255, 10) : t.practiceBorder());
}

void BottomTabBar::resizeEvent(QResizeEvent *) {
    for (int i = 0; i < count(); ++i)
        m_items[i]->setGeometry(itemRect(i).toAlignedRect().adjusted(0, 1, 0, 0));
}

// Taps that reach the bar itself (between items) pick the item below.
void BottomTabBar::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || count() == 0)
        return e->ignore();
    m_pressed = itemAt(e->position());
}

void BottomTabBar::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || m_pressed < 0)
        return e->ignore();
    // The tap counts only if the release is inside the bar and over the same item as the press.
    if (rect().contains(e->position().toPoint()) && itemAt(e->position()) == m_pressed)
        setCurrentIndex(m_pressed);
    m_pressed = -1;
}

void BottomTabBar::focusInEvent(QFocusEvent *e) {
    const bool tab = e->reason() == Qt::TabFocusReason;
    if (tab || e->reason() == Qt::BacktabFocusReason)
        FocusGroup::step(this, QList<QWidget *>(m_items.cbegin(), m_items.cend()), tab);
    else
        QWidget::focusInEvent(e);
}

bool BottomTabBar::focusNextPrevChild(bool next) {
    const QWidget *focus = QApplication::focusWidget();
    // Tab inside the bar keeps walking its items; from elsewhere the usual chain applies.
    if (!focus || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    return FocusGroup::step(this, QList<QWidget *>(m_items.cbegin(), m_items.cend()), next);
}

bool BottomTabBar::event(QEvent *e) {
    // A font change can alter the label height, so the bar's fixed height is recomputed. A palette
    // change only needs a repaint of the bar and every item.
    if (e->type() == QEvent::FontChange) {
        setFixedHeight(currentHeight());
        refresh();
    } else if (e->type() == QEvent::PaletteChange) {
        refresh();
    }
    return QWidget::event(e);
}
