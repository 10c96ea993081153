#pragma once

#include "core/base/errors.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

class SqliteDb;

// A prepared statement. Values go in through bind() only, never into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDb &db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    SqliteStatement(SqliteStatement &&other) noexcept;

    // 1-based positions, as in SQLite.
    SqliteStatement &bind(int pos, std::int64_t value);
    SqliteStatement &bind(int pos, double value);
    SqliteStatement &bind(int pos, const QString &value);
    SqliteStatement &bind(int pos, const QByteArray &blob);
    SqliteStatement &bindNull(int pos);
    template <typename T>
    SqliteStatement &bind(int pos, const std::optional<T> &value) {
        return value ? bind(pos, *value) : bindNull(pos);
    }

    // Steps once; true while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    enum class Type { Null, Integer, Real, Text, Blob };
    Type type(int col) const;
    bool isNull(int col) const;
    std::int64_t int64(int col) const;
    double real(int col) const;
    QString text(int col) const;
    QByteArray blob(int col) const;

private:
    SqliteDb *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Commits on commit(); rolls back when left without it (an exception, an early return).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb &db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

private:
    SqliteDb &m_db;
    bool m_done = false;
};

class SqliteDb {
public:
    explicit SqliteDb(const QString &path);
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    void exec(const QString &sql);
    SqliteStatement prepare(const QString &sql) { return SqliteStatement(*this, sql); }
    std::int64_t lastInsertId() const;
    // Rows changed since the database was opened.
    std::int64_t totalChanges() const;
    bool hasColumn(const QString &table, const QString &column);
    QString path() const { return m_path; }

    sqlite3 *handle() const { return m_db; }
    [[noreturn]] void fail(const QString &what) const;

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};
