#pragma once

#include "core/models/sentence_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

class SentenceCardAudio;

// The rows of the home sentence list: every sentence as last read from the
// database, the ones the selected tab and the search text keep (in database
// order; these are the model's rows), and the audio state of each sentence a
// card has shown (its file check, play taps and play count), made on first
// use and kept while the list holds the sentence, so it outlives scrolling.
class SentenceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { OriginalIdRole = Qt::UserRole + 1 };

    explicit SentenceListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the English text; OriginalIdRole: the sentence's originalId.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const std::vector<SentenceModel> &all() const { return m_all; }
    // The sorted distinct categories of all sentences (SentenceModel::allCategories), kept between changes.
    const QStringList &categories() const;
    // Replaces every sentence; the shown rows follow at the next filter().
    void setAll(std::vector<SentenceModel> rows);
    // Replaces the first sentence with the row's originalId; false when none
    // has it. The shown rows follow at the next filter().
    bool replace(const SentenceModel &row);
    // Shows the sentences the tab and the search text keep; the search text
    // is used trimmed and folded for searching.
    void filter(const QString &tab, const QString &search);

    const SentenceModel &shown(int row) const { return m_all[m_shown[row]]; }
    QList<std::int64_t> shownIds() const;
    std::vector<SentenceModel> shownSentences() const;

    // The audio state of a shown row's sentence, made on first use.
    SentenceCardAudio *audioForRow(int row);
    SentenceCardAudio *existingAudio(std::int64_t originalId) const { return m_audio.value(originalId); }

signals:
    // A card counted a play that ran to its end.
    void played(std::int64_t originalId);

private:
    SentenceCardAudio *makeAudio(const SentenceModel &sentence);

    std::vector<SentenceModel> m_all;
    std::vector<int> m_shown;
    mutable std::optional<QStringList> m_categories;
    QHash<std::int64_t, SentenceCardAudio *> m_audio;
};
