#pragma once

#include "core/sentences/sentence_practice_model.h"
#include "ui/shared/icons.h"

#include <QWidget>
#include <functional>

class QScrollArea;

// The practice setup screen: the podcast tile, the due banner, the seven
// mode tiles, "Start practice" and the progress card.
class PracticeSetupView : public QWidget {
    Q_OBJECT
public:
    PracticeSetupView(SentencePracticeModel *model, int sentenceCount, std::function<void()> onPodcast,
                      QWidget *parent = nullptr);

    // Title and subtitle of each mode tile, in the order shown.
    struct ModeInfo {
        PracticeMode mode;
        Icons::Glyph icon;
        QString title;
        QString subtitle;
    };
    static const QList<ModeInfo> &modes();

    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QWidget *podcastTile(int sentenceCount);
    QWidget *dueBanner(int due);
    QWidget *modeTile(const ModeInfo &info);
    QWidget *progressCard(const PracticeProgress &progress);

    SentencePracticeModel *m_model;
    std::function<void()> m_onPodcast;
    QScrollArea *m_scroll;
};
