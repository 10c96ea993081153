/*
 * Paints one TextParagraph as a widget and keeps a selection over it as an anchor and a cursor
 * offset into the shown text. Both offsets change only through select, which clamps them, repaints
 * and emits selectionChanged. Mouse presses and drags turn points into offsets with cursorAt, a
 * double click widens the selection to word boundaries, and keys become new cursor offsets through
 * movedCursor. A QTextLayout for the current width is cached in m_layout and dropped when the
 * block's layout inputs change or the widget is resized, while heightForWidth keeps its own
 * one-entry cache keyed by width.
 */
#include "ui/shared/selectable_text.h"

#include "ui/shared/ink.h"
#include "ui/theme/color_scheme.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <cmath>

SelectableText::SelectableText(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

SelectableText::~SelectableText() = default;

// The new block is compared with the old one before it moves in. A change of text, font or line
// height resets the selection, since the offsets may no longer point at the same characters. A
// change of formats alone only drops the cached layout and asks for new geometry.
void SelectableText::setBlock(TextParagraph block) {
    const bool sameText = block.text == m_block.text && block.font == m_block.font &&
                          block.lineHeight == m_block.lineHeight;
    const bool sameLayout = sameText && block.formats == m_block.formats;
    m_block = std::move(block);
    if (!sameLayout) {
        m_layout.reset();
        m_hfwWidth = -1;
    }
    if (!sameText) {
        // Both offsets are set directly rather than through select, so no selectionChanged is
        // emitted here.
        m_anchor = m_cursor = 0;
        updateGeometry();
    } else if (!sameLayout) {
        // A bolder run may wrap the lines otherwise.
        updateGeometry();
    }
    update();
}

void SelectableText::setKeyboardSelectable(bool on) {
    m_keyboard = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (on)
        trackKeyboardFocus(this);
}

int SelectableText::heightForWidth(int width) const {
    // Layouts ask for the same width again and again; a passage has many paragraphs.
    if (width != m_hfwWidth) {
        m_hfwWidth = width;
        // m_hfwWidth and m_hfwHeight are mutable so this const override can memoise its answer;
        // setBlock sets m_hfwWidth back to -1 whenever the layout changes, so the next call
        // recomputes.
        m_hfwHeight = int(m_block.heightForWidth(width));
    }
    return m_hfwHeight;
}

QSize SelectableText::sizeHint() const {
    // Before the widget has any width, the hint assumes 300 pixels and asks for the height the
    // text needs at that width.
    const int w = width() > 0 ? width() : 300;
    return {w, heightForWidth(w)};
}

// The same lines as TextParagraph::paint lays out for this width.
const QTextLayout &SelectableText::layout() const {
    // The layout is rebuilt only when the width differs from the one it was built for, or when
    // setBlock or resizeEvent has reset m_layout.
    if (m_layout && m_layoutWidth == width())
        return *m_layout;
    m_layoutWidth = width();
    m_layout = m_block.layout(width());
    return *m_layout;
}

int SelectableText::cursorAt(const QPointF &pos) const {
    const QTextLayout &l = layout();
    if (l.lineCount() == 0)
        return 0;
    const double pitch = m_block.linePitch();
    const int index = std::clamp(int(std::floor(pos.y() / pitch)), 0, l.lineCount() - 1);
    if (pos.y() < 0)
        return 0;
    if (pos.y() >= l.lineCount() * pitch)
        return int(l.text().size());
    return l.lineAt(index).xToCursor(pos.x());
}

QString SelectableText::selectedText() const {
    // The shown text holds LineSeparator where the source had newlines, so the copied text turns
    // them back into '\n'.
    QString s = m_block.shownText().mid(selectionStart(), selectionEnd() - selectionStart());
    return s.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void SelectableText::select(int anchor, int cursor) {
    const int length = int(m_block.shownText().size());
    anchor = std::clamp(anchor, 0, length);
    cursor = std::clamp(cursor, 0, length);
    // An unchanged pair returns early, so selectionChanged fires only when an end actually moves.
    if (anchor == m_anchor && cursor == m_cursor)
        return;
    m_anchor = anchor;
    m_cursor = cursor;
    update();
    emit selectionChanged(selectionStart(), selectionEnd());
}

void SelectableText::setSelection(int anchor, int cursor) { select(anchor, cursor); }

void SelectableText::selectAll() { select(0, int(m_block.shownText().size())); }

void SelectableText::clearSelection() {
    // The selection collapses at the cursor, so the caret stays where it was.
    if (hasSelection())
        select(m_cursor, m_cursor);
}

void SelectableText::copy() const {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void SelectableText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(m_block.color);
    p.setFont(m_block.font);
    QList<QTextLayout::FormatRange> ranges;
    // The selection is passed to draw as an extra format range in the palette's highlight colours,
    // drawn over the block's own formats held in the layout.
    if (hasSelection()) {
        QTextLayout::FormatRange sel;
        sel.start = selectionStart();
        sel.length = selectionEnd() - selectionStart();
        sel.format.setBackground(palette().color(QPalette::Highlight));
        sel.format.setForeground(palette().color(QPalette::HighlightedText));
        ranges << sel;
    }
    const QTextLayout &l = layout();
    l.draw(&p, QPointF(0, 0), ranges);
    // The caret is drawn only while keyboard selection is on and the widget has focus; it is 2
    // pixels wide, at m_cursor.
    if (m_keyboard && hasFocus()) {
        p.setPen(m_block.color);
        l.drawCursor(&p, QPointF(0, 0), m_cursor, 2);
    }
    if (showsFocusRing(this)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void SelectableText::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    // Ctrl+C needs the focus, although the text may be no Tab stop.
    setFocus(Qt::MouseFocusReason);
    const int at = cursorAt(e->position());
    m_dragging = true;
    // With Shift held, the old anchor stays and the selection extends to the click; otherwise the
    // click collapses the selection there. m_dragging then lets mouseMoveEvent extend it.
    select(e->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
}

void SelectableText::mouseMoveEvent(QMouseEvent *e) {
    if (m_dragging)
        select(m_anchor, cursorAt(e->position()));
}

void SelectableText::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
}

void SelectableText::mouseDoubleClickEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QString text = m_block.shownText();
    const int at = std::clamp(cursorAt(e->position()), 0, int(text.size()));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at);
    // At a boundary that is not the end of the text, the word starts at the click; otherwise the
    // finder walks back to the previous boundary. The end is always the next boundary after the
    // click. Either walk returns -1 when it runs off the text, and the checks below turn that into
    // the text's start or end.
    int start = words.isAtBoundary() && at < text.size() ? at : int(words.toPreviousBoundary());
    words.setPosition(at);
    int end = int(words.toNextBoundary());
    if (start < 0)
        start = 0;
    if (end < 0)
        end = int(text.size());
    // Ending the drag keeps later move events from shrinking the word selection back to a single
    // point.
    m_dragging = false;
    select(start, end);
}

int SelectableText::movedCursor(const QKeyEvent *e) const {
    const QTextLayout &l = layout();
    // Ctrl makes the arrows skip whole words and sends Home and End to the ends of the text;
    // without Ctrl, Home and End stay on the caret's line.
    const bool words = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left:
        return l.previousCursorPosition(m_cursor, words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
    case Qt::Key_Right:
        return l.nextCursorPosition(m_cursor, words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
    case Qt::Key_Home:
    case Qt::Key_End: {
        if (words)
            return e->key() == Qt::Key_Home ? 0 : int(l.text().size());
        const QTextLine line = l.lineForTextPosition(m_cursor);
        if (!line.isValid())
            return m_cursor;
        if (e->key() == Qt::Key_Home)
            return line.textStart();
        // For a wrapped line that starts at 10 and has length 6, end is 16 and the caret goes to
        // 15, before the space. The last line ends at the text's size and keeps that position.
        const int end = line.textStart() + line.textLength();
        // Before the space the line wrapped at, except on the last line.
        return end < l.text().size() && end > line.textStart() ? end - 1 : end;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const QTextLine line = l.lineForTextPosition(m_cursor);
        if (!line.isValid())
            return m_cursor;
        // Up and Down keep the caret's x position on the neighbouring line. Past the first or last
        // line, they go to the start or end of the text.
        const int next = line.lineNumber() + (e->key() == Qt::Key_Up ? -1 : 1);
        if (next < 0)
            return 0;
        if (next >= l.lineCount())
            return int(l.text().size());
        return l.lineAt(next).xToCursor(line.cursorToX(m_cursor));
    }
    default:
        return -1;
    }
}

void SelectableText::keyPressEvent(QKeyEvent *e) {
    // Copy and Select All work whether or not keyboard selection is on, because a mouse press
    // gives the widget focus.
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (m_keyboard) {
        // Shift+F10 opens the menu just under the caret. When the caret has no line, it opens at
        // the widget's bottom left.
        if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) {
            const QTextLine line = layout().lineForTextPosition(m_cursor);
            openMenu(mapToGlobal(line.isValid() ? QPoint(int(line.cursorToX(m_cursor)), int(line.y() + line.height()))
                                                : QPoint(0, height())));
            return;
        }
        const int moved = movedCursor(e);
        if (moved >= 0) {
            // With Shift, the anchor stays and only the cursor moves, so the selection grows or
            // shrinks. Any other move collapses the selection to the new cursor, except the
            // plain-arrow case below.
            if (e->modifiers() & Qt::ShiftModifier)
                select(m_anchor, moved);
            else if (hasSelection() && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
                     !(e->modifiers() & Qt::ControlModifier))
                // A plain arrow collapses the selection at its side.
                select(e->key() == Qt::Key_Left ? selectionStart() : selectionEnd(),
                       e->key() == Qt::Key_Left ? selectionStart() : selectionEnd());
            else
                select(moved, moved);
            return;
        }
    }
    // Keys not handled above go to QWidget, which passes them on to the parent.
    QWidget::keyPressEvent(e);
}

void SelectableText::contextMenuEvent(QContextMenuEvent *e) {
    QPoint at = e->globalPos();
    // A menu opened from the keyboard appears at the left edge, 24 pixels down or at the bottom of
    // a shorter widget.
    if (e->reason() == QContextMenuEvent::Keyboard)
        at = mapToGlobal(QPoint(0, std::min(height(), 24)));
    openMenu(at);
}

void SelectableText::openMenu(const QPoint &globalPos) {
    // exec runs the menu modally and the menu is destroyed when it returns. The extender receives
    // it after Copy and Select All have been added, before it shows.
    QMenu menu(this);
    QAction *copyAction = menu.addAction(QStringLiteral("Copy"), this, [this] { copy(); });
    copyAction->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Select All"), this, [this] { selectAll(); });
    if (m_menuExtender)
        m_menuExtender(menu);
    menu.exec(globalPos);
}

void SelectableText::focusInEvent(QFocusEvent *e) {
    QWidget::focusInEvent(e);
    // Repainting shows or hides the caret and the focus ring, which both depend on hasFocus.
    update();
}

void SelectableText::focusOutEvent(QFocusEvent *e) {
    QWidget::focusOutEvent(e);
    // The context menu takes the focus only for a while.
    if (e->reason() != Qt::PopupFocusReason)
        clearSelection();
    update();
}

void SelectableText::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Only the painting layout is dropped here; the heightForWidth cache is already keyed by
    // width.
    m_layout.reset();
}
