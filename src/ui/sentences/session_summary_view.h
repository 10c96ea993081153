#pragma once

#include "core/sentences/sentence_practice_model.h"

#include <QWidget>
#include <functional>

class QScrollArea;

// The end of a practice session: the ring of Struggled / Good / Easy with its
// legend, the sentences worth another look, "Done" and "Practice again"; or,
// when nothing was graded, "All caught up!" with another lap.
class SessionSummaryView : public QWidget {
    Q_OBJECT
public:
    SessionSummaryView(SentencePracticeModel *model, std::function<void()> onClose, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QWidget *_emptyState();
    QWidget *_needsWorkTile(const SentencePracticeModel::Result &result);
    QWidget *_legend(const QString &label, int count, const QColor &color);

    SentencePracticeModel *m_model;
    std::function<void()> m_onClose;
    QScrollArea *m_scroll = nullptr;
};
