/*
 * Drives a word card's pronunciation button from VocabController state. The constructor wires a
 * click that looks up the full word by id in the controller's word list, falls back to a model
 * holding only the id and text, and hands it to playWord without waiting on the result. setWord
 * keeps just the id and text. refresh derives the busy and playing looks from the controller's
 * download set and playing id, and runs on setWord, on either of those changing and on palette
 * changes.
 */
#include "ui/vocabulary/vocab_audio_button.h"

#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/vocabulary/vocab_controller.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/control_paint.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>

namespace {
constexpr int kIconPx = 27, kSpinnerPx = 22;
} // namespace

VocabAudioButton::VocabAudioButton(QWidget *parent)
    : IconButton(Icons::VolumeUp, QStringLiteral("Pronounce"), parent), m_controller(Services::find<VocabController>()),
      m_spinner(new BusyIndicator(kSpinnerPx, this)) {
    setObjectName(QStringLiteral("audioButton"));
    setSizes(kIconPx, side);
    setFixedSize(side, side);
    // Centres the spinner on the button: (40 - 22) / 2 = 9 pixels from each edge.
    m_spinner->move((side - kSpinnerPx) / 2, (side - kSpinnerPx) / 2);
    m_spinner->hide();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // No controller, no word (id -1) or a download already under way: the tap does nothing.
        if (!m_controller || m_id < 0 || isBusy())
            return;
        const auto &words = m_controller->words.get();
        auto it = std::find_if(words.begin(), words.end(), [this](const VocabModel &w) { return w.originalId == m_id; });
        VocabModel word;
        if (it != words.end()) {
            word = *it;
        } else {
            word.originalId = m_id;
            word.word = m_word;
        }
        detach(m_controller->playWord(std::move(word)), QStringLiteral("Playing a pronunciation failed"));
    });
    if (m_controller) {
        m_controller->playingId.onChanged(this, [this] { refresh(); });
        m_controller->downloading.onChanged(this, [this] { refresh(); });
    }
    refresh();
}

void VocabAudioButton::setWord(const VocabModel *word) {
    m_id = word ? word->originalId : -1;
    m_word = word ? word->word : QString();
    refresh();
}

void VocabAudioButton::refresh() {
    const PracticeTheme t(this);
    // Both flags need a controller and an id of 0 or more, so an unbound button is never busy or
    // playing.
    const bool busy = m_controller && m_id >= 0 && m_controller->isDownloading(m_id);
    m_playing = m_controller && m_id >= 0 && m_controller->playingId.get() == m_id;
    // Busy, it keeps the focus (the list stays at the open word) and ignores presses.
    setBusy(busy);
    m_spinner->setVisible(busy);
    m_spinner->setColor(t.practiceAccent());
    setColor(t.practiceAccent());
    setGlyph(m_playing ? Icons::PauseCircle : Icons::VolumeUp);
    update();
}

void VocabAudioButton::changeEvent(QEvent *e) {
    IconButton::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        refresh();
}
