#pragma once

#include "ui/theme/app_theme.h"

#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;

// A colour read from the theme when the widget is painted or restyled, so it
// follows a live theme change: [](const QWidget *w) { return AppThemeColors(w).mutedText(); }.
using ColorFn = std::function<QColor(const QWidget *)>;

// A rounded card of the speaking pages: its fill and outline come from the
// theme each time it paints. It holds whatever layout it is given.
class RoleCard : public QWidget {
    Q_OBJECT
public:
    RoleCard(ColorFn fill, ColorFn border, double radius, double borderWidth = 1, QWidget *parent = nullptr);
    // A bar of this colour and width down the left side (the samples' note).
    void setSideBar(const QColor &color, double width);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ColorFn m_fill;
    ColorFn m_border;
    double m_radius;
    double m_borderWidth;
    QColor m_bar;
    double m_barWidth = 0;
};

// A plain wrapping label in a theme font whose colour follows the theme.
QLabel *roleLabel(const QString &text, const FontRole &font, ColorFn color, QWidget *parent = nullptr);
// Sets a label's colour function anew (the clock turns warm when over).
void setRoleColor(QLabel *label, ColorFn color);

// A frameless vertical scroll area that shows the page beneath it, with no
// Tab stop of its own.
QScrollArea *plainScroll(QWidget *parent);

namespace RoleColors {
ColorFn cardSurface();
ColorFn subtleBorder();
ColorFn subtleFill();
ColorFn body();
ColorFn heading();
ColorFn muted();
ColorFn fixed(QColor color);
} // namespace RoleColors
