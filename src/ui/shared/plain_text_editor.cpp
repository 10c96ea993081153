/*
 * A plain text editor whose long unbroken runs may wrap anywhere and whose pastes pass through
 * fittedPaste.
 */
#include "ui/shared/plain_text_editor.h"

#include "ui/shared/text_field_limits.h"

#include <QMimeData>

PlainTextEditor::PlainTextEditor(QWidget *parent) : QPlainTextEdit(parent) { wrapLongRunsAnywhere(this); }

void PlainTextEditor::insertFromMimeData(const QMimeData *source) {
    const auto fitted = fittedPaste(this, source, textCursor());
    // Without a fitted copy the pasted data goes in unchanged.
    QPlainTextEdit::insertFromMimeData(fitted ? fitted.get() : source);
}
