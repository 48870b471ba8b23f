/*
 * Serializes the program's use of its one SQLite connection and wraps writes in transactions. Open
 * or Hold takes a timed lock, and the same thread re-enters it by raising a depth count, so one
 * thread at a time works on the database. Each Open or Hold is balanced by a Close; the outermost
 * Close releases the lock and closes the file unless a session keeps it open. Writes run through
 * runWrite inside a transaction scope that nests through beginScope and endScope and commits only
 * when no level failed. Errors are kept per thread.
 */
#include "DbAccess.h"

#include "TableColumns.h"
#include "app_home.h"
#include "globals.h"

#include <QFile>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// How long a thread waits in Open while another holds the database; the same
// bound as the connection's busy time-out.
constexpr std::chrono::milliseconds kLockWait{60000};

// Each thread sees only the errors its own calls set. A success does not clear an earlier text;
// only ClearLastError does.
thread_local QString t_lastError;

void setError(const QString& text)
{
    t_lastError = text;
}

QString notOpenText()
{
    // Formats through the exception, so the text carries the same code-name prefix as the errors
    // the connection raises.
    return CppSQLite3Exception(CPPSQLITE_ERROR, QStringLiteral("Database not open")).errorMessage();
}

// Every table of the database file; a table name chosen at run time must be one of them.
constexpr const char* kTables[] = {
    "TerminalSetParam",   "HizThroughSetParam",    "LoopAspSetParam",
    "LevelSetParam",      "JitterSetParam",        "PulseSetParam",
    "PCMSetParam",        "PCMSpeakerSetParam",    "G703SetParam",
    "DatacomSetParam",    "DataConverterSetParam", "DropInsertSetParam",
    "DDNPingSetParam",    "AlarmStatResult",       "G821AnalysisResult",
    "G826AnalysisResult", "M2100AnalysisResult",   "SignalAnalysisResult",
    "BaseAnalysisResult", "LevelAnalysisResult",   "JitterAnalysisResult",
    "PulseResult",        "EventAnalysisResult",   "StorgeResult",
    "StorgeSet",
};
// The first 13 entries of kTables are the *SetParam tables; they must stay at the front of the
// list for this count to hold.
constexpr std::size_t kSettingsTableCount = 13;

// Returns the list's own constant, so SQL text is built only from these names and never from the
// caller's string. An unknown name sets the error and gives null.
const char* knownTable(const QString& table, bool settingsOnly = false)
{
    const std::size_t n = settingsOnly ? kSettingsTableCount : std::size(kTables);
    for (std::size_t i = 0; i < n; ++i)
        if (table == QLatin1String(kTables[i]))
            return kTables[i];
    setError(QStringLiteral("Unknown table \"%1\"").arg(table));
    return nullptr;
}

} // namespace

CDbAccess& CDbAccess::GetInstance()
{
    static CDbAccess instance;
    return instance;
}

// Errors from closing are dropped, since a destructor must not throw.
CDbAccess::~CDbAccess()
{
    if (m_open) {
        try {
            m_db.close();
        } catch (...) {
        }
    }
}

QString CDbAccess::LastError()
{
    return t_lastError;
}

void CDbAccess::ClearLastError()
{
    t_lastError.clear();
}

bool CDbAccess::holdsDatabase() const
{
    return m_owner.load() == std::this_thread::get_id() && m_open;
}

// Re-entrant per thread: if this thread already owns the lock, only m_depth grows, so nested calls
// never wait on themselves. Other threads wait up to kLockWait, then fail with the error set and
// without the lock.
bool CDbAccess::enter()
{
    const auto me = std::this_thread::get_id();
    if (m_owner.load() == me) {
        ++m_depth;
        return true;
    }
    if (!m_lock.try_lock_for(kLockWait)) {
        setError(QStringLiteral("The database stayed in use by another task"));
        return false;
    }
    m_owner = me;
    m_depth = 1;
    return true;
}

void CDbAccess::closeFile()
{
    if (!m_open)
        return;
    try {
        m_db.close();
    } catch (const CppSQLite3Exception& e) {
        setError(e.errorMessage());
    }
    // The file counts as closed even when close raised; the error stays in LastError.
    m_open = false;
    m_openPath.clear();
}

// Every call must be matched by Close whatever it returns: a 0 after enter succeeded (missing
// file, failed open) still leaves this thread holding the lock.
int CDbAccess::Open()
{
    // Read before enter, which makes this thread the owner. A nested call reports the state the
    // outer call left and does not look at the file again.
    const bool nested = m_owner.load() == std::this_thread::get_id();
    if (!enter())
        return 0;
    if (nested)
        return m_open ? 1 : 0;
    const QString path = qv::homePath(g_databaseFileName);
    struct stat file {};
    // stat gives the device and inode that identify the file. A file renamed over the path has a
    // new inode, so a connection a session kept to the old file is closed and the new file is
    // opened below.
    const bool present = ::stat(QFile::encodeName(path).constData(), &file) == 0 && S_ISREG(file.st_mode);
    // A file kept open by a session serves only while it is still the one at the path.
    if (m_open &&
        (!present || path != m_openPath || file.st_dev != m_openDevice || file.st_ino != m_openInode))
        closeFile();
    if (m_open)
        return 1;
    if (!present) {
        setError(QStringLiteral("The database file %1 is missing").arg(path));
        return 0;
    }
    try {
        m_db.open(path);
        m_open = true;
        m_openPath = path;
        m_openDevice = file.st_dev;
        m_openInode = file.st_ino;
        return 1;
    } catch (const CppSQLite3Exception& e) {
        setError(e.errorMessage());
        return 0;
    }
}

// Takes the lock and closes the file so it can be replaced while held, returning 1. A nested call
// cannot close a file the outer call is using, so it returns 0 when the file is open. Like Open,
// it is balanced by Close.
int CDbAccess::Hold()
{
    const bool nested = m_owner.load() == std::this_thread::get_id();
    if (!enter())
        return 0;
    if (nested)
        return m_open ? 0 : 1;
    closeFile(); // kept open by a session: the file may be replaced now
    return 1;
}

int CDbAccess::Close()
{
    if (m_owner.load() != std::this_thread::get_id())
        return 1; // nothing of this thread's to close
    if (--m_depth > 0)
        return 1;
    // A scope still open at the outermost Close is rolled back. Setting the depth to one makes
    // endScope reach its outermost branch, and the failed flag keeps it from committing.
    if (m_txDepth > 0) { // a scope left open: nothing of it is kept
        m_txFailed = true;
        m_txDepth = 1;
        endScope(false);
        m_txDepth = 0;
        m_txBegun = false;
    }
    // An active session keeps the file open after the lock is released; the next Open checks that
    // it is still the file at the path.
    if (m_sessions.load() == 0)
        closeFile();
    // The owner is cleared before unlocking, so the next thread to take the lock never sees this
    // thread's id.
    m_owner = std::thread::id();
    m_lock.unlock();
    return 1;
}

void CDbAccess::BeginSession()
{
    ++m_sessions;
}

void CDbAccess::EndSession()
{
    // The compare-and-swap loop keeps the count from dropping below zero when EndSession is called
    // more often than BeginSession.
    int sessions = m_sessions.load();
    do {
        if (sessions == 0)
            return; // no session to end
    } while (!m_sessions.compare_exchange_weak(sessions, sessions - 1));
    // Only the end of the last session closes the file. If this thread already holds the database,
    // enter only raises the depth and Close lowers it again; the outer Close, which now sees no
    // session, closes the file.
    if (sessions > 1)
        return;
    // The outermost Close of whoever holds the database closes the file.
    if (enter())
        Close();
}

// ---------------------------------------------------------------------------
// Transactions

int CDbAccess::runWrite(const std::function<void()>& body)
{
    if (!holdsDatabase()) {
        setError(notOpenText());
        return 0;
    }
    // Inside an enclosing scope the body runs without a transaction of its own. A failure marks
    // the whole scope failed, so its outermost endScope rolls back and later writes in it are
    // skipped.
    if (m_txDepth > 0) {
        if (m_txFailed)
            return 0; // the enclosing transaction is already lost
        try {
            body();
            return 1;
        } catch (const CppSQLite3Exception& e) {
            setError(e.errorMessage());
        } catch (const std::exception& e) {
            setError(QString::fromLocal8Bit(e.what()));
        }
        m_txFailed = true;
        return 0;
    }
    // Outside any scope the write gets its own transaction. If BEGIN failed, beginScope marked the
    // scope failed, the body is skipped and endScope returns 0.
    beginScope();
    if (m_txDepth > 0 && !m_txFailed) {
        try {
            body();
        } catch (const CppSQLite3Exception& e) {
            setError(e.errorMessage());
            m_txFailed = true;
        } catch (const std::exception& e) {
            setError(QString::fromLocal8Bit(e.what()));
            m_txFailed = true;
        }
    }
    return endScope(true);
}

void CDbAccess::beginScope()
{
    if (!holdsDatabase())
        return;
    // Only the outermost scope issues BEGIN and clears the failed flag; inner scopes only count.
    if (m_txDepth++ > 0)
        return;
    m_txFailed = false;
    try {
        m_db.execDML(QStringLiteral("BEGIN TRANSACTION"));
        m_txBegun = true;
    } catch (const CppSQLite3Exception& e) {
        setError(e.errorMessage());
        m_txBegun = false;
        m_txFailed = true;
    }
}

int CDbAccess::endScope(bool commit)
{
    if (!holdsDatabase() || m_txDepth == 0)
        return 0;
    // One scope ended without commit dooms the whole transaction. For example, an inner
    // endScope(false) followed by the outer endScope(true) rolls back and returns 0.
    if (!commit)
        m_txFailed = true;
    if (--m_txDepth > 0)
        return m_txFailed ? 0 : 1;
    // Cleared before COMMIT or ROLLBACK runs, so a failure there leaves no begun flag for the next
    // transaction.
    const bool begun = std::exchange(m_txBegun, false);
    if (!begun)
        return 0;
    // A COMMIT that raises falls through to the rollback below, and the call returns 0.
    if (!m_txFailed) {
        try {
            m_db.execDML(QStringLiteral("COMMIT TRANSACTION"));
            return 1;
        } catch (const CppSQLite3Exception& e) {
            setError(e.errorMessage());
        }
    }
    m_txFailed = false;
    try {
        m_db.execDML(QStringLiteral("ROLLBACK TRANSACTION"));
    } catch (const CppSQLite3Exception&) {
        // A failed commit may have ended the transaction already; the first error stands.
    }
    return 0;
}

// Runs the body without a transaction; a connection error or standard exception becomes false with
// the error set.
bool CDbAccess::runRead(const std::function<void()>& body)
{
    if (!holdsDatabase()) {
        setError(notOpenText());
        return false;
    }
    try {
        body();
        return true;
    } catch (const CppSQLite3Exception& e) {
        setError(e.errorMessage());
    } catch (const std::exception& e) {
        setError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// If Open fails, beginScope does nothing because this thread holds no open database, and Commit
// then returns 0.
CDbTransaction::CDbTransaction()
{
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    db.beginScope();
}

// An uncommitted transaction is rolled back. Close always balances the constructor's Open.
CDbTransaction::~CDbTransaction()
{
    CDbAccess& db = CDbAccess::GetInstance();
    if (!m_done)
        db.endScope(false);
    db.Close();
}

// Only the first call ends the scope; later calls return 0.
int CDbTransaction::Commit()
{
    if (m_done)
        return 0;
    m_done = true;
    return CDbAccess::GetInstance().endScope(true);
}

// ---------------------------------------------------------------------------
// Generic operations

int CDbAccess::NameExists(const QString& name, const QString& table)
{
    // The statement is kept prepared per SQL text, so one statement per table. A result of 0 means
    // either absent or failed; only a failure sets the error.
    const char* t = knownTable(table);
    bool found = false;
    if (!t || !runRead([&] {
            CppSQLite3Statement st = m_db.compileStatement(
                QStringLiteral("SELECT NAME FROM %1 WHERE NAME = ?1").arg(QLatin1String(t)));
            st.bind(1, name);
            found = !st.execQuery().eof();
        }))
        return 0;
    return found ? 1 : 0;
}

int CDbAccess::NameExistsIsSet(const QString& name, const QString& table, int isSet)
{
    const char* t = knownTable(table);
    bool found = false;
    if (!t || !runRead([&] {
            CppSQLite3Statement st = m_db.compileStatement(
                QStringLiteral("SELECT NAME FROM %1 WHERE NAME = ?1 AND IsSet = ?2").arg(QLatin1String(t)));
            st.bind(1, name);
            st.bind(2, isSet);
            found = !st.execQuery().eof();
        }))
        return 0;
    return found ? 1 : 0;
}

// A null isSet deletes the rows of every IsSet value. The two forms are different SQL texts, so
// they become two kept statements.
void CDbAccess::deleteRows(const char* table, const QString& name, const int* isSet)
{
    QString sql = QStringLiteral("DELETE FROM %1 WHERE Name = ?1").arg(QLatin1String(table));
    if (isSet)
        sql += QStringLiteral(" AND IsSet = ?2");
    CppSQLite3Statement st = m_db.compileStatement(sql);
    st.bind(1, name);
    if (isSet)
        st.bind(2, *isSet);
    st.execDML();
}

int CDbAccess::DeleteByName(const QString& name, const QString& table)
{
    const char* t = knownTable(table);
    return t ? runWrite([&] { deleteRows(t, name, nullptr); }) : 0;
}

int CDbAccess::DeleteByNameIsSet(const QString& name, const QString& table, int isSet)
{
    const char* t = knownTable(table);
    return t ? runWrite([&] { deleteRows(t, name, &isSet); }) : 0;
}

int CDbAccess::DeleteAll(const QString& table)
{
    const char* t = knownTable(table);
    // Runs the text directly rather than through a kept statement, since it has no parameters.
    return t ? runWrite([&] { m_db.execDML(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))); }) : 0;
}

int CDbAccess::DeleteAllIsSet(const QString& table, int isSet)
{
    const char* t = knownTable(table);
    return t ? runWrite([&] {
        CppSQLite3Statement st =
            m_db.compileStatement(QStringLiteral("DELETE FROM %1 WHERE IsSet = ?1").arg(QLatin1String(t)));
        st.bind(1, isSet);
        st.execDML();
    })
             : 0;
}

int CDbAccess::ListSetNames(QStringList& names, const QString& table)
{
    // Accepts only the settings tables. Names are gathered in a local list and reach the caller
    // only on success, so a failure leaves names unchanged.
    const char* t = knownTable(table, true);
    QStringList found;
    if (!t || !runRead([&] {
            CppSQLite3Query q = m_db.execQuery(
                QStringLiteral("SELECT NAME FROM %1 WHERE IsSet = 1 ORDER BY rowid").arg(QLatin1String(t)));
            for (; !q.eof(); q.nextRow())
                found.append(q.getStringField(QStringLiteral("NAME")));
        }))
        return 0;
    names = found;
    return 1;
}

// ---------------------------------------------------------------------------
// Rows described by column lists

namespace {

// Copies through memcpy, so a field at any offset is read without alignment or aliasing problems.
// Entry i starts i*sizeof(T) bytes past the offset; for a uint16_t array at offset 8, entry 2
// starts at byte 12.
template <class T> T fieldAt(const void* row, std::size_t offset, std::size_t index = 0)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(row) + offset + index * sizeof(T), sizeof(T));
    return value;
}

template <class T> void setFieldAt(void* row, std::size_t offset, T value, std::size_t index = 0)
{
    std::memcpy(static_cast<unsigned char*>(row) + offset + index * sizeof(T), &value, sizeof(T));
}

// A fixed array that is not a list type takes one column per entry, named with its index: a column
// "Gain" with count 3 is stored as Gain0, Gain1 and Gain2. List types store the whole array as
// text in one column.
QString columnName(const ColumnDesc& c, int entry)
{
    const QString name = QLatin1String(c.name);
    return (c.count > 1 && !isList(c.type)) ? name + QString::number(entry) : name;
}

int columnCount(const ColumnDesc& c)
{
    return isList(c.type) ? 1 : c.count;
}

// Binds one column value of a row to parameter `param`.
void bindColumn(CppSQLite3Statement& st, int param, const ColumnDesc& c, int entry, const void* row)
{
    QString text;
    switch (c.type) {
    case ColType::U8:
        return st.bind(param, static_cast<int>(fieldAt<std::uint8_t>(row, c.offset, entry)));
    case ColType::U16:
        return st.bind(param, static_cast<int>(fieldAt<std::uint16_t>(row, c.offset, entry)));
    case ColType::I16:
        return st.bind(param, static_cast<int>(fieldAt<std::int16_t>(row, c.offset, entry)));
    case ColType::I32:
        return st.bind(param, static_cast<int>(fieldAt<std::int32_t>(row, c.offset, entry)));
    case ColType::U32:
        // A 32-bit unsigned value can exceed int, so it is bound as a 64-bit integer: 4000000000
        // stays 4000000000.
        return st.bind(param, static_cast<std::int64_t>(fieldAt<std::uint32_t>(row, c.offset, entry)));
    case ColType::F32:
        return st.bind(param, static_cast<double>(fieldAt<float>(row, c.offset, entry)));
    // 64-bit unsigned values are stored as text, since SQLite integers are signed 64-bit.
    case ColType::U64Text:
        return st.bind(param, CDbAccess::UInt64ToText(text, fieldAt<std::uint64_t>(row, c.offset, entry)));
    case ColType::U64List: {
        // The array is copied into a vector first, so the text conversion works on properly
        // aligned elements.
        std::vector<std::uint64_t> v(c.count);
        std::memcpy(v.data(), static_cast<const unsigned char*>(row) + c.offset, c.size);
        return st.bind(param, CDbAccess::UInt64ArrayToText(text, v.data(), c.count));
    }
    case ColType::F32List: {
        std::vector<float> v(c.count);
        std::memcpy(v.data(), static_cast<const unsigned char*>(row) + c.offset, c.size);
        return st.bind(param, CDbAccess::FloatArrayToText(text, v.data(), c.count));
    }
    case ColType::U16List: {
        std::vector<std::uint16_t> v(c.count);
        std::memcpy(v.data(), static_cast<const unsigned char*>(row) + c.offset, c.size);
        return st.bind(param, CDbAccess::UIntArrayToText(text, v.data(), c.count));
    }
    }
}

// Reads one column of the current row into the row structure; integers keep
// the low bits that fit the field.
void readColumn(const CppSQLite3Query& q, const ColumnDesc& c, int entry, void* row)
{
    // Columns are found by name, so the select's column order does not matter. A NULL column reads
    // as 0 or as empty text through the getters' defaults.
    const int field = q.fieldIndex(columnName(c, entry));
    switch (c.type) {
    case ColType::U8:
        // For example, 300 stored in a U8 column reads back as 44.
        return setFieldAt(row, c.offset, static_cast<std::uint8_t>(q.getInt64Field(field)), entry);
    case ColType::U16:
        return setFieldAt(row, c.offset, static_cast<std::uint16_t>(q.getInt64Field(field)), entry);
    case ColType::I16:
        return setFieldAt(row, c.offset, static_cast<std::int16_t>(q.getInt64Field(field)), entry);
    case ColType::I32:
        return setFieldAt(row, c.offset, static_cast<std::int32_t>(q.getInt64Field(field)), entry);
    case ColType::U32:
        return setFieldAt(row, c.offset, static_cast<std::uint32_t>(q.getInt64Field(field)), entry);
    case ColType::F32:
        return setFieldAt(row, c.offset, static_cast<float>(q.getFloatField(field)), entry);
    case ColType::U64Text:
        return setFieldAt(row, c.offset, CDbAccess::TextToUInt64(q.getStringField(field)), entry);
    case ColType::U64List: {
        std::vector<std::uint64_t> v(c.count);
        CDbAccess::TextToUInt64Array(q.getStringField(field), v.data(), c.count);
        std::memcpy(static_cast<unsigned char*>(row) + c.offset, v.data(), c.size);
        return;
    }
    case ColType::F32List: {
        std::vector<float> v(c.count);
        CDbAccess::TextToFloatArray(q.getStringField(field), v.data(), c.count);
        std::memcpy(static_cast<unsigned char*>(row) + c.offset, v.data(), c.size);
        return;
    }
    case ColType::U16List: {
        std::vector<std::uint16_t> v(c.count);
        CDbAccess::TextToUIntArray(q.getStringField(field), v.data(), c.count);
        std::memcpy(static_cast<unsigned char*>(row) + c.offset, v.data(), c.size);
        return;
    }
    }
}

// The column order here must match the binding order in insertRow, since parameters are bound by
// position. NAME comes first, then the key before the column at keyIndex, or last when keyIndex is
// past the end: columns A and B with keyIndex 1 give NAME,A,key,B and ?1,?2,?3,?4.
QString insertSql(const TableDesc& t)
{
    QStringList names{QStringLiteral("NAME")};
    std::size_t index = 0;
    for (const ColumnDesc& c : t.columns) {
        if (t.key && index++ == t.keyIndex)
            names << QLatin1String(t.key);
        for (int e = 0; e < columnCount(c); ++e)
            names << columnName(c, e);
    }
    if (t.key && t.keyIndex >= t.columns.size())
        names << QLatin1String(t.key);
    QStringList marks;
    for (int i = 1; i <= names.size(); ++i)
        marks << QLatin1Char('?') + QString::number(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(t.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace

// Runs as one write, either in its own transaction or as part of an enclosing scope.
int CDbAccess::insertRow(const TableDesc& t, const void* row, const QString& name, int key)
{
    return runWrite([&] {
        CppSQLite3Statement st = m_db.compileStatement(insertSql(t));
        int param = 1;
        st.bind(param++, name);
        std::size_t index = 0;
        for (const ColumnDesc& c : t.columns) {
            if (t.key && index++ == t.keyIndex)
                st.bind(param++, key);
            for (int e = 0; e < columnCount(c); ++e)
                bindColumn(st, param++, c, e, row);
        }
        if (t.key && t.keyIndex >= t.columns.size())
            st.bind(param++, key);
        st.execDML();
    });
}

int CDbAccess::selectRow(const TableDesc& t, void* row, const QString& name, int key)
{
    // Read into a copy, so that a failure half-way leaves the caller's row as it was.
    std::vector<unsigned char> copy(t.rowSize);
    std::memcpy(copy.data(), row, t.rowSize);
    bool found = false;
    const bool ok = runRead([&] {
        // When the table has a key, it narrows the match; only the first matching row is read.
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE Name = ?1").arg(QLatin1String(t.name));
        if (t.key)
            sql += QStringLiteral(" AND %1 = ?2").arg(QLatin1String(t.key));
        CppSQLite3Statement st = m_db.compileStatement(sql);
        st.bind(1, name);
        if (t.key)
            st.bind(2, key);
        CppSQLite3Query q = st.execQuery();
        if (q.eof())
            return;
        for (const ColumnDesc& c : t.columns)
            for (int e = 0; e < columnCount(c); ++e)
                readColumn(q, c, e, copy.data());
        found = true;
    });
    // A missing row returns 0, like a failure, but sets no error.
    if (!ok || !found)
        return 0;
    std::memcpy(row, copy.data(), t.rowSize);
    return 1;
}
