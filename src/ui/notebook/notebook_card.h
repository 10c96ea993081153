#pragma once

#include "core/models/notebook_entry.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IconButton;
class SelectableText;

// One notebook entry as a card: the headword with its copy, Edit and Delete
// actions, then, when present, the note, the examples (each in a tinted tile)
// and the related words as chips, each part with its own copy action. Texts
// are selectable. The list reuses a card for other entries as it scrolls:
// bind() shows an entry, unbind() lets go of it.
class NotebookCard : public QWidget {
    Q_OBJECT
public:
    explicit NotebookCard(QWidget *parent = nullptr);
    ~NotebookCard() override;

    void bind(const NotebookEntry &entry);
    void unbind();
    const std::optional<NotebookEntry> &entry() const { return m_entry; }

    // Set by the page for the bound entry.
    std::function<void()> onEdit;
    std::function<void()> onDelete;

    // Puts the trimmed text on the clipboard and reports it ("Copied", what
    // + " copied to clipboard"); a blank text does nothing.
    void _copy(const QString &text, const QString &what);

    // The card's height at a width, without a widget.
    static int heightFor(const NotebookEntry &entry, int width);

    // The example copy buttons in use, in order.
    QList<IconButton *> exampleCopyButtons() const;
    // The related words as their chips read, in order.
    QStringList chipTexts() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    struct Geometry;
    struct ExampleRow {
        SelectableText *text;
        IconButton *copy;
    };
    const Geometry &geometry() const;
    void refresh();
    void placeControls();
    ExampleRow makeExampleRow();

    std::optional<NotebookEntry> m_entry;
    SelectableText *m_headword;
    IconButton *m_copyWord;
    IconButton *m_edit;
    IconButton *m_delete;
    SelectableText *m_description;
    IconButton *m_copyNote;
    // Holds the example rows, so that Tab meets them between the note and the related words.
    QWidget *m_examplesBox;
    std::vector<ExampleRow> m_examples;
    IconButton *m_copyRelated;
    mutable std::unique_ptr<Geometry> m_geometry;
    mutable int m_geometryWidth = -1;
};
