/*
 * Decides which pronunciation clips may be played and turns a pronunciation list into labelled
 * chips, one per distinct playable URL.
 */
#include "core/dictionary/pronunciation_chip.h"

#include <QSet>
#include <QUrl>

bool isPlayablePronunciationUrl(const QString &url) {
    // StrictMode parsing rejects malformed URLs. A relative or scheme-less URL has no http(s)
    // scheme and fails.
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"))
           && !u.host().isEmpty();
}

QString pronunciationLabel(const DictionaryPronunciation &pronunciation) {
    return pronunciation.lang + QLatin1Char(' ') + pronunciation.pron;
}

QList<PronunciationChip> pronunciationChips(const QList<DictionaryPronunciation> &pronunciations) {
    QList<PronunciationChip> chips;
    QSet<QString> seen;
    for (const DictionaryPronunciation &p : pronunciations) {
        // A URL is marked seen even when it is not playable, so its later repeats are skipped
        // without another check.
        if (p.url.isEmpty() || seen.contains(p.url))
            continue;
        seen.insert(p.url);
        if (isPlayablePronunciationUrl(p.url))
            chips.append({p.url, pronunciationLabel(p)});
    }
    return chips;
}
