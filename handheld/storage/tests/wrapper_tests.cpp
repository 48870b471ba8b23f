/*
 * Tests the CppSQLite3 wrapper against a real database file in a temporary folder: how its
 * exception names result codes and formats messages, how it reports its own and the library's
 * errors, how it reads fields by name and index, what a moved query leaves behind, how statements
 * bind values, and how prepared statements are kept per SQL text and reused. The WrapperTest
 * fixture opens a fresh file and seeds table T with one full row and one row of NULLs, which
 * several tests read back. The expectRaise helper turns an expected CppSQLite3Exception into
 * checks on its code and the start of its message.
 */
#include "CppSQLite3.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <utility>

namespace {

TEST(CppSQLite3Exception, NamesEveryResultCodeAsTheLibraryDoes)
{
// Pairs each constant with its own spelling through the stringizing operator, so the expected name
// can never drift from the constant it belongs to.
#define QV_CODE(c)                                                                                           \
    std::pair<int, const char*>                                                                              \
    {                                                                                                        \
        c, #c                                                                                                \
    }
    const std::pair<int, const char*> codes[] = {
        QV_CODE(SQLITE_OK),        QV_CODE(SQLITE_ERROR),      QV_CODE(SQLITE_INTERNAL),
        QV_CODE(SQLITE_PERM),      QV_CODE(SQLITE_ABORT),      QV_CODE(SQLITE_BUSY),
        QV_CODE(SQLITE_LOCKED),    QV_CODE(SQLITE_NOMEM),      QV_CODE(SQLITE_READONLY),
        QV_CODE(SQLITE_INTERRUPT), QV_CODE(SQLITE_IOERR),      QV_CODE(SQLITE_CORRUPT),
        QV_CODE(SQLITE_NOTFOUND),  QV_CODE(SQLITE_FULL),       QV_CODE(SQLITE_CANTOPEN),
        QV_CODE(SQLITE_PROTOCOL),  QV_CODE(SQLITE_EMPTY),      QV_CODE(SQLITE_SCHEMA),
        QV_CODE(SQLITE_TOOBIG),    QV_CODE(SQLITE_CONSTRAINT), QV_CODE(SQLITE_MISMATCH),
        QV_CODE(SQLITE_MISUSE),    QV_CODE(SQLITE_NOLFS),      QV_CODE(SQLITE_AUTH),
        QV_CODE(SQLITE_FORMAT),    QV_CODE(SQLITE_RANGE),      QV_CODE(SQLITE_ROW),
        QV_CODE(SQLITE_DONE),
    };
#undef QV_CODE
    for (const auto& [code, name] : codes)
        EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(code), name) << code;
    // Guards the table itself: dropping or duplicating a code in the list changes this count.
    EXPECT_EQ(std::size(codes), 28u); // 0-25, row and done
    // 1000 is the wrapper's own code, which the later tests see as the CPPSQLITE_ERROR prefix.
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(1000), "CPPSQLITE_ERROR");
    // 26 is the first value past the listed primary codes, and negative or large values must fall
    // to the same catch-all name.
    for (int unknown : {26, 99, 999, -1})
        EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(unknown), "UNKNOWN_ERROR") << unknown;
    // Messages take the form NAME[code]: text, which every expectRaise prefix below relies on.
    EXPECT_EQ(CppSQLite3Exception(19, QStringLiteral("why")).errorMessage(),
              QStringLiteral("SQLITE_CONSTRAINT[19]: why"));
}

class WrapperTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        db_.open(dir_.filePath(QStringLiteral("w.db")));
        db_.execDML(QStringLiteral("CREATE TABLE T (NAME TEXT, TestTime INTEGER, StartTime TEXT)"));
        db_.execDML(QStringLiteral("INSERT INTO T VALUES ('a', 5, '17'), ('b', NULL, NULL)"));
    }
    // Only CppSQLite3Exception is caught, so any other exception escapes and fails the test. Only
    // the start of the message is compared because the library's text can go on, for example with
    // the name of the missing table.
    static void expectRaise(const std::function<void()>& f, int code, const QString& messageStart)
    {
        try {
            f();
            ADD_FAILURE() << "no exception, expected " << qPrintable(messageStart);
        } catch (const CppSQLite3Exception& e) {
            EXPECT_EQ(e.errorCode(), code);
            EXPECT_TRUE(e.errorMessage().startsWith(messageStart)) << qPrintable(e.errorMessage());
        }
    }
    QTemporaryDir dir_;
    CppSQLite3DB db_;
};

TEST_F(WrapperTest, ReportsTheWrappersOwnAndTheLibrarysErrors)
{
    // Kept open as the target of the wrapper's own field checks; it is finalized before the
    // connection closes.
    CppSQLite3Query q = db_.execQuery(QStringLiteral("SELECT * FROM T"));
    expectRaise([&] { q.fieldIndex(QStringLiteral("Nope")); }, 1000,
                QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid field name requested"));
    // T has three columns, so index 3 is one past the last.
    expectRaise([&] { q.fieldValue(3); }, 1000,
                QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid field index requested"));
    expectRaise([&] { db_.execQuery(QStringLiteral("SELECT * FROM Missing")); }, 1,
                QStringLiteral("SQLITE_ERROR[1]: no such table"));
    expectRaise([&] { db_.execDML(QStringLiteral("INSERT INTO Missing VALUES (1)")); }, 1,
                QStringLiteral("SQLITE_ERROR[1]: no such table"));
    // WHERE 0 yields no row, so there is no value for a scalar to return.
    expectRaise([&] { db_.execScalar(QStringLiteral("SELECT 1 WHERE 0")); }, 1000,
                QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid scalar query"));
    // Default-constructed and never opened.
    CppSQLite3DB closed;
    expectRaise([&] { closed.execQuery(QStringLiteral("SELECT 1")); }, 1000,
                QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
    // A statement that stops on a constraint is a failure, not a silent end.
    db_.execDML(QStringLiteral("CREATE TABLE U (K INTEGER UNIQUE)"));
    db_.execDML(QStringLiteral("INSERT INTO U VALUES (1)"));
    // The second insert of 1 breaks the UNIQUE column and must surface as code 19 rather than as a
    // statement that just finishes.
    expectRaise([&] { db_.execDML(QStringLiteral("INSERT INTO U VALUES (1)")); }, 19,
                QStringLiteral("SQLITE_CONSTRAINT[19]: UNIQUE constraint failed"));
    // The open query is finalized first; closing here must then succeed without throwing, unlike
    // the close with a running query in the last test.
    q.finalize();
    db_.close(); // the failed statements were released
}

TEST_F(WrapperTest, ReadsFieldsByNameWithoutRegardToCaseAndNullsAsDefaults)
{
    // Ordering by NAME puts row 'a' (5, '17') first and row 'b' (all NULL) second.
    CppSQLite3Query q = db_.execQuery(QStringLiteral("SELECT * FROM T ORDER BY NAME"));
    EXPECT_EQ(q.fieldIndex(QStringLiteral("name")), 0);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("Name")), 0);
    // The column was declared TestTime; the default -1 is not used because the value is present.
    EXPECT_EQ(q.getIntField(QStringLiteral("TESTTIME"), -1), 5);
    EXPECT_EQ(q.getStringField(QStringLiteral("StartTime")), QStringLiteral("17"));
    q.nextRow();
    // On NULL the supplied default comes back, 0 here and 9 on the next line, instead of a
    // converted NULL.
    EXPECT_EQ(q.getIntField(QStringLiteral("TestTime"), 0), 0);
    EXPECT_EQ(q.getIntField(QStringLiteral("TestTime"), 9), 9);
    EXPECT_TRUE(q.getStringField(QStringLiteral("StartTime"), {}).isEmpty());
    EXPECT_TRUE(q.fieldIsNull(QStringLiteral("StartTime")));
    // Stepping past the second and last row ends the query.
    q.nextRow();
    EXPECT_TRUE(q.eof());
}

TEST_F(WrapperTest, AMovedQueryLeavesItsSourceEmpty)
{
    // WHERE 0 gives no rows, yet the query still reports T's three columns.
    CppSQLite3Query none = db_.execQuery(QStringLiteral("SELECT * FROM T WHERE 0"));
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.numFields(), 3); // it still holds its statement
    CppSQLite3Query source = db_.execQuery(QStringLiteral("SELECT NAME FROM T ORDER BY NAME"));
    CppSQLite3Query target;
    // After the move assignment the source has no statement, so any call on it throws the
    // wrapper's code 1000.
    target = std::move(source);
    try {
        (void)source.eof();
        ADD_FAILURE();
    } catch (const CppSQLite3Exception& e) {
        EXPECT_EQ(e.errorMessage(), QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
    }
    // The target carries on from the source's first row, 'a'.
    EXPECT_EQ(target.getStringField(0), QStringLiteral("a"));
    EXPECT_EQ(db_.execScalar(QStringLiteral("SELECT COUNT(*) FROM T")), 2);
    EXPECT_TRUE(db_.tableExists(QStringLiteral("T")));
    // A name carrying quotes matches no table instead of making the lookup come out true.
    EXPECT_FALSE(db_.tableExists(QStringLiteral("T' OR '1'='1")));
}

TEST_F(WrapperTest, StatementsBindEveryKindOfValue)
{
    db_.execDML(QStringLiteral("CREATE TABLE V (A, B, C, D, E, F)"));
    // Numbered parameters ?1 to ?6 match the six columns of V.
    CppSQLite3Statement st =
        db_.compileStatement(QStringLiteral("INSERT INTO V VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    // Non-ASCII text with a single quote must come back unchanged.
    st.bind(1, QStringLiteral("Ошибка 'x'"));
    st.bind(2, -35);
    // 5000000000 is beyond the 32-bit range, so it needs the 64-bit binding.
    st.bind(3, std::int64_t{5000000000});
    st.bind(4, -10.5);
    // The explicit length of 3 keeps the zero bytes, which a plain C string would stop at.
    st.bind(5, QByteArray("\0\1\2", 3));
    st.bindNull(6);
    EXPECT_EQ(st.execDML(), 1);
    CppSQLite3Query q = db_.execQuery(QStringLiteral("SELECT * FROM V"));
    EXPECT_EQ(q.getStringField(0), QStringLiteral("Ошибка 'x'"));
    EXPECT_EQ(q.getIntField(1), -35);
    EXPECT_EQ(q.getInt64Field(2), 5000000000);
    EXPECT_EQ(q.getFloatField(3), -10.5);
    EXPECT_EQ(q.getBlobField(4), QByteArray("\0\1\2", 3));
    EXPECT_TRUE(q.fieldIsNull(5));
    try {
        // The statement has six parameters, so index 9 is out of range and the library answers
        // SQLITE_RANGE (25).
        st.bind(9, 1);
        ADD_FAILURE();
    } catch (const CppSQLite3Exception& e) {
        EXPECT_EQ(e.errorMessage(), QStringLiteral("SQLITE_RANGE[25]: Error binding int param"));
    }
    // Each single quote is doubled; no enclosing quotes are added.
    EXPECT_EQ(SqlQuoteText(QStringLiteral("x' OR '1'='1")), QStringLiteral("x'' OR ''1''=''1"));
}

TEST_F(WrapperTest, StatementsStayPreparedAndEveryUseStartsAfresh)
{
    const QString sql = QStringLiteral("SELECT NAME FROM T WHERE TestTime = ?1");
    {
        // With the first statement still running, compiling the same text again must give a
        // separate statement, so both queries read row 'a' independently.
        CppSQLite3Statement st = db_.compileStatement(sql);
        st.bind(1, 5);
        CppSQLite3Query q = st.execQuery();
        // The same text while its statement is running: a statement of its own.
        CppSQLite3Statement again = db_.compileStatement(sql);
        again.bind(1, 5);
        CppSQLite3Query q2 = again.execQuery();
        EXPECT_EQ(q.getStringField(0), QStringLiteral("a"));
        q.nextRow();
        EXPECT_TRUE(q.eof());
        EXPECT_EQ(q2.getStringField(0), QStringLiteral("a"));
    }
    // Once both are out of scope only one statement is kept for this SQL text.
    EXPECT_EQ(db_.keptStatements(), 1);
    {
        // Reset, and no value of the last use bound: NULL matches nothing.
        CppSQLite3Statement st = db_.compileStatement(sql);
        // Nothing is bound, so ?1 is NULL and TestTime = NULL matches no row, which shows bindings
        // from the last use were cleared.
        EXPECT_TRUE(st.execQuery().eof());
    }
    // A statement that failed serves its next use.
    db_.execDML(QStringLiteral("CREATE TABLE U (K INTEGER UNIQUE)"));
    const QString insert = QStringLiteral("INSERT INTO U VALUES (?1)");
    // For 1, 1, 2 the second insert throws a constraint error and the third still succeeds through
    // the same kept statement, leaving two rows.
    for (int k : {1, 1, 2}) {
        CppSQLite3Statement st = db_.compileStatement(insert);
        st.bind(1, k);
        try {
            EXPECT_EQ(st.execDML(), 1);
        } catch (const CppSQLite3Exception& e) {
            EXPECT_EQ(e.errorCode(), SQLITE_CONSTRAINT) << k;
        }
    }
    EXPECT_EQ(db_.execScalar(QStringLiteral("SELECT COUNT(*) FROM U")), 2);
    // One kept statement for the SELECT text and one for the INSERT text.
    EXPECT_EQ(db_.keptStatements(), 2);
    // A query still running when the connection closes finalizes its statement itself.
    CppSQLite3Statement st = db_.compileStatement(sql);
    st.bind(1, 5);
    CppSQLite3Query running = st.execQuery();
    // Closing with a query still running throws, yet the kept statements are dropped and the
    // running query can still be read.
    EXPECT_THROW(db_.close(), CppSQLite3Exception);
    EXPECT_EQ(db_.keptStatements(), 0);
    EXPECT_EQ(running.getStringField(0), QStringLiteral("a"));
    running.finalize();
    // Reopening the same file starts with no kept statements.
    db_.open(dir_.filePath(QStringLiteral("w.db")));
    EXPECT_EQ(db_.keptStatements(), 0);
}

} // namespace
