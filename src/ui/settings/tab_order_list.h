#pragma once

#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// The home tabs in their order, one row each, reordered by dragging a row to
// its new place. From the keyboard: Up and Down pick a row, Alt+Up and
// Alt+Down move it. The list only reports a move; its owner sets the new order.
class TabOrderList : public QWidget {
    Q_OBJECT
public:
    explicit TabOrderList(QWidget *parent = nullptr);

    const QStringList &tabs() const { return m_tabs; }
    void setTabs(const QStringList &tabs);
    int currentRow() const { return m_current; }
    int rowHeight() const;
    QRect rowRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The row at `from` was dropped so that it ends up at index `to`.
    void moved(int from, int to);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void leaveEvent(QEvent *) override;

private:
    int rowAt(double y) const;
    // Where the dragged row would land now.
    int dropIndex() const;
    void paintRow(QPainter &p, int row, const QRectF &rect, bool lifted) const;

    QStringList m_tabs;
    int m_current = 0;
    int m_hover = -1;
    int m_pressed = -1;
    bool m_dragging = false;
    double m_pressY = 0;
    double m_dragY = 0; // top of the dragged row while dragging
};
