#pragma once

#include "core/models/vocab_model.h"
#include "core/vocabulary/vocab_filter.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

// The rows of the vocabulary list: every word as last loaded, the ones the
// chip and the search text keep (in the words' order), and those planned into
// rows of one or two cards (planCardRows). Each row has a key that stays the
// same while its words, their open state and its width stay the same, so the
// card list keeps measured heights across filtering.
class VocabListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { OriginalIdRole = Qt::UserRole + 1 };

    struct Row {
        std::vector<int> items; // indexes into words()
        bool fullWidth = false; // one column, or an open card alone
    };

    explicit VocabListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the row's words joined by " | "; OriginalIdRole: its first word's originalId.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const std::vector<VocabModel> &words() const { return m_words; }
    const VocabModel &word(int index) const { return m_words[size_t(index)]; }
    // Replaces every word; rows whose words changed are measured and shown again.
    void setWords(std::vector<VocabModel> words);

    VocabFilter filter() const { return m_filter; }
    void setFilter(VocabFilter filter);
    // The text the list is filtered by, as typed (used as vocabSearchQuery makes it).
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    bool twoColumns() const { return m_twoColumns; }
    void setTwoColumns(bool twoColumns);
    const QSet<std::int64_t> &expanded() const { return m_expanded; }
    void setExpanded(QSet<std::int64_t> expanded);
    // The word's card shows something new that the model does not hold (its
    // translation uncovered): its row is measured and bound again.
    void touch(std::int64_t originalId);

    const Row &row(int r) const { return m_rows[size_t(r)]; }
    qint64 rowKey(int r) const { return m_keys[size_t(r)]; }
    // The row that holds the word, or -1.
    int rowOf(std::int64_t originalId) const;
    // originalIds of the kept words, in order.
    QList<std::int64_t> shownIds() const;
    int shownCount() const { return int(m_shown.size()); }

signals:
    // The kept words or their rows changed.
    void shownChanged();

private:
    struct RowId {
        std::int64_t first = 0, second = 0;
        bool fullWidth = false;
        bool operator==(const RowId &) const = default;
    };
    friend size_t qHash(const RowId &id, size_t seed) { return qHashMulti(seed, id.first, id.second, id.fullWidth); }

    void refresh(const QSet<std::int64_t> &changed = {});
    qint64 keyFor(const RowId &id);
    bool matches(int index, const QString &q) const;
    // Folds the search fields not made yet, a slice per turn of the loop.
    void warmFields();

    std::vector<VocabModel> m_words;
    // Folded search fields, per word: made by a search that needs them or
    // on later turns, so a list of thousands is shown without folding them
    // all in one turn.
    mutable std::vector<std::optional<QStringList>> m_fields;
    std::size_t m_unwarmed = 0; // the first field maybe not made yet
    bool m_warming = false;
    VocabFilter m_filter = VocabFilter::all;
    QString m_query;
    bool m_twoColumns = false;
    QSet<std::int64_t> m_expanded;

    std::vector<int> m_shown;
    std::vector<Row> m_rows;
    std::vector<qint64> m_keys;
    QHash<RowId, qint64> m_keyOf;
    QHash<std::int64_t, int> m_rowOfId;
};
