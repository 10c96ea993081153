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
    co_await reloadAfterChange(id);
}

QCoro::Task<> NotebookController::deleteEntry(std::int64_t id) {
    co_await NotebookService::deleteEntry(id);
    co_await reloadAfterChange();
}

QCoro::Task<> NotebookController::reloadAfterChange(std::optional<std::int64_t> saved) {
    // The change is stored: a list that cannot be read again is a failure of
    // its own, so the editor does not save the entry a second time.
    QString failure;
    try {
        if (saved)
            co_await reloadEntry(*saved);
        else
            co_await load();
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!failure.isEmpty())
        UserErrors::report(QStringLiteral("Loading the notebook failed"), failure);
}

QCoro::Task<> NotebookController::reloadEntry(std::int64_t id) {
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

std::optional<NotebookEntry> NotebookController::entryById(std::int64_t id) const {
    for (const NotebookEntry &e : entries.get())
        if (e.id == id)
            return e;
    return std::nullopt;
}
