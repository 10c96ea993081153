/*
 * Builds the full-page figure view once from a task: a top bar with a back button and a title,
 * over a scroll area that holds a ChartFigureView when the task has a figure. The page paints its
 * own white background, and the scroll viewport does not fill its own, so the figure sits on white
 * in both themes. The bar's widgets use chartInk() instead of theme colours for the same reason.
 * figure() stays null for a task without a figure.
 */
#include "ui/mocktest/writing/writing_figure_viewer.h"

#include "core/mocktest/writing/chart_geometry.h"
#include "ui/mocktest/writing/chart_figure_view.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_label.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

WritingFigureViewer::WritingFigureViewer(const WritingTask &task, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("figureViewer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The bar is white with dark text, like the page.
    auto *bar = new QWidget(this);
    bar->setMinimumHeight(AppBar::barHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 16, 4);
    row->setSpacing(4);
    auto *back = new IconButton(Icons::ArrowBack, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("figureBack"));
    back->setColor(chartInk());
    back->setFocusRingColor(QColor::fromRgba(0xFF258786));
    // Leaving goes through Navigator::maybePop with this page as the context.
    connect(back, &QAbstractButton::clicked, this, [this] { Navigator::maybePop(this); });
    m_back = back;
    row->addWidget(back, 0, Qt::AlignVCenter);
    auto *title = namedLabel(QStringLiteral("figureTitle"), bar, QStringLiteral("Task %1 figure").arg(task.number),
                             FontRole(18, QFont::Bold));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, chartInk());
    // The title's colour is fixed through its palette, so it ignores theme changes.
    title->setPalette(pal);
    row->addWidget(title, 1, Qt::AlignVCenter);
    layout->addWidget(bar);

    // Created without a parent; practiceScroll takes the content widget and places it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Only a task with a figure gets a chart view; otherwise the column holds just the stretch and
    // figure() returns null.
    if (task.figure) {
        m_figure = new ChartFigureView(*task.figure, FigureSizes{280, 320, 820}, content);
        column->addWidget(m_figure);
    }
    // The stretch keeps the figure at the top when it is shorter than the viewport.
    column->addStretch(1);
    QScrollArea *scroll = practiceScroll(content, QMargins(16, 8, 16, 32), 1200);
    // Without this the viewport would paint its palette background over the white that paintEvent
    // lays down.
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
}

void WritingFigureViewer::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // White whatever the theme, to match the white bar and the chart's dark ink.
    p.fillRect(rect(), Qt::white);
}
