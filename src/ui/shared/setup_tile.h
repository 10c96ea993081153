#pragma once

#include <QWidget>
#include <functional>

class InkRipple;

// A tappable tile of a practice setup screen holding a row of content (a
// mode or a shortcut): raised fill and a thin border, or, when selected,
// tinted and outlined in the accent colour. It takes focus with a visible
// mark and acts on Space and Enter.
class SetupTile : public QWidget {
    Q_OBJECT
public:
    // selected is asked at every paint; none: never selected.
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
