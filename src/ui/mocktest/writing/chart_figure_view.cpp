/*
 * Lays out a writing task's figure as one card per chart, pie or line, each able to say how tall
 * it is at a given width. place() takes each box's width from chartBoxWidth, lets chartRows group
 * the boxes into rows, centres each row and gives it the height of its tallest card. It only
 * measures for heightForWidth() and moves the cards on resize or a font change. Cards keep
 * references to the chart specs, and m_cards[i] pairs with the figure's charts[i] because both are
 * filled in the same order.
 */
#include "ui/mocktest/writing/chart_figure_view.h"

#include "core/mocktest/writing/chart_geometry.h"
#include "ui/mocktest/writing/chart_painters.h"
#include "ui/mocktest/writing/writing_label.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace {
TextParagraph chartTitle(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(15, QFont::Bold);
    b.color = chartInk();
    b.alignment = Qt::AlignHCenter;
    return b;
}

TextParagraph legendText(const QString &text, bool bold = false) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(13.5, bold ? QFont::Bold : QFont::Normal);
    b.color = chartInk();
    return b;
}

// A card of the figure: its height follows from its width.
class ChartCard : public QWidget {
public:
    using QWidget::QWidget;
    // Must add up exactly the steps the card's paintEvent() draws, since place() sizes the card
    // from it before any painting.
    virtual int cardHeight(double width) const = 0;

protected:
    // The centred title at the top of the inner width; returns its bottom.
    static double paintTitle(QPainter &p, const QString &text, double pad, double inner) {
        const TextParagraph title = chartTitle(text);
        const double h = title.heightForWidth(inner);
        title.paint(p, QRectF(pad, pad, inner, h));
        return pad + h;
    }
};

// A pie: title, the pie in a centred square, a legend line per slice.
class PieChartCard : public ChartCard {
public:
    PieChartCard(const PieChartSpec &chart, double pieSize, QWidget *parent)
        : ChartCard(parent), m_chart(chart), m_pieSize(pieSize) {
        setObjectName(QStringLiteral("pieChartCard"));
        setAccessibleName(chart.title);
    }

    int cardHeight(double width) const override {
        const double inner = std::max(1.0, width - 2 * kPad);
        // The same stack paintEvent() walks: pad, title, 10 px gap, the pie's square, 12 px gap,
        // one legend line per slice, pad. At width 300 the inner width is 268, so a pieSize of 200
        // gives a 200 px square.
        double h = kPad + chartTitle(m_chart.title).heightForWidth(inner) + 10 + pieSide(inner) + 12;
        for (const PieSlice &slice : m_chart.slices)
            h += lineHeight(slice, inner);
        return int(std::ceil(h + kPad));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double inner = std::max(1.0, width() - 2 * kPad);
        double y = paintTitle(p, m_chart.title, kPad, inner) + 10;
        const double side = pieSide(inner);
        p.save();
        p.translate(kPad + (inner - side) / 2, y);
        PiePainter(m_chart).paint(p, QSizeF(side, side));
        p.restore();
        y += side + 12;
        for (const PieSlice &slice : m_chart.slices) {
            const double h = lineHeight(slice, inner);
            p.setPen(Qt::NoPen);
            p.setBrush(chartPaletteColor(slice.colorIndex));
            const TextParagraph value = legendText(trimChartValue(slice.value) + QLatin1Char('%'), true);
            const double valueW = value.naturalSize().width();
            // What is left for the slice's label after the 13 px swatch, two 8 px gaps and the
            // bold percentage, which keeps its natural width at the right edge.
            const double labelW = std::max(1.0, inner - 13 - 8 - 8 - valueW);
            const TextParagraph label = legendText(slice.label);
            const double firstLine = label.linePitch();
            // The swatch is centred on the label's first line, 3 px below the top of the legend
            // line, so it stays beside that line when the label wraps.
            p.drawRoundedRect(QRectF(kPad, y + 3 + (firstLine - 13) / 2, 13, 13), 3, 3);
            label.paint(p, QRectF(kPad + 13 + 8, y + 3, labelW, h - 6));
            value.paint(p, QRectF(kPad + inner - valueW, y + 3, valueW, firstLine));
            y += h;
        }
    }

private:
    static constexpr double kPad = 16;
    double pieSide(double inner) const { return std::min(inner, m_pieSize); }
    double lineHeight(const PieSlice &slice, double inner) const {
        const double valueW = legendText(trimChartValue(slice.value) + QLatin1Char('%'), true).naturalSize().width();
        // The 6 px covers 3 px above and below; a line is at least the swatch's 13 px tall, taller
        // when the label wraps in the same width paintEvent() gives it.
        return 6 + std::max(13.0, legendText(slice.label).heightForWidth(std::max(1.0, inner - 13 - 8 - 8 - valueW)));
    }

    const PieChartSpec &m_chart;
    double m_pieSize;
};

// A line chart: title, the plot box (width : height = 1.45), the legend of
// its series in wrapping rows.
class LineChartCard : public ChartCard {
public:
    LineChartCard(const LineChartSpec &chart, QWidget *parent) : ChartCard(parent), m_chart(chart) {
        setObjectName(QStringLiteral("lineChartCard"));
        setAccessibleName(chart.title);
    }

    int cardHeight(double width) const override {
        const double inner = std::max(1.0, width - 2 * kPad);
        // With 8 px padding each side, width 306 gives inner 290 and a plot box of 290 / 1.45 =
        // 200 px; the legend is measured without painting.
        return int(std::ceil(kPad + chartTitle(m_chart.title).heightForWidth(inner) + 12 + inner / 1.45 + 12 +
                             legend(inner, nullptr) + kPad));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double inner = std::max(1.0, width() - 2 * kPad);
        double y = paintTitle(p, m_chart.title, kPad, inner) + 12;
        p.save();
        p.translate(kPad, y);
        LinePainter(m_chart).paint(p, QSizeF(inner, inner / 1.45));
        p.restore();
        y += inner / 1.45 + 12;
        p.translate(kPad, y);
        legend(inner, &p);
    }

private:
    static constexpr double kPad = 8;

    // The legend's height at a width; paints it too when given a painter.
    double legend(double width, QPainter *p) const {
        double x = 0, y = 0, rowH = 0;
        for (const LineSeries &series : m_chart.series) {
            const TextParagraph name = legendText(series.name);
            // Capped so a long name wraps inside one row's width, leaving room for the 34 px key
            // and 7 px gap.
            const double nameW = std::min(name.naturalSize().width() + 1, std::max(1.0, width - 34 - 7));
            const double entryW = 34 + 7 + nameW;
            const double entryH = std::max(14.0, name.heightForWidth(nameW));
            // A row breaks only after at least one entry, so the first entry of a row is placed
            // there even when it overflows.
            if (x > 0 && x + entryW > width) {
                x = 0;
                y += rowH + 8;
                rowH = 0;
            }
            if (p) {
                p->save();
                // The 14 px key is centred vertically on the entry, whose name may wrap to several
                // lines.
                p->translate(x, y + (entryH - 14) / 2);
                LegendKeyPainter(chartPaletteColor(series.colorIndex), series.marker, series.dash)
                    .paint(*p, LegendKeyPainter::size);
                p->restore();
                name.paint(*p, QRectF(x + 34 + 7, y, nameW, entryH));
            }
            x += entryW + 18;
            rowH = std::max(rowH, entryH);
        }
        return y + rowH;
    }

    const LineChartSpec &m_chart;
};
} // namespace

ChartFigureView::ChartFigureView(const ChartFigure &figure, FigureSizes sizes, QWidget *parent)
    : QWidget(parent), m_figure(figure), m_sizes(sizes) {
    setObjectName(QStringLiteral("chartFigure"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Each line spec becomes a LineChartCard and every other chart is read as a pie spec, keeping
    // the figure's order.
    for (const ChartSpec &chart : figure.charts) {
        if (const auto *line = std::get_if<LineChartSpec>(&chart))
            m_cards << new LineChartCard(*line, this);
        else
            m_cards << new PieChartCard(std::get<PieChartSpec>(chart), sizes.pieSize, this);
    }
}

int ChartFigureView::place(int width, bool apply) const {
    std::vector<double> widths;
    for (const ChartSpec &chart : m_figure.charts)
        widths.push_back(chartBoxWidth(chart, width, m_sizes));
    double y = 0;
    for (const std::vector<int> &row : chartRows(widths, width)) {
        // Starting at minus one gap means n boxes add n − 1 gaps: two 250 px boxes take 500 px
        // plus one gap.
        double rowW = -chartBoxGap, rowH = 0;
        for (int i : row) {
            rowW += widths[size_t(i)] + chartBoxGap;
            rowH = std::max<double>(rowH, static_cast<ChartCard *>(m_cards[i])->cardHeight(widths[size_t(i)]));
        }
        double x = (width - rowW) / 2;
        for (int i : row) {
            if (apply)
                m_cards[i]->setGeometry(QRectF(x, y, widths[size_t(i)], rowH).toRect());
            x += widths[size_t(i)] + chartBoxGap;
        }
        y += rowH + chartRowGap;
    }
    // Drops the gap after the last row; a figure without charts gives 0.
    return int(std::ceil(std::max(0.0, y - chartRowGap)));
}

int ChartFigureView::heightForWidth(int width) const { return place(width, false); }

QSize ChartFigureView::sizeHint() const {
    // Wide enough for two charts at the smallest chart width side by side.
    const int w = int(2 * m_sizes.minChartWidth + chartBoxGap);
    return {w, heightForWidth(w)};
}

// Allows any width; the cards clamp their inner width at 1 px so they still lay out.
QSize ChartFigureView::minimumSizeHint() const { return {0, 0}; }

void ChartFigureView::resizeEvent(QResizeEvent *) { place(width(), true); }

void ChartFigureView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void ChartFigureView::changeEvent(QEvent *e) {
    // The titles and legends follow the text scale.
    if (e->type() == QEvent::FontChange) {
        // updateGeometry() makes the parent ask heightForWidth() again, and place() moves the
        // cards to their new heights at once.
        updateGeometry();
        place(width(), true);
    }
    QWidget::changeEvent(e);
}
