#pragma once

#include "ui/shared/practice_buttons.h"

// A button in the accent colour on no fill: outlined and as wide as its
// parent, or, as a text button, borderless and as wide as its label.
class PracticeOutlinedButton : public PracticeButtonBase {
    Q_OBJECT
public:
    enum class Look { outlined, text };
    PracticeOutlinedButton(const QString &label, std::optional<Icons::Glyph> icon, std::function<void()> onPressed,
                           Look look = Look::outlined, QWidget *parent = nullptr);

    Look look() const { return m_look; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont labelFont() const;
    std::optional<Icons::Glyph> m_glyph;
    Look m_look;
};
