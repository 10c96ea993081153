/*
 * Guards editors and one-line fields against huge input. An editor switches to wrapping anywhere
 * while any paragraph holds a run of non-space characters longer than kLongRunChars, and pasted or
 * typed text is capped, with a snackbar naming the limit. wrapLongRunsAnywhere checks once and
 * then again on each contents change, limitLineLength sets the field's maximum and tracks its
 * previous length, and fittedPaste measures the document before handing the text to pasteThatFits.
 */
#include "ui/shared/text_field_limits.h"

#include "ui/overlay/snackbar.h"

#include <QLineEdit>
#include <QString>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {
bool hasLongRun(const QTextDocument *doc) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A block no longer than the limit cannot hold a longer run, so it is skipped without a
        // scan; a block's length also counts its separator.
        if (b.length() <= kLongRunChars)
            continue;
        const QString text = b.text();
        int run = 0;
        for (const QChar c : text) {
            // Any whitespace resets the count, so a 300-character link with no spaces trips the
            // check at its 201st character.
            run = c.isSpace() ? 0 : run + 1;
            if (run > kLongRunChars)
                return true;
        }
    }
    return false;
}

template <class Edit>
void chooseWrap(Edit *edit) {
    const auto mode = hasLongRun(edit->document()) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (edit->wordWrapMode() != mode)
        edit->setWordWrapMode(mode);
}
template <class Edit>
void watchRuns(Edit *edit) {
    chooseWrap(edit);
    // contentsChange comes before the layout of the change, so the new text is
    // laid out once, in the mode it needs.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [edit] { chooseWrap(edit); });
}

void sayTooLong(QWidget *field, int maxChars) {
    showSnackbar(field, QStringLiteral("Text too long"),
                 QStringLiteral("This field takes up to %1 characters; the rest was left out.")
                     .arg(QLocale(QLocale::English).toString(maxChars)));
}
} // namespace

void wrapLongRunsAnywhere(QPlainTextEdit *edit) { watchRuns(edit); }
void wrapLongRunsAnywhere(QTextEdit *edit) { watchRuns(edit); }

QString pasteThatFits(QWidget *editor, const QString &text, qsizetype length, qsizetype selected) {
    // Room is the limit minus what stays once the selection is replaced: with 19,990 characters of
    // which 5 are selected, 15 fit.
    const qsizetype room = std::max<qsizetype>(0, kEditorMaxChars - (length - selected));
    if (text.size() <= room)
        return text;
    qsizetype keep = room;
    // Never half a character.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    sayTooLong(editor, kEditorMaxChars);
    return text.left(keep);
}

void limitLineLength(QLineEdit *field) {
    field->setMaxLength(kLineFieldMaxChars);
    // Said when an edit fills the field, not again while it stays full.
    auto before = std::make_shared<qsizetype>(field->text().size());
    QObject::connect(field, &QLineEdit::textEdited, field, [field, before](const QString &text) {
        if (text.size() >= field->maxLength() && *before < field->maxLength())
            sayTooLong(field, field->maxLength());
    });
    QObject::connect(field, &QLineEdit::textChanged, field, [before](const QString &text) { *before = text.size(); });
}

std::unique_ptr<QMimeData> fittedPaste(QWidget *editor, const QMimeData *source, const QTextCursor &cursor) {
    if (!source->hasText())
        return nullptr;
    auto fitted = std::make_unique<QMimeData>();
    // characterCount includes the document's final paragraph separator, so one is subtracted to
    // get the text's length; the selected text is the part the paste replaces.
    fitted->setText(pasteThatFits(editor, source->text(), cursor.document()->characterCount() - 1,
                                  cursor.selectedText().size()));
    return fitted;
}
