/*
 * Keeps settings as a map of typed values in memory, loads them from a JSON file at open, and
 * writes the whole map back to that file after changes. Each write or remove bumps a change
 * counter and starts a persist task that waits one turn of the event loop and then saves, unless a
 * save has already covered its change. The State sits behind a shared_ptr, so pending persist
 * tasks keep it alive. The quit handler holds only a weak_ptr to it and flushes unsaved changes,
 * as the destructor does. Each key is saved as a {"kind", "value"} object, and hand-written plain
 * values are accepted when their type is evident.
 */
#include "core/storage/key_value_store.h"

#include "core/base/app_paths.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/base/log.h"
#include "core/base/next_turn.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>
#include <utility>

// Owned jointly by the store and its pending persist tasks. The quit handler sees it only through
// a weak_ptr. A write is still unsaved while saved < changes.
struct KeyValueStore::State {
    QString path;
    QString setAside;
    QMap<QString, Value> values;
    std::uint64_t changes = 0; // raised by every write
    std::uint64_t saved = 0;   // `changes` as of the last successful save
};

namespace {
// Builds one callable from several lambdas, so std::visit can give each variant alternative its
// own branch.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Every alternative of Value has a branch here. A new alternative needs one added, or the visit
// will not compile.
QJsonValue encodeValue(const KeyValueStore::Value &value) {
    return std::visit(Overloaded{
                          [](bool b) { return QJsonValue(b); },
                          [](std::int64_t i) { return QJsonValue(qint64(i)); },
                          [](double d) { return QJsonValue(d); },
                          [](const QString &s) { return QJsonValue(s); },
                          [](const QStringList &l) { return QJsonValue(QJsonArray::fromStringList(l)); },
                          [](const KeyValueStore::IntList &l) {
                              QJsonArray a;
                              for (auto i : l)
                                  a.append(qint64(i));
                              return QJsonValue(a);
                          },
                      },
                      value);
}

// Made in place: moving a finished Value into the optional makes GCC 12 warn
// of uninitialised memory under the address sanitizer.
template <typename T>
std::optional<KeyValueStore::Value> inPlace(T &&value) {
    return std::optional<KeyValueStore::Value>(std::in_place, std::forward<T>(value));
}

std::optional<std::int64_t> wholeNumber(const QJsonValue &v) {
    if (!v.isDouble())
        return std::nullopt;
    // toInteger() gives the default for fractions and numbers out of range.
    const qint64 i = v.toInteger(0);
    // toInteger(0) returns 0 both for a real zero and for a failure, and the double tells them
    // apart. For 3.0 this gives 3. For 2.5, toInteger gives 0 but the double is 2.5, so the result
    // is none. For 0.0 the result is 0.
    if (i == 0 && v.toDouble() != 0.0)
        return std::nullopt;
    return i;
}

// A list of whole numbers keeps the items that are whole numbers (counted in
// *skipped) and leaves out the rest, so one foreign item loses nothing else.
std::optional<KeyValueStore::Value> decodeValue(const QString &kind, const QJsonValue &v, int *skipped) {
    if (kind == QLatin1String("bool") && v.isBool())
        return inPlace(v.toBool());
    if (kind == QLatin1String("int")) {
        if (auto i = wholeNumber(v))
            return inPlace(*i);
        return std::nullopt;
    }
    if (kind == QLatin1String("real") && v.isDouble())
        return inPlace(v.toDouble());
    if (kind == QLatin1String("text") && v.isString())
        return inPlace(v.toString());
    // A single non-text item rejects the whole texts value, unlike ints, which only drops bad
    // items.
    if (kind == QLatin1String("texts") && v.isArray()) {
        QStringList out;
        for (const auto &item : v.toArray()) {
            if (!item.isString())
                return std::nullopt;
            out << item.toString();
        }
        return inPlace(out);
    }
    // For [1, 2.5, "a", 3] this gives [1, 3] and raises *skipped by 2. An array with no whole
    // numbers gives an empty list, not none.
    if (kind == QLatin1String("ints") && v.isArray()) {
        KeyValueStore::IntList out;
        for (const auto &item : v.toArray()) {
            if (auto i = wholeNumber(item))
                out << *i;
            else
                ++*skipped;
        }
        return inPlace(out);
    }
    return std::nullopt;
}

// A value written by hand without its kind, where the JSON shows the kind:
// true/false, a whole number, another number, a text, a non-empty list of
// texts, or a list holding whole numbers (its other items left out). An
// empty list (texts or numbers?) and anything else give none.
std::optional<KeyValueStore::Value> decodePlain(const QJsonValue &v, int *skipped) {
    if (v.isBool())
        return inPlace(v.toBool());
    if (v.isString())
        return inPlace(v.toString());
    if (v.isDouble()) {
        if (auto i = wholeNumber(v))
            return inPlace(*i);
        return inPlace(v.toDouble());
    }
    // The all-texts test comes first. ["a"] becomes texts. [1, "a"] becomes ints [1] with one item
    // skipped. [2.5] matches neither test and gives none.
    if (v.isArray() && !v.toArray().isEmpty()) {
        const QJsonArray items = v.toArray();
        if (std::all_of(items.begin(), items.end(), [](const QJsonValue &item) { return item.isString(); }))
            return decodeValue(QStringLiteral("texts"), v, skipped);
        if (std::any_of(items.begin(), items.end(), [](const QJsonValue &item) { return wholeNumber(item).has_value(); }))
            return decodeValue(QStringLiteral("ints"), v, skipped);
    }
    return std::nullopt;
}
void warnSkipped(const QString &key, int skipped) {
    if (skipped > 0)
        logWarning(QStringLiteral("Settings entry \"%1\": %2 item(s) that are not whole numbers were left out")
                       .arg(key)
                       .arg(skipped));
}
} // namespace

// The try/catch matters because this runs from the destructor and from a signal handler, where an
// exception must not escape. A failed save leaves saved unchanged, so a later flush retries.
void KeyValueStore::flushState(State &state) {
    if (state.saved >= state.changes)
        return;
    try {
        save(state);
    } catch (const std::exception &e) {
        logError(errorText(e));
    }
}

// The weak_ptr lets the handler run harmlessly once the store and all pending persists have
// released the State. The app is the connection's context, so the lambda runs on the app's thread.
KeyValueStore::KeyValueStore(std::shared_ptr<State> state) : m_state(std::move(state)) {
    // The event loop may stop before a waiting save runs.
    if (auto *app = QCoreApplication::instance()) {
        std::weak_ptr<State> weak = m_state;
        m_quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, app, [weak] {
            if (auto s = weak.lock())
                flushState(*s);
        });
    }
}

void KeyValueStore::flush() { flushState(*m_state); }

// Disconnecting first stops a quit signal from reaching a handler for a store that is going away.
// The flush then saves any write whose persist has not yet run.
KeyValueStore::~KeyValueStore() {
    QObject::disconnect(m_quitConnection);
    flushState(*m_state);
}


QString KeyValueStore::defaultPath() { return AppPaths::config() + QStringLiteral("/settings.json"); }

QCoro::Task<std::unique_ptr<KeyValueStore>> KeyValueStore::openDefault() { co_return open(defaultPath()); }

std::unique_ptr<KeyValueStore> KeyValueStore::open(const QString &path) {
    auto state = std::make_shared<State>();
    state->path = path;
    // A missing file gives an empty store, and the file is created only at the first save.
    if (!QFileInfo::exists(path))
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(state));

    QString problem;
    QJsonObject root;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error != QJsonParseError::NoError)
            problem = error.errorString();
        else if (!doc.isObject())
            problem = QStringLiteral("not a JSON object");
        else
            root = doc.object();
    }

    // An empty setAside means the move failed. The message says the broken file was not kept.
    if (!problem.isEmpty()) {
        state->setAside = setFileAside(path);
        if (state->setAside.isEmpty())
            logError(QStringLiteral("Settings file %1 could not be read (%2) nor moved aside; starting with the defaults")
                         .arg(path, problem));
        else
            logError(QStringLiteral("Settings file %1 could not be read (%2); kept it as %3 and started with the defaults")
                         .arg(path, problem, state->setAside));
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(state));
    }

    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        // toObject() returns an empty object for a non-object, hence the separate isObject check.
        // An object without "kind" also lands in the plain branch, where decodePlain rejects it
        // with a warning.
        const QJsonObject entry = it.value().toObject();
        if (!it.value().isObject() || !entry.contains(QStringLiteral("kind"))) {
            // Written by hand: the plain value, when its kind is plain to see.
            int skipped = 0;
            if (auto value = decodePlain(it.value(), &skipped)) {
                state->values.insert(it.key(), *value);
                warnSkipped(it.key(), skipped);
            }
            else
                logWarning(QStringLiteral("Settings entry \"%1\" was ignored: write true or false, a number, a text or "
                                          "a non-empty list, or {\"kind\": K, \"value\": V} with K one of bool, int, "
                                          "real, text, texts, ints")
                               .arg(it.key()));
            continue;
        }
        int skipped = 0;
        // A missing or non-string kind reads as an empty text and a missing value as undefined.
        // Neither matches a branch of decodeValue, so the entry counts as malformed.
        auto value = decodeValue(entry.value(QStringLiteral("kind")).toString(), entry.value(QStringLiteral("value")),
                                 &skipped);
        if (!value) {
            logWarning(QStringLiteral("Settings entry \"%1\" is malformed and was ignored").arg(it.key()));
            continue;
        }
        state->values.insert(it.key(), *value);
        warnSkipped(it.key(), skipped);
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(state));
}

std::optional<KeyValueStore::Value> KeyValueStore::read(const QString &key) const {
    auto it = m_state->values.constFind(key);
    if (it == m_state->values.constEnd())
        return std::nullopt;
    return *it;
}

bool KeyValueStore::contains(const QString &key) const { return m_state->values.contains(key); }

QStringList KeyValueStore::keys() const { return m_state->values.keys(); }

QString KeyValueStore::setAsidePath() const { return m_state->setAside; }

// The names array must list the kinds in the same order as the alternatives of Value, since
// index() picks the entry.
QString KeyValueStore::kindName(const Value &value) {
    static const char *names[] = {"bool", "int", "real", "text", "texts", "ints"};
    return QLatin1String(names[value.index()]);
}

// Two writes in one turn raise changes to 1 and then 2. The first persist to resume saves with
// upTo = 2. The second then sees saved >= 2 and returns without saving.
QCoro::Task<> KeyValueStore::write(QString key, Value value) {
    m_state->values.insert(key, std::move(value));
    return persist(m_state, ++m_state->changes);
}

QCoro::Task<> KeyValueStore::remove(QString key) {
    m_state->values.remove(key);
    return persist(m_state, ++m_state->changes);
}

QCoro::Task<> KeyValueStore::persist(std::shared_ptr<State> state, std::uint64_t change) {
    // Writes of this turn of the event loop (a dragged slider) share one save.
    co_await nextTurn();
    // Persists wait a turn before checking this, so several writes in one turn are covered by a
    // single save. An AppError from save propagates to whoever awaits write or remove.
    if (state->saved >= change)
        co_return;
    save(*state);
}

void KeyValueStore::save(State &state) {
    // upTo is taken before serializing, so saved is set to the change count that was actually
    // written.
    const std::uint64_t upTo = state.changes;
    QJsonObject root;
    for (auto it = state.values.constBegin(); it != state.values.constEnd(); ++it) {
        root.insert(it.key(), QJsonObject{{QStringLiteral("kind"), kindName(it.value())},
                                          {QStringLiteral("value"), encodeValue(it.value())}});
    }
    try {
        writeFileAtomically(state.path, QJsonDocument(root).toJson(QJsonDocument::Indented));
    } catch (const AppError &e) {
        // saved is left unchanged on failure, so the change still counts as pending for flush.
        throw AppError(QStringLiteral("Settings could not be saved: %1").arg(e.message()));
    }
    state.saved = upTo;
}
