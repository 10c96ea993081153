#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/base/app_paths.h"
#include "core/mocktest/listening/listening_result.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/test_main.h"
#include "support/timed_page_driver.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/listening/listening_result_page.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>
#include <atomic>

namespace {
const QString kClip = QStringLiteral(QUILLET_TEST_DATA "/tone_3s.mp3");

QByteArray clipBytes() {
    QFile clip(kClip);
    return clip.open(QIODevice::ReadOnly) ? clip.readAll() : QByteArray();
}

// Serves the clip's first bytes at once and the rest only when released:
// a stream that stalls part-way. Dropping, it closes the connection there
// instead: a file cut short.
class StallingServer : public QObject {
public:
    StallingServer(QByteArray body, qsizetype first, bool drop = false)
        : m_server(this), m_body(std::move(body)), m_first(first), m_drop(drop) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    bool start() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    void release() {
        m_released = true;
        for (const auto &[socket, at] : std::exchange(m_waiting, {}))
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write(m_body.mid(at));
    }

private:
    void answer(QTcpSocket *socket) {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || m_answered.contains(socket))
            return;
        m_answered << socket;
        // The engine probes the end of the file with a range: answered whole.
        qsizetype from = 0;
        const int range = int(request.toLower().indexOf("range: bytes="));
        if (range >= 0)
            from = request.mid(range + 13).split('-').first().toLongLong();
        const qsizetype size = m_body.size();
        QByteArray head = range >= 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                                           QByteArray::number(from) + '-' + QByteArray::number(size - 1) + '/' +
                                           QByteArray::number(size) + "\r\n"
                                     : QByteArray("HTTP/1.1 200 OK\r\n");
        socket->write(head + "Content-Type: audio/mpeg\r\nAccept-Ranges: bytes\r\nContent-Length: " +
                      QByteArray::number(size - from) + "\r\nConnection: close\r\n\r\n");
        if (m_released || from >= m_first) {
            socket->write(m_body.mid(from));
            return;
        }
        socket->write(m_body.mid(from, m_first - from));
        if (m_drop)
            socket->disconnectFromHost();
        else
            m_waiting << qMakePair(socket, m_first);
    }

    QTcpServer m_server;
    QByteArray m_body;
    qsizetype m_first;
    bool m_drop;
    bool m_released = false;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QSet<QTcpSocket *> m_answered;
    QList<QPair<QTcpSocket *, qsizetype>> m_waiting;
};

// Accepts connections and reads the requests, but never answers.
class SilentServer : public QObject {
public:
    SilentServer() : m_server(this) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
            }
        });
    }
    bool start() { return m_server.listen(QHostAddress::LocalHost); }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/Listening/Listening.Test.1.mp3").arg(m_server.serverPort());
    }
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    std::atomic<int> m_connections = 0;
};

// A recording of `seconds` of tone at 320 kbit/s, made by ffmpeg in dir: the
// stream's head is under a second and a half of it.
QByteArray makeRecording(const QTemporaryDir &dir, int seconds) {
    const QString path = dir.filePath(QStringLiteral("long.mp3"));
    const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
                                     {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                      QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-b:a", "320k",
                                      "-y", path});
    QFile file(path);
    return rc == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the streams left in the cache folder.
QStringList streamFiles() {
    return QDir(AppPaths::cache() + QStringLiteral("/streams")).entryList(QDir::Files);
}

// Runs a server on a thread of its own, as a real server is: a page that
// waited on it would hang the test instead of failing.
template <typename Server> class ServerThread {
public:
    explicit ServerThread(Server *server) : m_server(server) {
        server->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, server, &QObject::deleteLater);
        m_thread.start();
        QMetaObject::invokeMethod(server, [this] { m_started = m_server->start(); }, Qt::BlockingQueuedConnection);
    }
    ~ServerThread() {
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }
    Server *operator->() const { return m_server; }
    void run(const std::function<void()> &f) { QMetaObject::invokeMethod(m_server, f, Qt::BlockingQueuedConnection); }

private:
    Server *m_server;
    QThread m_thread;
    bool m_started = false;
};
} // namespace

// The listening page on the real player, the PulseAudio null sink and a
// loopback server.
class TstMocktestListeningAudio : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<RootOverlayHost> host;
    ListeningTest paper;

    ListeningTestPage *openTest(const QString &url) {
        paper = MockFixtures::listeningTest(url);
        TimedPageDriver::pushList(host.get());
        auto *page = new ListeningTestPage(paper);
        Navigator::push(host.get(), page);
        return page;
    }
    static bool failed(ListeningTestPage *page) {
        return page->loadingScreen()->findChild<QWidget *>(QStringLiteral("failed"))->isVisible();
    }
    ConfirmDialog *dialog() const { return TimedPageDriver::dialog(host.get()); }
    static QString chip(ListeningTestPage *page) { return TimedPageDriver::clockText(page); }
    ListeningResultPage *results() const { return qobject_cast<ListeningResultPage *>(host->topPage()); }
    static QString recordingAt(quint16 port) {
        return QStringLiteral("http://127.0.0.1:%1/Listening/Listening.Test.1.mp3").arg(port);
    }
    static constexpr auto kBuffering = "Buffering — the recording will resume by itself.";

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        installAppAudioPlayer(std::make_unique<PulseAudioBackend>());
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(1000, 700));
        QVERIFY(host->showActive());
    }
    void cleanup() {
        host.reset();
        releaseAppAudioPlayer();
        ticks.reset();
        fx.reset();
    }

    // The recording streams and plays to its end: "Recording finished". A
    // file cut short ends the same way, where it stops.
    void streamsToTheEnd_data() {
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("whole") << false;
        QTest::newRow("cut short") << true;
    }
    void streamsToTheEnd() {
        QFETCH(bool, cutShort);
        const QByteArray clip = clipBytes();
        ServerThread server(new StallingServer(clip, cutShort ? clip.size() / 2 : clip.size(), cutShort));
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(recordingAt(server->port()));
        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        QVERIFY(appAudioPlayer().playing());
        QTRY_VERIFY_WITH_TIMEOUT(dialog(), 15000);
        QCOMPARE(dialog()->findChild<QLabel *>()->text(), QStringLiteral("Recording finished"));
        QCOMPARE(page->bannerTexts(),
                 QStringList{"Recording finished. Check your answers before the clock runs out."});
    }

    // A missing recording, or a web page in its place, puts the page on its
    // failure screen.
    void unavailableRecordingFails_data() {
        QTest::addColumn<bool>("htmlPage");
        QTest::newRow("404") << false;
        QTest::newRow("HTML page") << true;
    }
    void unavailableRecordingFails() {
        QFETCH(bool, htmlPage);
        ServerThread server(new HttpTestServer);
        QVERIFY(server.started());
        if (htmlPage)
            server.run([&] {
                server->route("GET", "/Listening/Listening.Test.1.mp3",
                              HttpTestServer::ok("<!DOCTYPE html><html><body><p>Sign in to the Wi-Fi</p></body></html>",
                                                 "text/html"));
            });
        ListeningTestPage *page = openTest(server->baseUrl() + "/Listening/Listening.Test.1.mp3");
        QTRY_VERIFY_WITH_TIMEOUT(failed(page), 10000);
        QCOMPARE(page->loadingScreen()->findChild<QLabel *>(QStringLiteral("loadError"))->text(),
                 QStringLiteral("Could not reach the recording. Check your connection and try again."));
        QVERIFY(!page->clockChip()->isVisible());
        QTRY_COMPARE(streamFiles(), QStringList());
    }

    // A server that takes the connection and says nothing: the loading
    // screen shows, and its Cancel closes the page at once. Left alone, the
    // load gives up after 30 s without data and the failure screen shows.
    // Nothing stays in the cache folder.
    void silentServer() {
        ServerThread server(new SilentServer);
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(server->url());
        QPointer<ListeningTestPage> watch(page);
        QVERIFY(page->loadingScreen()->isVisible());
        QAbstractButton *cancel = page->loadingScreen()->findChild<QAbstractButton *>(QStringLiteral("cancelButton"));
        QVERIFY(cancel->isVisible());
        QTRY_COMPARE(server->connections(), 1);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(appAudioPlayer().state(), (PlayerState{false, ProcessingState::Idle}));
        QCOMPARE(streamFiles(), QStringList());

        page = openTest(server->url());
        QTRY_VERIFY_WITH_TIMEOUT(failed(page), 45000);
        QCOMPARE(page->loadingScreen()->findChild<QLabel *>(QStringLiteral("loadError"))->text(),
                 QStringLiteral("Could not reach the recording. Check your connection and try again."));
        QCOMPARE(streamFiles(), QStringList());
    }

    // A stream that stalls five seconds in: the buffering banner shows and
    // the clock holds until the data comes, then both go on.
    void stalledStreamHoldsTheClock() {
        QTemporaryDir dir;
        const QByteArray clip = makeRecording(dir, 30);
        QVERIFY(!clip.isEmpty());
        ServerThread server(new StallingServer(clip, clip.size() / 6));
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(recordingAt(server->port()));
        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->bannerTexts(), QStringList{kBuffering}, 15000);
        const QString held = chip(page);
        ticks->tick(5);
        QCOMPARE(chip(page), held);
        server.run([&] { server->release(); });
        QTRY_COMPARE_WITH_TIMEOUT(page->bannerTexts(), QStringList(), 10000);
        ticks->tick();
        QVERIFY(chip(page) != held);
    }

    // Submitting or aborting while the stream waits for data answers at
    // once: the typed answer reaches the results, or the list is back; the
    // stream's file goes with the page.
    void endingsWhileStalled_data() {
        QTest::addColumn<bool>("submit");
        QTest::newRow("submit") << true;
        QTest::newRow("abort") << false;
    }
    void endingsWhileStalled() {
        QFETCH(bool, submit);
        QTemporaryDir dir;
        const QByteArray clip = makeRecording(dir, 30);
        QVERIFY(!clip.isEmpty());
        ServerThread server(new StallingServer(clip, clip.size() / 6));
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(recordingAt(server->port()));
        QPointer<ListeningTestPage> watch(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        GapField *gap = page->blockViews(0)[1]->gapField(1);
        gap->edit()->setFocus();
        QTest::keyClicks(gap->edit(), QStringLiteral("Kowalski"));
        QTRY_COMPARE_WITH_TIMEOUT(page->bannerTexts(), QStringList{kBuffering}, 15000);
        QVERIFY(!streamFiles().isEmpty());
        QTest::mouseClick(submit ? page->submitButton() : page->abortButton(), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        if (submit) {
            QTRY_VERIFY_WITH_TIMEOUT(results(), 5000);
            QCOMPARE(results()->result().correctText(), QStringLiteral("1/18"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 5000);
            QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        }
        QCOMPARE(appAudioPlayer().state(), (PlayerState{false, ProcessingState::Idle}));
        QCOMPARE(streamFiles(), QStringList());
    }
};

QUILLET_TEST_MAIN(TstMocktestListeningAudio)
#include "tst_mocktest_listening_audio.moc"
