#pragma once

#include "core/vocabulary/vocab_practice_model.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// The vocabulary practice setup screen: the due banner, the pool chips, the
// number of words (or the struggled words to tick), the mode tiles, "Start
// practice" and the progress card. It is built again whenever a choice
// changes, keeping its scroll position and the keyboard focus.
class VocabPracticeSetupView : public QWidget {
    Q_OBJECT
public:
    explicit VocabPracticeSetupView(VocabPracticeModel *model, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }

    struct PoolInfo {
        VocabPool pool;
        int icon; // Icons::Glyph
    };
    static const QList<PoolInfo> &pools();

private:
    void rebuild();
    QWidget *buildContent();
    QWidget *dueBanner(int due);
    QWidget *_poolChip(VocabPool pool, int icon);
    QWidget *_modeTile(VocabMode mode);
    QWidget *_struggledList();
    QWidget *_progressCard(const VocabProgress &progress);

    VocabPracticeModel *m_model;
    QScrollArea *m_scroll;
    QVBoxLayout *m_holder = nullptr;
    QWidget *m_content = nullptr;
};
