/*
 * Reads and writes notebook entries through the shared database handle. No function awaits
 * anything before it returns its result.
 */
#include "core/notebook/notebook_service.h"

#include "core/models/database_service.h"

QCoro::Task<std::vector<NotebookEntry>> NotebookService::getAll() {
    co_return NotebookQuery(DatabaseService::handle().notebookEntries()).sortByCreatedAtDesc().findAll();
}

QCoro::Task<std::optional<NotebookEntry>> NotebookService::getById(std::int64_t id) {
    // Limited to one row; an empty result means no entry has that key.
    auto rows = DatabaseService::handle().notebookEntries().select(QStringLiteral("id = ?"), {storage::integer(id)},
                                                                   QString(), 1);
    if (rows.empty())
        co_return std::nullopt;
    co_return std::move(rows.front());
}

QCoro::Task<std::int64_t> NotebookService::save(NotebookEntry entry) {
    auto &db = DatabaseService::handle();
    // entry.id is returned after the write, so callers get whatever key put() left in it.
    db.writeTxn([&] { db.notebookEntries().put(entry); });
    co_return entry.id;
}

QCoro::Task<> NotebookService::deleteEntry(std::int64_t id) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.notebookEntries().remove(id); });
    co_return;
}
