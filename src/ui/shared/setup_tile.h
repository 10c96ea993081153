#pragma once

#include <QWidget>
#include <functional>

class InkRipple;

// A tappable tile holding a row of content (a mode or an action on a setup
// screen); a selected tile is tinted and outlined in the accent colour.
// Space, Enter and Return tap it.
class SetupTile : public QWidget {
    Q_OBJECT
public:
    SetupTile(std::function<void()> onTap, std::function<bool()> selected, QWidget *parent = nullptr);
    bool selected() const { return m_selected && m_selected(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    void activate();
    std::function<void()> m_onTap;
    std::function<bool()> m_selected;
    InkRipple *m_ripple;
};
