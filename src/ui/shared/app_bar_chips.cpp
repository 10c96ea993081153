/*
 * Implements the chip bar: a row of pill chips inside a frameless scroll area with no scrollbars,
 * over the app-bar colour. Each chip keeps a selectedness between 0 and 1. setData animates it
 * toward the new selected flag over 150 ms, and paintEvent blends the fill, border and label
 * colours by it. The bar creates or reuses chips in setItems and turns wheel events on the
 * viewport into sideways scrolling. It is one Tab stop: focusInEvent and focusNextPrevChild route
 * focus through FocusGroup::step over the chips and scroll the focused one into view. Both heights
 * derive from the bold 13 px label font, so they grow with the text scale.
 */
#include "ui/shared/app_bar_chips.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/focus_group.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// ------------------------------------------------------------------- AppBarChip

AppBarChip::AppBarChip(AppBarChipData data, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_selectedness(m_data.selected ? 1.0 : 0.0),
      m_animation(new QVariantAnimation(this)), m_ripple(new InkRipple(this)) {
    // m_selectedness starts at its end value, so a new chip shows its state at once without
    // animating.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The bar walks its chips with Tab (see FocusGroup).
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(m_data.label);
    trackKeyboardFocus(this);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Each animation step stores the value and repaints; paintEvent reads only m_selectedness.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_selectedness = v.toDouble();
        update();
    });
}

void AppBarChip::setData(AppBarChipData data) {
    const bool was = m_data.selected;
    m_data = std::move(data);
    setAccessibleName(m_data.label);
    // The animation starts from the current selectedness rather than from 0 or 1. If the selection
    // flips again mid-fade, the chip turns back smoothly from where it is.
    if (was != m_data.selected) {
        m_animation->stop();
        m_animation->setStartValue(m_selectedness);
        m_animation->setEndValue(m_data.selected ? 1.0 : 0.0);
        m_animation->start();
    }
    // A new label can change the width, so the layout is asked to query sizeHint again.
    updateGeometry();
    update();
}

QFont AppBarChip::labelFont(bool selected) const {
    return AppTheme::instance().font(13, selected ? QFont::Bold : QFont::Medium);
}

int AppBarChip::chipHeight() {
    // 28 px, or more when a large text scale needs it.
    const QFontMetricsF fm(AppTheme::instance().font(13, QFont::Bold));
    // Example: a font height of 17.3 gives 18 + 6 = 24, so 28 applies. A height of 25 gives 31.
    return std::max(28, int(std::ceil(fm.height())) + 6);
}

QSize AppBarChip::sizeHint() const {
    // As wide selected or not (the bold label is the wider), so no chip moves when the selection does.
    double label = 0;
    for (bool selected : {false, true})
        label = std::max(label, QFontMetricsF(labelFont(selected)).horizontalAdvance(m_data.label));
    // The 24 is 12 px of padding on each side of the wider label.
    return {int(std::ceil(label + 24)), chipHeight()};
}

void AppBarChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const double s = m_selectedness;
    // At s = 0 the chip is translucent white; at s = 1 it is fully the accent. The border and
    // label follow the same blend.
    const QColor fill = lerpColor(QColor(255, 255, 255, 31), t.practiceAccent(), s);
    const QColor border = lerpColor(QColor(255, 255, 255, 71), t.practiceAccent(), s);
    const QColor label = lerpColor(QColor(255, 255, 255, 217), QColor(Qt::white), s);
    // The half-pixel inset puts the 1 px border on pixel centres so it draws sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is capped at 16; below that it is half the height, which makes a full pill. A 28
    // px chip gets 13.5.
    const double radius = std::min(16.0, r.height() / 2);
    const QPainterPath shape = roundedPath(r, radius);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawPath(shape);
    m_ripple->paint(p, shape, QColor(255, 255, 255, 50));
    if (showsFocusRing(this)) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        // The ring is inset 1 px with the radius reduced by 1, so it stays concentric with the
        // outline.
        p.drawPath(roundedPath(r.adjusted(1, 1, -1, -1), radius - 1));
    }
    // Label 13 px with line height 1.0, centred.
    p.setPen(label);
    // The weight follows the selected flag, not selectedness, so the font switches at once while
    // the colours fade.
    p.setFont(labelFont(m_data.selected));
    p.drawText(r, Qt::AlignCenter, m_data.label);
}

void AppBarChip::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        m_ripple->press(e->position());
}

void AppBarChip::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    m_ripple->release();
    // Only a release inside the chip taps it; dragging off before releasing cancels.
    if (rect().contains(e->position().toPoint())) {
        // onTap is copied before tapped is emitted, so a slot that replaces this chip's data still
        // runs the callback the chip had when it was tapped.
        auto tap = m_data.onTap;
        emit tapped();
        if (tap)
            tap();
    }
}

void AppBarChip::keyPressEvent(QKeyEvent *e) {
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Any modifier other than the keypad flag passes the key on. This lets keypad Enter tap while
    // Ctrl+Enter does not.
    if (!press || e->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    auto tap = m_data.onTap;
    emit tapped();
    if (tap)
        tap();
}

void AppBarChip::changeEvent(QEvent *e) {
    // A theme change can change the label font metrics, and with them sizeHint.
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

// ---------------------------------------------------------------- AppBarChipBar

AppBarChipBar::AppBarChipBar(QList<AppBarChipData> items, QMargins padding, QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_row(new QWidget), m_layout(new QHBoxLayout(m_row)) {
    // The height is fixed from the current text scale. changeEvent refreshes it on font changes.
    setFixedHeight(currentHeight());
    // One Tab stop that walks its chips, whenever they were made.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the bar itself is the Tab stop
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget lets m_row fill the viewport's height, so the vertically centred chips
    // sit in the middle of the bar.
    m_scroll->setWidgetResizable(true);
    // Makes the scroll area and the row inside its viewport transparent, so the bar's own
    // paintEvent fill shows behind the chips.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(6);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_scroll->setWidget(m_row);
    // Wheel events arrive at the viewport, so the filter goes there rather than on the bar.
    m_scroll->viewport()->installEventFilter(this);
    setItems(std::move(items));
}

void AppBarChipBar::setItems(QList<AppBarChipData> items) {
    // Chips are reused by position, so a selection change animates.
    int i = 0;
    // Example: with 5 chips and 3 items, chips 0–2 get setData, the loop stops at i = 3, and the
    // while loop deletes the last two chips.
    for (; i < items.size(); ++i) {
        if (i < m_chips.size()) {
            m_chips[i]->setData(items[i]);
        } else {
            auto *chip = new AppBarChip(items[i], m_row);
            m_layout->addWidget(chip);
            m_chips << chip;
        }
    }
    while (m_chips.size() > i)
        delete m_chips.takeLast();
}

// Example: a 28 px chip gives 38, the bar's base height; a 31 px chip gives 41.
int AppBarChipBar::currentHeight() { return std::max(barHeight, AppBarChip::chipHeight() + 10); }

QSize AppBarChipBar::sizeHint() const { return {320, currentHeight()}; }

void AppBarChipBar::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange)
        setFixedHeight(currentHeight());
    QWidget::changeEvent(e);
}

void AppBarChipBar::focusInEvent(QFocusEvent *e) {
    const bool tab = e->reason() == Qt::TabFocusReason;
    if (tab || e->reason() == Qt::BacktabFocusReason) {
        // The first (last) chip, or past the bar when it has none.
        stepChips(tab);
        return;
    }
    // Any other focus reason, such as a click or a programmatic call, leaves focus on the bar
    // itself.
    QWidget::focusInEvent(e);
}

bool AppBarChipBar::focusNextPrevChild(bool next) {
    const QWidget *focus = QApplication::focusWidget();
    // When focus is outside the bar, the normal focus chain applies.
    if (!focus || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    return stepChips(next);
}

bool AppBarChipBar::stepChips(bool next) {
    const QList<QWidget *> items(m_chips.cbegin(), m_chips.cend());
    const bool moved = FocusGroup::step(this, items, next);
    // Only when focus landed on a chip does the row scroll, keeping 10 px of room on each side.
    // Moving past the bar scrolls nothing.
    if (QWidget *now = QApplication::focusWidget(); now && m_row->isAncestorOf(now))
        m_scroll->ensureWidgetVisible(now, 10, 0);
    return moved;
}

void AppBarChipBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceAppBar());
}

bool AppBarChipBar::eventFilter(QObject *o, QEvent *e) {
    // A mouse wheel scrolls the row sideways.
    if (o == m_scroll->viewport() && e->type() == QEvent::Wheel) {
        auto *we = static_cast<QWheelEvent *>(e);
        const QPoint d = we->angleDelta();
        // A horizontal wheel delta is used when there is one; otherwise the vertical wheel scrolls
        // sideways.
        const int delta = d.x() != 0 ? d.x() : d.y();
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        // Half the angle delta is used, so one 120-unit notch moves 60 px, and turning the wheel
        // away from the user moves the row left. Returning true keeps the scroll area from
        // handling the event itself.
        bar->setValue(bar->value() - delta / 2);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
