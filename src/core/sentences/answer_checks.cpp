/*
 * Static checks that decide whether a learner's answer to a sentence card is right. Word answers
 * are compared trimmed and in lower case, while the scramble check compares both sides after
 * _norm.
 */
#include "core/sentences/answer_checks.h"

namespace {
bool keptByNorm(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'\'';
}
} // namespace

QString AnswerChecks::_norm(const QString &text) {
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size());
    bool gap = false;
    for (QChar c : lower) {
        if (keptByNorm(c)) {
            // A blank is written only before a kept character, so leading and trailing runs
            // vanish: "  Hi,  there!" becomes "hi there".
            if (gap && !out.isEmpty())
                out += QLatin1Char(' ');
            gap = false;
            out += c;
        } else {
            gap = true;
        }
    }
    return out;
}

bool AnswerChecks::_wordCorrect(const QString &typed, const QString &answer) {
    return typed.trimmed().toLower() == answer.toLower();
}

bool AnswerChecks::_allBlanksCorrect(const QStringList &inputs, const QStringList &answers) {
    // Loops over the answers, so extra inputs are ignored and a missing one reads as empty.
    for (qsizetype i = 0; i < answers.size(); ++i)
        if (!_wordCorrect(inputs.value(i), answers[i]))
            return false;
    return true;
}

bool AnswerChecks::_scrambleCorrect(const QStringList &chunks, const QList<int> &order, const QString &english) {
    QStringList placed;
    // An out-of-range index adds an empty chunk, which _norm collapses away.
    for (int i : order)
        placed << chunks.value(i);
    return _norm(placed.join(QLatin1Char(' '))) == _norm(english);
}

bool AnswerChecks::_dictationWordCorrect(const QStringList &inputs, const QStringList &words, int i) {
    return _wordCorrect(inputs.value(i), words.value(i));
}

bool AnswerChecks::_dictationCorrect(const QStringList &inputs, const QStringList &words) {
    for (int i = 0; i < words.size(); ++i)
        if (!_dictationWordCorrect(inputs, words, i))
            return false;
    return true;
}

bool AnswerChecks::_mcqCorrect(const std::optional<QString> &choice, const QString &answer) {
    // No pick (nullopt) is wrong whatever the answer.
    return choice && choice->toLower() == answer.toLower();
}
