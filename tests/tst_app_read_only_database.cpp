// A study database that can only be read: the app starts and says so once,
// and every action that writes shows an error and keeps showing what is stored.
#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/sentences/controller_home_page.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/overlay/error_snackbar.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/sentence_list_item.h"
#include "ui/shared/favorite_button.h"
#include "ui/sentences/home_page.h"
#include "ui/shell/main_app.h"

#include <QApplication>
#include <QAbstractButton>
#include <QtTest>

namespace {
BuiltInEntry mk(int id, const QString &english) {
    return {{"_id", id}, {"Tag", QStringLiteral("STC.R.%1").arg(id)}, {"English", english}, {"Category", "Speaking"}};
}

Snackbar *shownSnackbar() {
    OverlayHost *host = OverlayHost::root();
    return host ? host->snackbar() : nullptr;
}
} // namespace

class TestReadOnlyDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QString path() const { return fx->documents() + "/default.sqlite"; }

    // A database with two sentences, then write-protected (the file, or the
    // Documents folder that holds it) as a new process finds it.
    void writeProtectedDatabase(const QString &what = QStringLiteral("file")) {
        waitTask(DatabaseService::initialize());
        waitTask(DatabaseService::addSentences({mk(1, "First sentence."), mk(2, "Second sentence.")}));
        waitTask(DatabaseService::incrementPlaybacks(2));
        DatabaseService::close();
        if (what == "folder") {
            QFile::setPermissions(fx->documents(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (child::canWriteIn(fx->documents()))
                QSKIP("Root without a way to drop its privileges writes anywhere");
            return;
        }
        QFile::setPermissions(path(), QFileDevice::ReadOwner);
        QFile probe(path());
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("Root without a way to drop its privileges writes to read-only files");
    }

private slots:
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() {
        QFile::setPermissions(fx->documents(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        UserErrors::setSink({});
        fx.reset();
    }

    void startsAndSaysSoOnce_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("write-protected file") << "file";
        // The folder cannot take the -wal and -shm files even for reading.
        QTest::newRow("write-protected Documents folder") << "folder";
    }
    void startsAndSaysSoOnce() {
        QFETCH(QString, what);
        writeProtectedDatabase(what);
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QStringList titles;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            MainApp *w = mainAppWindow();
            if (!w || !w->isVisible())
                return;
            if (Snackbar *bar = shownSnackbar(); bar && !titles.contains(bar->title())) {
                titles << bar->title();
                QVERIFY(bar->message().contains(path()));
                QCoreApplication::exit(0);
            }
        });
        watch.start(10);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(titles, QStringList{"Read-only database"});
        QVERIFY(DatabaseService::readOnly());
        // What is stored is there to study.
        QCOMPARE(waitTask(DatabaseService::getSentenceByOriginalId(2))->numOfPlaybacks, 1);
    }

    void failedWritesShowAnErrorAndTheStoredState() {
        writeProtectedDatabase();
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        Services::put(std::make_unique<SettingsService>(store));
        waitTask(DatabaseService::initialize());
        auto *backend = installScriptedAudioPlayer();
        QVERIFY(writeFile(fx->documents() + "/STC.R.2.mp3", "mp3"));

        OverlayHost host;
        OverlayHost::setRoot(&host);
        installErrorSnackbars();
        auto *page = new Homepage;
        host.setBasePage(page);
        host.resize(900, 700);
        host.show();
        QTRY_VERIFY(!page->loading());

        // A favourite that cannot be saved: the error, and the heart as stored.
        page->card(1)->favoriteButton()->click();
        QTRY_VERIFY(shownSnackbar() && shownSnackbar()->title() == "Favourite failed");
        QVERIFY2(shownSnackbar()->message().contains("is read-only"), qPrintable(shownSnackbar()->message()));
        QCOMPARE(page->card(1)->favoriteButton()->text(), "Add to Favorite");
        QVERIFY(!page->card(1)->favoriteButton()->isFavorite());
        QVERIFY(!waitTask(DatabaseService::getSentenceByOriginalId(1))->isFavorite);
        shownSnackbar()->dismissNow();

        // A play count that cannot be saved: the error, the stored count, and no playing mark left.
        auto playState = [&] { return page->card(2)->findChild<QAbstractButton *>("playButton")->property("playState").toString(); };
        QTRY_COMPARE(playState(), "stored");
        page->card(2)->findChild<QAbstractButton *>("playButton")->click();
        QTRY_COMPARE(playState(), "playing");
        backend->finishClip();
        QTRY_VERIFY(shownSnackbar() && shownSnackbar()->title() == "Counting a play failed");
        QTRY_COMPARE(playState(), "stored");
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        QCOMPARE(page->card(2)->playsText(), "1 plays");
        OverlayHost::setRoot(nullptr);
    }
};

int main(int argc, char **argv) {
    // Root writes to read-only files; these tests run without its privileges.
    child::dropPrivileges(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    endTests(runTests<TestReadOnlyDatabase>(argc, argv));
}

#include "tst_app_read_only_database.moc"
