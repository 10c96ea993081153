#include "ui/shared/text_field_limits.h"

#include "ui/overlay/snackbar.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

namespace {
bool hasLongRun(const QTextDocument *doc) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.length() <= kLongRunChars)
            continue;
        const QString text = b.text();
        int run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > kLongRunChars)
                return true;
        }
    }
    return false;
}

void chooseWrap(QPlainTextEdit *edit) {
    const auto mode = hasLongRun(edit->document()) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (edit->wordWrapMode() != mode)
        edit->setWordWrapMode(mode);
}
} // namespace

void wrapLongRunsAnywhere(QPlainTextEdit *edit) {
    chooseWrap(edit);
    // contentsChange comes before the layout of the change, so the new text is
    // laid out once, in the mode it needs.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [edit] { chooseWrap(edit); });
}

void limitLineLength(QLineEdit *field) {
    field->setMaxLength(kLineFieldMaxChars);
    // Said when an edit fills the field, not again while it stays full.
    auto before = std::make_shared<qsizetype>(field->text().size());
    QObject::connect(field, &QLineEdit::textEdited, field, [field, before](const QString &text) {
        if (text.size() >= field->maxLength() && *before < field->maxLength())
            showSnackbar(field, QStringLiteral("Text too long"),
                         QStringLiteral("This field takes up to %1 characters; the rest was left out.")
                             .arg(QLocale(QLocale::English).toString(field->maxLength())));
    });
    QObject::connect(field, &QLineEdit::textChanged, field, [before](const QString &text) { *before = text.size(); });
}
