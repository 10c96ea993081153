/*
 * Builds the player's sources and their media tags, gives processing states their names, and turns
 * a sentence into a one-line media title. Each source factory pairs a location with a MediaItem
 * whose id is that location and that is always marked playable, and url() maps the location to a
 * backend URL by its kind.
 */
#include "core/audio/audio_source.h"

#include "core/base/ecma_text.h"

#include <QFileInfo>

namespace {
// Trimming also drops NEL, which \s does not match.
bool isTrimSpace(QChar c) { return ecma::isSpace(c) || c == QChar(0x85); }

// b and e close in from the chosen ends and stop when they meet, so an all-space string gives an
// empty one; for example space, NEL, "a", space with both flags gives "a".
QString trimmed(const QString &s, bool front, bool back) {
    qsizetype b = 0, e = s.size();
    while (front && b < e && isTrimSpace(s.at(b)))
        ++b;
    while (back && e > b && isTrimSpace(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

} // namespace

// A value outside the enum falls past the switch and gets an empty name.
QString processingStateName(ProcessingState s) {
    switch (s) {
    case ProcessingState::Idle: return QStringLiteral("idle");
    case ProcessingState::Loading: return QStringLiteral("loading");
    case ProcessingState::Buffering: return QStringLiteral("buffering");
    case ProcessingState::Ready: return QStringLiteral("ready");
    case ProcessingState::Completed: return QStringLiteral("completed");
    }
    return {};
}

QUrl AudioSource::url() const {
    switch (kind) {
    // A relative path is made absolute against the process's current directory at the moment url()
    // is called.
    case Kind::File: return QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath());
    case Kind::Url: return QUrl(location);
    case Kind::Asset: return QUrl(QStringLiteral("qrc:/") + location);
    }
    return {};
}

MediaItem mediaItem(const QString &id, const QString &title, const QString &album) {
    return MediaItem{id, title, album, true};
}

AudioSource localAudio(const QString &path, const QString &album, const QString &title) {
    return AudioSource{AudioSource::Kind::File, path, mediaItem(path, title, album)};
}

AudioSource remoteAudio(const QString &url, const QString &album, const QString &title) {
    return AudioSource{AudioSource::Kind::Url, url, mediaItem(url, title, album)};
}

AudioSource assetAudio(const QString &path) {
    return AudioSource{AudioSource::Kind::Asset, path,
                       mediaItem(path, QStringLiteral("Listening Test 1"), QStringLiteral("Listening"))};
}

QString audioTitle(const QString &text) {
    const QString t = trimmed(ecma::replaceSpaceRuns(text, QStringLiteral(" ")), true, true);
    constexpr qsizetype kMax = 80;
    if (t.size() <= kMax)
        return t;
    // For a 100-unit title, cut starts at 80; if unit 80 is a high surrogate, cut drops to 79 so
    // the pair stays whole, and any spaces the cut leaves at the end are trimmed before the
    // ellipsis, so the result is at most 81 units.
    qsizetype cut = kMax;
    // Never keep half of a surrogate pair.
    if (t.at(cut - 1).isHighSurrogate())
        --cut;
    return trimmed(t.left(cut), false, true) + QChar(0x2026);
}
