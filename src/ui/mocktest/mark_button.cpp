/*
 * Shared behaviour for buttons driven by an OptionMark. The constructor wires clicks to the tap
 * callback, which runs only while the current mark is enabled. setMark stores the mark, syncs the
 * enabled state and cursor, and repaints. The colour helpers derive fill, border and label from
 * the mark's tone and flags plus the subclass's Look. paintLabelled combines them with the ripple
 * and focus ring for subclasses that draw a shape with centred text. Arrow keys move focus among
 * sibling MarkButtons, skipping hidden or disabled ones.
 */
#include "ui/mocktest/mark_button.h"

#include "ui/mocktest/tone_colors.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

MarkButton::MarkButton(Look look, const QString &name, std::function<void()> onTap, QWidget *parent)
    : InkButton(parent), m_look(look), m_onTap(std::move(onTap)) {
    setAccessibleName(name);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    trackKeyboardFocus(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        auto tap = m_onTap; // the callback may change what this button shows
        if (m_mark.enabled && tap)
            tap();
    });
}

void MarkButton::setMark(const OptionMark &mark) {
    // Returns early only when both the mark and the widget's enabled state already match, so a
    // widget whose enabled state drifted from its mark is brought back in line even when the mark
    // itself is unchanged.
    if (mark == m_mark && isEnabled() == mark.enabled)
        return;
    m_mark = mark;
    setEnabled(mark.enabled);
    setCursor(mark.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QColor MarkButton::stateColor() const { return toneColor(m_mark.tone(), this); }

QColor MarkButton::fillColor() const {
    if (m_mark.selected)
        return withAlpha(stateColor(), m_look.selectedFillAlpha);
    const AppThemeColors colors(this);
    return m_look.neutralIsCard ? colors.cardSurface() : colors.subtleFill();
}

// Emphasised marks get the Look's wider border (1.6 px for an option tile); all others draw a 1 px
// outline.
double MarkButton::borderWidth() const { return m_mark.emphasised() ? m_look.emphasisedBorder : 1.0; }

QColor MarkButton::labelColor() const {
    return m_mark.emphasised() ? stateColor() : AppThemeColors(this).mutedText();
}

void MarkButton::paintFocusRing(QPainter &p, const QRectF &r, double radius) const {
    if (!showsFocusRing(this))
        return;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
    // The ring sits 2.5 px inside r and its corner radius shrinks by the same inset, clamped at
    // zero so a small radius never goes negative.
    p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), std::max(0.0, radius - 2.5), std::max(0.0, radius - 2.5));
}

void MarkButton::paintLabelled(QPainter &p, const QPainterPath &shape, const QRectF &r, const QFont &font,
                               double radius) {
    p.fillPath(shape, fillColor());
    // The ripple is painted over the fill but under the outline and label, so those stay crisp on
    // top of it.
    m_ripple->paint(p, shape, withAlpha(stateColor(), 40));
    p.setPen(QPen(stateColor(), borderWidth()));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(labelColor());
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, text());
    paintFocusRing(p, r, radius);
}

void MarkButton::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if ((back || forward) && parentWidget()) {
        // Only direct children of the parent count, in child order, so buttons nested inside
        // another widget form a group of their own.
        const auto group = parentWidget()->findChildren<MarkButton *>(Qt::FindDirectChildrenOnly);
        qsizetype i = group.indexOf(this);
        while (true) {
            // Steps one button at a time past disabled or hidden ones; at either end the loop
            // stops without wrapping and focus stays where it was.
            i += forward ? 1 : -1;
            if (i < 0 || i >= group.size())
                break;
            if (group[i]->isEnabled() && group[i]->isVisible()) {
                group[i]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        // The arrow key is accepted even when no neighbour took focus, so it never reaches the
        // parent widget.
        e->accept();
        return;
    }
    InkButton::keyPressEvent(e);
}

void MarkButton::changeEvent(QEvent *e) {
    // A theme change can change fonts and so the size hint; updateGeometry makes the layout ask
    // for it again.
    if (isThemeEvent(e))
        updateGeometry();
    InkButton::changeEvent(e);
}
