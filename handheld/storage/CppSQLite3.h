#pragma once
// The handheld's thin layer over libsqlite3's UTF-16 interface: one connection,
// a running query, a prepared statement with bound parameters, and the one error
// type. Every text crosses it as UTF-16 (QString). Only CDbAccess uses it.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

inline constexpr int CPPSQLITE_ERROR = 1000;

class CppSQLite3Exception {
  public:
    // The message is "<code name>[<code>]: <text>".
    CppSQLite3Exception(int errorCode, const QString& text);
    virtual ~CppSQLite3Exception() = default;

    int errorCode() const { return m_code; }
    const QString& errorMessage() const { return m_message; }
    static const char* errorCodeAsString(int code);

  private:
    int m_code;
    QString m_message;
};

// A statement the connection keeps prepared for its next use of the same SQL
// text. While a statement or query holds it, it is in use; when the connection
// closes under such a holder, the holder finalizes it.
struct CppSQLite3Lease {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
    bool orphaned = false;
};

class CppSQLite3Query {
  public:
    CppSQLite3Query() = default;
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool ownStmt = true);
    // A query over a kept statement: finishing it resets the statement for its next use.
    CppSQLite3Query(sqlite3* db, std::shared_ptr<CppSQLite3Lease> lease, bool eof);
    // A query moves: the target takes the statement, the source is left empty.
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query(const CppSQLite3Query&) = delete;
    CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
    virtual ~CppSQLite3Query();

    bool eof() const;
    int numFields() const;
    void nextRow();
    void finalize();

    int fieldIndex(const QString& name) const;
    QString fieldName(int field) const;
    QString fieldValue(int field) const;
    QString fieldDeclType(int field) const;
    int fieldDataType(int field) const;
    QByteArray getBlobField(int field) const;

    int getIntField(int field, int nullValue = 0) const;
    int getIntField(const QString& name, int nullValue = 0) const;
    std::int64_t getInt64Field(int field, std::int64_t nullValue = 0) const;
    std::int64_t getInt64Field(const QString& name, std::int64_t nullValue = 0) const;
    double getFloatField(int field, double nullValue = 0.0) const;
    double getFloatField(const QString& name, double nullValue = 0.0) const;
    QString getStringField(int field, const QString& nullValue = {}) const;
    QString getStringField(const QString& name, const QString& nullValue = {}) const;
    bool fieldIsNull(int field) const;
    bool fieldIsNull(const QString& name) const;

  private:
    void checkVM() const;
    void checkIndex(int field) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_eof = true;
    int m_cols = 0;
    bool m_own = false;
    std::shared_ptr<CppSQLite3Lease> m_lease;
};

class CppSQLite3Statement {
  public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(sqlite3* db, sqlite3_stmt* stmt);
    CppSQLite3Statement(sqlite3* db, std::shared_ptr<CppSQLite3Lease> lease);
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement& operator=(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    virtual ~CppSQLite3Statement();

    // Runs the statement and resets it for the next bindings; returns the rows
    // changed. Any end other than done or row raises.
    int execDML();
    // Runs a SELECT; the query takes the statement over.
    CppSQLite3Query execQuery();

    // Parameters are numbered from 1.
    void bind(int param, const QString& value);
    void bind(int param, int value);
    void bind(int param, std::int64_t value);
    void bind(int param, double value);
    void bind(int param, const QByteArray& blob);
    void bindNull(int param);
    void reset();
    void finalize();

  private:
    void checkDB() const;
    void checkVM() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::shared_ptr<CppSQLite3Lease> m_lease;
};

class CppSQLite3DB {
  public:
    CppSQLite3DB() = default;
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    virtual ~CppSQLite3DB();

    void open(const QString& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    void setBusyTimeout(int ms);

    // Runs a statement that returns no rows; returns the rows changed.
    int execDML(const QString& sql);
    CppSQLite3Query execQuery(const QString& sql);
    int execScalar(const QString& sql);
    QString execScalarText(const QString& sql);
    bool tableExists(const QString& table);
    std::int64_t lastRowId() const;
    // A statement of this SQL text, prepared on its first use and kept until the
    // connection closes; every use gets it reset, with no values bound. A text
    // whose statement is in use already is prepared afresh for the second user.
    CppSQLite3Statement compileStatement(const QString& sql);
    // Statements kept prepared.
    int keptStatements() const { return static_cast<int>(m_kept.size()); }

    sqlite3* handle() const { return m_db; }

  private:
    void checkDB() const;
    sqlite3_stmt* compile(const QString& sql);

    void releaseKept();

    sqlite3* m_db = nullptr;
    int m_busyTimeoutMs = 60000;
    QHash<QString, std::shared_ptr<CppSQLite3Lease>> m_kept;
};

// Doubles every "'" of a text (for the few texts that cannot be bound).
QString SqlQuoteText(const QString& text);
