#pragma once

#include "core/base/observable.h"
#include "core/models/vocab_model.h"

#include <QCoroTask>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <vector>

class AudioPlayer;

// Screen-wide state of the vocabulary list: the words as last loaded, how
// many are being learned (the tab badge), and the pronunciation that plays.
// Every change of a word goes to the database and ends by reading that word
// again into the list. Registered once at start-up: registration counts the
// words in learning and starts the first load after the first frame.
class VocabController : public QObject {
    Q_OBJECT
public:
    VocabController();
    ~VocabController() override;

    Observable<std::vector<VocabModel>> words;
    Observable<int> learningCount{0};
    // originalId of the word whose pronunciation was started last; -1 for none.
    Observable<std::int64_t> playingId{-1};
    // True for a word while its pronunciation file is being fetched.
    Observable<QMap<std::int64_t, bool>> downloading;

    bool isDownloading(std::int64_t id) const { return downloading.get().value(id, false); }

    void onStart();

    QCoro::Task<> load();
    QCoro::Task<> toggleFavorite(std::int64_t id);
    // none -> learning -> learned -> none.
    QCoro::Task<> cycleLearning(std::int64_t id);
    // A review `days` days ahead at the reminder hour, with its reminder.
    QCoro::Task<> scheduleReview(VocabModel word, int days);
    QCoro::Task<> clearReview(std::int64_t id);
    // Pauses the word when it plays; otherwise plays its stored file, or
    // fetches the file first. A failed fetch asks for a message.
    QCoro::Task<> playWord(VocabModel word);

    // The key of a word's file and download: the word trimmed and lower-cased;
    // "" when there is none or it could reach outside the folder.
    static QString _audioKey(const QString &word);
    // <documents>/vocab_<key>.mp3
    static QString _audioFile(const QString &key);
    // Today at the reminder hour plus days times 24 hours.
    static QDateTime reviewDate(int days, int hour);

signals:
    // A snackbar for the user (the vocabulary tab shows it).
    void messageRequested(const QString &title, const QString &message);

private:
    void setDownloading(std::int64_t id, bool busy);
    void watchPlayer();
    void onPlayerState();
    static QCoro::Task<> runLoad(QPointer<VocabController> self, bool inSlices = false);
    static QCoro::Task<> runCountLearning(QPointer<VocabController> self);
    // Reads one word again into the list (all of them when the list lacks it).
    static QCoro::Task<> runRefreshRow(QPointer<VocabController> self, std::int64_t id);
    // Shows rows as the list with their learning count.
    void publish(std::vector<VocabModel> rows);
    static QCoro::Task<> runPlay(QPointer<VocabController> self, VocabModel word);
    // Throws when the file cannot be played.
    static QCoro::Task<> startPlaying(QPointer<VocabController> self, std::int64_t id, QString path, QString title);

    QString m_playingPath;
    QPointer<AudioPlayer> m_watched;
    QMetaObject::Connection m_playerConnection;
    quint64 m_loadGeneration = 0;
    int m_loadsRunning = 0;
};
