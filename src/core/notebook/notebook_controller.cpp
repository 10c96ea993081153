#include "core/notebook/notebook_controller.h"

#include "core/base/detach.h"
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
    co_await NotebookService::save(std::move(entry));
    co_await reloadAfterChange();
}

QCoro::Task<> NotebookController::deleteEntry(std::int64_t id) {
    co_await NotebookService::deleteEntry(id);
    co_await reloadAfterChange();
}

QCoro::Task<> NotebookController::reloadAfterChange() {
    // The change is stored: a list that cannot be read again is a failure of
    // its own, so the editor does not save the entry a second time.
    QString failure;
    try {
        co_await load();
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!failure.isEmpty())
        UserErrors::report(QStringLiteral("Loading the notebook failed"), failure);
}

std::optional<NotebookEntry> NotebookController::entryById(std::int64_t id) const {
    for (const NotebookEntry &e : entries.get())
        if (e.id == id)
            return e;
    return std::nullopt;
}
