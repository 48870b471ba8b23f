/*
 * Wraps SQLite for the programs. Database owns the connection and a cache of prepared statements
 * keyed by their SQL text; a SqlQuery borrows a cached statement through takeStatement (or
 * compiles its own when the entry is busy or the cache is full), binds its named or positional
 * values in prepare, steps it into QVariant rows, and on close resets a borrowed statement for
 * reuse or finalizes its own. Transaction pairs BEGIN with a rollback unless committed, and
 * applyDataFiles runs each SQL file once. Failures are thrown as DbError.
 */
#include "sql_query.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace qv {

namespace {

QString errorOf(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// casefold(text): the text with Unicode case folding, so that searches ignore
// case beyond ASCII ("север" finds "Север"); LIKE alone folds ASCII only.
void caseFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toCaseFolded().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since folded is gone once the function
    // returns.
    sqlite3_result_text(ctx, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// The SQL texts are the programs' own; the bound only guards against a caller
// that makes a new text for every value.
constexpr qsizetype kMaxKeptStatements = 512;

int bindValue(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    // Every integer kind, bool included, binds as a 64-bit integer (true is 1); QByteArray binds
    // as a blob; any other non-null value binds as its toString() text in UTF-8.
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return sqlite3_bind_null(stmt, i);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        if (v.isNull())
            return sqlite3_bind_null(stmt, i);
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant cellValue(sqlite3_stmt* stmt, int c)
{
    // SQLite NULL, and any other type, comes back as an invalid QVariant, which isNull reports as
    // null.
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                          sqlite3_column_bytes(stmt, c)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c)));
    default: return QVariant();
    }
}

void execOrThrow(sqlite3* db, const QString& sql, const QString& context)
{
    char* err = nullptr;
    // sqlite3_exec runs each statement of the text in turn, stopping at the first error; with a
    // context the message reads e.g. "001.sql: no such table: T".
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : errorOf(db);
        sqlite3_free(err);
        throw DbError(context.isEmpty() ? msg : context + QStringLiteral(": ") + msg);
    }
}

} // namespace

Database::~Database() { close(); }

void Database::open(const QString& path, bool create)
{
    close();
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is usually set even on failure, so its message is used and the handle is
        // closed.
        const QString msg = db ? errorOf(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(QStringLiteral("Cannot open the database %1: %2").arg(path, msg));
    }
    // Waits up to 5 seconds on a lock held by another connection before a step reports busy.
    sqlite3_busy_timeout(db, 5000);
    registerSqlFunctions(db);
    db_ = db;
    path_ = path;
    // A file that cannot say stays on the safe side (texts converted by SQLite).
    sqlite3_stmt* encoding = nullptr;
    utf8_ = false;
    // utf8_ lets SqlRow::bytes read texts in place without conversion.
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &encoding, nullptr) == SQLITE_OK &&
        sqlite3_step(encoding) == SQLITE_ROW)
        utf8_ = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(encoding, 0)), "UTF-8") == 0;
    sqlite3_finalize(encoding);
}

void Database::close()
{
    releaseStatements();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Database::releaseStatements()
{
    // A statement a live query still holds cannot be finalized here; marking it lets that query's
    // close finalize it, since the cleared map no longer tracks it.
    for (const std::shared_ptr<KeptStatement>& kept : std::as_const(kept_)) {
        if (kept->inUse)
            kept->orphaned = true; // the query that holds it finalizes it
        else
            sqlite3_finalize(kept->stmt);
    }
    kept_.clear();
}

std::shared_ptr<Database::KeptStatement> Database::takeStatement(const QString& sql)
{
    if (const auto found = kept_.constFind(sql); found != kept_.constEnd()) {
        // A statement is lent to one query at a time; a second query of the same text, e.g. one
        // nested inside the first's loop, gets nullptr and compiles its own.
        if ((*found)->inUse)
            return nullptr;
        (*found)->inUse = true;
        return *found;
    }
    // Past 512 distinct texts new ones are not cached: the query's own statement is finalized on
    // its close.
    if (kept_.size() >= kMaxKeptStatements)
        return nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("%1 (%2)").arg(errorOf(db_), sql));
    if (!stmt)
        return nullptr; // an empty text compiles to nothing
    auto kept = std::make_shared<KeptStatement>();
    kept->stmt = stmt;
    kept->inUse = true;
    kept_.insert(sql, kept);
    return kept;
}

void Database::execScript(const QString& sql)
{
    if (!db_)
        throw DbError(QStringLiteral("The database is not open"));
    execOrThrow(db_, sql, {});
}

bool Database::tableExists(const QString& table) const
{
    if (!db_)
        return false;
    // const_cast because a query borrows from the statement cache, which changes it; collate
    // nocase matches "users" to "Users".
    SqlQuery q(const_cast<Database&>(*this),
               QStringLiteral("select name from sqlite_master where type='table' and name=:n collate nocase"));
    q.bind(QStringLiteral("n"), table).open();
    return !q.eof();
}

QStringList Database::columns(const QString& table) const
{
    QStringList out;
    if (!db_)
        return out;
    SqlQuery q(const_cast<Database&>(*this), QStringLiteral("select name from pragma_table_info(:t)"));
    q.bind(QStringLiteral("t"), table).open();
    for (; !q.eof(); q.next())
        out << q.text(QStringLiteral("name"));
    return out;
}

qint64 Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

Transaction::Transaction(Database& db) : db_(db) { db_.execScript(QStringLiteral("BEGIN")); }

Transaction::~Transaction()
{
    // A destructor cannot throw, so the rollback's result is ignored; a commit that threw left
    // done_ false and is rolled back here.
    if (!done_ && db_.isOpen())
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    db_.execScript(QStringLiteral("COMMIT"));
    done_ = true;
}

SqlQuery::SqlQuery(Database& db, QString sql) : db_(db), sql_(std::move(sql)) {}

SqlQuery::~SqlQuery() { close(); }

void SqlQuery::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    params_.clear();
    positional_.clear();
}

SqlQuery& SqlQuery::bindRaw(const QString& name, const QVariant& value)
{
    QString key = name;
    // ":id" and "id" name the same parameter; a name bound again, in any case, overwrites its
    // value and keeps its place in the order prepare checks first.
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    for (auto& p : params_)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return *this;
        }
    params_.emplace_back(key, value);
    return *this;
}

SqlQuery& SqlQuery::bind(const QString& name, const QVariant& value)
{
    // Strings are trimmed: " 42 " is bound as "42"; bindRaw keeps them as given.
    if (value.typeId() == QMetaType::QString)
        return bindRaw(name, value.toString().trimmed());
    return bindRaw(name, value);
}

void SqlQuery::fail(const QString& what) const
{
    throw DbError(QStringLiteral("%1 (%2)").arg(what, sql_));
}

SqlQuery& SqlQuery::bindAt(int position, const QVariant& value)
{
    if (position < 1)
        fail(QStringLiteral("No parameter ?%1").arg(position));
    // Positions are 1-based; a gap below a higher position holds an invalid QVariant and binds as
    // NULL.
    if (positional_.size() < static_cast<std::size_t>(position))
        positional_.resize(static_cast<std::size_t>(position));
    positional_[static_cast<std::size_t>(position - 1)] = value;
    return *this;
}

void SqlQuery::prepare()
{
    close();
    if (!db_.isOpen())
        fail(QStringLiteral("The database is not open"));
    // nullptr means the cache could not lend one, and the text is compiled for this query alone.
    kept_ = db_.takeStatement(sql_); // a text that does not compile throws, naming itself
    if (kept_) {
        stmt_ = kept_->stmt;
    } else if (sqlite3_prepare_v2(db_.handle(), sql_.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK) {
        const QString msg = errorOf(db_.handle());
        stmt_ = nullptr;
        fail(msg);
    }
    std::vector<QByteArray> ownNames;
    std::vector<QByteArray>& paramNames = kept_ ? kept_->paramNames : ownNames;
    // A kept statement's parameter names are read once and reused by every later query of its
    // text.
    if (!kept_ || !kept_->paramNamesRead) {
        const int count = sqlite3_bind_parameter_count(stmt_);
        paramNames.clear();
        paramNames.reserve(static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i)
            paramNames.emplace_back(sqlite3_bind_parameter_name(stmt_, i));
        if (kept_)
            kept_->paramNamesRead = true;
    }
    const int count = static_cast<int>(paramNames.size());
    for (int i = 1; i <= count; ++i) {
        const QByteArray& name = paramNames[static_cast<std::size_t>(i - 1)];
        const char* raw = name.isNull() ? nullptr : name.constData();
        const QVariant* v = nullptr;
        // An anonymous "?" has a null name and "?NNN" starts with '?': both take the value bound
        // at the parameter's own index, as SQLite numbers it.
        if (!raw || raw[0] == '?') {
            if (static_cast<std::size_t>(i) <= positional_.size())
                v = &positional_[static_cast<std::size_t>(i - 1)];
            if (!v)
                fail(QStringLiteral("No value for the parameter ?%1").arg(i));
        } else {
            // Skips the prefix character, so ":n", "@n" and "$n" all look for n.
            const QLatin1StringView pname(raw + 1);
            // Values are mostly bound in the order of their parameters.
            const auto i0 = static_cast<std::size_t>(i - 1);
            // For "a=:x and b=:y" bound x then y, each value is found at its own index without the
            // scan below.
            if (i0 < params_.size() && params_[i0].first.compare(pname, Qt::CaseInsensitive) == 0)
                v = &params_[i0].second;
            for (std::size_t k = 0; !v && k < params_.size(); ++k)
                if (params_[k].first.compare(pname, Qt::CaseInsensitive) == 0)
                    v = &params_[k].second;
            if (!v)
                fail(QStringLiteral("No value for the parameter :%1").arg(pname));
        }
        if (bindValue(stmt_, i, *v) != SQLITE_OK)
            fail(errorOf(db_.handle()));
    }
    // Names are read before any step; fetchRow(true) reads them again after its first step, when a
    // recompile may have changed them.
    readNames();
}

void SqlQuery::readNames()
{
    names_.clear();
    const int cols = sqlite3_column_count(stmt_);
    for (int c = 0; c < cols; ++c)
        names_ << QString::fromUtf8(sqlite3_column_name(stmt_, c));
}

void SqlQuery::fetchRow(bool first)
{
    const int rc = sqlite3_step(stmt_);
    // A kept statement is compiled again by its first step when the schema
    // changed since it was prepared: its columns are only sure after it.
    if (first && (rc == SQLITE_DONE || rc == SQLITE_ROW))
        readNames();
    // At the end eof_ is set and the row emptied, so value() throws instead of returning stale
    // cells.
    if (rc == SQLITE_DONE) {
        eof_ = true;
        row_.clear();
        return;
    }
    if (rc != SQLITE_ROW)
        fail(errorOf(db_.handle()));
    eof_ = false;
    row_.assign(names_.size(), QVariant());
    for (int c = 0; c < names_.size(); ++c)
        row_[c] = cellValue(stmt_, c);
}

void SqlQuery::open()
{
    prepare();
    fetchRow(true);
}

int SqlQuery::exec()
{
    prepare();
    // One step only: an exec of a SELECT reads no rows.
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(errorOf(db_.handle()));
    // sqlite3_changes counts the rows changed by the most recent INSERT, UPDATE or DELETE on the
    // connection.
    const int changed = sqlite3_changes(db_.handle());
    close();
    return changed;
}

void SqlQuery::close()
{
    if (kept_) {
        if (kept_->orphaned) {
            sqlite3_finalize(kept_->stmt);
        } else {
            // Reset and cleared bindings leave the cached statement ready for the next query that
            // takes it.
            sqlite3_reset(kept_->stmt); // a failed step was reported when it failed
            sqlite3_clear_bindings(kept_->stmt);
            kept_->inUse = false;
        }
        kept_.reset();
        stmt_ = nullptr;
    } else if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    eof_ = true;
    row_.clear();
}

void SqlQuery::next()
{
    if (!stmt_ || eof_)
        return;
    fetchRow();
}

int SqlQuery::rowCount()
{
    int n = 0;
    // Counts from the current row to the end, then open() runs the query again to put the cursor
    // back on the first row: after one next() on three rows it returns 2.
    for (; !eof(); next())
        ++n;
    open();
    return n;
}

void SqlQuery::readRows(const std::function<void(const SqlRow&)>& read)
{
    if (!stmt_ || eof_)
        return;
    // The statement still stands on the row fetchRow converted.
    const SqlRow row(stmt_, static_cast<int>(names_.size()), db_.textIsUtf8());
    for (;;) {
        read(row);
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // eof_ is set before throwing so the query no longer claims a current row.
            eof_ = true;
            row_.clear();
            fail(errorOf(db_.handle()));
        }
    }
    eof_ = true;
    row_.clear();
}

// One call that takes the connection's lock a cell, the value then read in
// place: sound while one thread uses the connection, as the programs do. A
// text is taken as its bytes when the file keeps UTF-8: asked for as text,
// SQLite would copy each one to end it with a zero.
std::optional<QByteArrayView> SqlRow::bytes(int column) const
{
    sqlite3_value* v = sqlite3_column_value(stmt_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        // In a file that is not UTF-8, sqlite3_value_text converts the text to UTF-8; in a UTF-8
        // file the blob call takes the stored bytes without conversion. Either view lasts only
        // until the next step.
        if (!utf8_)
            return QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        [[fallthrough]];
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        return QByteArrayView(data, sqlite3_value_bytes(v));
    }
    // NULL, integers and floats give nullopt; value() reads those.
    default: return std::nullopt;
    }
}

QVariant SqlRow::value(int column) const { return cellValue(stmt_, column); }

int SqlQuery::indexOf(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlQuery::value(const QString& name) const
{
    const int i = indexOf(name);
    // The name is checked before the row: an unknown name always throws, a known one throws only
    // at the end of the rows.
    if (i < 0)
        fail(QStringLiteral("No field %1").arg(name));
    if (eof_)
        fail(QStringLiteral("No current row to read %1 from").arg(name));
    return row_[i];
}

QString SqlQuery::text(const QString& name) const { return value(name).toString().trimmed(); }

qint64 SqlQuery::toInt(const QString& name) const
{
    const QVariant v = value(name);
    // Text is parsed after trimming: " 42 " gives 42 and "4x" throws; other values convert through
    // QVariant, NULL giving 0.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not an integer value").arg(v.toString()));
        return n;
    }
    return v.toLongLong();
}

double SqlQuery::toDouble(const QString& name) const { return value(name).toDouble(); }

bool SqlQuery::isNull(const QString& name) const { return value(name).isNull(); }

void registerSqlFunctions(sqlite3* db)
{
    // Deterministic, which SQLite requires before a function may appear in index expressions;
    // Database::open registers it on each connection.
    sqlite3_create_function(db, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, caseFold, nullptr,
                            nullptr);
}

void applyDataFiles(sqlite3* db, const std::vector<std::pair<QString, QString>>& files)
{
    execOrThrow(db, QStringLiteral("CREATE TABLE IF NOT EXISTS QvDataFiles (Name TEXT PRIMARY KEY)"), {});
    for (const auto& [name, sql] : files) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM QvDataFiles WHERE Name=?1", -1, &st, nullptr);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        // Each file name is applied once: a name already in QvDataFiles is skipped on every later
        // run.
        const bool applied = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (applied)
            continue;
        // The file's statements and its record share one transaction, so a failing file leaves
        // neither behind and is tried again on the next run.
        execOrThrow(db, QStringLiteral("BEGIN"), name);
        try {
            execOrThrow(db, sql, name);
            sqlite3_stmt* ins = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO QvDataFiles(Name) VALUES(?1)", -1, &ins, nullptr);
            sqlite3_bind_text(ins, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(ins);
            sqlite3_finalize(ins);
            if (rc != SQLITE_DONE)
                throw DbError(name + QStringLiteral(": ") + errorOf(db));
            execOrThrow(db, QStringLiteral("COMMIT"), name);
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

std::vector<std::pair<QString, QString>> dataFilesFrom(const QString& resourceDir)
{
    std::vector<std::pair<QString, QString>> out;
    QDir dir(resourceDir);
    // Sorted by name so files run in a fixed order, e.g. 001_base.sql before 002_more.sql; a file
    // that cannot be opened is left out.
    const auto names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.emplace_back(n, QString::fromUtf8(f.readAll()));
    }
    return out;
}

} // namespace qv
