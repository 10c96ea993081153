#include "startup.h"

#include "Pages/Database.h"
#include "Pages/Idioms/idiom_controller.h"
#include "Pages/Notebook/notebook_controller.h"
#include "Pages/Sentences/app_sentences.h"
#include "Pages/Sentences/sentence_audio.h"
#include "Pages/Vocabulary/vocab_controller.h"
#include "services/database_service.h"
#include "services/region_service.h"
#include "services/settings_service.h"
#include "util/key_value_store.h"
#include "util/service_locator.h"

#include <QFile>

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

QCoro::Task<> deleteAudioFile(QString tag) {
    try {
        const QString path = SentenceAudio::mp3Path(tag);
        if (QFile::exists(path)) {
            QFile file(path);
            if (!file.remove())
                throw AppError(file.errorString());
            logSuccess(QStringLiteral("Deleted audio file for tag: ") + tag);
        }
    } catch (const std::exception &e) {
        logError(QStringLiteral("Error deleting audio file for tag ") + tag + QStringLiteral(": ") + errorText(e));
    }
    co_return;
}

QCoro::Task<> syncBuiltInSentences(QList<BuiltInEntry> entries) {
    existingSentences = co_await DatabaseService::getAllSentences();
    QSet<std::int64_t> ids;
    for (const auto &row : existingSentences)
        ids.insert(row.originalId);

    QList<BuiltInEntry> fresh;
    for (const auto &e : entries)
        if (!ids.contains(entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"))))
            fresh << e;
    if (!fresh.isEmpty()) {
        co_await DatabaseService::addSentences(fresh);
        logSuccess(QStringLiteral("Added %1 new sentences to the database").arg(fresh.size()));
    }

    int count = 0;
    for (const auto &e : entries) {
        const std::int64_t id = *entry::integer(e, QStringLiteral("_id"));
        if (!ids.contains(id))
            continue;
        auto row = std::find_if(existingSentences.begin(), existingSentences.end(),
                                [id](const SentenceModel &m) { return m.originalId == id; });
        // A known row without a tag or text would be blanked and "<documents>/.mp3" deleted.
        const QString tag = entry::required(entry::text(e, QStringLiteral("Tag")), QStringLiteral("Tag"));
        const std::optional<QString> question = entry::text(e, QStringLiteral("Question"));
        const QString english = entry::required(entry::text(e, QStringLiteral("English")), QStringLiteral("English"));
        const QString description = entry::text(e, QStringLiteral("Description")).value_or(QString());
        const QString example = entry::text(e, QStringLiteral("Example")).value_or(QString());
        // The same reading as building a new row, so a lower-case key is not lost on the next start.
        const QString category = SentenceModel::categoryOf(e);

        bool changed = false;
        bool audioChanged = false;
        auto correct = [&](auto &field, const auto &value, bool affectsAudio) {
            if (field == value)
                return;
            field = value;
            changed = true;
            audioChanged = audioChanged || affectsAudio;
        };
        correct(row->tag, tag, true);
        correct(row->question, question, false);
        correct(row->english, english, true);
        correct(row->description, description, false);
        correct(row->example, example, false);
        correct(row->category, category, false);
        if (!changed)
            continue;
        co_await DatabaseService::updateSentence(*row);
        if (audioChanged)
            co_await deleteAudioFile(tag);
        ++count;
    }
    if (count > 0)
        logSuccess(QStringLiteral("Updated %1 existing sentences with corrections").arg(count));
}

QCoro::Task<> runStartup() {
    LicenseRegistry::add(&fontLicenses);
    auto &store = Services::put(co_await KeyValueStore::openDefault());
    Services::put(std::make_unique<SettingsService>(store));
    // App info: read here once it exists.
    co_await RegionService::initialize();
    co_await DatabaseService::initialize();
    co_await syncBuiltInSentences(appSentences());
    // IdiomService::seedIdioms and VocabService::seedVocab run here once the built-in lists exist.
    logSuccess(QStringLiteral("Database sync completed"));
    // Notifications are initialised here once they exist.
    Services::put(std::make_unique<IdiomController>());
    Services::put(std::make_unique<VocabController>());
    Services::put(std::make_unique<NotebookController>());
}
