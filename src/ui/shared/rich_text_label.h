#pragma once

#include <QHash>
#include <QTextDocument>
#include <QWidget>

// Wrapped rich text that lays itself out once per width. QLabel lays long
// rich text out again on every size query, which makes long lists of cards
// slow to filter.
class RichTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit RichTextLabel(QWidget *parent = nullptr);

    QString text() const { return m_html; }
    void setText(const QString &html);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void relayout();
    QString m_html;
    mutable QTextDocument m_doc;
    mutable QHash<int, int> m_heights;
};
