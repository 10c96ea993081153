#pragma once

#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// A gap-fill text: marker i in text stands for answers[i]; answers are in
// sentence order and keep the case they have in the sentence.
struct ClozeItem {
    QString text;
    QStringList answers;
    bool operator==(const ClozeItem &) const = default;
};

// A one-gap multiple-choice question: text holds marker 0; answer and the
// three or four shuffled options are lower-case.
struct McqItem {
    QString text;
    QString answer;
    QStringList options;
    bool operator==(const McqItem &) const = default;
};

// The exercise builders of sentence practice: pure text work over a sentence
// and the learner's vocabulary set (lower-case words). They never fail on
// text; a sentence that offers too little gives none. SentencePracticeService
// exposes them by deriving from this class. rng is the random source for
// shuffles; null takes the global generator.
class SentencePracticeExercises {
public:
    SentencePracticeExercises() = delete;

    // Function words that never count as content words or blanks.
    static const QSet<QString> &stopWords();

    // The vocabulary set from the words of the vocabulary rows: trimmed,
    // lower-cased, empty ones dropped.
    static QSet<QString> vocabWordSet(const QStringList &words);

    // The runs of [A-Za-z']+ in text, in order.
    static QStringList wordRuns(const QString &text);

    // "⟦i⟧": the placeholder of blank i in a cloze or MCQ text.
    static QString blankMarker(qsizetype index);

    // Lower-cased word runs of four or more characters that are not stop words,
    // in sentence order, repeats included.
    static QStringList contentWords(const QString &sentence);

    // Blank candidates, best first: unseen runs in the vocabulary set in
    // sentence order, then the other content runs, longest first.
    static QStringList _rankClozeWords(const QString &sentence, const QSet<QString> &vocab);

    static std::optional<ClozeItem> makeCloze(const QString &sentence, const QSet<QString> &vocab,
                                              int maxBlanks);

    static std::optional<McqItem> makeMcq(const QString &sentence, const QSet<QString> &vocab,
                                          const QStringList &pool,
                                          QRandomGenerator *rng = nullptr);

    // Up to three lower-case pool words that are neither the answer, a word of
    // the sentence nor a repeat, picked in random order.
    static QStringList _pickDistractors(const QString &answer, const QString &sentence,
                                        const QStringList &pool, QRandomGenerator *rng = nullptr);

    // Phrase chunks in sentence order (three or more), or none.
    static std::optional<QStringList> unscrambleChunks(const QString &sentence,
                                                       const QSet<QString> &vocab);

    // A token lower-cased with everything but a-z, 0-9 and the apostrophe removed.
    static QString _tokenKey(const QString &token);
    static bool _isGlueWord(const QString &token);
    static bool _isGlueChunk(const QString &chunk);

    // Up to three words to spell from dictation, or none.
    static std::optional<QStringList> dictationWords(const QString &sentence,
                                                     const QSet<QString> &vocab);

    // The sentences of a text, split after ".", "!" or "?" followed by white
    // space; at least one part (the trimmed text, possibly empty).
    static QStringList splitSentences(const QString &text);
};
