#pragma once

#include <QWidget>

// One figure of a result header: the value in large white bold over its
// caption. ScoreHeader spreads them across its gradient band.
class Stat : public QWidget {
    Q_OBJECT
public:
    Stat(const QString &value, const QString &caption, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    QString caption() const { return m_caption; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QString m_value;
    QString m_caption;
};
