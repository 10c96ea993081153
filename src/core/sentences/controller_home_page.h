#pragma once

#include "core/audio/audio_failure.h"
#include "core/base/observable.h"
#include "core/models/sentence_model.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

// The home list's playback state, shared by every card.
class ControllerHomePage {
public:
    // The sentence the list started playing; -1 when none.
    Observable<std::int64_t> playingId{-1};
    // Cards whose download or speech synthesis is running.
    Observable<QMap<std::int64_t, bool>> loading;

    bool isLoading(std::int64_t id) const { return loading.get().value(id, false); }
    void setLoading(std::int64_t id, bool busy);
};

// The controller, created and registered on first use.
ControllerHomePage &CTRLHomePage();

// The audio side of one sentence card: its file check, the play tap with its
// download and speech fallbacks, and counting a play that ran to its end.
class SentenceCardAudio : public QObject {
    Q_OBJECT
public:
    explicit SentenceCardAudio(SentenceModel sentence, QObject *parent = nullptr);
    ~SentenceCardAudio() override;

    const SentenceModel &sentence() const { return m_sentence; }
    void setSentence(SentenceModel sentence);

    // Unknown until the first check ends.
    std::optional<bool> fileExists() const { return m_fileExists; }
    // The count shown: the larger of the card's own count and the stored one.
    std::int64_t plays() const;

    // Runs after the card counted a finished play.
    std::function<void()> onPlayed;

    QCoro::Task<> checkFileExists();
    QCoro::Task<> tapPlay();
    // The file is known to be stored.
    bool stored() const { return m_fileExists.value_or(false); }

signals:
    void changed();
    // Whether the file is known to be stored flipped (the card shows its tune button then).
    void storedChanged();
    // This card's clip could not be played, or stopped before its end: why,
    // in words for the learner.
    void playFailed(const QString &why);

private:
    static QString failureText(const QString &error, AudioFailure failure);
    void onPlayerState();
    static QCoro::Task<> countFinishedPlay(QPointer<SentenceCardAudio> self, std::int64_t id);
    static QCoro::Task<> runTap(QPointer<SentenceCardAudio> self, SentenceModel sentence);
    // The file is stored now: the card knows it and is no longer busy.
    static void markStored(QPointer<SentenceCardAudio> self, std::int64_t id);
    static QCoro::Task<> playStored(QPointer<SentenceCardAudio> self, std::int64_t id, QString path, QString english);
    static QCoro::Task<> speechPath(QPointer<SentenceCardAudio> self, SentenceModel sentence, QString path);
    void setFileExists(bool exists);

    SentenceModel m_sentence;
    std::optional<bool> m_fileExists;
    std::optional<std::int64_t> m_localPlays;
    bool m_counting = false;
    QMetaObject::Connection m_playerConnection;
};
