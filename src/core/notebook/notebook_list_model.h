#pragma once

#include "core/models/notebook_entry.h"

#include <QAbstractListModel>
#include <vector>

// The rows of the Notebook tab: the controller's entries in its order. A row
// is known by its entry's key, so a list keeps what it knows of a row (a
// card, its measured height) across reloads; an entry whose content changed
// under the same key is reported with dataChanged().
class NotebookListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit NotebookListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the headword; IdRole: the entry's key.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setEntries(std::vector<NotebookEntry> entries);
    const std::vector<NotebookEntry> &entries() const { return m_entries; }
    const NotebookEntry &entry(int row) const { return m_entries[row]; }
    // -1 when no row has that key.
    int rowOf(std::int64_t id) const;

private:
    std::vector<NotebookEntry> m_entries;
};
