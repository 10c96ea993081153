/*
 * Holds the Notebook tab's rows as a Qt list model. setEntries() compares the new list with the
 * current one by entry key. The same keys in the same order update in place; anything else resets
 * the model. Either way, rows whose content changed under an unchanged key get dataChanged().
 */
#include "core/notebook/notebook_list_model.h"

#include <QHash>

NotebookListModel::NotebookListModel(QObject *parent) : QAbstractListModel(parent) {}

int NotebookListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant NotebookListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const NotebookEntry &e = m_entries[index.row()];
    if (role == Qt::DisplayRole)
        return e.headword;
    if (role == IdRole)
        return qlonglong(e.id);
    return {};
}

int NotebookListModel::rowOf(std::int64_t id) const {
    for (int i = 0; i < rowCount(); ++i)
        if (m_entries[i].id == id)
            return i;
    return -1;
}

void NotebookListModel::setEntries(std::vector<NotebookEntry> entries) {
    // With the same keys in the same order, the row structure is untouched, so no reset is needed
    // and only the rows that differ are reported.
    const bool sameRows = entries.size() == m_entries.size() &&
                          std::equal(entries.begin(), entries.end(), m_entries.begin(),
                                     [](const NotebookEntry &a, const NotebookEntry &b) { return a.id == b.id; });
    QList<int> changed;
    if (sameRows) {
        for (int i = 0; i < int(entries.size()); ++i)
            if (!(entries[i] == m_entries[i]))
                changed << i;
        m_entries = std::move(entries);
    } else {
        // Old rows are found by key; a key that is new (value -1) is not reported, since the reset
        // already brings that row in.
        QHash<std::int64_t, int> before;
        for (int i = 0; i < int(m_entries.size()); ++i)
            before.insert(m_entries[i].id, i);
        for (int i = 0; i < int(entries.size()); ++i) {
            const int was = before.value(entries[i].id, -1);
            if (was >= 0 && !(entries[i] == m_entries[was]))
                changed << i;
        }
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}
