#pragma once

#include "core/models/sentence_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class AudioPlayer;
class PlaybackControlModalState;

// What the opener of the playback sheet gives it. Every callback may be
// empty; its menu entry or button is then shown and does nothing.
struct PlaybackSheetActions {
    // After each play the sheet counted, with the sentence's stored row.
    std::function<void(const SentenceModel &)> onPlayed;
    // "Dictionary" in the word menu: looks the word up and shows the entry.
    std::function<QCoro::Task<>(QWidget *context, QString word)> onDictionary;
    // "Add to Notebook" in the word menu (the word) and "Add sentence to
    // Notebook" (the whole English text): a new notebook entry with that
    // headword, made from the sentence with this originalId.
    std::function<void(QWidget *context, QString headword, std::int64_t sourceSentenceId)> onAddToNotebook;
};

// The sheet for close listening to one sentence: its question and text with
// tappable words, the transport (steps of 1 and 3 s, play and pause, the
// position to the millisecond), an A-B range, the speed, repeat runs with a
// wait between plays, and the play count. Opening it starts no playback;
// closing it leaves the player as it is.
class PlaybackControlModal : public QWidget {
    Q_OBJECT
public:
    PlaybackControlModal(SentenceModel sentence, AudioPlayer &player, std::function<void()> onStatsChanged,
                         PlaybackSheetActions actions, QWidget *parent = nullptr);
    ~PlaybackControlModal() override;

    PlaybackControlModalState *state() const { return m_state; }

    // The two word actions of the tappable texts.
    void _copyWord(const QString &word);
    void _addToNotebook(const QString &word);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void build();
    void refresh();
    void refreshTransport();
    void restyle();
    void pressPlayPause();

    PlaybackControlModalState *m_state;
    AudioPlayer &m_player;
    PlaybackSheetActions m_actions;
    struct Parts;
    std::unique_ptr<Parts> d;
};

// Opens the sheet over the window of context for a sentence whose audio the
// shared player holds; reads the sentence's row first so the counts are
// current. Resolves when the sheet has closed.
QCoro::Task<> showPlaybackControlModal(QWidget *context, SentenceModel sentence, PlaybackSheetActions actions);
