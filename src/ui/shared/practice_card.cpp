/*
 * Builds the practice card: a widget that pads one child inside a rounded, shadowed card. It also
 * provides helpers for a divider line, a standard card shell and a progress card. The card's outer
 * layout insets a body widget by margin plus padding, and paintEvent() draws the card look through
 * paintPracticeCard() inside the margin. resizeEvent() masks the body to the rounded shape when
 * any padding side is smaller than the radius. practiceProgressCard() stacks a title, a BarChart
 * of the states and a total label, then wraps them in practiceCardShell().
 */
#include "ui/shared/practice_card.h"

#include "ui/shared/bar_chart.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// ----------------------------------------------------------------- PracticeCard

PracticeCard::PracticeCard(QWidget *child, QMargins padding, std::optional<QMargins> margin, double radius,
                           QWidget *parent)
    : QWidget(parent), m_child(child), m_body(new QWidget(this)), m_padding(padding),
      m_margin(margin.value_or(QMargins())), m_radius(radius) {
    // The body is inset by margin and padding together: the margin lies outside the drawn card,
    // and the padding lies inside it.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(m_margin + m_padding);
    outer->setSpacing(0);
    outer->addWidget(m_body);
    // The child sits in m_body rather than directly in the card, so the mask set in resizeEvent()
    // cuts only the content and never the card's own painting.
    auto *inner = new QVBoxLayout(m_body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    if (child)
        inner->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The card is the widget rect minus the margin; the card fill leaves the margin unpainted.
QRectF PracticeCard::cardRect() const { return QRectF(rect().marginsRemoved(m_margin)); }

void PracticeCard::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Content that reaches into the rounded corners is cut to the card's shape.
    const QRectF card = cardRect();
    const QRect body = m_body->geometry();
    // Masks are in the masked widget's own coordinates, so the card rect is moved into m_body's
    // frame; with the body at (20, 20), the shape starts at (-20, -20).
    const QRectF shape = card.translated(-body.topLeft());
    // If every padding side is at least the radius, content cannot reach the corners and the mask
    // is cleared; otherwise the rounded path is flattened to an integer polygon for QRegion, which
    // gives a hard edge.
    if (m_padding.left() < m_radius || m_padding.top() < m_radius || m_padding.right() < m_radius ||
        m_padding.bottom() < m_radius)
        m_body->setMask(QRegion(roundedPath(shape, m_radius).toFillPolygon().toPolygon()));
    else
        m_body->clearMask();
}

// The returned frame has no parent, so the caller owns it; its colour is read from the theme of
// context once, at creation.
QWidget *practiceDivider(const QWidget *context) {
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, PracticeTheme(context).practiceBorder());
    line->setPalette(pal);
    return line;
}

PracticeCard *practiceCardShell(QWidget *child) { return new PracticeCard(child, QMargins(20, 20, 20, 20), std::nullopt, 20); }

void paintPracticeCard(QPainter &p, const QRectF &card, double radius, const PracticeTheme &t) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Shadow alpha is 60 on dark themes and 10 on light themes.
    paintSoftShadow(p, card, radius, QColor(0, 0, 0, t.isDark() ? 60 : 10), 6, 16);
    // The 1 px border as a fill under the card's fill: filling is much cheaper than stroking.
    p.setPen(Qt::NoPen);
    p.setBrush(t.practiceBorder());
    p.drawRoundedRect(card, radius, radius);
    p.setBrush(t.practiceCard());
    // The fill is inset 1 px with a radius 1 smaller, so the border band stays an even 1 px,
    // including around the corners.
    p.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.restore();
}

void PracticeCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintPracticeCard(p, cardRect(), m_radius, PracticeTheme(this));
}

PracticeCard *practiceProgressCard(const QList<Segment> &states, const QString &total, const QWidget *context,
                                   const ProgressCardLook &look) {
    const PracticeTheme t(context);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Title, spacing, chart, spacing and total run top to bottom, with sizes taken from look.
    col->addWidget(practiceLabel(QStringLiteral("Your progress"), look.titlePx, QFont::Bold, t.headingText()));
    col->addSpacing(look.aboveChart);
    auto *chart = new BarChart(states);
    // Object names let other code find the chart, the total and the card.
    chart->setObjectName(QStringLiteral("progressChart"));
    col->addWidget(chart);
    col->addSpacing(look.belowChart);
    auto *totalLabel = practiceLabel(total, look.totalPx, QFont::Normal, t.mutedText());
    totalLabel->setObjectName(QStringLiteral("progressTotal"));
    col->addWidget(totalLabel);
    // The card is created without a parent; the caller must add it to a layout or delete it.
    auto *card = practiceCardShell(body);
    card->setObjectName(QStringLiteral("progressCard"));
    return card;
}
