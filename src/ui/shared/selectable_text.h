#pragma once

#include "ui/shared/text_paragraph.h"

#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class QTextLayout;

// A paragraph painted like a TextParagraph (so its height is the block's height
// for the width, its formats included) whose text can be selected with the
// mouse and copied with Ctrl+C or its context menu. Text past
// TextParagraph::maxChars is cut, so a very long text costs no more than a
// long one.
//
// By default it is no Tab stop: the controls beside it copy the whole text
// from the keyboard. setKeyboardSelectable(true) makes it one, with a caret:
// the arrows, Home and End move it, Shift with them selects (Ctrl by words),
// and the menu key or Shift+F10 opens the context menu, to which a page may
// add actions for the selection (setMenuExtender):
//
//     text->setKeyboardSelectable(true);
//     text->setMenuExtender([this](QMenu &menu) { addHighlightActions(menu); });
//     connect(text, &SelectableText::selectionChanged, this, &Page::onSelection);
//
// Offsets are UTF-16 positions in the shown text.
class SelectableText : public QWidget {
    Q_OBJECT
public:
    explicit SelectableText(QWidget *parent = nullptr);
    ~SelectableText() override;

    // A block with the same text, font and line height keeps the selection.
    void setBlock(TextParagraph block);
    const TextParagraph &block() const { return m_block; }
    QString text() const { return m_block.text; }

    QString selectedText() const;
    void selectAll();
    void clearSelection();
    // Selects from anchor to cursor (clamped to the text).
    void setSelection(int anchor, int cursor);
    bool hasSelection() const { return m_anchor != m_cursor; }
    int selectionStart() const { return std::min(m_anchor, m_cursor); }
    int selectionEnd() const { return std::max(m_anchor, m_cursor); }

    void setKeyboardSelectable(bool on);
    void setMenuExtender(std::function<void(QMenu &)> extender) { m_menuExtender = std::move(extender); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    // The selection or caret moved: start and end, equal when collapsed.
    void selectionChanged(int start, int end);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    const QTextLayout &layout() const;
    int cursorAt(const QPointF &pos) const;
    void copy() const;
    void select(int anchor, int cursor);
    void openMenu(const QPoint &globalPos);
    // The cursor moved by a key, or -1 when the key moves nothing.
    int movedCursor(const QKeyEvent *e) const;

    TextParagraph m_block;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_layoutWidth = -1;
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
    int m_anchor = 0;
    int m_cursor = 0;
    bool m_dragging = false;
    bool m_keyboard = false;
    std::function<void(QMenu &)> m_menuExtender;
};
