#pragma once

#include "ui/shared/icon_button.h"

#include <cstdint>

class BusyIndicator;
class VocabController;
struct VocabModel;

// The pronunciation button of a word card, 40 by 40: a speaker, a pause sign
// while the word plays, and a spinner while its file is fetched (the button is
// busy then: it ignores taps and keeps the focus). A tap plays or pauses the word through VocabController;
// the looks follow the controller's playing mark and downloads.
class VocabAudioButton : public IconButton {
    Q_OBJECT
public:
    explicit VocabAudioButton(QWidget *parent = nullptr);

    // The word the button plays; none leaves it idle.
    void setWord(const VocabModel *word);
    std::int64_t wordId() const { return m_id; }
    bool playing() const { return m_playing; }

    static constexpr int side = 40;

protected:
    void changeEvent(QEvent *e) override;

private:
    void refresh();

    VocabController *m_controller;
    std::int64_t m_id = -1;
    QString m_word;
    bool m_playing = false;
    BusyIndicator *m_spinner;
};
