#pragma once

#include <QAbstractButton>

class InkRipple;

// A custom-painted button with the tap ripple: a left press starts the
// ripple and the release lets it fade; Enter and Return press the button as
// Space does; entering and leaving it repaint it for the hover look.
// Subclasses paint the ripple with m_ripple->paint() inside their shape.
class InkButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit InkButton(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

    InkRipple *m_ripple;
};
