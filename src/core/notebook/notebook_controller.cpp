#include "core/notebook/notebook_controller.h"

#include "core/base/detach.h"
#include "core/models/row_list.h"
#include "core/notebook/notebook_service.h"

void NotebookController::onStart() { detach(load(), QStringLiteral("Loading the notebook failed")); }

QCoro::Task<> NotebookController::load() {
    std::vector<NotebookEntry> rows = co_await NotebookService::getAll();
    // Views wait for the load to end, so an unchanged list still notifies once.
    if (rows == entries.get())
        entries.touch();
    else
        entries.set(std::move(rows));
}

QCoro::Task<> NotebookController::save(NotebookEntry entry) {
    const std::int64_t id = co_await NotebookService::save(std::move(entry));
    // The list is newest first, so an edit keeps its place: only that entry is
    // read again. A new entry, or one whose date moved, needs the whole list.
    const auto saved = co_await NotebookService::getById(id);
    const auto shown = entryById(id);
    auto rows = saved && shown && shown->createdAt == saved->createdAt
                    ? withRowReplaced(entries.get(), *saved, &NotebookEntry::id)
                    : std::nullopt;
    if (!rows)
        co_await load();
    else if (*shown == *saved)
        entries.touch();
    else
        entries.set(std::move(*rows));
}

QCoro::Task<> NotebookController::deleteEntry(std::int64_t id) {
    co_await NotebookService::deleteEntry(id);
    co_await load();
}

std::optional<NotebookEntry> NotebookController::entryById(std::int64_t id) const {
    for (const NotebookEntry &e : entries.get())
        if (e.id == id)
            return e;
    return std::nullopt;
}
