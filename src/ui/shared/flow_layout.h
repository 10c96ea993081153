#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in rows like words in a paragraph, wrapping to a new
// row when the next one does not fit. Each row is aligned on its own (left,
// centred or right); used for answer chips, choice chips and chart legends.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int hSpacing = 8, int vSpacing = 8,
                        Qt::Alignment rowAlignment = Qt::AlignLeft);
    ~FlowLayout() override;

    int horizontalSpacing() const { return m_hSpace; }
    int verticalSpacing() const { return m_vSpace; }
    Qt::Alignment rowAlignment() const { return m_rowAlignment; }
    void setRowAlignment(Qt::Alignment alignment);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    // Deletes every item and its widget.
    void clear();

private:
    int doLayout(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_hSpace;
    int m_vSpace;
    Qt::Alignment m_rowAlignment;
};
