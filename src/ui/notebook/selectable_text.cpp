/*
 * Shows a TextParagraph's shown text and lets the user select it. The text is laid out in a
 * QTextLayout kept per width, with the same line pitch TextParagraph paints with, so painting and
 * hit testing agree. The selection is two character offsets into the shown text, m_anchor and
 * m_cursor. Press, drag and double click set them, paintEvent adds a highlight range for them, and
 * copy puts the selected text on the clipboard. A press takes the focus so Ctrl+C works, and
 * losing the focus clears the selection unless a popup took it.
 */
#include "ui/notebook/selectable_text.h"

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
    // The widget is no Tab stop, but mousePressEvent still gives it the focus by hand.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

SelectableText::~SelectableText() = default;

// The layout is rebuilt and the selection reset only when the text, font or line height change.
// Other changes, such as colour, keep both and just repaint.
void SelectableText::setBlock(TextParagraph block) {
    const bool sameText = block.text == m_block.text && block.font == m_block.font &&
                          block.lineHeight == m_block.lineHeight;
    m_block = std::move(block);
    if (!sameText) {
        m_layout.reset();
        m_anchor = m_cursor = 0;
        updateGeometry();
    }
    update();
}

int SelectableText::heightForWidth(int width) const { return int(m_block.heightForWidth(width)); }

QSize SelectableText::sizeHint() const {
    // Before the widget has a width, its size is given for a width of 300.
    const int w = width() > 0 ? width() : 300;
    return {w, heightForWidth(w)};
}

// The same lines as TextParagraph::paint lays out for this width.
const QTextLayout &SelectableText::layout() const {
    // The cached layout is reused until the width changes. setBlock drops it when the text
    // changes.
    if (m_layout && m_layoutWidth == width())
        return *m_layout;
    m_layoutWidth = width();
    m_layout = std::make_unique<QTextLayout>(m_block.shownText(), m_block.font);
    QTextOption opt;
    // Words longer than the line still wrap, broken anywhere.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opt.setTextDirection(m_block.direction);
    opt.setAlignment(m_block.alignment);
    m_layout->setTextOption(opt);
    m_layout->beginLayout();
    const double pitch = m_block.linePitch();
    double y = 0;
    while (true) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1, width()));
        line.setPosition(QPointF(0, y + (pitch - line.height()) / 2.0));
        y += pitch;
    }
    m_layout->endLayout();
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
    // A point above the text maps to its start, and one below the last line maps to its end.
    if (pos.y() >= l.lineCount() * pitch)
        return int(l.text().size());
    return l.lineAt(index).xToCursor(pos.x());
}

QString SelectableText::selectedText() const {
    const int from = std::min(m_anchor, m_cursor), to = std::max(m_anchor, m_cursor);
    QString s = m_block.shownText().mid(from, to - from);
    // Line separators in the shown text become newlines on the clipboard.
    return s.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void SelectableText::selectAll() {
    m_anchor = 0;
    m_cursor = int(m_block.shownText().size());
    update();
}

void SelectableText::clearSelection() {
    if (!hasSelection())
        return;
    m_anchor = m_cursor = 0;
    update();
}

void SelectableText::copy() const {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void SelectableText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(m_block.color);
    p.setFont(m_block.font);
    // The block's own formats come first, and the selection's highlight is added on top of them.
    QList<QTextLayout::FormatRange> ranges = m_block.formats;
    if (hasSelection()) {
        QTextLayout::FormatRange sel;
        sel.start = std::min(m_anchor, m_cursor);
        sel.length = std::abs(m_cursor - m_anchor);
        sel.format.setBackground(palette().color(QPalette::Highlight));
        sel.format.setForeground(palette().color(QPalette::HighlightedText));
        ranges << sel;
    }
    layout().draw(&p, QPointF(0, 0), ranges);
}

void SelectableText::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    // Ctrl+C needs the focus, although the text is no Tab stop.
    setFocus(Qt::MouseFocusReason);
    m_cursor = cursorAt(e->position());
    // Shift+click keeps the anchor and so extends the selection.
    if (!(e->modifiers() & Qt::ShiftModifier))
        m_anchor = m_cursor;
    m_dragging = true;
    update();
}

void SelectableText::mouseMoveEvent(QMouseEvent *e) {
    if (!m_dragging)
        return;
    m_cursor = cursorAt(e->position());
    update();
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
    // At the start of a word the start stays put, otherwise it goes back to the previous boundary.
    // In "good day", a double click at 2 selects 0 to 4 ("good"), and one at 5 selects 5 to 8
    // ("day").
    int start = words.isAtBoundary() && at < text.size() ? at : int(words.toPreviousBoundary());
    words.setPosition(at);
    int end = int(words.toNextBoundary());
    // The boundary finder returns -1 when there is no boundary that way, so the word runs to the
    // end of the text.
    if (start < 0)
        start = 0;
    if (end < 0)
        end = int(text.size());
    m_anchor = start;
    m_cursor = end;
    m_dragging = false;
    update();
}

void SelectableText::keyPressEvent(QKeyEvent *e) {
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QWidget::keyPressEvent(e);
}

void SelectableText::contextMenuEvent(QContextMenuEvent *e) {
    QMenu menu(this);
    QAction *copyAction = menu.addAction(QStringLiteral("Copy"), this, [this] { copy(); });
    // Copy is offered but disabled while nothing is selected.
    copyAction->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Select All"), this, [this] { selectAll(); });
    menu.exec(e->globalPos());
}

void SelectableText::focusOutEvent(QFocusEvent *e) {
    QWidget::focusOutEvent(e);
    // The context menu takes the focus only for a while.
    if (e->reason() != Qt::PopupFocusReason)
        clearSelection();
}
