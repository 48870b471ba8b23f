#pragma once
// The desktop's database access: one connection to an SQLite file, and a query
// class of one statement with named bound parameters, read row by row by field
// name. Every value goes in as a bound parameter; errors throw DbError. The
// connection keeps the statements of its queries prepared, one per SQL text,
// so that a statement run again (a row of every record) is not compiled again.
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (and creates when `create`) the file; throws DbError on failure.
    void open(const QString& path, bool create = true);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs statements without parameters (schema scripts).
    void execScript(const QString& sql);
    bool tableExists(const QString& table) const;
    QStringList columns(const QString& table) const;
    qint64 lastInsertRowId() const;
    // True when the file keeps its texts in UTF-8, as the programs' own do.
    bool textIsUtf8() const { return utf8_; }
    // Statements kept prepared for their next use.
    int keptStatements() const { return static_cast<int>(kept_.size()); }

    // A statement kept for the next query of its SQL text; while a query holds
    // it, it is in use, and when the connection closes under that query, the
    // query finalizes it.
    struct KeptStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        bool orphaned = false;
        // The parameters' names, read once: sqlite finds each by a walk of
        // the list, so a row of 150 values would otherwise cost 150 walks.
        std::vector<QByteArray> paramNames;
        bool paramNamesRead = false;
    };

private:
    friend class SqlQuery;
    // The kept statement of the text, prepared on its first use; nullptr when
    // it is in use already (the caller prepares one of its own). Throws DbError
    // when the text does not compile.
    std::shared_ptr<KeptStatement> takeStatement(const QString& sql);
    void releaseStatements();

    sqlite3* db_ = nullptr;
    QString path_;
    bool utf8_ = false;
    QHash<QString, std::shared_ptr<KeptStatement>> kept_;
};

// All or nothing: rolled back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// The row a statement stands on, read in place: for readers of many rows that
// want each cell's bytes without a value made for it. Valid until the
// statement steps on.
class SqlRow {
public:
    int size() const { return columns_; }
    // The cell's bytes when it is text (in UTF-8) or a blob; none for a
    // number or null, which value() reads.
    std::optional<QByteArrayView> bytes(int column) const;
    // The cell as SqlQuery::value gives it.
    QVariant value(int column) const;

private:
    friend class SqlQuery;
    SqlRow(sqlite3_stmt* stmt, int columns, bool utf8) : stmt_(stmt), columns_(columns), utf8_(utf8) {}
    sqlite3_stmt* stmt_;
    int columns_;
    bool utf8_;
};

class SqlQuery {
public:
    explicit SqlQuery(Database& db, QString sql = {});
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // Parameter names match ":Name" in the statement without regard to case.
    // Texts are trimmed, as every caller of the programs hands them in trimmed.
    SqlQuery& bind(const QString& name, const QVariant& value);
    SqlQuery& bindRaw(const QString& name, const QVariant& value); // texts as they are
    // The value of the numbered parameter ?N (N from 1), text as it is: for
    // statements made of many values, such as the rows of a record.
    SqlQuery& bindAt(int position, const QVariant& value);

    // Runs a SELECT and stands on its first row (eof() right away when none).
    void open();
    // Runs a statement that returns no rows; returns the number of rows changed.
    int exec();
    void close();

    bool eof() const { return eof_; }
    void next();
    int rowCount(); // counts the remaining rows from the current one, then reopens
    // Hands the current row and every one after it to `read`, in order, then
    // stands at the end (eof). Nothing when already at the end.
    void readRows(const std::function<void(const SqlRow&)>& read);

    QStringList fieldNames() const { return names_; }
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }
    // Throws DbError when the statement has no such column.
    QVariant value(const QString& name) const;
    QString text(const QString& name) const; // trimmed
    qint64 toInt(const QString& name) const;
    double toDouble(const QString& name) const;
    bool isNull(const QString& name) const;

private:
    int indexOf(const QString& name) const;
    void prepare();
    void fetchRow(bool first = false);
    void readNames();
    [[noreturn]] void fail(const QString& what) const;

    Database& db_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<Database::KeptStatement> kept_; // the statement is the connection's
    std::vector<std::pair<QString, QVariant>> params_;
    std::vector<QVariant> positional_;
    QStringList names_;
    std::vector<QVariant> row_;
    bool eof_ = true;
};

// Gives a connection the functions every connection of ours has: casefold(text),
// the text with Unicode case folding (searches fold both sides, so that case is
// ignored beyond ASCII too).
void registerSqlFunctions(sqlite3* db);

// Runs each data file once, in order of name, recording it in the table
// QvDataFiles (each in its own transaction). Files are (name, SQL text).
// Throws DbError naming the file that failed; that file leaves nothing behind.
void applyDataFiles(sqlite3* db, const std::vector<std::pair<QString, QString>>& files);
// The data files under a Qt resource folder (":/pc"), sorted by name.
std::vector<std::pair<QString, QString>> dataFilesFrom(const QString& resourceDir);

} // namespace qv
