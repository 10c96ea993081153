/*
 * Holds the filtered idiom rows behind the Idioms tab and updates them with the least disruptive
 * signal. When the set or order of idioms shown changes, the model is reset; otherwise dataChanged
 * is sent for each row whose content differs.
 */
#include "core/idioms/idiom_list_model.h"

#include <algorithm>

IdiomListModel::IdiomListModel(QObject *parent) : QAbstractListModel(parent) {}

std::vector<IdiomModel> IdiomListModel::applyFilter(const std::vector<IdiomModel> &list, IdiomFilter filter) {
    std::vector<IdiomModel> out;
    // Only the all filter knows its result size ahead of time. The other filters grow the vector
    // as rows are kept.
    out.reserve(filter == IdiomFilter::all ? list.size() : 0);
    for (const IdiomModel &m : list) {
        const bool keep = filter == IdiomFilter::all || (filter == IdiomFilter::favorite && m.isFavorite) ||
                          (filter == IdiomFilter::learning && m.learningStatus == LearningStatus::learning);
        if (keep)
            out.push_back(m);
    }
    return out;
}

void IdiomListModel::setRows(const std::vector<IdiomModel> &all, IdiomFilter filter) {
    std::vector<IdiomModel> rows = applyFilter(all, filter);
    // The four-iterator std::equal also compares lengths. So adding or removing a row, such as
    // un-favouriting an idiom while the favorite chip is selected, causes a reset.
    const bool sameIdioms = std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(),
                                       [](const IdiomModel &a, const IdiomModel &b) { return a.originalId == b.originalId; });
    if (!sameIdioms) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are compared as whole values, and unchanged ones send no signal.
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = std::move(rows[i]);
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

void IdiomListModel::touch(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row));
}

// A flat list: only the root, an invalid index, has rows.
int IdiomListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant IdiomListModel::data(const QModelIndex &index, int role) const {
    // Invalid or out-of-range indexes, and roles other than the two handled, give an empty
    // QVariant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const IdiomModel &m = idiom(index.row());
    if (role == Qt::DisplayRole)
        return m.idiom;
    if (role == OriginalIdRole)
        return qint64(m.originalId);
    return {};
}

int IdiomListModel::rowOf(std::int64_t originalId) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].originalId == originalId)
            return int(i);
    return -1;
}
