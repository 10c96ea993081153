#include "core/storage/sqlite.h"

#include <sqlite3.h>

SqliteDb::SqliteDb(const QString &path) : m_path(path) {
    const QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("Cannot open database %1: %2").arg(path, msg));
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDb::~SqliteDb() {
    if (m_db)
        sqlite3_close_v2(m_db);
}

void SqliteDb::fail(const QString &what) const {
    throw DatabaseError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteDb::exec(const QString &sql) {
    char *err = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_exec(m_db, s.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw DatabaseError(QStringLiteral("SQL failed: %1").arg(msg));
    }
}

std::int64_t SqliteDb::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
std::int64_t SqliteDb::totalChanges() const { return sqlite3_total_changes64(m_db); }

bool SqliteDb::hasColumn(const QString &table, const QString &column) {
    auto st = prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2"));
    st.bind(1, table).bind(2, column);
    return st.step();
}

SqliteStatement::SqliteStatement(SqliteDb &db, const QString &sql) : m_db(&db) {
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), s.constData(), int(s.size()), &m_stmt, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
}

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
    if (sqlite3_bind_text64(m_stmt, pos, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8)
        != SQLITE_OK)
        m_db->fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int pos, const QByteArray &blob) {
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

bool SqliteStatement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db->fail(QStringLiteral("Statement failed"));
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}


SqliteStatement::Type SqliteStatement::type(int col) const {
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

bool SqliteStatement::isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
std::int64_t SqliteStatement::int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
double SqliteStatement::real(int col) const { return sqlite3_column_double(m_stmt, col); }

QString SqliteStatement::text(int col) const {
    auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArray SqliteStatement::blob(int col) const {
    auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, col));
    int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QByteArray(p, n) : QByteArray();
}

SqliteTransaction::SqliteTransaction(SqliteDb &db) : m_db(db) { m_db.exec(QStringLiteral("BEGIN IMMEDIATE")); }

SqliteTransaction::~SqliteTransaction() {
    if (!m_done) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void SqliteTransaction::commit() {
    m_db.exec(QStringLiteral("COMMIT"));
    m_done = true;
}
