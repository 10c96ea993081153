/*
 * Holds every word, a cached set of folded search fields for each word, and the chip, query,
 * column and expanded state of the vocabulary list. Every setter ends in refresh, which rebuilds
 * the kept words, plans them into rows with planCardRows, and gives each row a lasting key through
 * keyFor. The model is reset only when the row keys change; otherwise only the rows of changed
 * words get dataChanged. setWords compares the new words with the old ones by originalId to keep
 * cached fields and find changed rows, and warmFields fills the remaining fields on later turns of
 * the event loop.
 */
#include "core/vocabulary/vocab_list_model.h"

#include <QTimer>

VocabListModel::VocabListModel(QObject *parent) : QAbstractListModel(parent) {}

// The list is flat: a valid parent has no children.
int VocabListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant VocabListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &r = m_rows[size_t(index.row())];
    if (role == OriginalIdRole)
        return QVariant::fromValue<qint64>(m_words[size_t(r.items.front())].originalId);
    if (role == Qt::DisplayRole) {
        QStringList names;
        for (int i : r.items)
            names << m_words[size_t(i)].word;
        return names.join(QStringLiteral(" | "));
    }
    return {};
}

void VocabListModel::setWords(std::vector<VocabModel> words) {
    QHash<std::int64_t, std::size_t> before;
    // Maps each old originalId to its index; if an id is duplicated, its last index wins.
    before.reserve(qsizetype(m_words.size()));
    for (std::size_t i = 0; i < m_words.size(); ++i)
        before.insert(m_words[i].originalId, i);
    QSet<std::int64_t> changed;
    std::vector<std::optional<QStringList>> fields;
    fields.reserve(words.size());
    for (const VocabModel &w : words) {
        const auto old = before.constFind(w.originalId);
        if (old == before.constEnd()) {
            changed.insert(w.originalId);
            fields.emplace_back();
            continue;
        }
        const VocabModel &was = m_words[*old];
        // Any field difference marks the word as changed, so its row is measured again.
        if (!(was == w))
            changed.insert(w.originalId);
        // A change of state (favourite, status, review) leaves what the search looks at.
        const bool sameText = was.word == w.word && was.persian == w.persian && was.meanings == w.meanings
                              && was.variants == w.variants;
        fields.push_back(sameText ? m_fields[*old] : std::nullopt);
    }
    m_words = std::move(words);
    m_fields = std::move(fields);
    // Warming starts over from index 0, because the indexes now point into the new vectors.
    m_unwarmed = 0;
    refresh(changed);
    // Only one warming chain runs at a time. A chain that is already queued reads the new members
    // when it fires.
    if (!m_warming) {
        m_warming = true;
        QTimer::singleShot(0, this, &VocabListModel::warmFields);
    }
}

void VocabListModel::warmFields() {
    constexpr std::size_t slice = 500; // a few ms
    std::size_t made = 0;
    // Example: 1200 words with no fields yet are filled as 0 to 499, then 500 to 999, then 1000 to
    // 1199, and warming then stops. Fields made already do not count toward the slice.
    for (; m_unwarmed < m_fields.size() && made < slice; ++m_unwarmed) {
        if (!m_fields[m_unwarmed]) {
            m_fields[m_unwarmed] = vocabSearchFields(m_words[m_unwarmed]);
            ++made;
        }
    }
    m_warming = m_unwarmed < m_fields.size();
    if (m_warming)
        QTimer::singleShot(0, this, &VocabListModel::warmFields);
}

void VocabListModel::setFilter(VocabFilter filter) {
    // An unchanged value returns early, so no rows are rebuilt and no signals are sent.
    if (filter == m_filter)
        return;
    m_filter = filter;
    refresh();
}

void VocabListModel::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    refresh();
}

void VocabListModel::setTwoColumns(bool twoColumns) {
    if (twoColumns == m_twoColumns)
        return;
    m_twoColumns = twoColumns;
    refresh();
}

void VocabListModel::setExpanded(QSet<std::int64_t> expanded) {
    if (expanded == m_expanded)
        return;
    // An opened or closed card keeps its row in one column: measured again.
    QSet<std::int64_t> toggled = expanded;
    // This is the symmetric difference: the union minus the intersection. Example: old {1, 2} and
    // new {2, 3} give {1, 3}.
    toggled.unite(m_expanded).subtract(QSet<std::int64_t>(expanded).intersect(m_expanded));
    m_expanded = std::move(expanded);
    refresh(toggled);
}

void VocabListModel::touch(std::int64_t originalId) {
    const int r = rowOf(originalId);
    // A word that is not shown leaves the model unchanged.
    if (r >= 0)
        emit dataChanged(index(r), index(r));
}

int VocabListModel::rowOf(std::int64_t originalId) const { return m_rowOfId.value(originalId, -1); }

QList<std::int64_t> VocabListModel::shownIds() const {
    QList<std::int64_t> out;
    out.reserve(qsizetype(m_shown.size()));
    for (int i : m_shown)
        out << m_words[size_t(i)].originalId;
    return out;
}

bool VocabListModel::matches(int index, const QString &q) const {
    // m_fields is mutable so that this const check can fill a missing entry on demand, ahead of
    // warmFields.
    std::optional<QStringList> &fields = m_fields[size_t(index)];
    if (!fields)
        fields = vocabSearchFields(m_words[size_t(index)]);
    return vocabFieldsMatch(*fields, q);
}

qint64 VocabListModel::keyFor(const RowId &id) {
    auto it = m_keyOf.constFind(id);
    if (it != m_keyOf.constEnd())
        return *it;
    // Keys count up from 1 in the order of first use and are never removed, so a row identity seen
    // before gets its old key back.
    const qint64 key = m_keyOf.size() + 1;
    m_keyOf.insert(id, key);
    return key;
}

void VocabListModel::refresh(const QSet<std::int64_t> &changed) {
    const QString q = vocabSearchQuery(m_query);
    m_shown.clear();
    for (int i = 0; i < int(m_words.size()); ++i)
        if (vocabFilterKeeps(m_filter, m_words[size_t(i)]) && (q.isEmpty() || matches(i, q)))
            m_shown.push_back(i);

    const auto isOpen = [this](int i) { return m_expanded.contains(m_words[size_t(i)].originalId); };
    const auto planned = planCardRows(m_shown, isOpen, m_twoColumns);
    std::vector<Row> rows;
    std::vector<qint64> keys;
    rows.reserve(planned.size());
    keys.reserve(planned.size());
    for (const auto &items : planned) {
        Row r;
        r.items = items;
        // In two columns, a closed card left alone at the end of a pair is not full width. This
        // gives it a different key from the same card open.
        r.fullWidth = !m_twoColumns || (items.size() == 1 && isOpen(items.front()));
        RowId id;
        id.first = m_words[size_t(items.front())].originalId;
        // A single-item row uses 0 as its second id.
        id.second = items.size() > 1 ? m_words[size_t(items[1])].originalId : 0;
        id.fullWidth = r.fullWidth;
        keys.push_back(keyFor(id));
        rows.push_back(std::move(r));
    }

    // Equal keys mean the same words in the same layout, so views keep their rows and only the
    // data below is refreshed.
    const bool sameRows = keys == m_keys;
    if (!sameRows)
        beginResetModel();
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    // The id-to-row map is rebuilt between the begin and end of the reset, so it always matches
    // m_rows.
    m_rowOfId.clear();
    for (int r = 0; r < int(m_rows.size()); ++r)
        for (int i : m_rows[size_t(r)].items)
            m_rowOfId.insert(m_words[size_t(i)].originalId, r);
    if (!sameRows)
        endResetModel();
    // Rows showing a changed word are measured and bound again, also after a
    // reset: their keys may still hold the height of the word as it was.
    // One signal over the span keeps it to one layout pass.
    int first = -1, last = -1;
    for (std::int64_t id : changed) {
        const int r = rowOf(id);
        if (r < 0)
            continue;
        first = first < 0 ? r : std::min(first, r);
        last = std::max(last, r);
    }
    if (first >= 0)
        emit dataChanged(index(first), index(last));
    // This is sent on every refresh, even when nothing visible changed.
    emit shownChanged();
}
