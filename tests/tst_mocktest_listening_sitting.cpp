/*
 * Checks the listening sitting and the listening result on their own, with no widgets. Each test
 * builds a sitting on a paper and fills answers through its answers object. It then walks the
 * recording through calls such as loaded, loadFailed, playerReport, playFailed and timeUp. Finally
 * it compares the blank counts, confirmation text, screens, banners and clock hold that follow.
 * The result tests grade a fully right answer set with some numbers emptied, then read the header
 * figures and the per-part counts.
 */
#include "core/audio/audio_failure.h"
#include "core/mocktest/listening/listening_result.h"
#include "core/mocktest/listening/listening_sitting.h"
#include "core/mocktest/listening/listening_test_service.h"
#include "core/mocktest/listening/listening_tests.h"
#include "support/mock_fixtures.h"
#include "support/test_main.h"

#include <QTest>

using Banner = ListeningSitting::Banner;
using Screen = ListeningSitting::Screen;

class TstMocktestListeningSitting : public QObject {
    Q_OBJECT

    // The built-in paper, answered right but for the given numbers.
    static void answerAllBut(ListeningSitting &sitting, const QList<int> &blank) {
        // Builds the key's right answers for every block, then copies them into the sitting.
        const ListeningTest &test = sitting.test();
        TestAnswers all = MockFixtures::rightAnswers(test.answerKey, test.blocks());
        // Only typed answers can be left out. The tests expect blanks() to equal the size of
        // blank, so every number passed in must be a typed gap.
        for (const auto &[number, text] : all.typed())
            if (!blank.contains(number))
                sitting.answers().setAnswer(number, text);
        // Picks are always filled, one letter at a time, with a limit of 2 per multi-select key.
        for (const auto &[key, letters] : all.picks())
            for (const QString &letter : letters)
                sitting.answers().toggleMulti(key, letter, 2);
    }

private slots:
    // The confirmation: the blanks out of the key's questions, and the
    // recording sentence only while a recording plays.
    void submitMessage_data() {
        // The road column names how far the recording got before the confirmation text is read.
        QTest::addColumn<QList<int>>("blank");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("message");
        QTest::newRow("3 blank, playing") << QList<int>{1, 17, 40} << "playing"
                                          << "3 of 40 questions are still blank. The recording is still playing.";
        QTest::newRow("all answered, ended") << QList<int>{} << "ended" << "All 40 questions are answered.";
        QTest::newRow("3 blank, ended") << QList<int>{1, 17, 40} << "ended" << "3 of 40 questions are still blank.";
        QTest::newRow("without audio") << QList<int>{2} << "withoutAudio" << "1 of 40 questions are still blank.";
        // A playback failure after loading drops the recording sentence, just as an ended
        // recording does.
        QTest::newRow("playback broke off") << QList<int>{} << "playFailed" << "All 40 questions are answered.";
        // A sitting that never finished loading still counts as playing for the message.
        QTest::newRow("loading") << QList<int>{} << "loading"
                                 << "All 40 questions are answered. The recording is still playing.";
    }
    void submitMessage() {
        QFETCH(QList<int>, blank);
        QFETCH(QString, road);
        QFETCH(QString, message);
        ListeningSitting sitting(listeningTest1());
        answerAllBut(sitting, blank);
        // Going without audio needs a failed load first; continueWithoutAudio comes from the
        // failure screen.
        if (road == "withoutAudio") {
            sitting.loadFailed();
            sitting.continueWithoutAudio();
        } else if (road != "loading") {
            sitting.loaded();
            if (road == "ended")
                QVERIFY(sitting.playerReport(ProcessingState::Completed));
            if (road == "playFailed")
                sitting.playFailed();
        }
        // Each listed number is a typed gap, so the blank count equals the list size, e.g. 3 for
        // {1, 17, 40}.
        QCOMPARE(sitting.blanks(), blank.size());
        QCOMPARE(sitting.submitMessage(), message);
    }

    // A choose-two question counts once enough letters are picked: the part
    // is complete exactly when both picks are in.
    void chooseTwoCountsWhenBothArePicked() {
        const ListeningTest test = MockFixtures::listeningTest();
        ListeningSitting sitting(test);
        // The second part (index 1) of the mock paper holds 4 questions.
        QCOMPARE(sitting.answeredLine(1), QStringLiteral("0 / 4 answered"));
        sitting.answers().setAnswer(6, QStringLiteral("A"));
        sitting.answers().setAnswer(7, QStringLiteral("C"));
        // std::get throws if this block is not a MultiSelectBlock, so the fixture's layout is a
        // precondition.
        const auto &multi = std::get<MultiSelectBlock>(test.parts[1].groups[1].blocks[0]);
        sitting.answers().toggleMulti(multi.groupKey(), QStringLiteral("B"), 2);
        // Each pick adds one to the answered count. Two typed answers plus one letter give 3 of 4,
        // yet the part is not complete.
        QCOMPARE(sitting.answeredIn(1), 3);
        QVERIFY(!sitting.completeIn(1));
        // The paper has 18 questions here: 18 - 3 answered = 15 blanks.
        QCOMPARE(sitting.blanks(), 15);
        sitting.answers().toggleMulti(multi.groupKey(), QStringLiteral("E"), 2);
        QCOMPARE(sitting.answeredIn(1), 4);
        QVERIFY(sitting.completeIn(1));
        QCOMPARE(sitting.partTitle(1), QStringLiteral("Part 2"));
        QCOMPARE(sitting.answeredLine(1), QStringLiteral("4 / 4 answered"));
        // The second pick brings the part to 4 and the blanks to 18 - 4 = 14.
        QCOMPARE(sitting.blanks(), 14);
    }

    // The screens and banners follow the recording: buffering holds the
    // clock, completion ends the recording once, a failure after the paper
    // showed turns the sitting into one without audio.
    void recordingStates() {
        const ListeningTest test = MockFixtures::listeningTest();
        ListeningSitting sitting(test);
        QCOMPARE(sitting.screen(), Screen::loading);
        QCOMPARE(sitting.loadingNote(),
                 QStringLiteral("Streaming the audio. The test begins the moment it starts playing."));
        // A failed load moves from loading to the failure screen with the network text.
        sitting.loadFailed();
        QCOMPARE(sitting.screen(), Screen::failed);
        QCOMPARE(sitting.loadError(), QStringLiteral("Could not reach the recording. Check your connection and try again."));
        // Starting a new load clears the previous error text.
        sitting.loadStarted();
        QCOMPARE(sitting.loadError(), QString());
        sitting.loaded();
        QCOMPARE(sitting.screen(), Screen::paper);
        QVERIFY(sitting.banners().empty());

        // Only a first completion returns true. Buffering returns false but holds the clock and
        // shows its banner.
        QVERIFY(!sitting.playerReport(ProcessingState::Buffering));
        QVERIFY(sitting.clockHeld());
        QCOMPARE(sitting.banners(), std::vector<Banner>{Banner::buffering});
        QVERIFY(!sitting.playerReport(ProcessingState::Ready));
        QVERIFY(!sitting.clockHeld());
        // Completion is reported once; the repeat returns false.
        QVERIFY(sitting.playerReport(ProcessingState::Completed));
        QVERIFY(!sitting.playerReport(ProcessingState::Completed));
        QVERIFY(sitting.recordingDone());
        // The buffering banner is gone, leaving only the recording-done banner.
        QCOMPARE(sitting.banners(), std::vector<Banner>{Banner::recordingDone});

        // A second sitting fails while buffering, to show the failure also releases the clock
        // hold.
        ListeningSitting broken(test);
        broken.loaded();
        broken.playerReport(ProcessingState::Buffering);
        broken.playFailed();
        QVERIFY(broken.withoutAudio() && !broken.clockHeld());
        QCOMPARE(broken.banners(), std::vector<Banner>{Banner::noRecording});
        // Late reports of the player change nothing.
        QVERIFY(!broken.playerReport(ProcessingState::Completed));
        QCOMPARE(broken.banners(), std::vector<Banner>{Banner::noRecording});
        // Time running out adds the recording-done banner after the no-recording one.
        broken.timeUp();
        QCOMPARE(broken.banners(), (std::vector<Banner>{Banner::noRecording, Banner::recordingDone}));
    }

    // A web address streams under the paper's title; anything else is an
    // asset of the app, with its own texts.
    void audioSources() {
        const ListeningTest remote = MockFixtures::listeningTest(QStringLiteral("https://media.example/L.mp3"));
        const AudioSource stream = ListeningSitting(remote).audioSource();
        QCOMPARE(stream.kind, AudioSource::Kind::Url);
        // A URL source is tagged with the address, the paper's title and the section name.
        QCOMPARE(stream.tag, mediaItem(QStringLiteral("https://media.example/L.mp3"), QStringLiteral("Practice Listening"),
                                       QStringLiteral("Listening")));
        const ListeningTest asset = MockFixtures::listeningTest(QStringLiteral(":/audio/listening.mp3"));
        ListeningSitting local(asset);
        QCOMPARE(local.audioSource().kind, AudioSource::Kind::Asset);
        // An asset drops the streaming sentence from the loading note.
        QCOMPARE(local.loadingNote(), QStringLiteral("The test begins the moment it starts playing."));
        local.loadFailed();
        // A plain failure of an asset gives the asset's own text, not the connection advice.
        QCOMPARE(local.loadError(), QStringLiteral("The recording could not be opened."));
        // The computer's sound system, not the recording: said as it is.
        local.loadFailed(SoundSystemText::noServer(), AudioFailure::SoundSystem);
        QCOMPARE(local.loadError(), SoundSystemText::noServer());
    }

    void finishedMessage() {
        // The time string is placed into the sentence as given.
        QCOMPARE(ListeningSitting::finishedMessage(QStringLiteral("07:05")),
                 QStringLiteral("The audio has ended. You have 07:05 left to check your answers — the paper submits "
                                "itself when the clock runs out."));
    }

    // Whole percentages with halves rounded up, in integers.
    void accuracy_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        // 23/40 = 57.5%, which rounds the half up to 58.
        QTest::newRow("23/40") << 23 << 40 << 58;
        QTest::newRow("31/40") << 31 << 40 << 78;
        // 1/3 = 33.3% rounds down to 33; 2/3 = 66.7% rounds up to 67.
        QTest::newRow("1/3") << 1 << 3 << 33;
        QTest::newRow("2/3") << 2 << 3 << 67;
        // 1/8 = 12.5% is another half, rounded up to 13.
        QTest::newRow("1/8") << 1 << 8 << 13;
        QTest::newRow("40/40") << 40 << 40 << 100;
        QTest::newRow("0/40") << 0 << 40 << 0;
        // A total of zero gives 0 instead of dividing by zero.
        QTest::newRow("no questions") << 0 << 0 << 0;
    }
    void accuracy() {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(ListeningResult::accuracyPercent(correct, total), percent);
    }

    // 31 of 40: the figures of the header and the right answers per part.
    void resultFigures() {
        const ListeningTest &test = listeningTest1();
        TestAnswers answers = MockFixtures::rightAnswers(test.answerKey, test.blocks());
        // Emptying 32 to 40 leaves nine wrong, so 31 of 40 are right.
        for (int number = 32; number <= 40; ++number)
            answers.setAnswer(number, QString());
        const ListeningResult result(test, ListeningTestService::grade(test, answers));
        QCOMPARE(result.correctText(), QStringLiteral("31/40"));
        QCOMPARE(result.bandText(), QStringLiteral("7.0"));
        QCOMPARE(result.accuracyText(), QStringLiteral("78%"));
        QList<int> perPart;
        QList<bool> allRight;
        for (const ListeningPart &part : test.parts) {
            perPart << result.correctIn(part);
            allRight << result.allCorrectIn(part);
        }
        // The last part covers 31 to 40, so only question 31 is right there.
        QCOMPARE(perPart, (QList<int>{10, 10, 10, 1}));
        QCOMPARE(allRight, (QList<bool>{true, true, true, false}));
        // byNumber keeps the empty given text for a blanked question and marks it wrong.
        QCOMPARE(result.byNumber().at(32).given, QString());
        QVERIFY(!result.byNumber().at(32).isCorrect);
    }
};

QUILLET_GUILESS_TEST_MAIN(TstMocktestListeningSitting)
#include "tst_mocktest_listening_sitting.moc"
