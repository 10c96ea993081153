#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/segment.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

// The card look on its own, for cards painted by their owner: soft shadow,
// practiceCard fill, 1 px practiceBorder, corners of radius.
void paintPracticeCard(QPainter &p, const QRectF &card, double radius, const PracticeTheme &theme);

// The 1 px practiceBorder line that parts the sections of a card.
QWidget *practiceDivider(const QWidget *context);

// A full-width rounded card with a soft shadow; content is clipped to it.
class PracticeCard : public QWidget {
    Q_OBJECT
public:
    PracticeCard(QWidget *child, QMargins padding, std::optional<QMargins> margin = std::nullopt, double radius = 16,
                 QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    QMargins padding() const { return m_padding; }
    QMargins margin() const { return m_margin; }
    double radius() const { return m_radius; }
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_child;
    QWidget *m_body;
    QMargins m_padding;
    QMargins m_margin;
    double m_radius;
};

// The practice card around a setup, card or summary block: padding 20, radius 20.
PracticeCard *practiceCardShell(QWidget *child);

// Sizes of a progress card: the title's and the total's, and the space
// above and below the chart.
struct ProgressCardLook {
    double titlePx = 15;
    double totalPx = 12;
    int aboveChart = 14;
    int belowChart = 14;
};

// The progress card of a practice setup screen: "Your progress", a bar for
// each learning state and the total under them.
PracticeCard *practiceProgressCard(const QList<Segment> &states, const QString &total, const QWidget *context,
                                   const ProgressCardLook &look = {});
