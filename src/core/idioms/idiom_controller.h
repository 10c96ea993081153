#pragma once

#include "core/base/observable.h"
#include "core/models/idiom_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <vector>

// Screen-wide state of the idiom list: every stored idiom and how many are in
// the learning state (the Idioms tab's badge). Every load ends by re-arming
// the daily idiom reminder with that count.
class IdiomController : public QObject {
    Q_OBJECT
public:
    explicit IdiomController(QObject *parent = nullptr);

    // In originalId order, as last read.
    Observable<std::vector<IdiomModel>> idioms;
    Observable<int> learningCount{0};

    // Registration hook: starts the first load without waiting for it, and
    // re-arms the reminder each time it has fired (it fires once per arming).
    void onStart();

    // Reads every idiom, then re-arms the reminder. A failed read leaves the
    // values as they were and reaches the caller; a failed re-arming is only
    // logged, so the list still shows.
    QCoro::Task<> load();
    // Cancels the idiom reminder and schedules it again from the reminder
    // settings and the number of idioms stored in learning (learningCount
    // once the list is loaded). A failure reaches the caller.
    QCoro::Task<> syncReminder();
    // none -> learning -> learned -> none, stored; then the idiom is read again
    // into the list (not the whole list). An idiom not in the list is left alone.
    QCoro::Task<> cycleLearning(std::int64_t originalId);
    QCoro::Task<> toggleFavorite(std::int64_t originalId);

private:
    static QCoro::Task<> runLoad(QPointer<IdiomController> self);
    // Reads one idiom again into the list (all of them when the list lacks it).
    static QCoro::Task<> runRefreshRow(QPointer<IdiomController> self, std::int64_t originalId);
    // Shows rows as the list, then re-arms the reminder.
    static QCoro::Task<> publish(QPointer<IdiomController> self, std::vector<IdiomModel> rows);
    static QCoro::Task<> runSyncReminder(QPointer<IdiomController> self);
    static QCoro::Task<> runCycle(QPointer<IdiomController> self, std::int64_t originalId);
    static QCoro::Task<> runToggleFavorite(QPointer<IdiomController> self, std::int64_t originalId);
};
