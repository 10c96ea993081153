#pragma once

#include "ui/shared/icons.h"

#include <QWidget>

// A rounded box with a fill and an optional outline around whatever layout
// it is given: banners, result rows, answer areas.
class TintedBox : public QWidget {
    Q_OBJECT
public:
    TintedBox(const QColor &fill, const QColor &border = QColor(), double radius = 14, double borderWidth = 1,
              QWidget *parent = nullptr);

    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fill;
    QColor m_border;
    double m_radius;
    double m_borderWidth;
};

// How a banner is tinted with the warning colour: the fill's alpha in the
// dark and the light theme, the outline's alpha, and the corner radius.
struct BannerTint {
    int darkFill = 34;
    int lightFill = 26;
    int border = 80;
    double radius = 14;
};

// A banner over a practice setup screen: an icon and one line of text (its
// object name textName) on a warning tint.
TintedBox *practiceBanner(Icons::Glyph icon, const QString &text, const QString &textName, const QWidget *context,
                          const BannerTint &tint = {});
