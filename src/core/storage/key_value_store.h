#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

// The persistent key-value store of settings and small lists: one JSON file
// holding every key with its value and the kind of that value, so a real 1.0
// stays a real and an integer stays an integer across restarts.
//
// Reads answer at once from memory. A write changes memory at once and then
// saves the whole file (a temporary file renamed over the old one, so a crash
// mid-write never loses the store). Writes made in the same turn of the event
// loop share one save; each save carries every value set so far, so the value
// set last is the one kept.
class KeyValueStore {
public:
    using IntList = QList<std::int64_t>;
    using Value = std::variant<bool, std::int64_t, double, QString, QStringList, IntList>;

    // The default container, in the app's config folder.
    static QCoro::Task<std::unique_ptr<KeyValueStore>> openDefault();
    static QString defaultPath();

    // Loads the file at path (none yet: an empty store). A file that cannot be
    // read or parsed is moved aside under another name, logged, and the store
    // starts empty. An entry written by hand as a plain value is taken when its
    // kind is plain to see (see the README); others are logged and skipped.
    static std::unique_ptr<KeyValueStore> open(const QString &path);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    std::optional<Value> read(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList keys() const;

    // Sets the value now and completes once the file holds it; a failed save
    // throws AppError (the value stays set in memory).
    QCoro::Task<> write(QString key, Value value);
    QCoro::Task<> remove(QString key);

    // Saves now when a write still waits for its save; a failure is logged.
    // The app's quit calls it (so does the store's end).
    void flush();

    // Where a broken file found at open was moved; empty when none was.
    QString setAsidePath() const;

    // The kind's name as stored in the file ("bool", "int", ...).
    static QString kindName(const Value &value);

private:
    struct State;
    explicit KeyValueStore(std::shared_ptr<State> state);
    static QCoro::Task<> persist(std::shared_ptr<State> state, std::uint64_t change);
    // Writes the whole file now; throws AppError when it cannot.
    static void save(State &state);
    // Saves when a write still waits for its save (the app's quit and the
    // store's end call it, so a value set just before closing is kept); logs a failure.
    static void flushState(State &state);

    std::shared_ptr<State> m_state;
    QMetaObject::Connection m_quitConnection;
};
