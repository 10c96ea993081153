#pragma once

#include "core/models/notebook_entry.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class CardList;
class GlyphView;
class NotebookCard;
class NotebookController;
class NotebookListModel;
class QAbstractButton;
class QLabel;
class QStackedWidget;

// The Notebook tab: every entry as a card, newest first, following the
// notebook controller's entries; the empty text while there are none; and
// the floating "New" button that opens the editor for a new entry.
class NotebookPage : public QWidget {
    Q_OBJECT
public:
    explicit NotebookPage(QWidget *parent = nullptr);
    ~NotebookPage() override;

    CardList *list() const { return m_list; }
    NotebookListModel *model() const { return m_model; }
    QAbstractButton *newButton() const { return m_new; }
    QWidget *emptyView() const { return m_empty; }
    bool showsEmptyText() const;
    // The card showing an entry, or null while it is not near the visible part.
    NotebookCard *card(std::int64_t id) const;

    // A card's Edit and Delete. They act on the entry with that key as the
    // controller lists it now (its place may have changed since the card was
    // shown); nothing happens when it is no longer listed.
    void editEntry(QWidget *context, std::int64_t id);
    void deleteEntry(QWidget *context, std::int64_t id);

    // Asks "Delete entry?"; Delete starts the controller's delete of the
    // entry's key without waiting for it (a failure is logged and shown).
    static QCoro::Task<> _confirmDelete(QPointer<QWidget> context, NotebookController *controller, NotebookEntry entry);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    class Cards;
    void refresh();
    void restyle();
    void placeNewButton();

    NotebookController *m_controller = nullptr;
    NotebookListModel *m_model;
    std::unique_ptr<Cards> m_cards;
    QWidget *m_appBar;
    QLabel *m_title;
    QAbstractButton *m_new;
    QStackedWidget *m_body;
    CardList *m_list;
    QWidget *m_empty;
};
