#pragma once

#include "ui/shared/text_paragraph.h"

#include <QWidget>
#include <memory>

class QTextLayout;

// A paragraph painted like a TextParagraph (so its height is the block's height
// for the width) whose text can be selected with the mouse and copied with
// Ctrl+C or its context menu. It is no Tab stop: the controls beside it copy
// the whole text from the keyboard. Text past TextParagraph::maxChars is cut, so
// a very long text costs no more than a long one.
class SelectableText : public QWidget {
    Q_OBJECT
public:
    explicit SelectableText(QWidget *parent = nullptr);
    ~SelectableText() override;

    void setBlock(TextParagraph block);
    const TextParagraph &block() const { return m_block; }
    QString text() const { return m_block.text; }

    QString selectedText() const;
    void selectAll();
    void clearSelection();
    bool hasSelection() const { return m_anchor != m_cursor; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    const QTextLayout &layout() const;
    int cursorAt(const QPointF &pos) const;
    void copy() const;

    TextParagraph m_block;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_layoutWidth = -1;
    int m_anchor = 0;
    int m_cursor = 0;
    bool m_dragging = false;
};
