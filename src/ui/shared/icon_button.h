#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/ink_button.h"

#include <QColor>

// A round button that shows one icon, for app bars and cards. Its label is
// both tooltip and accessible name. Hover and press tint a circle in the
// icon's own colour, so the icon stays visible on any surface and in either
// theme; a ring marks keyboard focus; Space and Enter press it. An optional
// badge (a count) sits at the icon's top end corner and reaches outward as it
// grows (with the count or the text size); the button widens to hold it, so
// it never covers more than the icon's corner.
class IconButton : public InkButton {
    Q_OBJECT
public:
    IconButton(Icons::Glyph glyph, const QString &label, QWidget *parent = nullptr);

    Icons::Glyph glyph() const { return m_glyph; }
    void setGlyph(Icons::Glyph glyph);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setLabel(const QString &label);
    // Icon size and the button's diameter, in logical pixels.
    void setSizes(int iconPx, int diameter);
    int iconPx() const { return m_iconPx; }
    // Ring colour of the keyboard focus mark (the focus colour by default;
    // white reads better on the navy bars).
    void setFocusRingColor(const QColor &color);
    // While busy (its action is under way) the button keeps its place and the
    // keyboard focus, with its focus mark, but ignores presses and draws no
    // icon: what it is busy with is drawn over it. Disabling it instead would
    // send the focus on to the next control.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Empty text hides the badge.
    void setBadge(const QString &text, const QColor &fill, const QColor &textColor);
    QString badge() const { return m_badge; }
    // Where the icon and the badge are drawn (the badge's rect is empty without one).
    QRectF iconRect() const;
    QRectF badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    // The badge's size, and the width it adds beside the round button.
    QSizeF badgeSize() const;
    int badgeRoom() const;
    // The round button, in the space left of the badge's room.
    QRectF circleRect() const;

    Icons::Glyph m_glyph;
    QColor m_color = Qt::white;
    QColor m_ring;
    int m_iconPx = 24;
    int m_diameter = 40;
    QString m_badge;
    QColor m_badgeFill, m_badgeText;
    bool m_busy = false;
};
