#pragma once

#include "core/models/idiom_model.h"

#include <QAbstractListModel>
#include <vector>

// The chips of the Idioms tab.
enum class IdiomFilter { all, favorite, learning };

// The rows of the Idioms tab: the idioms the selected chip keeps, in the
// order given (originalId order). When the same idioms stay, only the rows
// whose content changed are reported, so their cards stay where they are.
class IdiomListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { OriginalIdRole = Qt::UserRole + 1 };

    explicit IdiomListModel(QObject *parent = nullptr);

    // all: the whole list; favorite: favourites; learning: status learning. Order unchanged.
    static std::vector<IdiomModel> applyFilter(const std::vector<IdiomModel> &list, IdiomFilter filter);

    void setRows(const std::vector<IdiomModel> &all, IdiomFilter filter);
    // Reports a row as changed although its idiom is not (its card looks different).
    void touch(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the idiom; OriginalIdRole: its originalId.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const IdiomModel &idiom(int row) const { return m_rows[std::size_t(row)]; }
    const std::vector<IdiomModel> &rows() const { return m_rows; }
    // -1 when the idiom is not shown.
    int rowOf(std::int64_t originalId) const;

private:
    std::vector<IdiomModel> m_rows;
};
