#pragma once

#include "core/idioms/idiom_practice_model.h"

#include <QWidget>
#include <functional>

class QScrollArea;

// The end of an idiom practice session: the ring of Struggled / Hard / Good /
// Easy with its legend, the idioms worth another look, "Done" and "Practice
// again"; or, when the session found nothing to practise, an empty state
// with "Do a lap".
class IdiomPracticeSummaryView : public QWidget {
    Q_OBJECT
public:
    IdiomPracticeSummaryView(IdiomPracticeModel *model, std::function<void()> onClose, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QWidget *_emptyState();
    QWidget *_needsWorkTile(const IdiomPracticeModel::Result &result);
    QWidget *_legend(const QString &label, int count, const QColor &color);

    IdiomPracticeModel *m_model;
    std::function<void()> m_onClose;
    QScrollArea *m_scroll = nullptr;
};
