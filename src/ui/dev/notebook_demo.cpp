/*
 * Prepares a throw-away notebook database and opens the notebook editor so it can be viewed.
 * prepare points the app's folders at a static temporary directory, initializes the database and,
 * except for the empty state, saves three sample entries through NotebookService. show then opens
 * the editor either for a new entry or for the first entry getAll returns. prepare must complete
 * before show, which reads what it saved.
 */
#include "ui/dev/notebook_demo.h"

#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notebook/notebook_service.h"
#include "ui/notebook/notebook_editor_sheet.h"

#include <QTemporaryDir>

namespace NotebookDemo {
namespace {
// Builds an entry dated minutesAgo before now, with updatedAt equal to createdAt; minutesAgo 120
// gives a createdAt of now minus 7200 seconds.
NotebookEntry entry(const QString &headword, const QString &description, QStringList examples, QStringList related,
                    std::optional<std::int64_t> source, int minutesAgo) {
    NotebookEntry e;
    e.headword = headword;
    e.description = description;
    e.examples = std::move(examples);
    e.relatedWords = std::move(related);
    e.sourceSentenceId = source;
    e.createdAt = AppClock::now().addSecs(-60 * minutesAgo);
    e.updatedAt = e.createdAt;
    return e;
}
} // namespace

QStringList states() {
    return {QStringLiteral("empty"), QStringLiteral("entries"), QStringLiteral("editor"), QStringLiteral("new")};
}

QCoro::Task<> prepare(QString state) {
    // Static so the directory lasts for the whole run rather than being removed when prepare
    // returns.
    static QTemporaryDir root;
    AppPaths::overrideRoot(root.path());
    co_await DatabaseService::initialize();
    if (state == QStringLiteral("empty"))
        co_return;
    // A bare headword, a sentence with related words and source sentence id 1, and a full word
    // with examples; ages of 300, 120 and 5 minutes make the last one the newest.
    const NotebookEntry entries[] = {
        entry(QStringLiteral("a double-edged sword"), QString(), {}, {}, std::nullopt, 300),
        entry(QStringLiteral("Cities need better public transport."),
              QStringLiteral("A clear opening line for Writing Task 2 questions about city life."), {},
              {QStringLiteral("infrastructure"), QStringLiteral("commute"), QStringLiteral("congestion")}, 1, 120),
        entry(QStringLiteral("mitigate"),
              QStringLiteral("To make something harmful or unpleasant less severe. Formal; common in Writing Task 2."),
              {QStringLiteral("Governments must act now to mitigate the effects of climate change."),
               QStringLiteral("Planting more trees can help mitigate flooding in large cities.")},
              {QStringLiteral("alleviate"), QStringLiteral("ease"), QStringLiteral("lessen"), QStringLiteral("reduce"),
               QStringLiteral("tackle the problem")},
              std::nullopt, 5),
    };
    for (const NotebookEntry &e : entries)
        co_await NotebookService::save(e);
}

QCoro::Task<> show(const QWidget *context, QString state) {
    if (state == QStringLiteral("new")) {
        // No existing entry is passed, so the editor opens for a new one.
        co_await showNotebookEditor(context, std::nullopt, QStringLiteral("invest"), 7);
        co_return;
    }
    // The empty and entries states need only the tab itself, so nothing is opened.
    if (state != QStringLiteral("editor"))
        co_return;
    const std::vector<NotebookEntry> all = co_await NotebookService::getAll();
    // With no saved entries, as after the empty state, no editor opens.
    if (!all.empty())
        co_await showNotebookEditor(context, all.front());
}

} // namespace NotebookDemo
