// Time to build every exercise of a 20-sentence practice session, as the
// practice page does between two redraws at session start.
#include "core/sentences/sentence_practice_exercises.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using Ex = SentencePracticeExercises;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList base = {
        "The government should invest more money in public transport.",
        "Many students prefer studying abroad because it broadens their horizons.",
        "In my opinion, the advantages of working from home clearly outweigh the disadvantages, "
        "especially for parents with young children.",
        "Although technology has made communication easier, it has also made people feel more "
        "isolated than ever before.",
    };
    // Four base sentences appended five times give exactly 20; the mid call keeps the count at 20
    // even if the base list's size does not divide it.
    QStringList sentences;
    while (sentences.size() < 20)
        sentences += base;
    sentences = sentences.mid(0, 20);

    QStringList words;
    // 303 passes push 1,212 words, repeating invest, horizons and isolated each pass; those three
    // also occur in the sentences.
    for (int i = 0; i < 303; ++i)
        words << QStringLiteral("word%1").arg(i) << "invest" << "horizons" << "isolated";
    const QSet<QString> vocab = Ex::vocabWordSet(words);
    // The pool makeMcq receives: the vocabulary set plus every sentence's content words.
    QStringList pool(vocab.begin(), vocab.end());
    for (const QString &s : sentences)
        pool += Ex::contentWords(s);

    const int rounds = 200;
    QElapsedTimer timer;
    timer.start();
    // Sums each builder's result so the printed count reflects what the builders produced.
    qsizetype built = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &s : sentences) {
            const qsizetype runs = Ex::wordRuns(s).size();
            // Blanks grow with sentence length: 11 runs give 1 blank, 12 to 21 give 2, 22 or more
            // give 3.
            const int blanks = runs < 12 ? 1 : runs < 22 ? 2 : 3;
            built += Ex::makeCloze(s, vocab, blanks).has_value();
            built += Ex::makeMcq(s, vocab, pool).has_value();
            built += Ex::unscrambleChunks(s, vocab).has_value();
            built += Ex::dictationWords(s, vocab).has_value();
            built += Ex::splitSentences(s).size();
        }
    }
    // Nanoseconds over 1e6 give milliseconds; dividing by the 200 rounds gives one session's cost.
    const double perSession = double(timer.nsecsElapsed()) / 1e6 / rounds;
    std::printf("exercise builders: %.3f ms per 20-sentence session (%lld items)\n", perSession,
                static_cast<long long>(built));
    return 0;
}
