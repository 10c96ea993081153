/*
 * Wraps the SQLite C API in three owning types: SqliteDb holds a connection, SqliteStatement holds
 * a prepared statement tied to one SqliteDb, and SqliteTransaction brackets work in BEGIN
 * IMMEDIATE/COMMIT or a savepoint. Every failure ends in throwFailure, which reads the
 * connection's extended error code and throws a DatabaseError naming the file or folder at fault,
 * or a DamagedDatabaseError for a corrupt file. Statements and transactions keep a pointer or
 * reference to their SqliteDb, so the connection must outlive them. The cached data_version
 * statement is finalized before the connection closes.
 */
#include "core/storage/sqlite.h"

#include "core/base/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

DamagedDatabaseError::DamagedDatabaseError(const QString &path, const QString &reason, int code)
    : DatabaseError(QStringLiteral("The database %1 is damaged: %2").arg(QDir::toNativeSeparators(path), reason), code),
      m_path(path), m_reason(reason) {}

QString DamagedDatabaseError::plainReason() const {
    // The code is the primary code passed in by throwFailure, so only SQLITE_NOTADB gets the "not
    // a database" wording; SQLITE_CORRUPT and the default 0 read as damaged parts.
    return code() == SQLITE_NOTADB ? QStringLiteral("the file is not a database")
                                   : QStringLiteral("parts of the file are damaged");
}

namespace {

// SQLite's own words for a read-only folder or a full disk ("attempt to write
// a readonly database", "disk I/O error") do not tell the learner what to fix.
[[noreturn]] void throwFailure(const QString &path, int extended, const QString &what, const QString &text) {
    // Masking with 0xff turns an extended code into its primary code, e.g.
    // SQLITE_READONLY_DIRECTORY into SQLITE_READONLY, while extended stays available for the finer
    // checks below.
    const int code = extended & 0xff;
    const QString file = QDir::toNativeSeparators(path);
    // The folder that holds the file, checked below for existence and writability to pick a
    // message that says what to fix.
    const QFileInfo folderInfo(QFileInfo(path).absolutePath());
    const QString folder = QDir::toNativeSeparators(folderInfo.absoluteFilePath());
    const QString unwritableFolder =
        QStringLiteral("The folder %1 cannot be written to, so the database %2 cannot be saved there").arg(folder, file);
    const QString full = QStringLiteral("The disk is full: the database %1 cannot be written").arg(file);
    switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw DamagedDatabaseError(path, text, code);
    case SQLITE_READONLY:
        // The folder is blamed when SQLite names the directory as the cause or when the folder
        // cannot be written to; otherwise the file itself is read-only.
        if (extended == SQLITE_READONLY_DIRECTORY || !folderInfo.isWritable())
            throw DatabaseError(unwritableFolder, code);
        throw DatabaseError(QStringLiteral("The database %1 is read-only, so changes cannot be saved").arg(file), code);
    case SQLITE_CANTOPEN:
        // Checked in order: a missing folder, then an unwritable folder, and only then SQLite's
        // own text.
        if (!folderInfo.isDir())
            throw DatabaseError(QStringLiteral("The folder %1 does not exist").arg(folder), code);
        if (!folderInfo.isWritable())
            throw DatabaseError(unwritableFolder, code);
        throw DatabaseError(QStringLiteral("The database %1 cannot be opened: %2").arg(file, text), code);
    case SQLITE_FULL:
        throw DatabaseError(full, code);
    case SQLITE_IOERR:
        // An I/O error is reported as a full disk when diskNearlyFull says the folder's disk has
        // little room left.
        if (diskNearlyFull(folderInfo.absoluteFilePath()))
            throw DatabaseError(full, code);
        throw DatabaseError(QStringLiteral("The database %1 could not be read or written: %2").arg(file, text), code);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DatabaseError(QStringLiteral("The database %1 is kept busy by another program").arg(file), code);
    default:
        // Any other code keeps the caller's description followed by SQLite's message.
        throw DatabaseError(what + QStringLiteral(": ") + text, code);
    }
}
} // namespace

SqliteDb::SqliteDb(const QString &path, Access access) : m_path(path) {
    QByteArray p = path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // Read and ReadUnchanging open by file URI so that query parameters apply: mode=ro for Read
    // and immutable=1 for ReadUnchanging. The URI is built from the absolute path so that relative
    // paths and special characters encode correctly, and without SQLITE_OPEN_CREATE a missing file
    // fails.
    if (access != Access::Write) {
        p = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()
            + (access == Access::Read ? QByteArrayLiteral("?mode=ro") : QByteArrayLiteral("?immutable=1"));
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    const int rc = sqlite3_open_v2(p.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite leaves m_db null only when it could not allocate a handle; then rc is the code
        // and the message is "out of memory". Any handle it did make is closed before throwing.
        const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
        const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throwFailure(path, extended, QStringLiteral("Cannot open database %1").arg(path), msg);
    }
    // SQLite retries a locked database for up to 5000 ms before returning SQLITE_BUSY. Extended
    // result codes make each call return the detailed code that throwFailure inspects.
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDb::~SqliteDb() {
    // The cached statement is finalized first, so sqlite3_close_v2 finds no statement of this
    // class still open on the handle.
    m_dataVersion.reset();
    if (m_db)
        sqlite3_close_v2(m_db);
}

void SqliteDb::fail(const QString &what) const {
    // Reads the connection's most recent error, so it must be called right after the failing call,
    // before another call replaces that error.
    throwFailure(m_path, sqlite3_extended_errcode(m_db), what, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteDb::exec(const QString &sql) {
    const QByteArray s = sql.toUtf8();
    // sqlite3_exec runs each statement in sql in turn and stops at the first error.
    if (sqlite3_exec(m_db, s.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("SQL failed"));
}

std::int64_t SqliteDb::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
std::int64_t SqliteDb::totalChanges() const { return sqlite3_total_changes64(m_db); }

std::int64_t SqliteDb::dataVersion() {
    // Prepared on first use and then reused. It is reset before stepping so a fresh value is read
    // each time.
    if (!m_dataVersion)
        m_dataVersion.emplace(prepare(QStringLiteral("PRAGMA data_version")));
    m_dataVersion->reset();
    m_dataVersion->step();
    const std::int64_t version = m_dataVersion->int64(0);
    // Resetting after the read leaves no statement pending, so it holds no read transaction open
    // between calls.
    m_dataVersion->reset();
    return version;
}

QHash<QString, bool> SqliteDb::columns(const QString &table) {
    // The pk column is nonzero for each column in the primary key. An unknown table yields no rows
    // and so an empty hash.
    auto st = prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(?1)"));
    st.bind(1, table);
    QHash<QString, bool> out;
    while (st.step())
        out.insert(st.text(0), st.int64(1) != 0);
    return out;
}

QStringList SqliteDb::indexNames() {
    auto st = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

// sqlite3_db_readonly returns 1 for read-only, 0 for writable and -1 when there is no "main"
// database; only 1 counts as read-only.
bool SqliteDb::readOnly() const { return sqlite3_db_readonly(m_db, "main") == 1; }

// Autocommit is off from BEGIN or an outer SAVEPOINT until the matching COMMIT, ROLLBACK or
// RELEASE.
bool SqliteDb::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

void SqliteDb::useWriteAheadLog() {
    {
        // The statement lives in its own block so it is finalized before the journal mode change
        // runs.
        auto mode = prepare(QStringLiteral("PRAGMA journal_mode"));
        if (mode.step() && mode.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return;
    }
    // SQLite does not wait for the lock of a journal mode change by itself.
    QElapsedTimer waited;
    waited.start();
    const QByteArray sql = QByteArrayLiteral("PRAGMA journal_mode=WAL");
    for (;;) {
        const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return;
        // Only a busy primary code is retried, every 10 ms, for about 5 s in all; any other error,
        // or running out of time, throws through fail.
        if ((rc & 0xff) != SQLITE_BUSY || waited.elapsed() > 5000)
            fail(QStringLiteral("SQL failed"));
        QThread::msleep(10);
    }
}

void SqliteDb::keepFilesOnClose() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

// Passing the byte count spares SQLite a length scan. Only the first statement in sql is compiled,
// and on error fail throws before m_stmt is used.
SqliteStatement::SqliteStatement(SqliteDb &db, const QString &sql) : m_db(&db) {
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), s.constData(), int(s.size()), &m_stmt, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
}

// The source is left with a null handle so that its destructor finalizes nothing. There is no move
// assignment.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    other.m_stmt = nullptr;
}

SqliteStatement::~SqliteStatement() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

SqliteStatement &SqliteStatement::bind(int pos, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, pos, value) != SQLITE_OK)
        m_db->fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int pos, double value) {
    if (sqlite3_bind_double(m_stmt, pos, value) != SQLITE_OK)
        m_db->fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int pos, const QString &value) {
    const QByteArray u = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed when
    // this call returns.
    if (sqlite3_bind_text64(m_stmt, pos, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8)
        != SQLITE_OK)
        m_db->fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int pos, const QByteArray &blob) {
    // SQLite copies the blob here too, so the caller's QByteArray may change or be freed after the
    // bind.
    if (sqlite3_bind_blob64(m_stmt, pos, blob.constData(), sqlite3_uint64(blob.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        m_db->fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int pos) {
    if (sqlite3_bind_null(m_stmt, pos) != SQLITE_OK)
        m_db->fail(QStringLiteral("bind"));
    return *this;
}

// SQLITE_ROW gives true, SQLITE_DONE gives false, and any other code throws.
bool SqliteStatement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db->fail(QStringLiteral("Statement failed"));
}

void SqliteStatement::run() {
    // Steps until SQLITE_DONE, discarding any rows.
    while (step()) {
    }
}

void SqliteStatement::reset() {
    // After both calls the statement starts again from the first row, with every parameter back to
    // NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}


SqliteStatement::Type SqliteStatement::type(int col) const {
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    // SQLITE_NULL and any unknown code map to Null.
    default: return Type::Null;
    }
}

bool SqliteStatement::isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
std::int64_t SqliteStatement::int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
double SqliteStatement::real(int col) const { return sqlite3_column_double(m_stmt, col); }

QString SqliteStatement::text(int col) const {
    // The text pointer is fetched before the byte count, so the count is the length of the UTF-8
    // form that sqlite3_column_text produced.
    auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QString::fromUtf8(p, n) : QString();
}

std::string_view SqliteStatement::bytes(int col, Type type) const {
    // The accessor follows the type the caller passes, so it must be the column's current type;
    // text yields UTF-8 bytes.
    const void *p = type == Type::Blob ? sqlite3_column_blob(m_stmt, col)
                                       : static_cast<const void *>(sqlite3_column_text(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    // A NULL or empty value gives a null pointer and so an empty view.
    return p ? std::string_view(static_cast<const char *>(p), std::size_t(n)) : std::string_view();
}

QByteArray SqliteStatement::blob(int col) const {
    auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, col));
    int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QByteArray(p, n) : QByteArray();
}

// m_nested is read before anything runs: inside an open transaction a savepoint is used instead.
// Every level uses the name "nested", and SQLite acts on the most recent one.
SqliteTransaction::SqliteTransaction(SqliteDb &db) : m_db(db), m_nested(db.inTransaction()) {
    m_db.exec(m_nested ? QStringLiteral("SAVEPOINT nested") : QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction() {
    if (m_done)
        return;
    // Errors are swallowed because this may run while an exception unwinds, and a second throw
    // would end the program.
    try {
        if (m_nested)
            m_db.exec(QStringLiteral("ROLLBACK TO nested; RELEASE nested"));
        else if (m_db.inTransaction()) // SQLite may have rolled back by itself already
            m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
}

void SqliteTransaction::commit() {
    // m_done is set only after the statement succeeds, so if COMMIT throws, the destructor still
    // rolls back.
    m_db.exec(m_nested ? QStringLiteral("RELEASE nested") : QStringLiteral("COMMIT"));
    m_done = true;
}
