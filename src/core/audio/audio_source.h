#pragma once

#include <QString>
#include <QUrl>

// Processing state of the player, apart from whether it wants to play.
enum class ProcessingState { Idle, Loading, Buffering, Ready, Completed };

QString processingStateName(ProcessingState s);

// What screens watch: the playing flag is the request to play (set by play,
// cleared by pause and stop), the processing state is what the media does.
struct PlayerState {
    bool playing = false;
    ProcessingState processingState = ProcessingState::Idle;
    bool operator==(const PlayerState &) const = default;
};

// The tag every source carries; shown by the desktop's media controls.
struct MediaItem {
    QString id;
    QString title;
    QString album;
    bool playable = true;
    bool operator==(const MediaItem &) const = default;
};

struct AudioSource {
    enum class Kind { File, Url, Asset };
    Kind kind = Kind::File;
    QString location; // path, URL or asset path
    MediaItem tag;

    // The URL handed to the backend (file://, http(s)://, qrc:/).
    QUrl url() const;
};

MediaItem mediaItem(const QString &id, const QString &title, const QString &album);
AudioSource localAudio(const QString &path, const QString &album, const QString &title);
AudioSource remoteAudio(const QString &url, const QString &album, const QString &title);
AudioSource assetAudio(const QString &path);

// A sentence as a one-line media title of at most 80 UTF-16 units plus "…".
QString audioTitle(const QString &text);
