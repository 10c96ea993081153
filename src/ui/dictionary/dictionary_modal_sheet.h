#pragma once

#include "core/audio/audio_player.h"
#include "core/dictionary/dictionary_entry.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QScrollArea;

// One dictionary entry as a sheet: the headword with its parts of speech, a
// chip per pronunciation that plays its clip on the shared player, and the
// numbered definitions with their examples. It only reads the entry; closing
// it stops the shared player, whatever that was playing.
class DictionaryModalSheet : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryModalSheet(DictionaryEntry entry, QWidget *parent = nullptr);
    ~DictionaryModalSheet() override;

    const DictionaryEntry &entry() const { return m_entry; }
    // The clip last started here, empty when none; a chip shows as playing
    // when its URL is this one and the player has been ready since.
    const QString &playingUrl() const { return _playingUrl; }
    bool isPlaying() const { return _isPlaying; }
    const QList<QAbstractButton *> &chips() const { return m_chips; }

    // Stops the shared player and plays the clip from its start; resolves
    // when play does. A URL other than http(s) is refused and logged.
    QCoro::Task<> _playPronunciation(QString url);

    bool hasHeightForWidth() const override { return true; }
    // The height that shows everything without scrolling.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static constexpr QRgb teal = 0xFF009688;
    static constexpr QRgb darkTeal = 0xFF00695C;
    static constexpr QRgb titleColor = 0xFF258786;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void onPlayerState(PlayerState state);
    static QCoro::Task<> tapChip(QPointer<DictionaryModalSheet> self, QString url, quint64 tap);
    void refreshChips();
    void restyle();
    void relayout();
    QWidget *buildHeader();
    QWidget *buildPronunciations();
    QWidget *buildDefinitionCard(int index, const DictionaryDefinition &definition);

    DictionaryEntry m_entry;
    QPointer<AudioPlayer> _player;
    QString _playingUrl;
    bool _isPlaying = false;
    quint64 m_tap = 0; // the latest chip tap; an older one that fails leaves the marks alone

    QWidget *m_header = nullptr;
    QWidget *m_pronunciations = nullptr;
    QScrollArea *m_list = nullptr;
    QWidget *m_listBody = nullptr;
    QList<QAbstractButton *> m_chips;
};

class BottomSheet;

// Opens the sheet for an entry over the window of context: at most 90 % of
// the window's width and height.
BottomSheet *openDictionaryModalSheet(const QWidget *context, DictionaryEntry entry);

// Looks a word up while a busy sheet stands over the window of context, then
// closes that sheet and shows the entry in a DictionaryModalSheet, or the
// snackbar "Error" with "Word not found" or the look-up's failure (in plain
// words when no dictionary server could be reached). Closes no overlay but
// its own busy sheet; once the user has closed that sheet, or context is
// gone, the answer is dropped. Never throws.
QCoro::Task<> showDictionaryModal(QWidget *context, QString word);
