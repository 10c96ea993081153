#pragma once

#include "ui/shared/icons.h"

#include <QWidget>
#include <functional>

class BottomSheet;
class QVBoxLayout;
class QScrollArea;

// The sheet a test list opens on a paper before it starts: "Before you
// start", the rules of the attempt, a filled button in the skill's colour
// that starts the test and, under it, any text buttons (the answers, the
// samples). Every button closes the sheet first, then runs its action;
// dismissing the sheet runs nothing. It grows with its rules and scrolls
// when the window is too short for them.
//
//     auto *briefing = new BriefingSheet;
//     briefing->addRule(Icons::Timer, QStringLiteral("You get 40 minutes."));
//     briefing->setStart(QStringLiteral("Start test"), Icons::Headphones, MockTestColors::accent(),
//                        [list] { if (list) Navigator::push(list, new ListeningTestPage(test)); });
//     openBriefingSheet(list, briefing);
class BriefingSheet : public QWidget {
    Q_OBJECT
public:
    explicit BriefingSheet(QWidget *parent = nullptr);

    void addRule(Icons::Glyph icon, const QString &text);
    void setStart(const QString &label, Icons::Glyph icon, const QColor &color, std::function<void()> run);
    void addSecondary(const QString &label, Icons::Glyph icon, std::function<void()> run);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static constexpr double topRadius = 20;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // Closes the sheet, then runs.
    void closeThen(const std::function<void()> &run);

    QScrollArea *m_scroll;
    QWidget *m_body;
    QVBoxLayout *m_column;
    QVBoxLayout *m_rules;
    QVBoxLayout *m_buttons;
};

// Opens the briefing over the window that holds context.
BottomSheet *openBriefingSheet(const QWidget *context, BriefingSheet *briefing);
