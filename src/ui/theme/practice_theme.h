#pragma once

#include "ui/theme/app_theme_colors.h"

#include <QMargins>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Colours of the practice screens, also used by the shell, the sentence list,
// the playback sheet and the notebook. Branches on isDark() alone.
class PracticeTheme : public AppThemeColors {
public:
    explicit PracticeTheme(const QWidget *context = nullptr) : AppThemeColors(context) {}
    static PracticeTheme forBrightness(bool dark);

    QColor practiceBorder() const { return pick(0xFF283241, 0xFFE1E7EF); }
    QColor practiceRaised() const { return pick(0xFF1C242E, 0xFFF6F8FB); }
    QColor practiceAccent() const { return pick(0xFF14A3C2, 0xFF0B87A6); }
    QColor practiceCard() const { return pick(0xFF141A22, 0xFFFFFFFF); }
    QColor practiceInfo() const { return pick(0xFF818CF8, 0xFF4F46E5); }
    QColor practiceError() const { return pick(0xFFF87171, 0xFFDC2626); }
    QColor practiceWarning() const { return pick(0xFFFBBF24, 0xFFD97706); }
    QColor practiceSuccess() const { return pick(0xFF34D399, 0xFF059669); }
    QColor practiceAppBar() const { return pick(0xFF111821, 0xFF2A416A); }
    QColor practiceBg() const { return pick(0xFF0A0E13, 0xFFF2F5F9); }

    // Dark theme: 30 % of the way toward opaque white on every channel, so
    // badge colours stay readable on dark cards. Light theme: unchanged.
    QColor practiceTone(const QColor &color) const;
};

// Equal side insets that centre content of at most maxWidth in the window;
// never below 0, nothing above or below.
QMargins practiceGutter(const QWidget *context, int maxWidth = 800);
// The same for a known window width.
QMargins practiceGutterForWidth(int windowWidth, int maxWidth = 800);

// The practice text field look: muted hint, practiceRaised fill, radius 14,
// 1 px practiceBorder, 2 px practiceAccent when focused. The look itself lives
// in the app style sheet; this marks the field and sets the hint. The hint of
// a centred line edit shows while it is empty, focused or not.
void practiceInputDecoration(QLineEdit *field, const QString &hint);
void practiceInputDecoration(QPlainTextEdit *field, const QString &hint);
void practiceInputDecoration(QTextEdit *field, const QString &hint);

// Colour with an alpha out of 255.
inline QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}
