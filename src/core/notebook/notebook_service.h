#pragma once

#include "core/models/notebook_entry.h"

#include <QCoroTask>
#include <optional>
#include <vector>

// The only code that reads and writes notebook entries. An entry is known by
// its row key alone; each write is one write transaction.
class NotebookService {
public:
    NotebookService() = delete;

    // Every entry, newest first; entries made in the same instant: the later-saved first.
    static QCoro::Task<std::vector<NotebookEntry>> getAll();
    // The entry with that key, none when there is none.
    static QCoro::Task<std::optional<NotebookEntry>> getById(std::int64_t id);
    // Inserts an entry that was never saved under a new key, replaces the
    // stored entry of any other key; resolves with the entry's key.
    static QCoro::Task<std::int64_t> save(NotebookEntry entry);
    // Deletes the entry with that key; a key without entry changes nothing.
    // (`delete` is reserved in C++.)
    static QCoro::Task<> deleteEntry(std::int64_t id);
};
