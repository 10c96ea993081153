#include "core/sentences/controller_home_page.h"

#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/detach.h"
#include "core/base/files.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/net/download.h"
#include "core/sentences/sentence_audio.h"

#include <QFile>

void ControllerHomePage::setLoading(std::int64_t id, bool busy) {
    auto map = loading.get();
    map.insert(id, busy);
    loading.set(std::move(map));
}

ControllerHomePage &CTRLHomePage() {
    if (auto *c = Services::find<ControllerHomePage>())
        return *c;
    return Services::put(std::make_unique<ControllerHomePage>());
}

SentenceCardAudio::SentenceCardAudio(SentenceModel sentence, QObject *parent)
    : QObject(parent), m_sentence(std::move(sentence)) {
    // The shared player is created lazily; a card listens to it once it plays this sentence.
    CTRLHomePage().playingId.onChanged(this, [this] {
        if (CTRLHomePage().playingId.get() == m_sentence.originalId && !m_playerConnection)
            m_playerConnection = appAudioPlayer().playerState.onChanged(this, [this] { onPlayerState(); });
    });
    detach(checkFileExists(), QStringLiteral("Audio file check failed"));
}

SentenceCardAudio::~SentenceCardAudio() { QObject::disconnect(m_playerConnection); }

void SentenceCardAudio::setSentence(SentenceModel sentence) {
    m_sentence = std::move(sentence);
    emit changed();
}

std::int64_t SentenceCardAudio::plays() const { return std::max(m_localPlays.value_or(0), m_sentence.numOfPlaybacks); }

QCoro::Task<> SentenceCardAudio::checkFileExists() {
    QPointer<SentenceCardAudio> self(this);
    const QString path = co_await SentenceAudio::getMp3File(m_sentence.tag);
    if (self)
        self->setFileExists(QFile::exists(path));
}

void SentenceCardAudio::setFileExists(bool exists) {
    const bool was = stored();
    m_fileExists = exists;
    emit changed();
    if (was != exists)
        emit storedChanged();
}

QString SentenceCardAudio::failureText(const QString &error, AudioFailure failure) {
    return failure == AudioFailure::SoundSystem ? error : QStringLiteral("The clip could not be played.");
}

void SentenceCardAudio::onPlayerState() {
    AudioPlayer &player = appAudioPlayer();
    const PlayerState s = player.state();
    if (!s.playing && s.processingState == ProcessingState::Idle && !player.lastError().isEmpty() &&
        CTRLHomePage().playingId.get() == m_sentence.originalId) {
        // Stopped by a failure (the sound system went away): said, and no longer playing.
        CTRLHomePage().playingId.set(-1);
        emit playFailed(failureText(player.lastError(), player.lastFailure()));
        return;
    }
    if (s.processingState != ProcessingState::Completed || !s.playing)
        return;
    if (CTRLHomePage().playingId.get() != m_sentence.originalId || m_counting)
        return;
    // Set before the first await: a repeated completion event must not count twice.
    m_counting = true;
    detach(countFinishedPlay(QPointer<SentenceCardAudio>(this), m_sentence.originalId),
           QStringLiteral("Counting a play failed"));
}

QCoro::Task<> SentenceCardAudio::countFinishedPlay(QPointer<SentenceCardAudio> self, std::int64_t id) {
    std::optional<SentenceModel> row;
    try {
        co_await DatabaseService::incrementPlaybacks(id);
        row = co_await DatabaseService::getSentenceByOriginalId(id);
    } catch (...) {
        // The count stays as stored; the card no longer shows this clip as playing.
        if (CTRLHomePage().playingId.get() == id)
            CTRLHomePage().playingId.set(-1);
        if (self)
            self->m_counting = false;
        throw;
    }
    // Another card may have started playing while the count was written.
    if (CTRLHomePage().playingId.get() == id)
        CTRLHomePage().playingId.set(-1);
    if (!self)
        co_return;
    self->m_counting = false;
    self->m_localPlays = row ? row->numOfPlaybacks : self->plays() + 1;
    if (row)
        self->m_sentence.numOfPlaybacks = row->numOfPlaybacks;
    emit self->changed();
    if (self->onPlayed)
        self->onPlayed();
}

QCoro::Task<> SentenceCardAudio::tapPlay() { return runTap(QPointer<SentenceCardAudio>(this), m_sentence); }

void SentenceCardAudio::markStored(QPointer<SentenceCardAudio> self, std::int64_t id) {
    if (self)
        self->setFileExists(true);
    CTRLHomePage().setLoading(id, false);
}

QCoro::Task<> SentenceCardAudio::playStored(QPointer<SentenceCardAudio> self, std::int64_t id, QString path,
                                            QString english) {
    try {
        co_await loadStoredClip(appAudioPlayer(), localAudio(path, QStringLiteral("Sentences"), audioTitle(english)));
    } catch (const AudioLoadInterrupted &) {
        // Another tap set a newer source first: that one plays, and this clip is fine as it is.
        co_return;
    } catch (const AudioLoadError &e) {
        // No sound system to play on: said; a download or speech would not help.
        if (e.failure() == AudioFailure::SoundSystem) {
            if (self)
                emit self->playFailed(e.message());
            co_return;
        }
        // The file was no clip and is gone: the card shows it missing, and the next tap fetches it.
        if (self && !QFile::exists(path))
            self->setFileExists(false);
        throw;
    }
    CTRLHomePage().playingId.set(id);
    // Playing runs until the clip stops; nobody waits for that here.
    detach(appAudioPlayer().play(), QStringLiteral("Playback failed"));
}

QCoro::Task<> SentenceCardAudio::speechPath(QPointer<SentenceCardAudio> self, SentenceModel sentence, QString path) {
    const std::int64_t id = sentence.originalId;
    SentenceAudio::SpeechRequest request;
    request.input = sentence.english;
    request.langCode = QStringLiteral("en-us");
    // The tag's file gets this request's own answer, not speech.mp3, which a
    // synthesis running at the same time may have replaced already.
    if (!co_await SentenceAudio::synthesize(request, path)) {
        CTRLHomePage().setLoading(id, false);
        co_return;
    }
    markStored(self, id);
    co_await playStored(self, id, path, sentence.english);
}

QCoro::Task<> SentenceCardAudio::runTap(QPointer<SentenceCardAudio> self, SentenceModel sentence) {
    const std::int64_t id = sentence.originalId;
    auto &ctrl = CTRLHomePage();
    const QString path = co_await SentenceAudio::getMp3File(sentence.tag);
    if (ctrl.playingId.get() == id) {
        co_await appAudioPlayer().pause();
        ctrl.playingId.set(-1);
        co_return;
    }
    if (QFile::exists(path)) {
        co_await playStored(self, id, path, sentence.english);
        co_return;
    }
    ctrl.setLoading(id, true);
    bool firstFailed = false;
    try {
        const bool stored = co_await downloadFile(QUrl(RegionService::sentenceAudioUrl(sentence.tag)), path);
        if (stored) {
            markStored(self, id);
            co_await playStored(self, id, path, sentence.english);
        } else {
            co_await speechPath(self, sentence, path);
        }
    } catch (const std::exception &) {
        firstFailed = true;
    }
    if (!firstFailed)
        co_return;
    // One more try with speech synthesis alone.
    try {
        co_await speechPath(self, sentence, path);
    } catch (const std::exception &e) {
        ctrl.setLoading(id, false);
        logError(errorText(e));
    }
}
