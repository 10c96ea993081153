// The three practice sessions at the built-in list's size and at 5,000
// items, measured side by side in one run: the setup screen's load (counts and
// lists read), starting a session (queue and cards), the first grade and the
// mean of the next four; before them, making the shared player, which a grade
// paid for when nothing had made the player before it.
//   bench_practice [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 5 rounds)
#include "bench_support.h"
#include "core/audio/audio_player.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/idioms/idiom_practice_model.h"
#include "core/idioms/idiom_service.h"
#include "core/net/endpoints.h"
#include "core/notify/notification_service.h"
#include "core/sentences/sentence_practice_model.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "core/vocabulary/vocab_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {
struct Result {
    double setup = 0, start = 0, firstGrade = 0, nextGrades = 0;
};

// One round's app with settings and reminders that go nowhere.
struct Round {
    bench::ThrowAwayApp app;
    Round() {
        NotificationService::instance().setBackend(std::make_unique<bench::NullBackend>());
        auto &store = Services::put(QCoro::waitFor(KeyValueStore::openDefault()));
        Services::put(std::make_unique<SettingsService>(store));
    }
};

// setup(), start(), then grade() five times; reveal() before each grade.
template <class Model, class Grade>
Result run(Model &model, Grade grade) {
    Result r;
    r.setup = bench::timeMs([&] { QCoro::waitFor(model._loadSetup()); });
    r.start = bench::timeMs([&] { QCoro::waitFor(model._startSession()); });
    for (int i = 0; i < 5; ++i) {
        model.reveal();
        const double ms = bench::timeMs([&] { QCoro::waitFor(model._grade(grade)); });
        if (i == 0)
            r.firstGrade = ms;
        else
            r.nextGrades += ms / 4;
    }
    return r;
}

Result vocab(int count) {
    const Round round;
    const QList<BuiltInEntry> &base = appVocab();
    QCoro::waitFor(VocabService::seedVocab(bench::repeated(base, count, [n = base.size()](BuiltInEntry &e, int i) {
        e["Word"] = e["Word"].toString() + (i < n ? QString() : QString::number(i));
    })));
    VocabPracticeModel model;
    model.setMode(VocabMode::flashcard);
    return run(model, VocabGrade::good);
}

Result idioms(int count) {
    const Round round;
    QCoro::waitFor(IdiomService::seedIdioms(bench::repeated(appIdioms(), count)));
    IdiomPracticeModel model;
    return run(model, IdiomGrade::good);
}

Result sentences(int count) {
    const Round round;
    QCoro::waitFor(DatabaseService::addSentences(bench::repeated(
        appSentences(), count, [](BuiltInEntry &e, int i) { e["Tag"] = QStringLiteral("STC.B.%1").arg(i + 1); })));
    QCoro::waitFor(VocabService::seedVocab(appVocab()));
    SentencePracticeModel model;
    return run(model, ReviewGrade::good);
}

QString row(const QString &name, const Result &r) {
    return QStringLiteral("%1 %2 ms %3 ms %4 ms %5 ms\n")
        .arg(name, -22)
        .arg(r.setup, 7, 'f', 1)
        .arg(r.start, 7, 'f', 1)
        .arg(r.firstGrade, 9, 'f', 1)
        .arg(r.nextGrades, 9, 'f', 1);
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 5);
    // Word audio that is not stored is asked of a closed loopback port.
    for (Endpoint e : {Endpoint::StorageFirst, Endpoint::StorageSecond, Endpoint::SpeechServer})
        Endpoints::set(e, QStringLiteral("http://127.0.0.1:9"));
    QTextStream out(stdout);

    const double player = bench::timeMs([] { appAudioPlayer(); });
    out << "making the shared player: " << player << " ms (once per run; a grade paid it when nothing had made it)\n";

    auto rowsOf = [rounds](auto measure) {
        return bench::medianOfRounds(rounds, measure, &Result::setup, &Result::start, &Result::firstGrade,
                                     &Result::nextGrades);
    };
    vocab(303); // warms fonts, caches and the media engine; not reported
    out << "practice                 setup    start    first grade   next grades (medians of " << rounds << ")\n";
    out << row(QStringLiteral("words, 303"), rowsOf([] { return vocab(303); }));
    out << row(QStringLiteral("words, 5,000"), rowsOf([] { return vocab(5000); }));
    out << row(QStringLiteral("idioms, 30"), rowsOf([] { return idioms(30); }));
    out << row(QStringLiteral("idioms, 5,000"), rowsOf([] { return idioms(5000); }));
    out << row(QStringLiteral("sentences, 48"), rowsOf([] { return sentences(48); }));
    out << row(QStringLiteral("sentences, 5,000"), rowsOf([] { return sentences(5000); }));
    return 0;
}
