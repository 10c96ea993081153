#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class QVBoxLayout;
struct SpeakingMoment;
struct SpeakingPart;
struct SpeakingTest;

// Every prompt of one speaking test that has model answers, part by part; a
// prompt opens its SpeakingSamplesSheet. The briefing's "Skip to samples"
// pushes it, so the answers can be read without sitting the interview.
class SpeakingSamplesPage : public QWidget {
    Q_OBJECT
public:
    explicit SpeakingSamplesPage(const SpeakingTest &test, QWidget *parent = nullptr);
    ~SpeakingSamplesPage() override;

    const SpeakingTest &test() const { return *m_test; }
    // The prompt cards, in order (for the keyboard and tests).
    QList<QWidget *> promptCards() const { return m_cards; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void addPartSection(QVBoxLayout *column, const SpeakingPart &part, const std::vector<SpeakingMoment> &moments);
    QWidget *promptCard(const SpeakingMoment &moment);

    std::unique_ptr<const SpeakingTest> m_test;
    std::vector<SpeakingMoment> m_moments;
    QList<QWidget *> m_cards;
};
