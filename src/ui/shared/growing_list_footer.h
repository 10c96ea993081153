/*
 * Declares a widget that shows one fixed text, given at construction, with a height that depends
 * on its width. It reports hasHeightForWidth, so layouts ask heightForWidth, and it overrides
 * paint and change events.
 */
#pragma once

#include <QString>
#include <QWidget>

// The note under the built-in lists that says they keep growing.
class GrowingListFooter : public QWidget {
    Q_OBJECT
public:
    explicit GrowingListFooter(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static constexpr QRgb sparkleColor = 0xFFCA7558;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QRectF textRect(int width) const;
    QString m_text;
};
