#include "core/audio/pulse_client.h"
#include "support/private_sound_server.h"
#include "support/process_memory.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QtTest>
#include <atomic>

namespace {
// Holds a playback stream on the client, as the player does, and counts the
// losses it is told of.
class StreamHolder : public PulseClient::Owner {
public:
    StreamHolder() { PulseClient::instance().addOwner(this); }
    ~StreamHolder() override {
        PulseClient::instance().removeOwner(this);
        PulseClient::Lock lock;
        drop();
    }
    bool open() {
        PulseClient::Lock lock;
        pa_context *c = PulseClient::instance().context();
        if (!c || m_stream)
            return false;
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, 44100, 2};
        m_stream = pa_stream_new(c, "test", &sampleFormat, nullptr);
        return m_stream && pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) == 0;
    }
    void contextLost() override {
        ++lost;
        drop();
    }
    std::atomic<int> lost{0};

private:
    void drop() {
        if (!m_stream)
            return;
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    pa_stream *m_stream = nullptr;
};

// Kills the server, removes its socket, and starts it again after pauseMs.
void restartServer(int pauseMs) {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    server.kill();
    server.removeSocket();
    if (pauseMs > 0)
        QTest::qWait(pauseMs);
    QVERIFY2(server.start(), qPrintable(server.why()));
}
} // namespace

class TestAudioPulseClient : public QObject {
    Q_OBJECT
private slots:
    void connectsAndListsTheDevices();
    void aServerBackAfterAnyPauseIsConnectedAgain_data();
    void aServerBackAfterAnyPauseIsConnectedAgain();
    void restartsLeaveNothingBehind();
};

void TestAudioPulseClient::connectsAndListsTheDevices() {
    PulseClient &client = PulseClient::instance();
    QVERIFY(client.waitReady(5000));
    QTRY_VERIFY(client.devices().known);
    const PulseClient::Devices devices = client.devices();
    QCOMPARE(devices.defaultSink, QStringLiteral("quillet_null"));
    QCOMPARE(devices.defaultSource, QString::fromLatin1(PrivateSoundServer::microphone));
    QVERIFY(client.hasOutput());
    QVERIFY(client.hasMicrophone());
    for (const PulseClient::Device &source : devices.sources)
        QCOMPARE(client.isMonitorSource(source.index), source.name.endsWith(QStringLiteral(".monitor")));

    // The microphone unloaded: the list follows; a monitor is no microphone.
    QSignalSpy changed(&client, &PulseClient::devicesChanged);
    QVERIFY(PrivateSoundServer::instance().unloadMicrophone());
    QTRY_VERIFY(!client.hasMicrophone());
    QVERIFY(PrivateSoundServer::instance().loadMicrophone());
    QTRY_VERIFY(client.hasMicrophone());
    QTRY_VERIFY(changed.size() >= 2);
}

void TestAudioPulseClient::aServerBackAfterAnyPauseIsConnectedAgain_data() {
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("back after 1 s") << 1000;
    QTest::newRow("back after 8 s") << 8000;
}

// The server killed with a stream open, its socket gone while it is away:
// the stream's owner is told, the app hears "lost", and once the server is
// started again, however late, "back", and a stream opens again.
void TestAudioPulseClient::aServerBackAfterAnyPauseIsConnectedAgain() {
    QFETCH(int, pauseMs);
    PulseClient &client = PulseClient::instance();
    QVERIFY(client.waitReady(5000));
    StreamHolder holder;
    QVERIFY(holder.open());
    QSignalSpy lost(&client, &PulseClient::lost);
    QSignalSpy back(&client, &PulseClient::back);
    const quint64 generation = client.generation();

    restartServer(pauseMs);
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(holder.lost.load(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(back.size(), 1, 10000);
    QVERIFY(client.ready());
    QCOMPARE(client.generation(), generation + 1);
    QTRY_VERIFY(client.hasOutput());
    QVERIFY(holder.open());
}

// Each loss frees its connection: after 50 restarts, threads, descriptors
// and memory are where they were.
void TestAudioPulseClient::restartsLeaveNothingBehind() {
    PulseClient &client = PulseClient::instance();
    QVERIFY(client.waitReady(5000));
    StreamHolder holder;
    const auto restartOnce = [&] {
        QVERIFY(holder.open());
        QSignalSpy back(&client, &PulseClient::back);
        restartServer(0);
        QTRY_COMPARE_WITH_TIMEOUT(back.size(), 1, 10000);
        QTRY_VERIFY(client.devices().known);
    };
    for (int i = 0; i < 5; ++i) // warm up what the first ones allocate for good
        restartOnce();
    const int threads = threadCount();
    const int descriptors = openDescriptors();
    const double rss = residentMiB();
    for (int i = 0; i < 50 && !QTest::currentTestFailed(); ++i)
        restartOnce();
    QVERIFY2(threadCount() <= threads + 1, qPrintable(QString("%1 -> %2").arg(threads).arg(threadCount())));
    QVERIFY2(openDescriptors() <= descriptors + 2,
             qPrintable(QString("%1 -> %2").arg(descriptors).arg(openDescriptors())));
    if (kResidentMemoryTells)
        QVERIFY2(residentMiB() < rss + 2, qPrintable(QString("%1 -> %2 MiB").arg(rss).arg(residentMiB())));
}

QUILLET_TEST_MAIN_WITH_OWN_SOUND_SERVER(TestAudioPulseClient)
#include "tst_audio_pulse_client.moc"
