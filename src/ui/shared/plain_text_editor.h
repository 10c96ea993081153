#pragma once

#include <QPlainTextEdit>

// A plain-text editor that stays responsive whatever is pasted into it: long
// runs without a space wrap anywhere, and a paste is cut to what fits
// kEditorMaxChars, with a snackbar saying so.
class PlainTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextEditor(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
