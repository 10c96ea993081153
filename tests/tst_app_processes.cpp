// The app as separate processes: one instance at a time, quitting on signals
// and after playback, and the messages a broken environment gives.
#include "core/audio/audio_player.h"
#include "core/audio/pulse_recorder_backend.h"
#include "core/base/app_paths.h"
#include "core/base/detach.h"
#include "core/base/quit_signals.h"
#include "core/base/service_locator.h"
#include "core/content/app_sentences.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "core/mocktest/writing/writing_tests.h"
#include "core/models/database_service.h"
#include "core/sentences/sentence_sync.h"
#include "core/sentences/controller_home_page.h"
#include "core/settings/settings_service.h"
#include "core/storage/sqlite.h"
#include "support/child_process.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/sentences/home_page.h"
#include "ui/shell/main_app.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QTextEdit>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
QString withoutColours(QString text) { return text.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m"))); }

// Reads the process's output until a line contains needle; false when it ends or times out first.
bool waitForOutput(QProcess &p, QString &seen, const QString &needle, int timeoutMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(needle)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        if (!p.waitForReadyRead(500) && p.state() == QProcess::NotRunning) {
            seen += withoutColours(QString::fromLocal8Bit(p.readAll()));
            return seen.contains(needle);
        }
        seen += withoutColours(QString::fromLocal8Bit(p.readAll()));
    }
    return true;
}

struct AppRun {
    QProcess process;
    QString output;
    bool start(const QStringList &command, const QProcessEnvironment &env) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        return child::start(process, command, env);
    }
    bool waitFor(const QString &needle, int timeoutMs = 60000) { return waitForOutput(process, output, needle, timeoutMs); }
    int finish(int timeoutMs = 60000) {
        const int code = child::exitCode(process, timeoutMs);
        output += withoutColours(QString::fromLocal8Bit(process.readAll()));
        return code;
    }
    void signal(int sig) {
        // A process that has ended has id 0, and kill(0) would signal the whole test run.
        const qint64 pid = process.processId();
        if (pid > 0 && process.state() != QProcess::NotRunning)
            ::kill(pid_t(pid), sig);
    }
};

std::int64_t scalar(SqliteDb &db, const QString &sql) {
    auto st = db.prepare(sql);
    st.step();
    return st.int64(0);
}

const QString kSynced = QStringLiteral("Database sync completed");

// Child mode: starts the app in this process, plays the first sentence's
// stored clip from its card to the end, sets a setting without waiting for
// the save and sends itself SIGTERM. The exit code is the app's.
int playAndQuit(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    quitOnTerminationSignals();
    const BuiltInEntry first = appSentences().first();
    const std::int64_t id = entry::integer(first, QStringLiteral("_id")).value();
    const QString tag = entry::text(first, QStringLiteral("Tag")).value();
    if (!writeFile(AppPaths::documents() + QLatin1Char('/') + tag + QStringLiteral(".mp3"), testData("tone_3s.mp3")))
        return 90;
    auto startup = launchApp();
    QTimer poll;
    bool clicked = false;
    bool played = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        MainApp *window = mainAppWindow();
        Homepage *home = window ? window->findChild<Homepage *>() : nullptr;
        if (!home || home->loading() || !home->card(id))
            return;
        if (!clicked) {
            auto *button = home->card(id)->findChild<QAbstractButton *>(QStringLiteral("playButton"));
            if (!button || !button->isVisible())
                return;
            clicked = true;
            button->click();
            return;
        }
        if (CTRLHomePage().playingId.get() == id)
            played = true;
        // Counted and released: the clip ran to its end.
        if (played && CTRLHomePage().playingId.get() == -1 && !appAudioPlayer().playing()) {
            poll.stop();
            detach(Services::get<SettingsService>().setDarkMode(true), QStringLiteral("Saving a setting failed"));
            ::kill(::getpid(), SIGTERM);
        }
    });
    poll.start(20);
    return app.exec();
}

// Child mode: starts the app, sits a writing test with something typed,
// sets a setting without waiting for the save, then quits as the desktop does
// (argv[2] "quit": the application's quit, which closes the windows first) or
// with SIGTERM. A quit the window refuses ends with 7 after five seconds.
int quitDuringATest(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    quitOnTerminationSignals();
    const bool signal = QByteArray(argv[2]) == "sigterm";
    auto startup = launchApp();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        MainApp *window = mainAppWindow();
        if (!window || !window->isVisible())
            return;
        poll.stop();
        auto *page = new WritingTestPage(writingTests().front());
        Navigator::push(window->host(), page);
        page->taskEditor(0)->editor()->insertPlainText(QStringLiteral("The chart shows"));
        detach(Services::get<SettingsService>().setDarkMode(true), QStringLiteral("Saving a setting failed"));
        if (signal)
            ::kill(::getpid(), SIGTERM);
        else
            QCoreApplication::quit();
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    });
    poll.start(20);
    return app.exec();
}

// Child mode: plays a real clip on the shared player (argv[2] "play") or
// records a moment on the test microphone ("record"; "recording": the take
// still runs), then quits on SIGTERM right after, as the clip starts or once
// the take has stopped, and ends as the app does. A handler registered at exit before any sound says
// whether the sound engine's teardown ran (it runs before that handler). The
// exit code is the app's, or 3 when there was no sound to quit after.
int soundThenQuit(int argc, char **argv) {
    std::atexit([] { std::puts("exit handlers ran"); });
    QApplication app(argc, argv);
    quitOnTerminationSignals();
    auto recorder = std::make_unique<SpeakingRecorder>();
    // As the app's quit: the window, and with it the recorder, goes first.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&recorder] {
        recorder.reset();
        releaseAllSound();
        std::printf("microphones left: %d\n", PulseRecorderBackend::openStreams());
    });
    if (QByteArray(argv[2]).startsWith("record")) {
        if (!waitTask(recorder->prepare(QStringLiteral("speaking-1"))))
            return 3;
        waitTask(recorder->startMoment(1));
        QTest::qWait(200);
        if (QByteArray(argv[2]) == "record")
            waitTask(recorder->stopMoment());
        if (!recorder->recordings().empty() != (QByteArray(argv[2]) == "record"))
            return 3;
    } else {
        const QString clip = AppPaths::documents() + QStringLiteral("/tone.mp3");
        if (!writeFile(clip, testData("tone_3s.mp3")))
            return 3;
        AudioPlayer &player = appAudioPlayer();
        waitTask(player.setSource(localAudio(clip, QStringLiteral("Sentences"), QStringLiteral("Tone"))));
        detach(player.play());
        if (!QTest::qWaitFor([&] { return player.playing() && player.position.get() > 0; }, 20000))
            return 3;
    }
    ::kill(::getpid(), SIGTERM);
    return app.exec();
}

// Child mode: the start-up's database steps on the folder argv[2], as a
// process started at the same moment as others runs them.
int syncOnly(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    AppPaths::overrideRoot(QString::fromLocal8Bit(argv[2]));
    try {
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(appSentences()));
    } catch (const std::exception &e) {
        qWarning().noquote() << errorText(e);
        return 1;
    }
    return 0;
}
} // namespace

class TestAppProcesses : public QObject {
    Q_OBJECT

private slots:
    void secondStartOnlyRaisesTheFirst() {
        const int tries = 20;
        const qsizetype sentences = appSentences().size();
        for (int i = 0; i < tries; ++i) {
            QTemporaryDir root;
            const auto env = child::environment(root.path());
            AppRun a, b;
            QVERIFY(a.start({child::appBinary()}, env));
            QVERIFY(b.start({child::appBinary()}, env));
            // One of them runs the app, the other asks it to come to the front and ends.
            QTRY_VERIFY_WITH_TIMEOUT(a.process.state() == QProcess::NotRunning || b.process.state() == QProcess::NotRunning,
                                     60000);
            AppRun &second = a.process.state() == QProcess::NotRunning ? a : b;
            AppRun &first = &second == &a ? b : a;
            QCOMPARE(second.finish(), 0);
            QVERIFY2(second.output.contains("Quillet is already running; brought its window to the front"),
                     qPrintable(second.output));
            QVERIFY2(first.waitFor(kSynced), qPrintable(first.output));
            first.signal(SIGTERM);
            QCOMPARE(first.finish(), 0);
            QVERIFY(!second.output.contains(kSynced));

            SqliteDb db(root.path() + "/home/Documents/default.sqlite");
            QCOMPARE(scalar(db, "SELECT COUNT(*) FROM SentenceModel"), sentences);
            QCOMPARE(scalar(db, "SELECT COUNT(DISTINCT originalId) FROM SentenceModel"), sentences);
        }
    }

    // The guard goes by the database, not by the session: a start with another
    // runtime folder (another login of the same user) finds the running app
    // and ends instead of opening a second window on the same database.
    void oneDatabaseHasOneAppAcrossSessions() {
        QTemporaryDir root;
        const auto env = child::environment(root.path());
        auto otherSession = env;
        const QString otherRuntime = root.path() + "/other-runtime";
        QDir().mkpath(otherRuntime);
        QFile::setPermissions(otherRuntime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        otherSession.insert("XDG_RUNTIME_DIR", otherRuntime);
        AppRun first, second;
        QVERIFY(first.start({child::appBinary()}, env));
        QVERIFY2(first.waitFor(kSynced), qPrintable(first.output));
        QVERIFY(second.start({child::appBinary()}, otherSession));
        QCOMPARE(second.finish(), 0);
        QVERIFY2(second.output.contains("Quillet is already running"), qPrintable(second.output));
        QVERIFY(!second.output.contains(kSynced));
        first.signal(SIGTERM);
        QCOMPARE(first.finish(), 0);
        QVERIFY(QFileInfo::exists(root.path() + "/home/Documents/default.sqlite"));
    }

    // A signal while a start-up dialog waits for an answer ends the app as
    // the dialog's Quit does.
    void signalDuringAStartupDialogExitsAsQuit() {
        QTemporaryDir root;
        const QString documents = root.path() + "/home/Documents";
        QVERIFY(writeFile(documents + "/default.sqlite", QByteArray(40000, 'x')));
        AppRun app;
        QVERIFY(app.start({child::appBinary()}, child::environment(root.path())));
        QVERIFY2(app.waitFor("is damaged"), qPrintable(app.output));
        QTest::qWait(200);
        app.signal(SIGTERM);
        QCOMPARE(app.finish(), 1);
        QCOMPARE(readFile(documents + "/default.sqlite"), QByteArray(40000, 'x'));
    }

    // Without the single-instance guard (a second user session, a copy of the
    // app): the write lock still lets only one process add the sentences.
    void processesSeedingTogetherAddEachSentenceOnce() {
        const qsizetype sentences = appSentences().size();
        for (int round = 0; round < 10; ++round) {
            QTemporaryDir root;
            std::vector<std::unique_ptr<AppRun>> runs;
            for (int i = 0; i < 4; ++i) {
                runs.push_back(std::make_unique<AppRun>());
                QVERIFY(runs.back()->start({QCoreApplication::applicationFilePath(), "--sync", root.path()},
                                           QProcessEnvironment::systemEnvironment()));
            }
            for (auto &run : runs)
                QVERIFY2(run->finish() == 0, qPrintable(run->output));
            SqliteDb db(root.path() + "/Documents/default.sqlite");
            QCOMPARE(scalar(db, "SELECT COUNT(*) FROM SentenceModel"), sentences);
        }
    }

    void lockOfAKilledAppIsTakenOver() {
        QTemporaryDir root;
        const auto env = child::environment(root.path());
        AppRun crashed;
        QVERIFY(crashed.start({child::appBinary()}, env));
        QVERIFY2(crashed.waitFor(kSynced), qPrintable(crashed.output));
        crashed.signal(SIGKILL);
        crashed.finish();
        AppRun next;
        QVERIFY(next.start({child::appBinary()}, env));
        QVERIFY2(next.waitFor(kSynced), qPrintable(next.output));
        next.signal(SIGTERM);
        QCOMPARE(next.finish(), 0);
    }

    void terminationSignalsQuitCleanly_data() {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void terminationSignalsQuitCleanly() {
        QFETCH(int, sig);
        QTemporaryDir root;
        AppRun app;
        QVERIFY(app.start({child::appBinary()}, child::environment(root.path())));
        QVERIFY2(app.waitFor(kSynced), qPrintable(app.output));
        app.signal(sig);
        QCOMPARE(app.finish(), 0);
    }

    void quitAfterPlayingARealClip() {
        QTemporaryDir root;
        AppRun run;
        QVERIFY(run.start({QCoreApplication::applicationFilePath(), "--play-and-quit"}, child::environment(root.path())));
        QCOMPARE(run.finish(120000), 0);
        // The setting set just before the signal was saved on the way out.
        const QByteArray settings = readFile(root.path() + "/home/.config/Tarnwick/Quillet/settings.json");
        QVERIFY2(settings.contains("\"dark_mode\""), settings.constData());
        QVERIFY(QJsonDocument::fromJson(settings)["dark_mode"]["value"].toBool());
    }

    // A quit right after sound (a clip that has just started, a take just
    // stopped or still running) ends normally every time, with a stopped
    // take kept, nothing of a cut one left and no microphone still running
    // as the application goes: Qt's sound engine, torn down
    // at exit, aborted such a process now and then, so the process ends
    // before that teardown. QUILLET_QUIT_RUNS sets the number of quits of
    // each kind (4); bench/quit_after_sound.sh runs hundreds under load.
    void quitRightAfterSoundEndsNormally_data() {
        QTest::addColumn<QString>("sound");
        QTest::newRow("a clip starts") << "play";
        QTest::newRow("a take stops") << "record";
        QTest::newRow("a take runs") << "recording";
    }
    void quitRightAfterSoundEndsNormally() {
        QFETCH(QString, sound);
        const int runs = qEnvironmentVariableIsSet("QUILLET_QUIT_RUNS") ? qEnvironmentVariableIntValue("QUILLET_QUIT_RUNS") : 4;
        QStringList abnormal;
        QMap<QString, int> kinds;
        for (int i = 0; i < runs; ++i) {
            QTemporaryDir root;
            AppRun run;
            QVERIFY(run.start({QCoreApplication::applicationFilePath(), "--sound-then-quit", sound},
                              child::environment(root.path())));
            const int code = run.finish(60000);
            QString fault;
            if (code != 0)
                fault = QStringLiteral("exit code %1").arg(code);
            else if (run.output.contains("exit handlers ran"))
                fault = QStringLiteral("the sound engine's teardown ran");
            else if (sound != "play" && !run.output.contains("microphones left: 0"))
                fault = QStringLiteral("a microphone still ran as the application went");
            else if (sound != "play") {
                // A stopped take is kept whole; one the quit cut leaves nothing.
                QDirIterator takes(root.path(), {"moment_1.aac*"}, QDir::Files, QDirIterator::Subdirectories);
                const bool kept = takes.hasNext() && PulseRecorderBackend::isWholeMpeg4(takes.next());
                if (kept != (sound == "record") || takes.hasNext())
                    fault = sound == "record" ? QStringLiteral("the take was not kept")
                                              : QStringLiteral("the cut take left a file");
            }
            if (!fault.isEmpty()) {
                abnormal << QStringLiteral("run %1: %2\n%3").arg(i).arg(fault, run.output.right(2000));
                ++kinds[fault];
            }
        }
        QStringList counted;
        for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
            counted << QStringLiteral("%1 %2").arg(kind.value()).arg(kind.key());
        qInfo("quits after %s: %lld abnormal of %d %s", qPrintable(sound), qlonglong(abnormal.size()), runs,
              qPrintable(counted.join(QStringLiteral(", "))));
        QVERIFY2(abnormal.isEmpty(), qPrintable(abnormal.join('\n')));
    }

    // A quit from the desktop or a signal during a test ends the app as it
    // always did, the test with it, and still saves what was set.
    void quitDuringATestEndsTheApp_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("desktop quit") << "quit";
        QTest::newRow("SIGTERM") << "sigterm";
    }
    void quitDuringATestEndsTheApp() {
        QFETCH(QString, way);
        QTemporaryDir root;
        AppRun run;
        QVERIFY(run.start({QCoreApplication::applicationFilePath(), "--quit-during-test", way},
                          child::environment(root.path())));
        QCOMPARE(run.finish(), 0);
        const QByteArray settings = readFile(root.path() + "/home/.config/Tarnwick/Quillet/settings.json");
        QVERIFY2(QJsonDocument::fromJson(settings)["dark_mode"]["value"].toBool(), settings.constData());
    }

    // A start that cannot store its data says why, naming the folder.
    void startupFailureNamesTheCause_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unwritable documents folder") << "readonly" << "The folder %1 cannot be written to";
        QTest::newRow("full disk") << "full" << "The disk is full";
        QTest::newRow("no HOME") << "nohome" << "HOME is not set";
    }
    void startupFailureNamesTheCause() {
        QFETCH(QString, situation);
        QFETCH(QString, expected);
        QTemporaryDir root;
        auto env = child::environment(root.path());
        const QString documents = root.path() + "/home/Documents";
        QDir().mkpath(documents);
        std::optional<QStringList> command = QStringList{child::appBinary()};
        if (situation == "readonly") {
            QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            command = child::withoutPrivileges(*command);
            if (!command)
                QSKIP("This machine cannot run the app without root's privileges");
        } else if (situation == "full") {
            // Room for the settings, not for the study database.
            command = child::withSmallDisk(documents, 24, *command);
            if (!command)
                QSKIP("This machine cannot mount a small disk for the test");
        } else {
            env.remove("HOME");
        }
        AppRun app;
        QVERIFY(app.start(*command, env));
        const bool failed = app.waitFor("Start-up failed: ");
        app.waitFor("\n", 2000);
        app.signal(SIGTERM);
        const int code = app.finish();
        QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(failed, qPrintable(app.output));
        // The signal ends it as the window's Close does.
        QCOMPARE(code, 1);
        const QString line = app.output.section("Start-up failed: ", 1).section('\n', 0, 0);
        QVERIFY2(line.contains(QString(expected).replace("%1", documents)), qPrintable(line));
        QVERIFY2(!line.contains("readonly database") && !line.contains("disk I/O error"), qPrintable(line));
        // Nothing is written at the filesystem root.
        QVERIFY(!QFileInfo::exists("/Documents/default.sqlite") || situation != "nohome");
    }
};

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--play-and-quit")
        endApp(playAndQuit(argc, argv));
    if (argc > 2 && QByteArray(argv[1]) == "--quit-during-test")
        endApp(quitDuringATest(argc, argv));
    if (argc > 2 && QByteArray(argv[1]) == "--sound-then-quit")
        endApp(soundThenQuit(argc, argv));
    if (argc > 2 && QByteArray(argv[1]) == "--sync")
        return syncOnly(argc, argv);
    QCoreApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    endTests(runTests<TestAppProcesses>(argc, argv));
}

#include "tst_app_processes.moc"
