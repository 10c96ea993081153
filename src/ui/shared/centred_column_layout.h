#pragma once

#include <QLayout>
#include <QMargins>

class QScrollArea;
class QVBoxLayout;

// One item, centred and at most maxWidth wide, with padding inside that width.
class CentredColumnLayout : public QLayout {
public:
    CentredColumnLayout(QWidget *parent, QMargins padding, int maxWidth);
    ~CentredColumnLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem *itemAt(int i) const override { return i == 0 ? m_item : nullptr; }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return m_item && m_item->hasHeightForWidth(); }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override;
    // In a scroll area the height is heightForWidth at the viewport's width;
    // a minimum height taken at the narrowest width would be far taller and
    // leave a blank stretch under the content.
    void setScrolled(bool scrolled) { m_scrolled = scrolled; }

private:
    QSize grow(QSize s) const;
    QLayoutItem *m_item = nullptr;
    QMargins m_padding;
    int m_maxWidth;
    bool m_scrolled = false;
};

// A vertical scroll area around content that is centred and at most
// maxWidth wide (the practice gutter), with padding inside that width.
QScrollArea *practiceScroll(QWidget *content, QMargins padding, int maxWidth = 800);

// Makes a scroll area plain (no frame, no horizontal bar, no fill, no Tab
// stop) around a full-width column with that padding; returns the column,
// whose parent widget is already in place, for the caller to fill.
QVBoxLayout *plainScrollColumn(QScrollArea *scroll, QMargins padding, int spacing = 0);

// The same centring without scrolling, for bars pinned below a scroll area.
QWidget *practiceColumn(QWidget *content, QMargins padding, int maxWidth = 800);
