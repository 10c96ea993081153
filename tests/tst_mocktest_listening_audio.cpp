#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/timed_page_driver.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace {
const QString kClip = QStringLiteral(QUILLET_TEST_DATA "/tone_3s.mp3");

QByteArray clipBytes() {
    QFile clip(kClip);
    return clip.open(QIODevice::ReadOnly) ? clip.readAll() : QByteArray();
}

// Serves the clip's first bytes at once and the rest only when released:
// a stream that stalls part-way.
class StallingServer : public QObject {
public:
    StallingServer(QByteArray body, qsizetype first) : m_server(this), m_body(std::move(body)), m_first(first) {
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
        m_waiting << qMakePair(socket, m_first);
    }

    QTcpServer m_server;
    QByteArray m_body;
    qsizetype m_first;
    bool m_released = false;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QSet<QTcpSocket *> m_answered;
    QList<QPair<QTcpSocket *, qsizetype>> m_waiting;
};

// Runs a server on a thread of its own: the media engine opens its stream
// on the calling thread and would wait on a server of the same thread.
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

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        QtAudioBackend::chooseEngine();
        installAppAudioPlayer(std::make_unique<QtAudioBackend>());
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

    // The recording streams and plays to its end: "Recording finished".
    void streamsToTheEnd() {
        ServerThread server(new HttpTestServer);
        QVERIFY(server.started());
        server.run([&] { server->route("GET", "/Listening/Listening.Test.1.mp3", HttpTestServer::ok(clipBytes(), "audio/mpeg")); });
        ListeningTestPage *page = openTest(server->baseUrl() + "/Listening/Listening.Test.1.mp3");
        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        QVERIFY(appAudioPlayer().playing());
        QTRY_VERIFY_WITH_TIMEOUT(dialog(), 15000);
        QCOMPARE(dialog()->findChild<QLabel *>()->text(), QStringLiteral("Recording finished"));
        QCOMPARE(page->bannerTexts(),
                 QStringList{"Recording finished. Check your answers before the clock runs out."});
    }

    // A missing recording puts the page on its failure screen.
    void missingRecordingFails() {
        ServerThread server(new HttpTestServer);
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(server->baseUrl() + "/Listening/Listening.Test.1.mp3");
        QTRY_VERIFY_WITH_TIMEOUT(failed(page), 10000);
        QCOMPARE(page->loadingScreen()->findChild<QLabel *>(QStringLiteral("loadError"))->text(),
                 QStringLiteral("Could not reach the recording. Check your connection and try again."));
        QVERIFY(!page->clockChip()->isVisible());
    }

    // A stream that stalls five seconds in: the buffering banner shows and
    // the clock holds until the data comes, then both go on.
    void stalledStreamHoldsTheClock() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.mp3"));
        QCOMPARE(QProcess::execute(QStringLiteral("ffmpeg"),
                                   {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                    "sine=frequency=440:duration=30", "-b:a", "32k", "-y", path}),
                 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray clip = file.readAll();
        ServerThread server(new StallingServer(clip, clip.size() / 6));
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(QStringLiteral("http://127.0.0.1:%1/Listening/Listening.Test.1.mp3").arg(server->port()));
        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        // Qt 6.4's FFmpeg engine reads the stream on its own and reports no
        // stalled state when the data stops (the scripted player pins the
        // banner and the held clock).
        QEXPECT_FAIL("", "Qt 6.4's FFmpeg engine reports no stalled state for a stalled stream", Abort);
        QTRY_COMPARE_WITH_TIMEOUT(page->bannerTexts(), QStringList{"Buffering — the recording will resume by itself."},
                                  10000);
        const QString held = chip(page);
        ticks->tick(5);
        QCOMPARE(chip(page), held);
        server.run([&] { server->release(); });
        QTRY_COMPARE_WITH_TIMEOUT(page->bannerTexts(), QStringList(), 10000);
        ticks->tick();
        QVERIFY(chip(page) != held);
    }
};

QTEST_MAIN(TstMocktestListeningAudio)
#include "tst_mocktest_listening_audio.moc"
