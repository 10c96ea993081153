#pragma once

#include <QtGlobal>
#include <memory>

class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QString;
class QTextCursor;
class QTextEdit;
class QWidget;

// Keeps the app's text fields responsive whatever is pasted into them (a
// link, a hash, a file opened by mistake, a megabyte without a space).

// Lines of a plain-text editor break at word boundaries; once the text holds
// a run without a space that is longer than any word, they break anywhere
// instead. Looking for a word boundary first, Qt lays out such a run once for
// every line it fills, which takes minutes for a megabyte.
void wrapLongRunsAnywhere(QPlainTextEdit *edit);
void wrapLongRunsAnywhere(QTextEdit *edit);

// Longer runs than this make an editor wrap anywhere.
inline constexpr int kLongRunChars = 200;

// A one-line field (a search, a typed answer) holds at most kLineFieldMaxChars;
// when an edit reaches that, a snackbar says the rest was left out.
void limitLineLength(QLineEdit *field);

inline constexpr int kLineFieldMaxChars = 1000;

// An editor takes at most kEditorMaxChars from a paste: Qt lays a paragraph
// out whole on every keystroke, so a megabyte would take seconds each time.
inline constexpr int kEditorMaxChars = 20000;

// The part of a pasted text that fits an editor holding `length` characters,
// `selected` of which the paste replaces; when some is left out, a snackbar
// over `editor` says so.
QString pasteThatFits(QWidget *editor, const QString &text, qsizetype length, qsizetype selected);

// What an editor's insertFromMimeData hands on for a paste at `cursor`: null
// to take the source as it is (no text in it), else its text cut to fit.
std::unique_ptr<QMimeData> fittedPaste(QWidget *editor, const QMimeData *source, const QTextCursor &cursor);
