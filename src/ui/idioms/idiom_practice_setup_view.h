#pragma once

#include "core/idioms/idiom_practice_model.h"
#include "ui/shared/icons.h"

#include <QWidget>

class QScrollArea;

// The idiom practice setup screen: the banner of idioms in learning, the
// five mode tiles, "Start practice" and the progress card.
class IdiomPracticeSetupView : public QWidget {
    Q_OBJECT
public:
    explicit IdiomPracticeSetupView(IdiomPracticeModel *model, QWidget *parent = nullptr);

    struct ModeInfo {
        IdiomMode mode;
        Icons::Glyph icon;
        QString title;
        QString subtitle;
    };
    // The tiles in the order shown.
    static const QList<ModeInfo> &modes();

    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QWidget *learningBanner(int learning);
    QWidget *_modeTile(const ModeInfo &info);
    QWidget *_progressCard(const IdiomProgress &progress);

    IdiomPracticeModel *m_model;
    QScrollArea *m_scroll;
};
