#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/ink_button.h"
#include "ui/theme/practice_theme.h"

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

// What the practice buttons share: the label, a tap ripple and the callback
// that a click runs.
class PracticeButtonBase : public InkButton {
    Q_OBJECT
protected:
    PracticeButtonBase(const QString &label, std::function<void()> onPressed, QWidget *parent);
    void changeEvent(QEvent *e) override;
    // The label, after the icon when there is one, centred in r as one group
    // and elided to leave sidePad free.
    void paintIconAndLabel(QPainter &p, const QRectF &r, std::optional<Icons::Glyph> glyph, const QFont &font,
                           const QColor &color, double sidePad) const;

    std::function<void()> m_onPressed;
};

// Full-width filled accent button with a white label and, when given, icon.
class PracticePrimaryButton : public PracticeButtonBase {
    Q_OBJECT
public:
    PracticePrimaryButton(const QString &label, std::optional<Icons::Glyph> icon, std::function<void()> onPressed = {},
                          QWidget *parent = nullptr);
    void setOnPressed(std::function<void()> onPressed);
    // Fills with this colour instead of the accent (a skill's own colour).
    void setColor(const QColor &color);
    void setGlyph(std::optional<Icons::Glyph> icon);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont labelFont() const;
    std::optional<Icons::Glyph> m_glyph;
    QColor m_color;
};

// Tinted outlined button; several in a row share the width equally.
class PracticeGradeButton : public PracticeButtonBase {
    Q_OBJECT
public:
    PracticeGradeButton(const QString &label, const QColor &color, std::function<void()> onPressed = {},
                        QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont labelFont() const;
    QColor m_color;
};
