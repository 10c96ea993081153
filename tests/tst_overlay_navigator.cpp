#include "support/app_fixture.h"
#include "support/root_overlay_host.h"
#include "support/test_main.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/app_bar.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>
#include <qcoro/qcorotask.h>

namespace {
// A page that refuses to go back until it is told to let go.
class GuardedPage : public QWidget, public BackHandler {
public:
    GuardedPage() {
        auto *column = new QVBoxLayout(this);
        bar = new AppBar(QStringLiteral("Guarded"), true, this);
        column->addWidget(bar);
        column->addStretch();
    }
    bool backRequested() override {
        ++asked;
        return refuse;
    }
    AppBar *bar;
    int asked = 0;
    bool refuse = true;
};

QWidget *namedPage(const QString &name) {
    auto *page = new QWidget;
    page->setObjectName(name);
    return page;
}
} // namespace

class TstOverlayNavigator : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(640, 480), namedPage(QStringLiteral("tabs")));
        QVERIFY(host->showActive());
    }
    void cleanup() {
        host.reset();
        fx.reset();
    }

    // A test page gives way to its results: back from them lands on the list
    // under it, and whoever waits for the test page hears when the results close.
    void replaceTakesThePagesPlace() {
        Navigator::push(host.get(), namedPage(QStringLiteral("list")));
        QWidget *test = namedPage(QStringLiteral("test"));
        auto waiting = Navigator::pushAndWait(host.get(), test);
        auto *inner = new QWidget(test);
        // Something the test page opened over itself goes with it.
        Navigator::push(host.get(), namedPage(QStringLiteral("figure")));
        QCOMPARE(host->depth(), 4);

        QPointer<QWidget> oldTest(test);
        QWidget *results = namedPage(QStringLiteral("results"));
        QVERIFY(Navigator::replace(inner, results));
        QCOMPARE(host->depth(), 3);
        QCOMPARE(host->topPage(), results);
        QTRY_VERIFY(oldTest.isNull());
        QVERIFY(!waiting.isReady());

        QTest::keyClick(results, Qt::Key_Escape);
        QCOMPARE(host->depth(), 2);
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        QVERIFY(!QCoro::waitFor(waiting).isValid());
    }

    void replaceNeedsAPushedPage() {
        QPointer<QWidget> stray = namedPage(QStringLiteral("stray"));
        QVERIFY(!Navigator::replace(host->basePage(), stray));
        QVERIFY(stray.isNull());
        QCOMPARE(host->depth(), 1);
        QCOMPARE(host->pageOf(host->basePage()), host->basePage());
    }

    // Every way back asks the page first; it refuses, then lets go.
    void guardedPageRefusesThenAllowsBack_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("mouse Back button") << "mouse";
        QTest::newRow("Alt+Left") << "altLeft";
        QTest::newRow("programmatic") << "code";
        QTest::newRow("app bar back arrow") << "arrow";
    }
    void guardedPageRefusesThenAllowsBack() {
        QFETCH(QString, way);
        auto *page = new GuardedPage;
        Navigator::push(host.get(), page);
        QPointer<GuardedPage> watch(page);
        const auto goBack = [&] {
            if (way == "escape")
                QTest::keyClick(page, Qt::Key_Escape);
            else if (way == "mouse")
                QTest::mouseClick(page, Qt::BackButton);
            else if (way == "altLeft")
                QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
            else if (way == "code")
                QVERIFY(Navigator::maybePop(page));
            else
                QTest::mouseClick(page->bar->backButton(), Qt::LeftButton);
        };
        goBack();
        QCOMPARE(page->asked, 1);
        QCOMPARE(host->topPage(), page);
        page->refuse = false;
        goBack();
        QCOMPARE(host->depth(), 1);
        QTRY_VERIFY(watch.isNull());
    }

    // A page closes itself after its own question without being asked again;
    // Left without Alt is no way back.
    void popAsksNobody() {
        auto *page = new GuardedPage;
        Navigator::push(host.get(), page);
        QTest::keyClick(page, Qt::Key_Left);
        QCOMPARE(page->asked, 0);
        QVERIFY(Navigator::pop(page));
        QCOMPARE(page->asked, 0);
        QCOMPARE(host->depth(), 1);
        // Nothing left to go back from.
        QVERIFY(!Navigator::maybePop(host.get()));
    }
};

QUILLET_TEST_MAIN(TstOverlayNavigator)
#include "tst_overlay_navigator.moc"
