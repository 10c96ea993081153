#pragma once

#include <QAbstractButton>
#include <functional>

class InkRipple;

// A word or phrase as a chip: lightly tinted with its colour and outlined in
// it, the text in the heading colour. Without a tap callback it is only shown
// and takes no focus. Long phrases wrap.
class WordChip : public QAbstractButton {
    Q_OBJECT
public:
    WordChip(const QString &text, const QColor &color, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool tappable() const { return bool(m_onTap); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QFont textFont() const;
    std::function<void()> m_onTap;
    QColor m_color;
    InkRipple *m_ripple;
};
