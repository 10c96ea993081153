#pragma once

#include "core/models/notebook_entry.h"
#include "core/notebook/notebook_draft.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QScrollArea;

// The sheet that adds a notebook entry or edits one: the headword, the note,
// the examples (one per line) and the related words (comma separated). It
// edits a copy of the entry; Save hands the entry to the notebook controller
// and closes the sheet once it is stored (a failure keeps the sheet and what
// was typed, and says why); the close button, Escape or a tap outside close
// it without saving.
class NotebookEditorSheet : public QWidget {
    Q_OBJECT
public:
    NotebookEditorSheet(std::optional<NotebookEntry> existing, std::optional<QString> initialHeadword,
                        std::optional<std::int64_t> sourceSentenceId, QWidget *parent = nullptr);
    ~NotebookEditorSheet() override;

    QString title() const;
    NotebookDraft draft() const;
    QPlainTextEdit *headwordField() const { return _headword; }
    QPlainTextEdit *descriptionField() const { return _description; }
    QPlainTextEdit *examplesField() const { return _examples; }
    QPlainTextEdit *relatedField() const { return _related; }
    QAbstractButton *saveButton() const { return m_save; }
    QAbstractButton *closeButton() const { return m_close; }

    // A blank headword shows a snackbar and keeps the sheet open; otherwise
    // the entry is saved and the sheet closes when it is stored. A failure
    // is logged and shown with its reason, and the sheet stays open.
    void _save();
    bool saving() const { return m_saving; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static constexpr QRgb teal = 0xFF258786;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPlainTextEdit *_field(const QString &label, int maxLines);
    void restyle();
    static QCoro::Task<> runSave(QPointer<NotebookEditorSheet> self, NotebookEntry entry);

    std::optional<NotebookEntry> m_existing;
    std::optional<std::int64_t> m_sourceSentenceId;
    QWidget *m_form;
    QScrollArea *m_scroll;
    QLabel *m_title;
    QAbstractButton *m_close;
    QAbstractButton *m_save;
    QList<QLabel *> m_labels;
    QPlainTextEdit *_headword = nullptr;
    QPlainTextEdit *_description = nullptr;
    QPlainTextEdit *_examples = nullptr;
    QPlainTextEdit *_related = nullptr;
    bool m_focused = false;
    bool m_saving = false;
};

// Opens the editor over the window of context: for a new entry (optionally
// with a headword and the originalId of the sentence it comes from) or for an
// existing one. Resolves when the sheet has closed.
QCoro::Task<> showNotebookEditor(const QWidget *context, std::optional<NotebookEntry> existing = std::nullopt,
                                 std::optional<QString> initialHeadword = std::nullopt,
                                 std::optional<std::int64_t> sourceSentenceId = std::nullopt);

// The playback sheet's notebook action (PlaybackSheetActions::onAddToNotebook):
// the editor for a new entry with that headword, made from that sentence.
void openNotebookEditorForSentence(QWidget *context, QString headword, std::int64_t sourceSentenceId);
