/*
 * Pure functions behind the chips and the search box of the vocabulary tab. Chip tests read a
 * word's favourite flag or learning status. The search folds a fixed set of a word's texts with
 * SearchText and looks for the folded query as a substring of any of them. applyVocabFilter
 * combines the chip test and the search and returns positions into the given list.
 */
#include "core/vocabulary/vocab_filter.h"

#include "core/base/search_text.h"
#include "core/settings/vocab_language.h"

const std::array<VocabFilter, 4> &vocabFilters() {
    // Built once on first call, in chip order; the returned reference stays valid for the life of
    // the program.
    static const std::array<VocabFilter, 4> all = {VocabFilter::all, VocabFilter::favorite, VocabFilter::learning,
                                                   VocabFilter::learned};
    return all;
}

QString vocabFilterLabel(VocabFilter filter) {
    switch (filter) {
    case VocabFilter::favorite: return QStringLiteral("Favorite");
    case VocabFilter::learning: return QStringLiteral("Learning");
    case VocabFilter::learned: return QStringLiteral("Learned");
    case VocabFilter::all: break;
    }
    // Only the all case falls through to here.
    return QStringLiteral("All");
}

bool vocabFilterKeeps(VocabFilter filter, const VocabModel &word) {
    switch (filter) {
    case VocabFilter::favorite: return word.isFavorite;
    case VocabFilter::learning: return word.learningStatus == LearningStatus::learning;
    case VocabFilter::learned: return word.learningStatus == LearningStatus::learned;
    case VocabFilter::all: break;
    }
    return true;
}

QStringList vocabSearchFields(const VocabModel &word) {
    QStringList out;
    // The reserve counts one slot per language, so it is an upper bound, because the none language
    // is skipped below.
    out.reserve(1 + int(VocabLanguage::values().size()) + int(word.meanings.size() + word.variants.size()));
    out << SearchText::fold(word.word);
    for (VocabLanguage language : VocabLanguage::values())
        if (language != VocabLanguage::none)
            out << SearchText::fold(word.translationIn(language));
    for (const VocabMeaning &m : word.meanings)
        out << SearchText::fold(m.definition.value_or(QString()));
    for (const VocabVariant &v : word.variants)
        out << SearchText::fold(v.form.value_or(QString()));
    return out;
}

QString vocabSearchQuery(const QString &search) { return SearchText::fold(search.trimmed()); }

bool vocabFieldsMatch(const QStringList &fields, const QString &query) {
    for (const QString &field : fields)
        if (field.contains(query))
            return true;
    return false;
}

bool matchesVocabQuery(const VocabModel &word, const QString &query) {
    return vocabFieldsMatch(vocabSearchFields(word), query);
}

// Example: words [A favourite, B, C favourite] with the favourite chip and an empty search give
// [0, 2]. A blank search skips text matching entirely.
std::vector<int> applyVocabFilter(const std::vector<VocabModel> &words, VocabFilter filter, const QString &search) {
    const QString q = vocabSearchQuery(search);
    std::vector<int> out;
    for (int i = 0; i < int(words.size()); ++i)
        if (vocabFilterKeeps(filter, words[i]) && (q.isEmpty() || matchesVocabQuery(words[i], q)))
            out.push_back(i);
    return out;
}
