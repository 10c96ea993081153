#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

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

// The note under the built-in lists that says they keep growing.
class GrowingListFooter : public QWidget {
    Q_OBJECT
public:
    explicit GrowingListFooter(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static constexpr QRgb sparkleColor = 0xFFCA7558;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QRectF textRect(int width) const;
    QString m_text;
};
