/*
 * Keeps every sentence in m_all and the visible rows in m_shown as indices into m_all, so a row
 * number maps to a sentence through shown(). filter() rebuilds m_shown with HomeFilter::apply.
 * setAll() replaces m_all and empties m_shown, so the model has no rows until the next filter().
 * The category list is computed lazily and dropped whenever sentences or a category change. Audio
 * objects are keyed by originalId in m_audio, owned by the model, and pruned in setAll.
 */
#include "core/sentences/sentence_list_model.h"

#include "core/sentences/controller_home_page.h"
#include "core/sentences/home_filter.h"

#include <QSet>

SentenceListModel::SentenceListModel(QObject *parent) : QAbstractListModel(parent) {}

// A flat list: any valid parent has no children.
int SentenceListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant SentenceListModel::data(const QModelIndex &index, int role) const {
    // Rows past the shown count give an empty QVariant rather than indexing m_shown out of range.
    if (!index.isValid() || index.row() >= int(m_shown.size()))
        return {};
    const SentenceModel &s = shown(index.row());
    if (role == Qt::DisplayRole)
        return s.english;
    if (role == OriginalIdRole)
        return qint64(s.originalId);
    return {};
}

void SentenceListModel::setAll(std::vector<SentenceModel> rows) {
    beginResetModel();
    m_all = std::move(rows);
    // Old indices would point into the replaced vector, so the list shows nothing until filter()
    // runs again.
    m_shown.clear();
    // The next categories() call recomputes from the new sentences.
    m_categories.reset();
    // Audio state stays with sentences that are still listed.
    QSet<std::int64_t> ids;
    for (const SentenceModel &s : m_all)
        ids.insert(s.originalId);
    for (auto it = m_audio.begin(); it != m_audio.end();) {
        if (ids.contains(it.key())) {
            ++it;
        } else {
            // deleteLater defers the deletion to the event loop; the hash entry goes now, so
            // existingAudio() no longer finds it.
            it.value()->deleteLater();
            it = m_audio.erase(it);
        }
    }
    // Surviving audio objects get the new sentence data, which may have changed under the same id.
    for (const SentenceModel &s : m_all)
        if (SentenceCardAudio *a = m_audio.value(s.originalId))
            a->setSentence(s);
    endResetModel();
}

bool SentenceListModel::replace(const SentenceModel &row) {
    for (size_t i = 0; i < m_all.size(); ++i) {
        if (m_all[i].originalId != row.originalId)
            continue;
        // Only a changed category text makes the cached list stale; other field edits keep it.
        if (m_all[i].category != row.category)
            m_categories.reset();
        m_all[i] = row;
        if (SentenceCardAudio *a = m_audio.value(row.originalId))
            a->setSentence(row);
        // m_shown holds indices into m_all, so every shown row pointing at index i is refreshed.
        for (size_t r = 0; r < m_shown.size(); ++r)
            if (m_shown[r] == int(i))
                emit dataChanged(index(int(r)), index(int(r)));
        // Stops at the first match; a later sentence with the same id is left untouched.
        return true;
    }
    return false;
}

void SentenceListModel::filter(const QString &tab, const QString &search) {
    beginResetModel();
    m_shown = HomeFilter::apply(m_all, tab, search.trimmed());
    endResetModel();
}

const QStringList &SentenceListModel::categories() const {
    // For example, 100 sentences sharing 3 category texts pass only 3 samples to allCategories.
    if (!m_categories) {
        // Most sentences share a few category texts: split each distinct text once.
        QSet<QString> texts;
        std::vector<SentenceModel> samples;
        for (const SentenceModel &s : m_all) {
            if (texts.contains(s.category))
                continue;
            texts.insert(s.category);
            samples.push_back(s);
        }
        m_categories = SentenceModel::allCategories(samples);
    }
    return *m_categories;
}

QList<std::int64_t> SentenceListModel::shownIds() const {
    QList<std::int64_t> out;
    out.reserve(qsizetype(m_shown.size()));
    for (int i : m_shown)
        out << m_all[i].originalId;
    return out;
}

std::vector<SentenceModel> SentenceListModel::shownSentences() const {
    std::vector<SentenceModel> out;
    out.reserve(m_shown.size());
    for (int i : m_shown)
        out.push_back(m_all[i]);
    return out;
}

// row must be a valid shown row, since shown() indexes without a bounds check.
SentenceCardAudio *SentenceListModel::audioForRow(int row) {
    const SentenceModel &s = shown(row);
    if (SentenceCardAudio *a = m_audio.value(s.originalId))
        return a;
    return makeAudio(s);
}

SentenceCardAudio *SentenceListModel::makeAudio(const SentenceModel &sentence) {
    const std::int64_t id = sentence.originalId;
    auto *a = new SentenceCardAudio(sentence, this);
    // The callback forwards the sentence id through the model's played signal.
    a->onPlayed = [this, id] { emit played(id); };
    // A stored file brings the tune button and its room: the row is measured again.
    connect(a, &SentenceCardAudio::storedChanged, this, [this, id] {
        // Finds the shown row of this sentence; when the sentence is filtered out, nothing is
        // emitted.
        for (int r = 0; r < int(m_shown.size()); ++r)
            if (m_all[size_t(m_shown[size_t(r)])].originalId == id) {
                emit dataChanged(index(r), index(r));
                return;
            }
    });
    // The model is the Qt parent, so the audio object is freed with it if setAll has not pruned it
    // first.
    m_audio.insert(id, a);
    return a;
}
