#pragma once

#include "core/mocktest/writing/figure_sizes.h"

#include <QWidget>

struct ChartFigure;

// The figure of a writing task: its charts, each with its title and legend,
// in boxes that flow in centred rows (two pies share a row once both fit at
// the smallest chart width). Dark ink on white in both themes. Its height
// follows from its width.
//
//     auto *figure = new ChartFigureView(*task.figure, {280, 200, 550});
class ChartFigureView : public QWidget {
    Q_OBJECT
public:
    ChartFigureView(const ChartFigure &figure, FigureSizes sizes, QWidget *parent = nullptr);

    const FigureSizes &sizes() const { return m_sizes; }
    // The chart cards, in the figure's order.
    QList<QWidget *> cards() const { return m_cards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    // Lays the cards out at a width; returns the height used.
    int place(int width, bool apply) const;

    const ChartFigure &m_figure;
    FigureSizes m_sizes;
    QList<QWidget *> m_cards;
};
