#pragma once

#include "ui/shared/icons.h"

#include <QAbstractButton>
#include <functional>

class InkRipple;

// A round accent-filled button with a white icon, such as a play button.
class RoundIconButton : public QAbstractButton {
    Q_OBJECT
public:
    RoundIconButton(Icons::Glyph glyph, int diameter, const QString &tooltip, std::function<void()> onPressed = {},
                    QWidget *parent = nullptr);

    int diameter() const { return m_diameter; }
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Icons::Glyph m_glyph;
    int m_diameter;
    InkRipple *m_ripple;
};
