#include "core/mocktest/writing/chart_geometry.h"
#include "core/mocktest/writing/writing_tests.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "ui/mocktest/writing/chart_figure_view.h"
#include "ui/mocktest/writing/chart_painters.h"
#include "ui/theme/app_theme.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <numbers>

namespace {
const ChartFigure &pies() { return *writingTests()[0].tasks[0].figure; }
const ChartFigure &lines() { return *writingTests()[1].tasks[0].figure; }
const LineChartSpec &jobs() { return std::get<LineChartSpec>(lines().charts[0]); }

LineChartSpec scale(double yMax, double yStep, QStringList labels = {"a", "b", "c"}) {
    LineChartSpec chart;
    chart.title = QStringLiteral("t");
    chart.xLabels = labels;
    chart.yMax = yMax;
    chart.yStep = yStep;
    chart.series = {{QStringLiteral("s"), {1, 2, 3, 4, 5}, 0, LineMarker::circle, LineDash::solid}};
    return chart;
}

QImage white(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels that are not white.
int inked(const QImage &image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

QString pieces(const QList<QLineF> &lines) {
    QStringList out;
    for (const QLineF &l : lines)
        out << QStringLiteral("%1-%2").arg(l.x1()).arg(l.x2());
    return out.join(QLatin1Char(' '));
}
} // namespace

class TstMocktestWritingCharts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::instance().apply(ThemeSettings{}); }

    void trim_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("24.0") << 24.0 << "24";
        QTest::newRow("12.0") << 12.0 << "12";
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("7.5") << 7.5 << "7.5";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("-3") << -3.0 << "-3";
    }
    void trim() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(trimChartValue(value), text);
    }

    // The y labels: multiples of the step up to yMax (+0.001); none without
    // a positive step and top (a step of 0 used to loop for ever).
    void yLabels_data() {
        QTest::addColumn<double>("yMax");
        QTest::addColumn<double>("yStep");
        QTest::addColumn<QString>("labels");
        QTest::newRow("built-in") << 25.0 << 5.0 << "0 5 10 15 20 25";
        QTest::newRow("step 2.5") << 10.0 << 2.5 << "0 2.5 5 7.5 10";
        QTest::newRow("not a multiple") << 23.0 << 5.0 << "0 5 10 15 20";
        QTest::newRow("within 0.001") << 9.9995 << 2.5 << "0 2.5 5 7.5 10";
        QTest::newRow("step 0") << 25.0 << 0.0 << "";
        QTest::newRow("negative step") << 25.0 << -5.0 << "";
        QTest::newRow("top 0") << 0.0 << 5.0 << "";
    }
    void yLabels() {
        QFETCH(double, yMax);
        QFETCH(double, yStep);
        QFETCH(QString, labels);
        const LineChartSpec chart = scale(yMax, yStep);
        QStringList out;
        for (double v : LinePlot(chart, QSizeF(400, 300)).gridValues())
            out << trimChartValue(v);
        QCOMPARE(out.join(QLatin1Char(' ')), labels);
    }

    // Every segment starts its pattern with a drawn piece; none runs past the end.
    void dashPatterns_data() {
        QTest::addColumn<int>("dash");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("solid") << int(LineDash::solid) << 30.0 << "0-30";
        QTest::newRow("dashed") << int(LineDash::dashed) << 30.0 << "0-9 14-23 28-30";
        QTest::newRow("dotted") << int(LineDash::dotted) << 14.0 << "0-1.5 6-7.5 12-13.5";
        QTest::newRow("dotted, shorter than a dot") << int(LineDash::dotted) << 1.0 << "0-1";
        QTest::newRow("dash-dot") << int(LineDash::dashDot) << 40.0 << "0-9 13-14.5 18.5-27.5 31.5-33 37-40";
        QTest::newRow("dashed, nothing to draw") << int(LineDash::dashed) << 0.0 << "";
    }
    void dashPatterns() {
        QFETCH(int, dash);
        QFETCH(double, length);
        QFETCH(QString, drawn);
        QCOMPARE(pieces(dashPieces(QPointF(0, 5), QPointF(length, 5), LineDash(dash))), drawn);
    }

    void palette() {
        QCOMPARE(chartPaletteColor(0).rgba(), 0xFF3FA8C9);
        QCOMPARE(chartPaletteColor(3).rgba(), 0xFF2F6EB5);
        QCOMPARE(chartPaletteColor(7).rgba(), 0xFF3FA8C9);
        QCOMPARE(chartPaletteColor(-1).rgba(), 0xFF8E5AA8);
        QCOMPARE(chartPaletteColor(-8).rgba(), 0xFF8E5AA8);
    }

    // One label: every point on the plot's centre; more values than labels
    // draw as many points as there are labels, fewer stop early.
    void points() {
        const LineChartSpec one = scale(25, 5, {"2020"});
        const LinePlot plot(one, QSizeF(400, 300));
        const QList<QPointF> single = plot.points(one.series[0]);
        QCOMPARE(single.size(), 1);
        QCOMPARE(single[0].x(), plot.rect().center().x());
        const LineChartSpec three = scale(25, 5);
        QCOMPARE(LinePlot(three, QSizeF(400, 300)).points(three.series[0]).size(), 3);
        LineChartSpec few = scale(25, 5, {"a", "b", "c", "d", "e", "f"});
        QCOMPARE(LinePlot(few, QSizeF(400, 300)).points(few.series[0]).size(), 5);
        // Values are not clamped: 30 on a scale to 25 lies above the plot.
        QVERIFY(LinePlot(three, QSizeF(400, 300)).y(30) < 10);
    }

    // Two pies share a row from 584 px, the third centred under them; at 583
    // every pie has its own row.
    void boxWrapping() {
        ChartFigureView view(pies(), FigureSizes{280, 200, 550});
        // Shown, so that resizing lays the cards out at once.
        view.show();
        view.resize(584, view.heightForWidth(584));
        const QList<QWidget *> cards = view.cards();
        QCOMPARE(cards[0]->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(cards[0]->width(), 280);
        QCOMPARE(cards[1]->geometry().topLeft(), QPoint(304, 0));
        QCOMPARE(cards[2]->width(), 280);
        QCOMPARE(cards[2]->x(), 152);
        QCOMPARE(cards[2]->y(), cards[0]->height() + 20);
        const int wide = view.heightForWidth(584);
        view.resize(583, view.heightForWidth(583));
        for (QWidget *card : cards) {
            QCOMPARE(card->x(), 0);
            QCOMPARE(card->width(), 583);
        }
        QVERIFY(cards[1]->y() > cards[0]->y() && cards[2]->y() > cards[1]->y());
        QVERIFY(view.heightForWidth(583) > wide);
    }

    // A line chart in a 1000 px view: 550 wide and centred in the task card,
    // 820 in the full-page viewer.
    void lineBoxWidth() {
        ChartFigureView card(lines(), FigureSizes{280, 200, 550});
        card.show();
        card.resize(1000, card.heightForWidth(1000));
        QCOMPARE(card.cards()[0]->geometry(), QRect(225, 0, 550, card.heightForWidth(1000)));
        ChartFigureView viewer(lines(), FigureSizes{280, 320, 820});
        viewer.show();
        viewer.resize(1000, viewer.heightForWidth(1000));
        QCOMPARE(viewer.cards()[0]->width(), 820);
        QVERIFY(viewer.heightForWidth(1000) > card.heightForWidth(1000));
    }

    // "World Spending": wedges clockwise from twelve o'clock in the slices'
    // colours, white labels on the slices of 8% or more only.
    void worldSpendingPie() {
        const auto &spending = std::get<PieChartSpec>(pies().charts[0]);
        QStringList labels;
        for (const PieWedge &w : pieWedges(spending))
            labels << w.label.value_or(QStringLiteral("-"));
        QCOMPARE(labels, (QStringList{"24%", "-", "12%", "18%", "40%"}));

        QImage image = white(QSize(200, 200));
        {
            QPainter p(&image);
            PiePainter(spending).paint(p, QSizeF(200, 200));
        }
        const QPointF centre(100, 100);
        const double r = 0.43 * 200;
        const auto at = [&](double angle, double f) {
            return (centre + f * r * QPointF(std::cos(angle), std::sin(angle))).toPoint();
        };
        // Food, the first slice, lies just clockwise of twelve o'clock (upper
        // right); Other, the last, just anticlockwise of it (upper left).
        const double deg = std::numbers::pi / 180;
        QCOMPARE(image.pixel(at(-80 * deg, 0.9)), 0xFF3FA8C9);
        QCOMPARE(image.pixel(at(-100 * deg, 0.9)), 0xFF3C3B6E);
        // Clothing (6%, colour 1) carries no label: its middle is all its colour.
        const auto wedges = pieWedges(spending);
        const QPoint clothing = at(wedges[1].labelAngle(), 0.62);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                QCOMPARE(image.pixel(clothing + QPoint(dx, dy)), 0xFFD8412A);
        // Food's label is white text centred at 0.62 r.
        const QPoint food = at(wedges[0].labelAngle(), 0.62);
        int whiteish = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -12; dx <= 12; ++dx)
                whiteish += qGray(image.pixel(food + QPoint(dx, dy))) > 230;
        QVERIFY2(whiteish > 10, qPrintable(QString::number(whiteish)));
        // Outside the pie's square nothing is drawn.
        QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255));
    }

    void pieWithoutTotal() {
        PieChartSpec empty{QStringLiteral("Nothing"), {{QStringLiteral("a"), 0, 0}, {QStringLiteral("b"), 0, 1}}};
        QVERIFY(pieWedges(empty).empty());
        QImage image = white(QSize(100, 100));
        QPainter p(&image);
        PiePainter(empty).paint(p, QSizeF(100, 100));
        p.end();
        QCOMPARE(inked(image), 0);
    }

    // The smallest painter box that holds a plot is 65 x 53.
    void smallestLineBox_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("paints");
        QTest::newRow("65 x 53") << QSize(65, 53) << true;
        QTest::newRow("64 x 53") << QSize(64, 53) << false;
        QTest::newRow("65 x 52") << QSize(65, 52) << false;
    }
    void smallestLineBox() {
        QFETCH(QSize, size);
        QFETCH(bool, paints);
        QImage image = white(size);
        QPainter p(&image);
        LinePainter(jobs()).paint(p, size);
        p.end();
        QCOMPARE(inked(image) > 0, paints);
    }

    // Without a usable scale the chart draws no grid and no series, and ends.
    void lineWithoutScale() {
        for (const LineChartSpec &chart : {scale(25, 0), scale(0, 5), scale(-4, 5)}) {
            QImage image = white(QSize(400, 280));
            QPainter p(&image);
            LinePainter(chart).paint(p, QSizeF(400, 280));
            p.end();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY(image.pixel(x, y) != chartGrid().rgba() && image.pixel(x, y) != chartPaletteColor(0).rgba());
        }
    }

    // A legend key: the series' line with its dash and its marker in the middle.
    void legendKey() {
        QImage image = white(QSize(34, 14));
        {
            QPainter p(&image);
            LegendKeyPainter(chartPaletteColor(1), LineMarker::diamond, LineDash::dashed).paint(p, QSizeF(34, 14));
        }
        QCOMPARE(image.pixel(3, 7), chartPaletteColor(1).rgba()); // a dash
        QCOMPARE(image.pixel(11, 7), qRgb(255, 255, 255));         // the gap after it
        QCOMPARE(image.pixel(17, 7), chartPaletteColor(1).rgba()); // the diamond
    }

    // Pictures of both figures at two widths, for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_writing_charts screenshots
    void screenshots_data() { Screenshots::addRows(QSize(900, 640)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        for (int width : {584, 400}) {
            for (const auto &[name, figure, sizes] :
                 {std::tuple{QStringLiteral("pies"), &pies(), FigureSizes{280, 200, 550}},
                  std::tuple{QStringLiteral("line"), &lines(), FigureSizes{280, 200, 550}},
                  std::tuple{QStringLiteral("line-viewer"), &lines(), FigureSizes{280, 320, 820}}}) {
                ChartFigureView view(*figure, sizes);
                view.resize(width, view.heightForWidth(width));
                view.grab().save(shot->path(QStringLiteral("writing-figure-%1-%2").arg(name).arg(width)));
            }
        }
        AppTheme::instance().apply(ThemeSettings{});
    }
};

QUILLET_TEST_MAIN(TstMocktestWritingCharts)
#include "tst_mocktest_writing_charts.moc"
