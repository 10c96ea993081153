#include "support/test_main.h"
#include "ui/shared/range_slider.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestRangeSlider : public QObject {
    Q_OBJECT
private slots:
    void init() { AppTheme::instance().apply(ThemeSettings{}); }

    void pointerSnapsAndThumbsNeverCross() {
        RangeSlider slider;
        slider.setBounds(0, 3200);
        slider.setDivisions(7); // steps of 3200 / 7 ms
        slider.setValues(0, 3200);
        slider.resize(400, slider.sizeHint().height());
        slider.show();
        QSignalSpy moved(&slider, &RangeSlider::valuesChanged);
        const double step = 3200.0 / 7;
        // A press nearer the end thumb takes the end thumb, snapped to a step.
        // 30 px is about half a step left of the end.
        const QPoint nearEnd(int(slider.thumbCenter(1).x()) - 30, int(slider.thumbCenter(1).y()));
        QTest::mousePress(&slider, Qt::LeftButton, {}, nearEnd);
        QCOMPARE(slider.activeThumb(), 1);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, nearEnd);
        QCOMPARE(slider.end(), 6 * step);
        QCOMPARE(slider.start(), 0.0);
        QCOMPARE(moved.size(), 1);
        // Dragging the start past the end stops it on the end.
        const QPoint start = slider.thumbCenter(0).toPoint();
        QTest::mousePress(&slider, Qt::LeftButton, {}, start);
        QMouseEvent drag(QEvent::MouseMove, QPointF(390, start.y()), slider.mapToGlobal(QPointF(390, start.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &drag);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(390, start.y()));
        QCOMPARE(slider.start(), slider.end());
        // Disabled, it ignores the pointer.
        slider.setEnabled(false);
        moved.clear();
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(20, start.y()));
        QVERIFY(moved.isEmpty());
    }

    void keyboardMovesOneThumbAtATime() {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton("before");
        auto *slider = new RangeSlider;
        auto *after = new QPushButton("after");
        layout->addWidget(before);
        layout->addWidget(slider);
        layout->addWidget(after);
        slider->setBounds(0, 1000);
        slider->setDivisions(4);
        slider->setValues(0, 1000);
        slider->setLabelFormatter([](double v) { return QStringLiteral("%1 ms").arg(v); });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(slider->hasFocus());
        QCOMPARE(slider->activeThumb(), 0);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->start(), 250.0);
        QCOMPARE(slider->labelFor(0), "250 ms");
        // Tab reaches the second thumb before it leaves the slider.
        QTest::keyClick(slider, Qt::Key_Tab);
        QVERIFY(slider->hasFocus());
        QCOMPARE(slider->activeThumb(), 1);
        QTest::keyClick(slider, Qt::Key_Right); // already at the maximum
        QCOMPARE(slider->end(), 1000.0);
        QTest::keyClick(slider, Qt::Key_Home); // the end cannot pass the start
        QCOMPARE(slider->end(), 250.0);
        QTest::keyClick(slider, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        // Back in from behind: the second thumb first.
        QTest::keyClick(after, Qt::Key_Backtab);
        QVERIFY(slider->hasFocus());
        QCOMPARE(slider->activeThumb(), 1);

        // One thumb: a plain slider that reports its value twice.
        RangeSlider single(1);
        single.setBounds(0.5, 1.5);
        single.setDivisions(10);
        single.setValue(1.0);
        QSignalSpy moved(&single, &RangeSlider::valuesChanged);
        QTest::keyClick(&single, Qt::Key_Left);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).toDouble(), 0.9);
        QCOMPARE(single.value(), single.end());
    }
};

QUILLET_TEST_MAIN(TestRangeSlider)
#include "tst_shared_range_slider.moc"
