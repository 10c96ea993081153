#pragma once

#include "core/mocktest/gap_texts.h"
#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <QWidget>
#include <memory>

class BottomTabBar;
class ListeningResult;
class QStackedWidget;
class QuestionBlockView;
class ScoreHeader;
struct ListeningTest;

// A submitted listening paper: the score, the estimated band and the
// accuracy on top, then the part on screen with every answer marked against
// the key, and the parts as bottom tabs whose badges count the right
// answers (green when a part is all right). Back returns to the list.
class ListeningResultPage : public QWidget {
    Q_OBJECT
public:
    ListeningResultPage(const ListeningTest &test, TestAnswers answers, TestScore score, QWidget *parent = nullptr);
    ~ListeningResultPage() override;

    const ListeningResult &result() const { return *m_result; }
    ScoreHeader *header() const { return m_header; }
    BottomTabBar *tabBar() const { return m_tabs; }
    QList<QuestionBlockView *> blockViews(int part) const { return m_views.value(part); }
    int partIndex() const;
    void showPart(int index);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::unique_ptr<ListeningResult> m_result;
    TestAnswers m_answers;
    GapTexts m_gapTexts;
    ScoreHeader *m_header;
    QStackedWidget *m_parts;
    BottomTabBar *m_tabs;
    QList<QList<QuestionBlockView *>> m_views;
};
