#pragma once

// A typed collection of records in one SQLite table named after the collection.
// A model type describes itself with:
//   static QString collectionName();
//   static const std::vector<storage::Property<Model>> &properties(); // in property-id order
//   static const std::vector<storage::IndexDef> &indexes();
//   std::int64_t id;   // storage::kAutoIncrement until the first save

#include "core/base/text_arena.h"
#include "core/storage/sqlite.h"
#include "core/storage/storage.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace storage {

template <typename Model>
struct Property {
    QString name;
    Kind kind;
    std::function<Value(const Model &)> write;
    // Empty for derived values that are stored and indexed but never read back.
    std::function<void(Model &, const Column &)> read;
};

// Property table entries of a model; the function listing them declares
// `using M = <Model>;` first. `m` is the record, `v` the stored column.
#define STORED_PROPERTY(name, kind, writer, reader)                                                      \
    storage::Property<M> {                                                                               \
        QStringLiteral(#name), storage::Kind::kind, [](const M &m) { return writer; },                  \
            [](M &m, const storage::Column &v) { reader; }                                               \
    }
// A value stored and indexed but never read back into the record.
#define DERIVED_PROPERTY(name, kind, writer)                                                             \
    storage::Property<M> { QStringLiteral(#name), storage::Kind::kind, [](const M &m) { return writer; }, {} }

struct IndexDef {
    QString name;
    QString property;
};

// The stored value of a column with its own storage class; NULL is absent.
Value columnValue(const SqliteStatement &st, int col);
// The same without copying a text; valid until the statement moves on.
Column column(const SqliteStatement &st, int col, DateMemo *dates = nullptr);
// A print of the stored bytes of a row's columns (a 64-bit hash and their
// length): a row whose print is the same as at the last read is the same
// row. Kept instead of a copy of the bytes, which made a first read grow the
// heap by half as much again.
struct RowPrint {
    quint64 hash = 0, size = 0;
    bool operator==(const RowPrint &) const = default;
};
RowPrint rowPrint(const Column *columns, int count);
// Changes when the local time zone does: read dates are local times.
std::int64_t localZoneToken();

} // namespace storage

template <typename Model>
class Collection {
public:
    // The table must be in place: see schemaChanges().
    explicit Collection(SqliteDb &db) : m_db(db) {}

    // The statements that bring the table up to the model: none when it is
    // current, the whole table when there is none, and an added column for
    // each property a newer version brought (older rows read it back as
    // absent, by the storage rules). indexes are the database's index names.
    // A table without its id key cannot be read: DamagedDatabaseError.
    static QStringList schemaChanges(SqliteDb &db, const QStringList &indexes) {
        const QString table = Model::collectionName();
        QStringList out;
        const QHash<QString, bool> columns = db.columns(table);
        if (columns.isEmpty()) {
            QStringList defs{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")};
            for (const auto &p : Model::properties())
                defs << QStringLiteral("\"%1\" %2").arg(p.name, storage::sqlType(p.kind));
            out << QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(QStringLiteral(", ")));
        } else {
            if (!columns.value(QStringLiteral("id")))
                throw DamagedDatabaseError(db.path(), QStringLiteral("its table %1 has no id key").arg(table));
            for (const auto &p : Model::properties())
                if (!columns.contains(p.name))
                    out << QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3")
                               .arg(table, p.name, storage::sqlType(p.kind));
        }
        for (const auto &idx : Model::indexes()) {
            const QString name = table + QLatin1Char('_') + idx.name;
            if (!indexes.contains(name))
                out << QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (\"%3\")").arg(name, table, idx.property);
        }
        return out;
    }

    // Inserts a record with the auto-increment marker and writes the new key back;
    // replaces the row of any other key. Callers hold the write transaction.
    void put(Model &record) {
        if (record.id == storage::kAutoIncrement) {
            if (!m_insert)
                m_insert.emplace(m_db.prepare(insertSql(false)));
            auto &st = *m_insert;
            st.reset();
            bindProps(st, record, 1);
            st.run();
            record.id = m_db.lastInsertId();
        } else {
            if (!m_replace)
                m_replace.emplace(m_db.prepare(insertSql(true)));
            auto &st = *m_replace;
            st.reset();
            st.bind(1, std::int64_t(record.id));
            bindProps(st, record, 2);
            st.run();
        }
    }

    // Writes back only the record's numbers, flags and dates (stored and
    // derived), for a change that touches nothing else: the row's texts and
    // nested records are neither encoded nor written again. The record must be
    // stored; callers hold the write transaction.
    void putScalars(const Model &record) {
        const auto &props = Model::properties();
        if (!m_updateScalars) {
            QStringList sets;
            int n = 2;
            for (const auto &p : props)
                if (isScalar(p.kind))
                    sets << QStringLiteral("\"%1\" = ?%2").arg(p.name).arg(n++);
            m_updateScalars.emplace(m_db.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE id = ?1")
                                                     .arg(Model::collectionName(), sets.join(QLatin1Char(',')))));
        }
        auto &st = *m_updateScalars;
        st.reset();
        st.bind(1, std::int64_t(record.id));
        int pos = 2;
        for (const auto &p : props)
            if (isScalar(p.kind))
                bindValue(st, pos++, p.write(record));
        st.run();
    }

    void putAll(std::vector<Model> &records) {
        for (auto &r : records)
            put(r);
    }

    // Every row in key order, which is the order of first saving.
    std::vector<Model> all() const { return select(QString(), {}, QString()); }

    // Rows matching an SQL condition over the property columns, whose ?
    // placeholders take binds in order; sorted by orderBy (then key order).
    // The same read of a database that nothing has changed since (not this
    // connection, not another process) is answered from memory; after a
    // change, the rows whose stored bytes are the same keep their decoded
    // record, so only changed rows are decoded again.
    std::vector<Model> select(const QString &condition, const std::vector<storage::Value> &binds,
                              const QString &orderBy, int limit = -1) const {
        QString sql = selectSql();
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        sql += orderClause(orderBy);
        if (limit >= 0)
            sql += QStringLiteral(" LIMIT %1").arg(limit);

        const std::int64_t zone = storage::localZoneToken();
        if (zone != m_zone) {
            // Stored instants read back as other local times now.
            m_zone = zone;
            m_decoded.clear();
            m_lastReads.clear();
        }
        const std::int64_t changes = m_db.totalChanges();
        const std::int64_t version = m_db.dataVersion();
        for (const LastRead &last : m_lastReads)
            if (last.sql == sql && last.binds == binds && last.changes == changes && last.version == version)
                return copies(last.rows);

        auto st = m_db.prepare(sql);
        bindAll(st, binds);
        ++m_sqlReads;
        std::vector<std::shared_ptr<const Model>> rows;
        storage::DateMemo dates;
        const auto &props = Model::properties();
        std::vector<storage::Column> columns(props.size());
        const bool whole = condition.isEmpty() && limit < 0;
        const quint64 generation = ++m_generation;
        if (whole)
            rows.reserve(std::size_t(m_decoded.size()));
        // Rows not decoded before go into the memo after the read, which
        // then grows once; until then each is its place in rows and its
        // print (a first read of a long list grows this list many times).
        struct Fresh {
            std::size_t row;
            storage::RowPrint print;
        };
        std::vector<Fresh> fresh;
        while (st.step()) {
            const std::int64_t id = st.int64(0);
            int col = 1;
            for (std::size_t i = 0; i < props.size(); ++i)
                if (props[i].read)
                    columns[i] = storage::column(st, col++, &dates);
            const auto known = m_decoded.find(id);
            const storage::RowPrint print = storage::rowPrint(columns.data(), int(columns.size()));
            if (known != m_decoded.end() && known->print == print) {
                known->generation = generation;
                rows.push_back(known->record);
                continue;
            }
            // The row's texts share one allocation; embedded records make
            // room for theirs as they are read.
            qsizetype room = 0;
            for (std::size_t i = 0; i < props.size(); ++i)
                if (props[i].kind != storage::Kind::Json)
                    room += columns[i].textRoom();
            TextArena texts(room);
            for (storage::Column &c : columns)
                c.texts = &texts;
            auto m = std::make_shared<Model>();
            m->id = id;
            for (std::size_t i = 0; i < props.size(); ++i)
                if (props[i].read)
                    props[i].read(*m, columns[i]);
            fresh.push_back(Fresh{rows.size(), print});
            rows.push_back(std::move(m));
        }
        if (!fresh.empty())
            m_decoded.reserve(m_decoded.size() + qsizetype(fresh.size()));
        for (const Fresh &f : fresh)
            m_decoded.emplace(rows[f.row]->id, Decoded{f.print, generation, rows[f.row]});
        // A read of every row also forgets the rows that are gone.
        if (whole)
            m_decoded.removeIf([generation](const auto &entry) { return entry.value().generation != generation; });
        std::vector<Model> out = copies(rows);
        // Lists are kept, single looked-up rows are not.
        if (limit < 0)
            remember(sql, binds, changes, version, std::move(rows));
        return out;
    }

    // Decodes up to count rows in key order after the key after, as a read of
    // them does, so that a later read finds them decoded. The last key read;
    // none when no row is left. A long first read done ahead this way, a slice
    // per turn of the event loop, holds no turn long.
    std::optional<std::int64_t> decodeAfter(std::int64_t after, int count) const {
        const std::vector<Model> rows = select(QStringLiteral("id > ?"), {storage::integer(after)}, QString(), count);
        if (rows.empty())
            return std::nullopt;
        return rows.back().id;
    }

    // What reads see of the database: the same while nothing has changed it.
    struct ReadState {
        std::int64_t changes = 0, version = 0, zone = 0;
        bool operator==(const ReadState &) const = default;
    };
    ReadState readState() const { return {m_db.totalChanges(), m_db.dataVersion(), storage::localZoneToken()}; }

    // Every row, as select(QString(), {}, orderBy) gives them, made of the
    // records decodeAfter() decoded since the state since, so that the end of
    // a long read done in slices holds no turn long either: only the keys are
    // read again, in order. Remembered as that read. None when the database
    // changed since then or a row was not decoded: then read it whole.
    std::optional<std::vector<Model>> selectDecoded(const QString &orderBy, const ReadState &since) const {
        if (readState() != since || m_zone != since.zone)
            return std::nullopt;
        auto st = m_db.prepare(QStringLiteral("SELECT id FROM \"%1\"").arg(Model::collectionName()) + orderClause(orderBy));
        std::vector<std::shared_ptr<const Model>> rows;
        rows.reserve(std::size_t(m_decoded.size()));
        const quint64 generation = ++m_generation;
        while (st.step()) {
            const auto known = m_decoded.find(st.int64(0));
            if (known == m_decoded.end())
                return std::nullopt;
            known->generation = generation;
            rows.push_back(known->record);
        }
        m_decoded.removeIf([generation](const auto &entry) { return entry.value().generation != generation; });
        std::vector<Model> out = copies(rows);
        remember(selectSql() + orderClause(orderBy), {}, since.changes, since.version, std::move(rows));
        return out;
    }

    // Reads of rows that ran SQL (a repeated read of an unchanged database runs none).
    std::int64_t sqlReads() const { return m_sqlReads; }

    // Counts in SQLite, without reading the rows.
    std::int64_t countWhere(const QString &condition, const std::vector<storage::Value> &binds) const {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(Model::collectionName());
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        auto st = m_db.prepare(sql);
        bindAll(st, binds);
        st.step();
        return st.int64(0);
    }

    std::int64_t count() const { return countWhere(QString(), {}); }

    void remove(std::int64_t id) {
        auto st = m_db.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE id = ?1").arg(Model::collectionName()));
        st.bind(1, id).run();
    }

    // Reads one stored property of a row by its property id.
    storage::Value property(std::int64_t id, int propertyId) const {
        const auto &props = Model::properties();
        if (propertyId < 0 || propertyId >= int(props.size()))
            throw DatabaseError(QStringLiteral("Unknown property with id %1").arg(propertyId));
        auto st = m_db.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE id = ?1")
                                   .arg(props[propertyId].name, Model::collectionName()));
        st.bind(1, id);
        if (!st.step())
            return {};
        return storage::columnValue(st, 0);
    }

private:
    QString insertSql(bool withId) const {
        QStringList cols, marks;
        int n = 1;
        if (withId) {
            cols << QStringLiteral("id");
            marks << QStringLiteral("?%1").arg(n++);
        }
        for (const auto &p : Model::properties()) {
            cols << QStringLiteral("\"%1\"").arg(p.name);
            marks << QStringLiteral("?%1").arg(n++);
        }
        return QStringLiteral("INSERT OR REPLACE INTO \"%1\" (%2) VALUES (%3)")
            .arg(Model::collectionName(), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }

    static QString orderClause(const QString &orderBy) {
        return QStringLiteral(" ORDER BY ") + (orderBy.isEmpty() ? QString() : orderBy + QStringLiteral(", ")) +
               QStringLiteral("id");
    }

    // Keeps a list read for the same read while the database stays as it is.
    // Rows read inside a transaction may still be rolled back.
    void remember(const QString &sql, const std::vector<storage::Value> &binds, std::int64_t changes,
                  std::int64_t version, std::vector<std::shared_ptr<const Model>> rows) const {
        if (m_db.inTransaction())
            return;
        std::erase_if(m_lastReads, [&](const LastRead &last) {
            return (last.sql == sql && last.binds == binds) || last.changes != changes || last.version != version;
        });
        if (m_lastReads.size() >= kKeptReads)
            m_lastReads.erase(m_lastReads.begin());
        m_lastReads.push_back(LastRead{sql, binds, changes, version, std::move(rows)});
    }

    // The key and every property that is read back, in property order.
    QString selectSql() const {
        QStringList cols{QStringLiteral("id")};
        for (const auto &p : Model::properties())
            if (p.read)
                cols << QStringLiteral("\"%1\"").arg(p.name);
        return QStringLiteral("SELECT %1 FROM \"%2\"").arg(cols.join(QLatin1Char(',')), Model::collectionName());
    }

    static bool isScalar(storage::Kind kind) {
        using storage::Kind;
        return kind == Kind::Int || kind == Kind::Real || kind == Kind::Bool || kind == Kind::Byte ||
               kind == Kind::DateTime;
    }

    static void bindValue(SqliteStatement &st, int pos, const storage::Value &v) {
        if (auto *i = std::get_if<std::int64_t>(&v))
            st.bind(pos, *i);
        else if (auto *d = std::get_if<double>(&v))
            st.bind(pos, *d);
        else if (auto *s = std::get_if<QString>(&v))
            st.bind(pos, *s);
        else
            st.bindNull(pos);
    }

    static void bindAll(SqliteStatement &st, const std::vector<storage::Value> &binds) {
        int pos = 1;
        for (const auto &v : binds)
            bindValue(st, pos++, v);
    }

    static void bindProps(SqliteStatement &st, const Model &record, int first) {
        int pos = first;
        for (const auto &p : Model::properties())
            bindValue(st, pos++, p.write(record));
    }

    // A decoded row and the print of the bytes it was decoded from.
    struct Decoded {
        storage::RowPrint print;
        quint64 generation = 0; // the read that last saw the row
        std::shared_ptr<const Model> record;
    };
    // The last read and what the database looked like to it.
    struct LastRead {
        QString sql;
        std::vector<storage::Value> binds;
        std::int64_t changes = 0;
        std::int64_t version = 0;
        std::vector<std::shared_ptr<const Model>> rows;
    };

    static std::vector<Model> copies(const std::vector<std::shared_ptr<const Model>> &rows) {
        std::vector<Model> out;
        out.reserve(rows.size());
        for (const auto &row : rows)
            out.push_back(*row);
        return out;
    }

    SqliteDb &m_db;
    mutable std::optional<SqliteStatement> m_insert;
    mutable std::optional<SqliteStatement> m_updateScalars;
    mutable std::optional<SqliteStatement> m_replace;
    mutable QHash<std::int64_t, Decoded> m_decoded;
    // The last few lists read while the database stayed as it is now.
    static constexpr std::size_t kKeptReads = 4;
    mutable std::vector<LastRead> m_lastReads;
    mutable quint64 m_generation = 0;
    mutable std::int64_t m_zone = 0;
    mutable std::int64_t m_sqlReads = 0;
};

// A filtered and sorted read of one collection, run by SQLite. Model queries
// wrap it with their named filters and sorts.
template <typename Model>
class Query {
public:
    explicit Query(const Collection<Model> &c) : m_collection(c) {}

    std::vector<Model> findAll() const { return m_collection.select(condition(), m_binds, m_order); }
    // findAll() of every row made of rows decoded since since (Collection::selectDecoded).
    std::optional<std::vector<Model>> findAllDecoded(const typename Collection<Model>::ReadState &since) const {
        if (!m_clauses.isEmpty())
            return std::nullopt;
        return m_collection.selectDecoded(m_order, since);
    }
    std::optional<Model> findFirst() const {
        auto rows = m_collection.select(condition(), m_binds, m_order, 1);
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    }
    std::int64_t count() const { return m_collection.countWhere(condition(), m_binds); }

protected:
    // The filters every collection shares, kept to the storage rules: an absent
    // integer or date reads as the smallest 64-bit value, a boolean is true only as 2.
    void filterIntEquals(const QString &column, std::int64_t value) {
        // Only the marker itself can match an absent value; any other value
        // compares the bare column, so an index on it serves the look-up.
        if (value != storage::kNoneMarker) {
            addFilter(QStringLiteral("\"%1\" = ?").arg(column), {storage::integer(value)});
            return;
        }
        addFilter(QStringLiteral("COALESCE(\"%1\", ?) = ?").arg(column),
                  {storage::integer(storage::kNoneMarker), storage::integer(value)});
    }
    // An absent date orders before every date, so it matches too.
    void filterDateBefore(const QString &column, const QDateTime &date) {
        addFilter(QStringLiteral("COALESCE(\"%1\", ?) < ?").arg(column),
                  {storage::integer(storage::kNoneMarker), storage::date(date)});
    }
    void filterDateSet(const QString &column, bool set) {
        addFilter(QStringLiteral("COALESCE(\"%1\", ?) %2 ?").arg(column, set ? QStringLiteral("<>") : QStringLiteral("=")),
                  {storage::integer(storage::kNoneMarker), storage::integer(storage::kNoneMarker)});
    }
    // SQLite sorts absent values first, where the smallest 64-bit value belongs.
    void sortAscending(const QString &column) { addSort(QStringLiteral("\"%1\"").arg(column)); }
    void filterBoolEquals(const QString &column, bool value) {
        addFilter(QStringLiteral("(COALESCE(\"%1\", 0) = 2) = ?").arg(column), {storage::integer(value ? 1 : 0)});
    }

    // A byte enumeration of count values whose index is a derived column:
    // absent and unknown bytes read as the first value, so it matches them
    // too; any other value is found through the indexed copy and the stored
    // byte decides.
    void filterByteEquals(const QString &column, const QString &indexedCopy, int value, int count) {
        if (value == 0) {
            QStringList others;
            for (int v = 1; v < count; ++v)
                others << QString::number(v);
            addFilter(QStringLiteral("\"%1\" IS NULL OR \"%1\" NOT IN (%2)").arg(column, others.join(QLatin1Char(','))));
            return;
        }
        addFilter(QStringLiteral("\"%1\" = ? AND \"%2\" = ?").arg(indexedCopy, column),
                  {storage::integer(value), storage::byte(value)});
    }

    void addFilter(const QString &clause, std::vector<storage::Value> binds = {}) {
        m_clauses << QStringLiteral("(") + clause + QStringLiteral(")");
        for (auto &b : binds)
            m_binds.push_back(std::move(b));
    }
    void addSort(const QString &orderBy) {
        if (!m_order.isEmpty())
            m_order += QStringLiteral(", ");
        m_order += orderBy;
    }

private:
    QString condition() const { return m_clauses.join(QStringLiteral(" AND ")); }

    const Collection<Model> &m_collection;
    QStringList m_clauses;
    std::vector<storage::Value> m_binds;
    QString m_order;
};
