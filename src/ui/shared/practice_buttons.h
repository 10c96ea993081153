#pragma once

#include "ui/shared/icons.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class InkRipple;

// What the practice buttons share: the label, a tap ripple and the callback
// that a click runs.
class PracticeButtonBase : public QAbstractButton {
    Q_OBJECT
protected:
    PracticeButtonBase(const QString &label, std::function<void()> onPressed, QWidget *parent);
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

    std::function<void()> m_onPressed;
    InkRipple *m_ripple;
};

// Full-width filled accent button with a white label and, when given, icon.
class PracticePrimaryButton : public PracticeButtonBase {
    Q_OBJECT
public:
    PracticePrimaryButton(const QString &label, std::optional<Icons::Glyph> icon, std::function<void()> onPressed = {},
                          QWidget *parent = nullptr);
    void setOnPressed(std::function<void()> onPressed);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont labelFont() const;
    std::optional<Icons::Glyph> m_glyph;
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
