#include "core/startup.h"

#include "core/audio/region_service.h"
#include "core/base/after_first_frame.h"
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_service.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "core/models/database_service.h"
#include "core/net/server_settings.h"
#include "core/notebook/notebook_controller.h"
#include "core/notify/notification_service.h"
#include "core/sentences/sentence_sync.h"
#include "core/settings/app_info.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"

#include <QFile>
#include <memory>
#include <utility>

namespace {
struct FontLicenseRow {
    const char *family;
    const char *fileBase;
};

constexpr FontLicenseRow kFontLicenses[] = {
    {"Lato", "lato"},           {"Open Sans", "opensans"},     {"Roboto", "roboto"},
    {"Poppins", "poppins"},     {"Nunito", "nunito"},          {"Source Sans 3", "sourcesans3"},
    {"Lexend", "lexend"},       {"Comic Neue", "comicneue"},   {"Quicksand", "quicksand"},
    {"Fredoka", "fredoka"},     {"Noto Sans", "notosans"},
};

QString readAsset(const QString &path) {
    static QHash<QString, QString> cache;
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QFile f(QStringLiteral(":/") + path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Asset not found: %1").arg(path));
    const QString text = QString::fromUtf8(f.readAll());
    cache.insert(path, text);
    return text;
}

} // namespace

// Resources of a static library must be registered by hand.
static void initCoreAssets() { Q_INIT_RESOURCE(quillet_core_assets); }

std::vector<LicenseEntry> fontLicenses() {
    static const bool assetsReady = (initCoreAssets(), true);
    Q_UNUSED(assetsReady);
    std::vector<LicenseEntry> out;
    for (const auto &row : kFontLicenses) {
        const QString path = QStringLiteral("Assets/fonts/licenses/%1.txt").arg(QLatin1String(row.fileBase));
        out.push_back({QStringLiteral("Font: ") + QLatin1String(row.family), readAsset(path)});
    }
    return out;
}

namespace {
// The built-in words are not on the first frame, and comparing them with the
// stored ones was most of the start's own work before it. Once the window is
// first idle, each of their files is read a part per turn, the stored words
// are decoded a slice per turn (as the word list's read would, which then
// finds them decoded) and then the words are seeded, all queued before the
// list's first read. The work goes with the controller, so a start's seeding
// never reaches the database of a later one (tests run many starts in one
// process).
void seedWordsAfterFirstFrame(QObject *controller) {
    auto words = std::make_shared<QList<BuiltInEntry>>();
    for (int file = 0; file < appVocabFileCount(); ++file)
        AfterFirstFrame::runInSteps(controller, [words, reader = std::make_shared<AppVocabFileReader>(file)] {
            return reader->readPart(*words);
        });
    AfterFirstFrame::runInSteps(controller, [last = std::optional<std::int64_t>()]() mutable {
        return !(last = VocabService::decodeSliceAfter(last));
    });
    AfterFirstFrame::run(controller, [words] {
        detach(VocabService::seedVocab(std::exchange(*words, {})), QStringLiteral("Adding the built-in words failed"));
    });
}

// Opens the database and brings it in line with the built-in sentences and
// idioms (the words follow after the first frame); a damaged one is put aside
// and replaced when the learner agrees.
QCoro::Task<> openDatabase(DamagedDatabaseHandler onDamaged) {
    for (;;) {
        std::optional<DamagedDatabaseError> damaged;
        try {
            co_await DatabaseService::initialize();
            if (DatabaseService::readOnly()) {
                logWarning(QStringLiteral("Built-in lists not synchronised: the database is read-only"));
                co_return;
            }
            co_await syncBuiltInSentences(appSentences());
            co_await IdiomService::seedIdioms(appIdioms());
            co_return;
        } catch (const DamagedDatabaseError &e) {
            if (!onDamaged)
                throw;
            damaged = e;
        }
        logError(damaged->message());
        const bool startFresh = co_await onDamaged(*damaged);
        if (!startFresh)
            throw StartupCancelled(damaged->message());
        DatabaseService::setAside(damaged->path());
    }
}
} // namespace

QCoro::Task<> runStartup(DamagedDatabaseHandler onDamaged) {
    LicenseRegistry::add(&fontLicenses);
    auto &store = Services::put(co_await KeyValueStore::openDefault());
    Services::put(std::make_unique<SettingsService>(store));
    co_await loadAppInfo();
    ServerSettings::apply(store);
    co_await RegionService::initialize();
    co_await openDatabase(std::move(onDamaged));
    logSuccess(QStringLiteral("Database sync completed"));
    // A recording cut off by a kill or crash can never be played.
    SpeakingRecorder::removeInterrupted();
    co_await NotificationService::instance().init();
    Services::put(std::make_unique<IdiomController>());
    auto vocab = std::make_unique<VocabController>();
    if (!DatabaseService::readOnly())
        seedWordsAfterFirstFrame(vocab.get());
    Services::put(std::move(vocab));
    Services::put(std::make_unique<NotebookController>());
}
