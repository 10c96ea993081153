#pragma once

#include "core/base/errors.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteDb;

// The file is not a database, or its pages or schema cannot be read. Moving it
// aside and starting a new one is the way out; path is the database file.
class DamagedDatabaseError : public DatabaseError {
public:
    DamagedDatabaseError(const QString &path, const QString &reason, int code = 0);
    const QString &path() const { return m_path; }
    // What is wrong, in SQLite's words ("file is not a database", or what its
    // page check found); for the log.
    const QString &reason() const { return m_reason; }
    // What is wrong, for the learner: "the file is not a database" or "parts
    // of the file are damaged".
    QString plainReason() const;

private:
    QString m_path;
    QString m_reason;
};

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
    // A text's UTF-8 bytes or a blob's bytes, without a copy: valid until the
    // statement steps or is reset.
    std::string_view bytes(int col) const { return bytes(col, type(col)); }
    // The same for a column whose type was just read.
    std::string_view bytes(int col, Type type) const;

private:
    SqliteDb *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// A write transaction: BEGIN IMMEDIATE takes the write lock at once, so what
// is read inside it cannot change under it, even from another process (two
// processes never both insert what each found missing). Inside another
// transaction it becomes a savepoint of that one. Commits on commit(); rolls
// back when left without it (an exception, an early return).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb &db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

private:
    SqliteDb &m_db;
    bool m_nested;
    bool m_done = false;
};

class SqliteDb {
public:
    // A connection is used from one thread only, so SQLite takes no lock of
    // its own around each call.
    enum class Access {
        // Opened for writing where the file allows it (else read-only); created when missing.
        Write,
        // Opened for reading only; the file must exist.
        Read,
        // Read as a file nothing changes while it is open, without the -wal
        // and -shm files beside it (which a write-protected folder cannot hold).
        ReadUnchanging,
    };
    explicit SqliteDb(const QString &path, Access access = Access::Write);
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    void exec(const QString &sql);
    SqliteStatement prepare(const QString &sql) { return SqliteStatement(*this, sql); }
    std::int64_t lastInsertId() const;
    // Rows changed through this connection since it was opened.
    std::int64_t totalChanges() const;
    // Changes whenever another connection (another process) commits.
    std::int64_t dataVersion();
    // The table's columns, each with whether it is the primary key; empty when there is no such table.
    QHash<QString, bool> columns(const QString &table);
    QStringList indexNames();
    QString path() const { return m_path; }
    // The file could only be opened for reading (write-protected).
    bool readOnly() const;
    bool inTransaction() const;
    // Switches the file to write-ahead logging unless it uses it already. The
    // switch needs the file to itself for a moment: it waits while another
    // process opening the same new file holds it.
    void useWriteAheadLog();
    // Closing leaves the files as they are (no checkpoint of the write-ahead
    // log), so a damaged database can be moved aside untouched.
    void keepFilesOnClose();

    sqlite3 *handle() const { return m_db; }
    // Throws the last error of the connection, worded for the learner: a
    // read-only file or folder and a full disk name the file or folder; a
    // damaged file throws DamagedDatabaseError.
    [[noreturn]] void fail(const QString &what) const;

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
    std::optional<SqliteStatement> m_dataVersion;
};
