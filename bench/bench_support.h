#pragma once

// What the benchmarks share: timings in milliseconds, medians over rounds,
// the rounds argument, a throw-away app folder per round, built-in entries
// repeated to a list of any size, and waiting for a card list to measure its
// rows.

#include "core/base/app_paths.h"
#include "core/base/service_locator.h"
#include "core/content/entry.h"
#include "core/models/database_service.h"
#include "core/models/notebook_entry.h"
#include "core/notify/notification_backend.h"
#include "support/process_memory.h"
#include "ui/shared/card_list.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace bench {

// Nanoseconds (as QElapsedTimer gives them) in milliseconds.
inline double ms(qint64 ns) { return ns / 1e6; }

// How long f takes, in milliseconds.
inline double timeMs(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return ms(t.nsecsElapsed());
}

// The middle value; of an even count, the upper of the two.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A result whose named figures are each the median over the rounds; other
// members keep the first round's values.
template <class Result, class... Fields>
Result medianResult(const std::vector<Result> &rounds, Fields... fields) {
    auto mid = [&rounds](auto field) {
        std::vector<double> values;
        for (const Result &r : rounds)
            values.push_back(double(r.*field));
        return median(values);
    };
    Result m = rounds.front();
    ((m.*fields = static_cast<std::remove_reference_t<decltype(m.*fields)>>(mid(fields))), ...);
    return m;
}

// Runs measure() that many times; the median of each named figure.
template <class Measure, class... Fields>
auto medianOfRounds(int rounds, Measure measure, Fields... fields) {
    std::vector<decltype(measure())> all;
    for (int i = 0; i < rounds; ++i)
        all.push_back(measure());
    return medianResult(all, fields...);
}

// The platform is offscreen unless QT_QPA_PLATFORM says otherwise; call
// before the application is made.
using ::residentMiB;

inline void offscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The rounds asked for by the first argument (at least 1), else fallback.
inline int roundsArg(int argc, char **argv, int fallback) {
    return std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : fallback);
}

// One round's app: a throw-away folder as the app's root with the database
// open in it. Going, it empties the service lookup and closes the database.
class ThrowAwayApp {
public:
    ThrowAwayApp() {
        AppPaths::overrideRoot(m_dir.path());
        QCoro::waitFor(DatabaseService::initialize());
    }
    ~ThrowAwayApp() {
        Services::reset();
        DatabaseService::close();
        AppPaths::overrideRoot(QString());
    }
    ThrowAwayApp(const ThrowAwayApp &) = delete;
    ThrowAwayApp &operator=(const ThrowAwayApp &) = delete;

private:
    QTemporaryDir m_dir;
};

// The entries of base repeated to count, numbered 1.. under "_id"; vary(entry,
// i) changes what else must differ between copies.
inline QList<BuiltInEntry> repeated(const QList<BuiltInEntry> &base, int count,
                                    const std::function<void(BuiltInEntry &, int)> &vary = {}) {
    QList<BuiltInEntry> out;
    for (int i = 0; i < count; ++i) {
        BuiltInEntry e = base[i % base.size()];
        e["_id"] = i + 1;
        if (vary)
            vary(e, i);
        out << e;
    }
    return out;
}

// Lets the list finish measuring the rows away from the screen (a minute at most).
inline void settle(CardList *list) {
    QElapsedTimer t;
    t.start();
    while (list->measuredRowCount() < list->rowCount() && t.elapsed() < 60000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Notebook entries as learners write them, newest first: some bare words,
// some with a note, examples and related words; with huge, the middle one
// has a 1 MB headword and a 1 MB note.
inline std::vector<NotebookEntry> notebookEntries(int count, bool huge = false) {
    std::vector<NotebookEntry> out;
    const QDateTime start = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        NotebookEntry e;
        e.headword = QStringLiteral("headword %1").arg(i);
        if (i % 3 != 0)
            e.description = QStringLiteral("A short note about the word, written to remember how it is used. ").repeated(1 + i % 4);
        if (i % 2 == 0)
            e.examples = {QStringLiteral("An example sentence that uses the word."),
                          QStringLiteral("A second, rather longer example sentence that wraps onto a second line "
                                         "on a narrow window.")};
        if (i % 4 == 1)
            e.relatedWords = {QStringLiteral("alleviate"), QStringLiteral("ease"), QStringLiteral("lessen"),
                              QStringLiteral("reduce")};
        e.createdAt = start.addSecs(-i);
        out.push_back(std::move(e));
    }
    if (huge) {
        out[count / 2].headword = QString(1 << 20, QLatin1Char('w'));
        out[count / 2].description = QStringLiteral("word ").repeated((1 << 20) / 5);
    }
    return out;
}

// Reminders go nowhere: only the app's own work is timed.
class NullBackend : public NotificationBackend {
public:
    QCoro::Task<> initialize() override { co_return; }
    QCoro::Task<> schedule(NotificationRequest) override { co_return; }
    QCoro::Task<> cancel(qint64) override { co_return; }
    QList<NotificationRequest> pending() const override { return {}; }
};

} // namespace bench
