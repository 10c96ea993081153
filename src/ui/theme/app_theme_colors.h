#pragma once

#include <QColor>
#include <QString>

class QWidget;

// Neutral colours by role, one for the dark and one for the light theme.
// Screens ask for these instead of hard-coding neutrals; nothing is cached,
// so a theme switch shows at the next paint.
class AppThemeColors {
public:
    explicit AppThemeColors(const QWidget *context = nullptr);
    static AppThemeColors forBrightness(bool dark);

    bool isDark() const { return m_dark; }
    QColor bodyText() const;
    QColor headingText() const;
    QColor mutedText() const;
    QColor subtleBorder() const;
    QColor cardSurface() const;
    QColor pageBg() const;
    QColor subtleFill() const;
    QColor neutralFill() const;

protected:
    QColor pick(QRgb dark, QRgb light) const { return QColor::fromRgba(m_dark ? dark : light); }
    bool m_dark = false;
};
