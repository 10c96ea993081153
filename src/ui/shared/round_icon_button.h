#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/ink_button.h"

#include <functional>

// A round accent-filled button with a white icon, such as a play button.
class RoundIconButton : public InkButton {
    Q_OBJECT
public:
    RoundIconButton(Icons::Glyph glyph, int diameter, const QString &tooltip, std::function<void()> onPressed = {},
                    QWidget *parent = nullptr);

    int diameter() const { return m_diameter; }
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Icons::Glyph m_glyph;
    int m_diameter;
};
