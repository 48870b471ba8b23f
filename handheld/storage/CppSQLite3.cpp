/*
 * Wraps the SQLite C API in classes that raise CppSQLite3Exception instead of returning codes: a
 * connection (CppSQLite3DB), compiled statements with parameter binding (CppSQLite3Statement) and
 * forward-only row cursors (CppSQLite3Query). compileStatement keeps one prepared statement per
 * SQL text in m_kept and lends it through a shared CppSQLite3Lease whose inUse flag stops two
 * holders sharing it. Statement::execQuery hands its statement or lease on to the Query it
 * returns, and the last holder's finalize resets the kept statement for reuse. Closing or
 * destroying the connection finalizes idle kept statements and marks lent ones orphaned, so their
 * holder finalizes them later.
 */
#include "CppSQLite3.h"

#include "DecimalText.h"

#include <sqlite3.h>

#include <utility>

namespace {

// A statement whose schema changed under it is prepared again, a few times at most.
constexpr int kMaxSchemaRetries = 5;

// The SQL texts are the program's own fixed ones; the bound is a guard only.
constexpr qsizetype kMaxKeptStatements = 256;

// The pointer is valid only while s lives unchanged; it is null-terminated, which the -1 length in
// compile relies on.
const char16_t* utf16(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

// A null pointer, as SQLite gives for a NULL column or a missing declared type, becomes a null
// QString, not an empty one.
QString fromUtf16(const void* text)
{
    return text ? QString::fromUtf16(static_cast<const char16_t*>(text)) : QString();
}

// With no handle, as when open fails before allocating one, the generic misuse text is the only
// message available.
QString errorOf(sqlite3* db)
{
    return db ? fromUtf16(sqlite3_errmsg16(db)) : QString::fromLatin1(sqlite3_errstr(SQLITE_MISUSE));
}

[[noreturn]] void raise(int code, const QString& text)
{
    throw CppSQLite3Exception(code, text);
}
// CPPSQLITE_ERROR marks failures found by these wrappers rather than reported by SQLite.
[[noreturn]] void raiseOwn(const char* text)
{
    raise(CPPSQLITE_ERROR, QString::fromLatin1(text));
}

// Gives a kept statement back for its next use (reset, no values bound), or
// finalizes it when its connection has closed meanwhile.
void giveBack(std::shared_ptr<CppSQLite3Lease>& lease, sqlite3_stmt*& stmt)
{
    // Orphaned means releaseKept already dropped the lease from m_kept, so this holder is the
    // statement's last user.
    if (lease->orphaned) {
        sqlite3_finalize(lease->stmt);
    } else {
        sqlite3_reset(lease->stmt); // the error of its last step was raised at that step
        sqlite3_clear_bindings(lease->stmt);
        // Clearing inUse lets compileStatement lend the same prepared statement to its next
        // caller.
        lease->inUse = false;
    }
    lease.reset();
    // Nulling the holder's pointer makes its later use raise in checkVM instead of touching a
    // statement that may be lent to someone else.
    stmt = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------

CppSQLite3Exception::CppSQLite3Exception(int errorCode, const QString& text)
    : m_code(errorCode), m_message(QStringLiteral("%1[%2]: %3")
                                       .arg(QLatin1String(errorCodeAsString(errorCode)))
                                       .arg(errorCode)
                                       .arg(text))
{
}

// Primary codes 0 to 25 index the table by value; SQLITE_ROW, SQLITE_DONE and the wrapper's own
// code are named in the switch. Extended codes such as SQLITE_IOERR_READ (266) fall past the table
// to UNKNOWN_ERROR. The exception text then reads, for example, "SQLITE_BUSY[5]: database is
// locked".
const char* CppSQLite3Exception::errorCodeAsString(int code)
{
    static constexpr const char* kNames[] = {
        "SQLITE_OK",       "SQLITE_ERROR",   "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
        "SQLITE_BUSY",     "SQLITE_LOCKED",  "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
        "SQLITE_IOERR",    "SQLITE_CORRUPT", "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN",
        "SQLITE_PROTOCOL", "SQLITE_EMPTY",   "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE",  "SQLITE_NOLFS",    "SQLITE_AUTH",     "SQLITE_FORMAT",
        "SQLITE_RANGE"};
    if (code >= 0 && code < static_cast<int>(std::size(kNames)))
        return kNames[code];
    switch (code) {
    case 100:
        return "SQLITE_ROW";
    case 101:
        return "SQLITE_DONE";
    case CPPSQLITE_ERROR:
        return "CPPSQLITE_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}

// ---------------------------------------------------------------------------

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool ownStmt)
    : m_db(db), m_stmt(stmt), m_eof(eof), m_cols(stmt ? sqlite3_column_count(stmt) : 0), m_own(ownStmt)
{
}

// m_own stays false because the lease, not ownership, decides the statement's fate: finalize gives
// it back instead of finalizing it.
CppSQLite3Query::CppSQLite3Query(sqlite3* db, std::shared_ptr<CppSQLite3Lease> lease, bool eof)
    : m_db(db), m_stmt(lease->stmt), m_eof(eof), m_cols(sqlite3_column_count(lease->stmt)), m_own(false),
      m_lease(std::move(lease))
{
}

// The source is left with no statement and eof true, so its destructor does nothing and its
// accessors raise.
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_eof(std::exchange(other.m_eof, true)),
      m_cols(std::exchange(other.m_cols, 0)), m_own(std::exchange(other.m_own, false)),
      m_lease(std::move(other.m_lease))
{
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this != &other) {
        // finalize may raise, but a noexcept move cannot pass that on, so a failure to finalize
        // the old statement is dropped.
        try {
            finalize();
        } catch (...) {
        }
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_eof = std::exchange(other.m_eof, true);
        m_cols = std::exchange(other.m_cols, 0);
        m_own = std::exchange(other.m_own, false);
        m_lease = std::move(other.m_lease);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query()
{
    // Errors from finalizing are swallowed, since a destructor must not throw.
    try {
        finalize();
    } catch (...) {
    }
}

// Raises once the statement is gone, e.g. after a failed nextRow or in a moved-from query.
bool CppSQLite3Query::eof() const
{
    checkVM();
    return m_eof;
}

int CppSQLite3Query::numFields() const
{
    checkVM();
    return m_cols;
}

// After SQLITE_ROW the field getters read the new row; after SQLITE_DONE only eof changes.
void CppSQLite3Query::nextRow()
{
    checkVM();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE) {
        m_eof = true;
    } else if (rc != SQLITE_ROW) {
        // The message is read before the statement is given back or finalized, because those calls
        // can replace the connection's last error.
        const QString message = errorOf(m_db);
        int frc = SQLITE_OK;
        if (m_lease)
            giveBack(m_lease, m_stmt);
        else
            frc = sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_eof = true;
        // The finalize code wins when it is not OK; otherwise the step's own code is raised, and
        // the query is left at eof with no statement.
        raise(frc != SQLITE_OK ? frc : rc, message);
    }
}

// A leased statement goes back to the pool; an owned one is finalized; an unowned one is only
// forgotten.
void CppSQLite3Query::finalize()
{
    if (m_lease) {
        giveBack(m_lease, m_stmt);
        return;
    }
    if (m_stmt && m_own) {
        const int rc = sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (rc != SQLITE_OK)
            raise(rc, errorOf(m_db));
    }
    m_stmt = nullptr;
}

void CppSQLite3Query::checkVM() const
{
    if (!m_stmt)
        raiseOwn("Null Virtual Machine pointer");
}

// Valid indexes are 0 to m_cols - 1, the column count taken once at construction.
void CppSQLite3Query::checkIndex(int field) const
{
    checkVM();
    if (field < 0 || field >= m_cols)
        raiseOwn("Invalid field index requested");
}

// Matching ignores case and the first matching column wins when names repeat; an empty name or no
// match raises.
int CppSQLite3Query::fieldIndex(const QString& name) const
{
    checkVM();
    if (!name.isEmpty()) {
        for (int i = 0; i < m_cols; ++i) {
            const auto* column = static_cast<const char16_t*>(sqlite3_column_name16(m_stmt, i));
            if (column && QStringView(column).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    raiseOwn("Invalid field name requested");
}

QString CppSQLite3Query::fieldName(int field) const
{
    checkIndex(field);
    return fromUtf16(sqlite3_column_name16(m_stmt, field));
}

QString CppSQLite3Query::fieldValue(int field) const
{
    checkIndex(field);
    return fromUtf16(sqlite3_column_text16(m_stmt, field));
}

QString CppSQLite3Query::fieldDeclType(int field) const
{
    checkIndex(field);
    return fromUtf16(sqlite3_column_decltype16(m_stmt, field));
}

int CppSQLite3Query::fieldDataType(int field) const
{
    checkIndex(field);
    return sqlite3_column_type(m_stmt, field);
}

// SQLite gives a null pointer for a zero-length blob, so that case yields an empty QByteArray.
QByteArray CppSQLite3Query::getBlobField(int field) const
{
    checkIndex(field);
    const void* data = sqlite3_column_blob(m_stmt, field);
    const int size = sqlite3_column_bytes(m_stmt, field);
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}

// The type is checked first because sqlite3_column_int reads NULL as 0, and nullValue lets the
// caller tell the two apart; text is converted by SQLite's own rules.
int CppSQLite3Query::getIntField(int field, int nullValue) const
{
    return fieldDataType(field) == SQLITE_NULL ? nullValue : sqlite3_column_int(m_stmt, field);
}

int CppSQLite3Query::getIntField(const QString& name, int nullValue) const
{
    return getIntField(fieldIndex(name), nullValue);
}

std::int64_t CppSQLite3Query::getInt64Field(int field, std::int64_t nullValue) const
{
    return fieldDataType(field) == SQLITE_NULL ? nullValue : sqlite3_column_int64(m_stmt, field);
}

std::int64_t CppSQLite3Query::getInt64Field(const QString& name, std::int64_t nullValue) const
{
    return getInt64Field(fieldIndex(name), nullValue);
}

double CppSQLite3Query::getFloatField(int field, double nullValue) const
{
    return fieldDataType(field) == SQLITE_NULL ? nullValue : sqlite3_column_double(m_stmt, field);
}

double CppSQLite3Query::getFloatField(const QString& name, double nullValue) const
{
    return getFloatField(fieldIndex(name), nullValue);
}

QString CppSQLite3Query::getStringField(int field, const QString& nullValue) const
{
    // A NULL column yields nullValue; an empty text yields an empty string, so the two stay
    // distinct.
    return fieldDataType(field) == SQLITE_NULL ? nullValue : fromUtf16(sqlite3_column_text16(m_stmt, field));
}

QString CppSQLite3Query::getStringField(const QString& name, const QString& nullValue) const
{
    return getStringField(fieldIndex(name), nullValue);
}

bool CppSQLite3Query::fieldIsNull(int field) const
{
    return fieldDataType(field) == SQLITE_NULL;
}

bool CppSQLite3Query::fieldIsNull(const QString& name) const
{
    return fieldIsNull(fieldIndex(name));
}

// ---------------------------------------------------------------------------

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, std::shared_ptr<CppSQLite3Lease> lease)
    : m_db(db), m_stmt(lease->stmt), m_lease(std::move(lease))
{
}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_lease(std::move(other.m_lease))
{
}

CppSQLite3Statement& CppSQLite3Statement::operator=(CppSQLite3Statement&& other) noexcept
{
    if (this != &other) {
        try {
            finalize();
        } catch (...) {
        }
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_lease = std::move(other.m_lease);
    }
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    try {
        finalize();
    } catch (...) {
    }
}

// SQLITE_ROW also counts as success, so a statement that returns rows is stepped once and its rows
// are ignored. The change count is read before reset; reset keeps the bindings so the statement
// can run again.
int CppSQLite3Statement::execDML()
{
    checkDB();
    checkVM();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        const int changes = sqlite3_changes(m_db);
        reset();
        return changes;
    }
    const QString message = errorOf(m_db);
    // Reset after a failure leaves the statement reusable; the message was read first, before
    // reset could change it.
    sqlite3_reset(m_stmt);
    raise(rc, message);
}

// On success the statement, or its lease, moves into the returned Query, so this object can no
// longer bind or execute; a leased statement returns to the pool when the Query finishes.
CppSQLite3Query CppSQLite3Statement::execQuery()
{
    checkDB();
    checkVM();
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString message = errorOf(m_db);
        sqlite3_reset(m_stmt);
        raise(rc, message);
    }
    if (m_lease) {
        m_stmt = nullptr;
        return CppSQLite3Query(m_db, std::move(m_lease), rc == SQLITE_DONE);
    }
    return CppSQLite3Query(m_db, std::exchange(m_stmt, nullptr), rc == SQLITE_DONE);
}

// Parameters count from 1. The length is in bytes, two per UTF-16 unit, and SQLITE_TRANSIENT makes
// SQLite copy the text so value may go away after the call.
void CppSQLite3Statement::bind(int param, const QString& value)
{
    checkVM();
    // A null QString would bind NULL; a text column gets an empty text instead.
    const void* text = value.isNull() ? static_cast<const void*>(u"") : value.utf16();
    if (const int rc =
            sqlite3_bind_text16(m_stmt, param, text, static_cast<int>(value.size() * 2), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        raise(rc, QStringLiteral("Error binding string param"));
}

void CppSQLite3Statement::bind(int param, int value)
{
    checkVM();
    if (const int rc = sqlite3_bind_int(m_stmt, param, value); rc != SQLITE_OK)
        raise(rc, QStringLiteral("Error binding int param"));
}

void CppSQLite3Statement::bind(int param, std::int64_t value)
{
    checkVM();
    if (const int rc = sqlite3_bind_int64(m_stmt, param, value); rc != SQLITE_OK)
        raise(rc, QStringLiteral("Error binding int param"));
}

void CppSQLite3Statement::bind(int param, double value)
{
    checkVM();
    if (const int rc = sqlite3_bind_double(m_stmt, param, value); rc != SQLITE_OK)
        raise(rc, QStringLiteral("Error binding double param"));
}

void CppSQLite3Statement::bind(int param, const QByteArray& blob)
{
    checkVM();
    if (const int rc = sqlite3_bind_blob(m_stmt, param, blob.constData(), static_cast<int>(blob.size()),
                                         SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        raise(rc, QStringLiteral("Error binding blob param"));
}

void CppSQLite3Statement::bindNull(int param)
{
    checkVM();
    if (const int rc = sqlite3_bind_null(m_stmt, param); rc != SQLITE_OK)
        raise(rc, QStringLiteral("Error binding NULL param"));
}

// Only rewinds the statement; the bindings stay in place for the next execution.
void CppSQLite3Statement::reset()
{
    if (m_stmt && sqlite3_reset(m_stmt) != SQLITE_OK)
        raise(sqlite3_errcode(m_db), errorOf(m_db));
}

void CppSQLite3Statement::finalize()
{
    if (m_lease) {
        giveBack(m_lease, m_stmt);
        return;
    }
    if (m_stmt) {
        const int rc = sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (rc != SQLITE_OK)
            raise(rc, errorOf(m_db));
    }
}

void CppSQLite3Statement::checkDB() const
{
    if (!m_db)
        raiseOwn("Database not open");
}

void CppSQLite3Statement::checkVM() const
{
    if (!m_stmt)
        raiseOwn("Null Virtual Machine pointer");
}

// ---------------------------------------------------------------------------

CppSQLite3DB::~CppSQLite3DB()
{
    // releaseKept runs first so idle kept statements are finalized before the handle is closed.
    releaseKept();
    if (m_db)
        sqlite3_close_v2(m_db); // a destructor never raises; an unfinished statement defers the close
}

void CppSQLite3DB::releaseKept()
{
    for (const std::shared_ptr<CppSQLite3Lease>& lease : std::as_const(m_kept)) {
        if (lease->inUse)
            lease->orphaned = true; // its holder finalizes it
        else
            sqlite3_finalize(lease->stmt);
    }
    m_kept.clear();
}

// Even a failed open can allocate a handle, which holds the error message; it is closed before
// raising. The busy timeout is applied on each open, so one set beforehand still takes effect.
void CppSQLite3DB::open(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open16(utf16(path), &db);
    if (rc != SQLITE_OK) {
        const QString message = errorOf(db);
        sqlite3_close(db);
        raise(rc, message);
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

void CppSQLite3DB::close()
{
    if (!m_db)
        return;
    // Idle kept statements would otherwise leave sqlite3_close returning SQLITE_BUSY.
    releaseKept();
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK) {
        // Statements still unfinished: the handle closes itself once they are.
        const QString message = errorOf(m_db);
        // The v2 close defers the real close until the last statement is finalized, so the handle
        // is not lost even though the error is raised.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        raise(rc, message);
    }
    m_db = nullptr;
}

// Stored as well as applied, so the next open also gets it.
void CppSQLite3DB::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

void CppSQLite3DB::checkDB() const
{
    if (!m_db)
        raiseOwn("Database not open");
}

// Only the first SQL statement in the text is compiled; the tail is discarded.
sqlite3_stmt* CppSQLite3DB::compile(const QString& sql)
{
    checkDB();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(m_db, utf16(sql), -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, errorOf(m_db));
    if (!stmt) // an empty text or a comment compiles to nothing
        raiseOwn("Null Virtual Machine pointer");
    return stmt;
}

int CppSQLite3DB::execDML(const QString& sql)
{
    checkDB();
    // Only SQLITE_SCHEMA is retried, on attempts 0 to 5, so at most six compiles; a sixth SCHEMA
    // failure is raised.
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* stmt = compile(sql);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
            sqlite3_finalize(stmt);
            return sqlite3_changes(m_db);
        }
        const QString message = errorOf(m_db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_SCHEMA || attempt >= kMaxSchemaRetries)
            raise(rc, message);
    }
}

CppSQLite3Query CppSQLite3DB::execQuery(const QString& sql)
{
    checkDB();
    // Same retry rule as execDML; on success the compiled statement goes to the returned Query,
    // which reads the rows.
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* stmt = compile(sql);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
            return CppSQLite3Query(m_db, stmt, rc == SQLITE_DONE);
        const QString message = errorOf(m_db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_SCHEMA || attempt >= kMaxSchemaRetries)
            raise(rc, message);
    }
}

int CppSQLite3DB::execScalar(const QString& sql)
{
    // Reads the first column of the first row as text, then converts it with ReadInt32.
    return ReadInt32(execScalarText(sql));
}

QString CppSQLite3DB::execScalarText(const QString& sql)
{
    CppSQLite3Query q = execQuery(sql);
    // No row or no column raises; a NULL value gives getStringField's default.
    if (q.eof() || q.numFields() < 1)
        raiseOwn("Invalid scalar query");
    return q.getStringField(0);
}

bool CppSQLite3DB::tableExists(const QString& table)
{
    // Goes through compileStatement, so this fixed text is kept and reused; count(*) always gives
    // one row.
    CppSQLite3Statement st =
        compileStatement(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?1"));
    st.bind(1, table);
    CppSQLite3Query q = st.execQuery();
    return !q.eof() && q.getIntField(0) > 0;
}

std::int64_t CppSQLite3DB::lastRowId() const
{
    // 0 when no connection is open, rather than raising.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

CppSQLite3Statement CppSQLite3DB::compileStatement(const QString& sql)
{
    checkDB();
    // A kept statement already lent out is not shared: the caller gets a fresh, unkept one that is
    // finalized by its holder.
    if (const auto kept = m_kept.constFind(sql); kept != m_kept.constEnd()) {
        if ((*kept)->inUse)
            return CppSQLite3Statement(m_db, compile(sql));
        (*kept)->inUse = true;
        return CppSQLite3Statement(m_db, *kept);
    }
    sqlite3_stmt* stmt = compile(sql);
    // Past the bound, new texts still work, each compiled into a statement that is not kept.
    if (m_kept.size() >= kMaxKeptStatements)
        return CppSQLite3Statement(m_db, stmt);
    auto lease = std::make_shared<CppSQLite3Lease>();
    lease->stmt = stmt;
    lease->inUse = true;
    m_kept.insert(sql, lease);
    return CppSQLite3Statement(m_db, std::move(lease));
}

// Doubles each single quote, so it's becomes it''s; the caller adds the surrounding quotes.
QString SqlQuoteText(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}
