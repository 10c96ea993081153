/*
 * Checks the shared chart and layout helpers: where the donut's arcs start and how far they sweep,
 * the colours it paints into an image, how full a bar is drawn for a given count, and how a flow
 * layout wraps and aligns fixed-size widgets. Pixel checks paint a 160 px donut into a transparent
 * image and sample the middle of its stroke at clock angles. Bar checks read the fill rectangle
 * the chart reports.
 */
#include "support/test_main.h"
#include "ui/shared/bar_chart.h"
#include "ui/shared/donut_chart.h"
#include "ui/shared/flow_layout.h"
#include "ui/theme/app_theme.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {
// Segment colours; both the span colours and the painted pixels are compared against these exact
// values.
const QColor kWarn(0xD9, 0x77, 0x06), kSuccess(0x05, 0x96, 0x69), kAccent(0x0B, 0x87, 0xA6);

// The colour of the ring at a clock angle (0 = 12 o'clock, clockwise), on a 160 px canvas.
QRgb ringAt(const QImage &img, double clockDegrees) {
    // The middle of the stroke: the 80 px canvas radius minus half of the 22 px stroke, so every
    // sample falls well inside the ring.
    const double r = 80 - 11;
    const double a = qDegreesToRadians(clockDegrees);
    // Clock angle to pixel: x grows with the sine and y falls with the cosine, because image y
    // points down; 90 degrees samples (149, 80), the 3 o'clock point.
    return img.pixel(int(80 + r * std::sin(a)), int(80 - r * std::cos(a)));
}

// Filling with transparent first means any pixel the painter leaves alone reads alpha 0, which the
// checks on the empty middle rely on.
QImage paintRing(const QList<Segment> &segments) {
    QImage img(160, 160, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    DonutPainter(segments).paint(p, QSizeF(160, 160));
    return img;
}

// A fixed-size item for layout tests.
class Box : public QWidget {
public:
    // Reports a fixed size hint, so the flow layout's arithmetic in the tests comes out exact.
    explicit Box(QSize size) : m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};
} // namespace

class TestSharedCharts : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts from default theme settings.
    void init() { AppTheme::instance().apply(ThemeSettings{}); }

    void donutRunsClockwiseFromTheTop() {
        const QList<Segment> segments = {{"Struggled", 2, kWarn}, {"Good", 1, kSuccess}, {"Skipped", 0, Qt::red},
                                         {"Easy", 1, kAccent}};
        const auto spans = DonutPainter(segments).spans();
        // The weights 2, 1, 0 and 1 add up to 4; the zero-weight segment gets no span, which
        // leaves three.
        QCOMPARE(spans.size(), 3);
        // Read as QPainter arc angles: 90 is 12 o'clock and a negative sweep runs clockwise. Two
        // quarters sweep -180 and each single quarter sweeps -90. Each span starts where the one
        // before it ended: 90 - 180 = -90, then -90 - 90 = -180.
        const QList<std::pair<double, double>> want = {{90, -180}, {-90, -90}, {-180, -90}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(spans[i].startDegrees, want[i].first);
            QCOMPARE(spans[i].sweepDegrees, want[i].second);
        }
        QCOMPARE(spans[1].color, kSuccess);
        // Half in warning from 12 to 6 o'clock on the right, then a quarter each.
        const QImage img = paintRing(segments);
        // 45 and 135 degrees both lie in the first half, between 12 and 6 o'clock on the right.
        QCOMPARE(QColor(ringAt(img, 45)), kWarn);
        QCOMPARE(QColor(ringAt(img, 135)), kWarn);
        QCOMPARE(QColor(ringAt(img, 225)), kSuccess);
        QCOMPARE(QColor(ringAt(img, 315)), kAccent);
        // Stroked 22 wide, just inside the canvas; the middle stays empty.
        QCOMPARE(qAlpha(img.pixel(80, 1)), 255);
        // y 1 and y 21 both fall inside the 22 px stroke that starts at the top edge; y 26 is past
        // it, and the centre is empty.
        QCOMPARE(qAlpha(img.pixel(80, 21)), 255);
        QCOMPARE(qAlpha(img.pixel(80, 26)), 0);
        QCOMPARE(qAlpha(img.pixel(80, 80)), 0);
    }

    void donutWithNothingIsAGreyRing() {
        // When every weight is zero there are no spans, yet the painted ring is still a light grey
        // track all the way round.
        QVERIFY(DonutPainter({{"Good", 0, kSuccess}}).spans().isEmpty());
        const QImage img = paintRing({{"Good", 0, kSuccess}});
        // Three angles spread round the circle must all read the same opaque grey.
        for (double a : {0.0, 100.0, 250.0})
            QCOMPARE(ringAt(img, a), 0xFFEEEEEEu);
        // The widget built from this empty segment list still reports its unit text and a 160 by
        // 160 size.
        DonutChart chart({{"Good", 0, kSuccess}});
        QCOMPARE(chart.unitText(), "sentences");
        QCOMPARE(chart.size(), QSize(160, 160));
    }

    void barFill_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("fraction");
        // Any nonzero bucket fills at least 2 percent, so one in a hundred and one in a thousand
        // look the same; zero fills nothing, and larger counts fill in proportion.
        QTest::newRow("one in a hundred") << 1 << 100 << 0.02;
        QTest::newRow("one in a thousand") << 1 << 1000 << 0.02;
        QTest::newRow("empty bucket") << 0 << 100 << 0.0;
        QTest::newRow("half") << 50 << 100 << 0.5;
        QTest::newRow("all") << 7 << 7 << 1.0;
    }
    void barFill() {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(double, fraction);
        BarChart chart({{"A", count, kAccent}, {"B", total - count, kWarn}});
        chart.resize(400, chart.sizeHint().height());
        QCOMPARE(BarChart::fillFraction(count, total), fraction);
        // Dividing the drawn width by the expected fraction gives back the full track width. The
        // 1e-9 floor keeps the empty row from dividing by zero; that row is checked separately
        // below.
        const double track = chart.fillRect(0).width() / std::max(1e-9, fraction);
        // On a 400 px chart the track must be more than half as wide as the chart.
        if (fraction > 0)
            QVERIFY(track > 200);
        else
            QCOMPARE(chart.fillRect(0).width(), 0.0);
    }

    void barsOfNothingDrawNoFill() {
        // Both buckets are empty and the total is zero, yet neither bar gets any fill width.
        BarChart chart({{"A", 0, kAccent}, {"B", 0, kWarn}});
        chart.resize(400, 80);
        QCOMPARE(chart.fillRect(0).width(), 0.0);
        QCOMPARE(chart.fillRect(1).width(), 0.0);
    }

    void flowWrapsAndAlignsRows() {
        QWidget host;
        // The checks below show that 10 is the gap between items in a row and 6 is the gap between
        // rows; there is no outer margin, because left-aligned items start at x 0.
        auto *flow = new FlowLayout(&host, 10, 6, Qt::AlignHCenter);
        for (int w : {100, 100, 100, 60})
            flow->addWidget(new Box(QSize(w, 30)));
        // 230 wide: two boxes per row, then the last two.
        QCOMPARE(flow->heightForWidth(230), 30 + 6 + 30);
        // At 500 px all four fit in one row, since 100+10+100+10+100+10+60 = 390.
        QCOMPARE(flow->heightForWidth(500), 30);
        host.resize(230, 66);
        flow->setGeometry(host.rect());
        const auto boxes = host.findChildren<Box *>();
        // The first row is 100+10+100 = 210 wide; centred in 230 it leaves 10 on each side, so the
        // boxes start at 10 and 120.
        QCOMPARE(boxes[0]->geometry(), QRect(10, 0, 100, 30));
        QCOMPARE(boxes[1]->geometry(), QRect(120, 0, 100, 30));
        // The second row (100 + 10 + 60) is centred on its own.
        QCOMPARE(boxes[2]->geometry(), QRect(30, 36, 100, 30));
        // The second row is 170 wide, which leaves (230-170)/2 = 30 on each side; its second box
        // sits at 30+100+10 = 140, and the row starts at y 30+6 = 36.
        QCOMPARE(boxes[3]->geometry(), QRect(140, 36, 60, 30));
        flow->setRowAlignment(Qt::AlignLeft);
        flow->setGeometry(host.rect());
        // Left alignment moves the second row's first box to the left edge.
        QCOMPARE(boxes[2]->x(), 0);
        // An item wider than the row gets the whole row.
        auto *wide = new Box(QSize(400, 30));
        flow->addWidget(wide);
        flow->setGeometry(host.rect());
        // The 400 px box goes on a third row at y 36+30+6 = 72 and is cut down to the row's 230
        // px.
        QCOMPARE(wide->geometry(), QRect(0, 72, 230, 30));
    }
};

QUILLET_TEST_MAIN(TestSharedCharts)
#include "tst_shared_charts.moc"
