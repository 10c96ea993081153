#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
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
    StallingServer(QByteArray body, qsizetype first) : m_body(std::move(body)), m_first(first) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    bool start() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    void release() {
        m_released = true;
        for (QTcpSocket *socket : std::exchange(m_waiting, {}))
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write(m_body.mid(m_first));
    }

private:
    void answer(QTcpSocket *socket) {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || m_answered.contains(socket))
            return;
        m_answered << socket;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
        socket->write(m_released ? m_body : m_body.left(m_first));
        if (!m_released)
            m_waiting << socket;
    }

    QTcpServer m_server;
    QByteArray m_body;
    qsizetype m_first;
    bool m_released = false;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QSet<QTcpSocket *> m_answered;
    QList<QTcpSocket *> m_waiting;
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
        Navigator::push(host.get(), new QLabel(QStringLiteral("list")));
        auto *page = new ListeningTestPage(paper);
        Navigator::push(host.get(), page);
        return page;
    }
    static bool failed(ListeningTestPage *page) {
        return page->loadingScreen()->findChild<QWidget *>(QStringLiteral("failed"))->isVisible();
    }
    ConfirmDialog *dialog() const { return qobject_cast<ConfirmDialog *>(host->topLayer()); }
    static QString chip(ListeningTestPage *page) {
        return page->clockChip()->accessibleName().mid(QStringLiteral("Time left ").size());
    }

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
        ticks->tick();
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

    // A stream that stalls: the buffering banner shows and the clock holds
    // until the data comes; then the recording plays on to its end.
    void stalledStreamHoldsTheClock() {
        const QByteArray clip = clipBytes();
        ServerThread server(new StallingServer(clip, clip.size() / 2));
        QVERIFY(server.started());
        ListeningTestPage *page = openTest(QStringLiteral("http://127.0.0.1:%1/Listening/Listening.Test.1.mp3").arg(server->port()));
        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->bannerTexts(), QStringList{"Buffering — the recording will resume by itself."},
                                  15000);
        const QString held = chip(page);
        ticks->tick(5);
        QCOMPARE(chip(page), held);
        server.run([&] { server->release(); });
        QTRY_VERIFY_WITH_TIMEOUT(dialog(), 15000);
        QVERIFY(!page->bannerTexts().contains(QStringLiteral("Buffering — the recording will resume by itself.")));
    }
};

QTEST_MAIN(TstMocktestListeningAudio)
#include "tst_mocktest_listening_audio.moc"
