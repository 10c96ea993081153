#include "ui/shared/plain_text_editor.h"

#include "ui/shared/text_field_limits.h"

#include <QMimeData>
#include <QTextCursor>

PlainTextEditor::PlainTextEditor(QWidget *parent) : QPlainTextEdit(parent) { wrapLongRunsAnywhere(this); }

void PlainTextEditor::insertFromMimeData(const QMimeData *source) {
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData fitted;
    fitted.setText(pasteThatFits(this, source->text(), document()->characterCount() - 1,
                                 textCursor().selectedText().size()));
    QPlainTextEdit::insertFromMimeData(&fitted);
}
