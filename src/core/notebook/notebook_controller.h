#pragma once

#include "core/base/observable.h"
#include "core/models/notebook_entry.h"

#include <QCoroTask>
#include <cstdint>
#include <optional>
#include <vector>

// Screen-wide state of the notebook: every entry in the order the Notebook
// tab shows them. Registered once at start-up; registering it starts the
// first load. Every change made here ends with a fresh read (of the saved
// entry alone when it keeps its place), so `entries` mirrors the database once
// the last read has finished.
class NotebookController {
public:
    // Empty until the first load ends. Each load notifies exactly once.
    Observable<std::vector<NotebookEntry>> entries;

    // Starts the first load without waiting for it.
    void onStart();

    // Failures are not caught here: the task fails and `entries` stays as it was.
    QCoro::Task<> load();
    // A failure means nothing was stored. A reload after a stored change that
    // fails is reported on its own (the user-error channel) and `entries`
    // stays as it was. Notifies once, as a load does.
    QCoro::Task<> save(NotebookEntry entry);
    // (`delete` is reserved in C++.)
    QCoro::Task<> deleteEntry(std::int64_t id);

    // The entry with that key in `entries`, none when it is not (or no longer) there.
    std::optional<NotebookEntry> entryById(std::int64_t id) const;

private:
    // Reads the saved entry again when given, else the whole list.
    QCoro::Task<> reloadAfterChange(std::optional<std::int64_t> saved = std::nullopt);
    QCoro::Task<> reloadEntry(std::int64_t id);
};
