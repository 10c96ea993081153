// A listening sitting on the real player, streaming its recording from the
// audio service to "Recording finished". The recording is shortened: a few
// seconds of speech made and encoded as the recordings step makes them.
#include "audio_service/audio_server.h"
#include "audio_service/mp3_encoder.h"
#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/region_service.h"
#include "core/net/endpoints.h"
#include "support/app_fixture.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/timed_page_driver.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QtTest>

class TstSpeechListeningStream : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<RootOverlayHost> host;
    ListeningTest paper;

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

    void theSittingStreamsFromTheServiceToTheEnd() {
        const QString folder = fx->root() + "/recordings";
        Pcm speech = Voices::make(Voices::kDefault)->speak("Part one. You will hear a conversation.");
        QVERIFY(writeFile(folder + "/Listening/Listening.Test.1.mp3", encodeMp3(speech)));

        // The service answers from threads of its own while the media
        // engine opens its stream on this one.
        AudioServer server(folder);
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);

        // The paper's own address, with the storage base on the service.
        Endpoints::set(Endpoint::StorageSecond, QStringLiteral("http://127.0.0.1:%1/Quillet").arg(port));
        paper = MockFixtures::listeningTest(RegionService::listeningAudioUrl());
        TimedPageDriver::pushList(host.get());
        auto *page = new ListeningTestPage(paper);
        Navigator::push(host.get(), page);

        QTRY_VERIFY_WITH_TIMEOUT(page->clockChip()->isVisible(), 10000);
        QVERIFY(appAudioPlayer().playing());
        QTRY_VERIFY_WITH_TIMEOUT(TimedPageDriver::dialog(host.get()), 20000);
        QCOMPARE(TimedPageDriver::dialog(host.get())->findChild<QLabel *>()->text(),
                 QStringLiteral("Recording finished"));
        QCOMPARE(page->bannerTexts(),
                 QStringList{"Recording finished. Check your answers before the clock runs out."});
    }
};

QUILLET_TEST_MAIN(TstSpeechListeningStream)
#include "tst_speech_listening_stream.moc"
