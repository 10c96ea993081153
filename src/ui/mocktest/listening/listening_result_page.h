#pragma once

#include "core/mocktest/gap_texts.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <QWidget>
#include <memory>
#include <vector>

class BottomTabBar;
class ListeningResult;
class QScrollArea;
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
    // The block views of a part, made now if it has not been shown yet.
    QList<QuestionBlockView *> blockViews(int part);
    int partIndex() const { return m_index; }
    void showPart(int index);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QScrollArea *partArea(int index);

    std::unique_ptr<ListeningResult> m_result;
    // Its own copy: a part is made after the test page (and its paper) may have gone.
    std::vector<ListeningPart> m_testParts;
    TestAnswers m_answers;
    GapTexts m_gapTexts;
    ScoreHeader *m_header;
    QStackedWidget *m_parts;
    BottomTabBar *m_tabs;
    std::vector<QScrollArea *> m_partViews; // by part; null until first shown
    QList<QList<QuestionBlockView *>> m_views;
    int m_index = 0;
};
