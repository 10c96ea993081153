#pragma once

#include "core/vocabulary/vocab_practice_model.h"

#include <QWidget>
#include <functional>

class QScrollArea;

// The end of a vocabulary session: the ring of Struggled / Hard / Good / Easy
// with its legend, the words worth another look, "Done" and "Practice again";
// or, when the session had no cards, "All caught up!" with another lap.
class VocabPracticeSummaryView : public QWidget {
    Q_OBJECT
public:
    VocabPracticeSummaryView(VocabPracticeModel *model, std::function<void()> onClose, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QWidget *_emptyState();
    QWidget *_needsWorkTile(const VocabPracticeModel::Result &result);
    QWidget *_legend(const QString &label, int count, const QColor &color);

    VocabPracticeModel *m_model;
    std::function<void()> m_onClose;
    QScrollArea *m_scroll = nullptr;
};
