/*
 * Runs the CDbAccess singleton against a real database file in the fixture's home, checking
 * results through its own reads and through the fixture's cli, cliCount and dump helpers, which
 * run SQL on a file directly. Helpers build a record summary, numbered event periods and a whole
 * record written inside one CDbTransaction, so tests can compare the file before and after. The
 * tests cover nested Open/Close brackets and sessions across threads, the indexes
 * UpdateDatabaseFile adds, exact round trips of each result row, quoted names, deletion by
 * function type, rollback on a failing write, and the database files placed in the build's bin
 * directory.
 */
#include "EventLog.h"
#include "ResultRows.h"
#include "storage_fixture.h"

#include "cp1251.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>

namespace {

// If this name were pasted into SQL text unescaped, a WHERE on NAME would match every row; tests
// use it to show that names are matched as themselves.
const QString kQuoteName = QStringLiteral("x' OR '1'='1");

// Start and stop are fixed at 08:00 and 09:00 on one day; testTime is stored as given, independent
// of them, so a test can read back a distinct value per record.
RecordSummary summaryOf(std::uint8_t type, std::uint32_t testTime = 3600)
{
    RecordSummary s;
    s.FunctionType = type;
    s.start = {2024, 5, 7, 8, 0, 0};
    s.stop = {2024, 5, 7, 9, 0, 0};
    s.TestTime = testTime;
    return s;
}

// Period i has signal loss i, bit error i+1 and e-bit error 7; its times come from i, e.g. i = 75
// gives hour 1, minute 15, from 01:15:00 to 01:15:59. From i = 1440 the hour wraps to 0, so with
// 1500 periods the times repeat while the counts stay distinct.
CEventRecord eventAt(int i)
{
    CEventRecord r;
    r.SetValid(1);
    r.SetSignalLoss(static_cast<std::uint32_t>(i));
    r.SetBitError(static_cast<std::uint32_t>(i + 1)); // every period has a count
    r.SetEBitError(7);
    r.SetStartTimeFields(
        {2024, 5, 7, static_cast<std::uint16_t>(i / 60 % 24), static_cast<std::uint16_t>(i % 60), 0});
    r.SetEndTimeFields(
        {2024, 5, 7, static_cast<std::uint16_t>(i / 60 % 24), static_cast<std::uint16_t>(i % 60), 59});
    return r;
}

// Writes a record with a row in every result table, as a test's save does.
int saveRecord(const QString& name, int events = 3)
{
    // All inserts share one CDbTransaction, so a failure in any table leaves none of the record
    // behind.
    CDbAccess& db = CDbAccess::GetInstance();
    CDbTransaction tx;
    db.InsertStorgeResult(summaryOf(kFuncTerminal), name);
    // Two alarm rows, for channels 1 and 0, so deletion and rollback are checked on a table with
    // more than one row per name.
    db.InsertAlarmStatResult(AlarmStatResultRow{1, 2, 3}, name, 1);
    db.InsertAlarmStatResult(AlarmStatResultRow{4, 5, 6}, name, 0);
    db.InsertG821AnalysisResult(G821AnalysisResultRow{1, 2, 3, 4, 0.5f}, name);
    // A bad block count above 32 bits, which the two-thread test reads back to check the value
    // survives.
    db.InsertG826AnalysisResult(G826AnalysisResultRow{1, 2, 3, 5000000000ull}, name);
    db.InsertM2100AnalysisResult(M2100AnalysisResultRow{1, 2, 3, 4, 5, 6}, name, 1);
    db.InsertSignalAnalysisResult(SignalAnalysisResultRow{2048000, 1.25f, 7}, name, 1);
    BaseAnalysisResultRow base;
    base.TotalEB = 10;
    db.InsertBaseAnalysisResult(base, name, 1);
    db.InsertLevelAnalysisResult(LevelAnalysisResultRow{-1.5f, 2.5f, 3.0f, 1, 2, 3}, name);
    db.InsertJitterAnalysisResult(JitterAnalysisResultRow{1, 2, 3, 4, 5, 6}, name);
    db.InsertPulseResult(PulseResultRow{}, name);
    CEventRecordList log;
    for (int i = 0; i < events; ++i)
        log.Append(eventAt(i));
    db.InsertEventAnalysisResult(log, name, 1);
    // Commit gives 1 only if every insert of the scope succeeded; the rollback test expects 0 when
    // one failed.
    return tx.Commit();
}

// The ten tables holding a record's results by NAME; StorgeResult and the settings tables are
// checked separately.
const char* const kResultTables[] = {"AlarmStatResult",     "G821AnalysisResult",   "G826AnalysisResult",
                                     "M2100AnalysisResult", "SignalAnalysisResult", "BaseAnalysisResult",
                                     "LevelAnalysisResult", "JitterAnalysisResult", "PulseResult",
                                     "EventAnalysisResult"};

// ---------------------------------------------------------------------------

using DbAccessTest = StorageTest;

TEST_F(DbAccessTest, BracketsNestAndAMissingFileIsReported)
{
    CDbAccess& d = db();
    // Brackets nest: each Open returns 1, and only the Close matching the first Open closes the
    // file.
    EXPECT_EQ(d.Open(), 1);
    EXPECT_EQ(d.Open(), 1);
    d.Close(); // the inner bracket: still open
    EXPECT_EQ(d.ExistsStorgeResult(QStringLiteral("none")), 0);
    EXPECT_EQ(d.GetRecordCount(), 0);
    // Inside the bracket the reads succeed, so any error left must not be the not-open error.
    EXPECT_TRUE(d.LastError().isEmpty() || !d.LastError().contains(QStringLiteral("not open")));
    d.Close();
    EXPECT_EQ(d.NameExists(QStringLiteral("Default"), QStringLiteral("TerminalSetParam")), 0);
    // After the outer Close a query fails with the library's not-open error instead of opening the
    // file by itself.
    EXPECT_EQ(d.LastError(), QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
    d.Close(); // a lone Close changes nothing

    // With the file gone Open fails and reports it, and later writes fail as not open.
    ASSERT_TRUE(QFile::remove(dbPath()));
    EXPECT_EQ(d.Open(), 0);
    EXPECT_TRUE(d.LastError().contains(QStringLiteral("is missing"))) << qPrintable(d.LastError());
    EXPECT_EQ(d.InsertStorgeResult(summaryOf(0), QStringLiteral("r")), 0);
    EXPECT_EQ(d.LastError(), QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
    d.Close();
    EXPECT_FALSE(QFile::exists(dbPath())); // Open never makes an empty file
}

TEST_F(DbAccessTest, AVariantBoardUsesItsOwnDatabaseFile)
{
    // Variant 1 points dbPath() at its own file, which must exist before a bracket can open it.
    SetDataFileNames(1);
    ASSERT_TRUE(CreateDatabaseFile(dbPath()));
    {
        OpenDb open;
        EXPECT_EQ(db().InsertStorgeResult(summaryOf(0), QStringLiteral("variant")), 1);
    }
    EXPECT_TRUE(dbPath().endsWith(QStringLiteral("/DATABASE_4870.DB")));
    // The record lands only in the variant file; the default file in the home directory stays
    // empty.
    EXPECT_EQ(cliCount(QStringLiteral("select count(*) from StorgeResult")), 1);
    EXPECT_EQ(
        cli(QStringLiteral("select count(*) from StorgeResult"), qv::homePath(QStringLiteral("DATABASE.DB"))),
        QStringLiteral("0"));
}

TEST_F(DbAccessTest, ALoneCloseOfAnotherThreadNeverReleasesTheDatabase)
{
    CDbAccess& d = db();
    // The main thread holds a bracket; the other thread's Open must block until that bracket ends.
    ASSERT_EQ(d.Open(), 1);
    std::atomic<bool> otherHolds{false};
    auto other = std::async(std::launch::async, [&] {
        // A Close from a thread with no bracket of its own must not end the main thread's bracket.
        d.Close();                   // holds nothing: changes nothing
        const int opened = d.Open(); // waits until the main thread has closed
        otherHolds = true;
        const int count = d.GetRecordCount();
        d.Close();
        return opened == 1 && count == 1;
    });
    EXPECT_EQ(d.InsertStorgeResult(summaryOf(0), QStringLiteral("first")), 1);
    // The other thread can't have got in while the main bracket is still held.
    EXPECT_FALSE(otherHolds.load());
    EXPECT_EQ(d.GetRecordCount(), 1);
    d.Close();
    // The wait is bounded so a lock that is never released fails the test instead of hanging it.
    ASSERT_EQ(other.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

TEST_F(DbAccessTest, ASessionKeepsTheFileOpenBetweenBracketsUntilItEndsOrTheFileGoes)
{
    CDbAccess& d = db();
    // BeginSession alone opens nothing; the file opens at the first bracket and then stays open
    // after its Close.
    d.BeginSession();
    EXPECT_FALSE(d.IsFileOpen()); // opened by the first bracket
    ASSERT_EQ(d.Open(), 1);
    EXPECT_EQ(d.InsertStorgeResult(summaryOf(0), QStringLiteral("first")), 1);
    d.Close();
    EXPECT_TRUE(d.IsFileOpen());
    // Another thread's bracket finds it open, and leaves it so.
    auto other = std::async(std::launch::async, [&] {
        const int opened = d.Open();
        const int count = d.GetRecordCount();
        d.Close();
        return opened == 1 && count == 1;
    });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(other.get());
    EXPECT_TRUE(d.IsFileOpen());

    // A file put in its place by other means is noticed by the next bracket.
    const QString copy = dbPath() + QStringLiteral(".copy");
    // The copy gets a second record and is renamed over the open file, so the handle still points
    // at the old file until the next bracket notices the swap.
    ASSERT_TRUE(QFile::copy(dbPath(), copy));
    cli(QStringLiteral("insert into StorgeResult (NAME) values ('second')"), copy);
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(dbPath()).constData()), 0);
    ASSERT_EQ(d.Open(), 1);
    // Two records, so the bracket reopened the replaced file rather than reading the one it had.
    EXPECT_EQ(d.GetRecordCount(), 2);
    d.Close();
    // Hold closes it, so that the file can be replaced; the next bracket opens it again.
    ASSERT_EQ(d.Hold(), 1);
    EXPECT_FALSE(d.IsFileOpen());
    d.Close();
    ASSERT_EQ(d.Open(), 1);
    d.Close();
    EXPECT_TRUE(d.IsFileOpen());
    // The end of the session inside a bracket: the bracket's end closes the file.
    ASSERT_EQ(d.Open(), 1);
    // Ending the session inside a bracket defers the close to that bracket's Close.
    d.EndSession();
    EXPECT_TRUE(d.IsFileOpen());
    d.Close();
    EXPECT_FALSE(d.IsFileOpen());
    d.EndSession(); // no session left: changes nothing
    // Without a session a bracket closes the file at its end, as in the first test.
    ASSERT_EQ(d.Open(), 1);
    d.Close();
    EXPECT_FALSE(d.IsFileOpen());
    // A session that ends outside any bracket closes the file itself.
    d.BeginSession();
    ASSERT_EQ(d.Open(), 1);
    d.Close();
    d.EndSession();
    EXPECT_FALSE(d.IsFileOpen());
}

TEST_F(DbAccessTest, ThePackagesReadsFindARecordThroughAnIndexAlsoInAnOlderDatabase)
{
    ASSERT_EQ(saveRecord(QStringLiteral("kept")), 1);
    // Each query filters on the columns a record or preset is looked up by; EXPLAIN QUERY PLAN
    // must show an index for every one.
    const QString tables[] = {
        QStringLiteral("StorgeResult WHERE Name = 'a'"),
        QStringLiteral("TerminalSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("HizThroughSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("LevelSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("JitterSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("PulseSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("G703SetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("DatacomSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("DataConverterSetParam WHERE Name = 'a' AND IsSet = 0"),
        QStringLiteral("AlarmStatResult WHERE Name = 'a' AND MainCHI = 1"),
        QStringLiteral("G821AnalysisResult WHERE Name = 'a'"),
        QStringLiteral("G826AnalysisResult WHERE Name = 'a'"),
        QStringLiteral("M2100AnalysisResult WHERE Name = 'a' AND MainCHI = 1"),
        QStringLiteral("SignalAnalysisResult WHERE Name = 'a' AND MainCHI = 1"),
        QStringLiteral("BaseAnalysisResult WHERE Name = 'a' AND MainCHI = 1"),
        QStringLiteral("LevelAnalysisResult WHERE Name = 'a'"),
        QStringLiteral("JitterAnalysisResult WHERE Name = 'a'"),
        QStringLiteral("PulseResult WHERE Name = 'a'"),
        QStringLiteral("EventAnalysisResult WHERE Name = 'a' AND MainCHI = 1"),
    };
    const auto expectIndexes = [&] {
        for (const QString& t : tables) {
            const QString plan = cli(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM ") + t);
            EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")))
                << qPrintable(t + QStringLiteral(": ") + plan);
        }
    };
    expectIndexes();
    // A database of an earlier version (or of another maker) gets them, rows kept.
    const QString indexes = cli(QStringLiteral(
        "select group_concat(name, ',') from sqlite_master where type = 'index' and name like '%Name' "
        "and name <> 'EventAnalysisResultName'"));
    for (const QString& index : indexes.split(QLatin1Char(',')))
        cli(QStringLiteral("drop index ") + index);
    cli(QStringLiteral("drop table QvDataFiles"));
    const QString before = dump();
    QString error;
    // The update restores the indexes without losing the saved record.
    ASSERT_TRUE(UpdateDatabaseFile(dbPath(), &error)) << qPrintable(error);
    expectIndexes();
    // A second run must add no further row and must still succeed.
    ASSERT_TRUE(UpdateDatabaseFile(dbPath(), &error)) << qPrintable(error); // once only
    const QString after = dump();
    EXPECT_EQ(cli(QStringLiteral("select count(*) from StorgeResult where NAME = 'kept'")),
              QStringLiteral("1"));
    // dump prints one INSERT per row, so rows are counted by INSERT statements; the index
    // statements add none.
    EXPECT_EQ(after.count(QStringLiteral("INSERT INTO")), before.count(QStringLiteral("INSERT INTO")) + 1)
        << "only the step's own row is new";
    // A file that is no database of ours is reported, and left as it was.
    const QString other = qv::homePath(QStringLiteral("other.db"));
    // A file lacking the program's tables fails the update with SQLite's missing-table error and
    // gains no index.
    cli(QStringLiteral("create table Notes (Text TEXT)"), other);
    EXPECT_FALSE(UpdateDatabaseFile(other, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no such table"))) << qPrintable(error);
    EXPECT_EQ(cli(QStringLiteral("select count(*) from sqlite_master where name like '%Name'"), other),
              QStringLiteral("0"));
    // The update, like Open, never creates a missing file.
    EXPECT_FALSE(UpdateDatabaseFile(qv::homePath(QStringLiteral("missing.db")), &error));
    EXPECT_FALSE(QFile::exists(qv::homePath(QStringLiteral("missing.db"))));
}

TEST_F(DbAccessTest, StoredRecordsIndex)
{
    OpenDb open;
    CDbAccess& d = db();
    EXPECT_EQ(d.GetRecordCount(), 0);
    const QString cyrillic = QStringLiteral("Запись №1");
    // A Cyrillic name and one longer than 32 characters test the name's encoding and its
    // fixed-size field.
    ASSERT_EQ(d.InsertStorgeResult(summaryOf(kFuncJitter, 125), cyrillic), 1);
    ASSERT_EQ(d.InsertStorgeResult(summaryOf(kFuncG703, 7),
                                   QStringLiteral("a-name-of-more-than-thirty-two-characters")),
              1);
    EXPECT_EQ(d.GetRecordCount(), 2);
    EXPECT_EQ(d.ExistsStorgeResult(cyrillic), 1);
    // The lookup is case-sensitive even for Cyrillic: the lower-case form is a different name.
    EXPECT_EQ(d.ExistsStorgeResult(QStringLiteral("запись №1")), 0);
    EXPECT_EQ(d.GetRecordTestTime(cyrillic), 125u);
    EXPECT_EQ(d.GetRecordTestTime(QStringLiteral("missing")), 0u);

    RecordSummary s;
    s.TestTime = 99;
    // Select on a missing name returns 0 and leaves the summary untouched, while GetRecordSummary
    // on a missing name clears it.
    EXPECT_EQ(d.SelectStorgeResult(s, QStringLiteral("missing")), 0);
    EXPECT_EQ(s.TestTime, 99u);
    d.GetRecordSummary(s, QStringLiteral("missing"));
    EXPECT_EQ(s.TestTime, 0u);
    EXPECT_EQ(s.start, RecordDateTime{});

    ASSERT_EQ(d.SelectStorgeResult(s, cyrillic), 1);
    // The name is kept as CP1251 bytes in the summary's char array.
    EXPECT_EQ(QByteArray(s.name), qv::toCp1251(cyrillic));
    EXPECT_EQ(s.FunctionType, kFuncJitter);
    EXPECT_EQ(s.start, (RecordDateTime{2024, 5, 7, 8, 0, 0}));
    EXPECT_EQ(s.stop, (RecordDateTime{2024, 5, 7, 9, 0, 0}));

    // The list starts with one element to show LoadRecordList appends instead of replacing, in
    // insertion order.
    std::vector<RecordSummary> list(1);
    ASSERT_EQ(d.LoadRecordList(list), 1);
    ASSERT_EQ(list.size(), 3u); // appended after what the list held
    EXPECT_EQ(QByteArray(list[1].name), qv::toCp1251(cyrillic));
    // The long name comes back cut to its first 32 bytes; reading with an explicit length doesn't
    // depend on a terminator.
    EXPECT_EQ(QByteArray(list[2].name, 32), QByteArray("a-name-of-more-than-thirty-two-c"));
    EXPECT_EQ(list[2].FunctionType, kFuncG703);
}

TEST_F(DbAccessTest, CurrentSetNamesAndPresetLists)
{
    OpenDb open;
    CDbAccess& d = db();
    QString name = QStringLiteral("x");
    // GetStorgeSetName returns the current set name of a function type, or an empty string when
    // StorgeSet has no row for it, as for type 11.
    EXPECT_EQ(d.GetStorgeSetName(name, kFuncPcm), QStringLiteral("Default"));
    EXPECT_EQ(d.GetStorgeSetName(name, 11), QString());
    // The quoted name is stored and returned as itself.
    EXPECT_EQ(d.SetStorgeSetName(kFuncPcm, kQuoteName), 1);
    EXPECT_EQ(d.GetStorgeSetName(name, kFuncPcm), kQuoteName);
    // Setting a name for a type with no row succeeds without adding one; StorgeSet keeps its 15
    // rows.
    EXPECT_EQ(d.SetStorgeSetName(11, QStringLiteral("y")), 1); // no row for 11: nothing changes
    EXPECT_EQ(d.GetStorgeSetName(name, 11), QString());
    EXPECT_EQ(cliCount(QStringLiteral("select count(*) from StorgeSet")), 15);

    QStringList names{QStringLiteral("old")};
    // ListSetNames replaces the list; a table holding only the Default preset gives just that
    // name.
    EXPECT_EQ(d.ListSetNames(names, QStringLiteral("LevelSetParam")), 1);
    EXPECT_EQ(names, QStringList{QStringLiteral("Default")});
    cli(QStringLiteral(
        "delete from HizThroughSetParam; insert into HizThroughSetParam (NAME, IsSet) values ('r', 0)"));
    // A table whose only row has IsSet 0 lists nothing, so record settings rows are not presets.
    EXPECT_EQ(d.ListSetNames(names, QStringLiteral("HizThroughSetParam")), 1);
    EXPECT_TRUE(names.isEmpty());
    names = {QStringLiteral("kept")};
    // Only settings tables are accepted; another table or a name with appended SQL returns 0 and
    // leaves the list as it was.
    EXPECT_EQ(d.ListSetNames(names, QStringLiteral("StorgeResult")), 0); // not a settings table
    EXPECT_EQ(d.ListSetNames(names, QStringLiteral("LevelSetParam; DROP TABLE StorgeSet")), 0);
    EXPECT_EQ(names, QStringList{QStringLiteral("kept")});
    // An unknown table is rejected with its own message before any SQL runs.
    EXPECT_EQ(d.DeleteByName(QStringLiteral("r"), QStringLiteral("NoSuchTable")), 0);
    EXPECT_EQ(d.LastError(), QStringLiteral("Unknown table \"NoSuchTable\""));
    // The next delete succeeds, so the failed call left no transaction open.
    EXPECT_EQ(d.DeleteByNameIsSet(QStringLiteral("r"), QStringLiteral("HizThroughSetParam"), 0),
              1); // no transaction left open
}

TEST_F(DbAccessTest, ResultRowsReadBackExactly)
{
    OpenDb open;
    CDbAccess& d = db();
    const QString n = QStringLiteral("rec");

    BaseAnalysisResultRow base;
    // Values above 32 bits and fractional floats per array element, so packing and float precision
    // are both checked.
    for (int i = 0; i < 5; ++i) {
        base.TotalError[i] = 1000000000000ull + static_cast<std::uint64_t>(i);
        base.EFS[i] = static_cast<std::uint64_t>(i) * 7;
        base.BaiscEFS[i] = 0.99f - static_cast<float>(i) * 0.125f;
        base.AvgErrorRatio[i] = 1.5e-3f * static_cast<float>(i);
    }
    base.TotalBlock = 4000000000ull;
    base.TotalEB = 10;
    base.TotalBBE = 1234567;
    base.AvgErrorRatioB = 0.25f;
    ASSERT_EQ(d.InsertBaseAnalysisResult(base, n, 1), 1);
    // A zero row for channel 0 shows how arrays are stored: each element followed by a comma,
    // floats with nine decimals.
    ASSERT_EQ(d.InsertBaseAnalysisResult(BaseAnalysisResultRow{}, n, 0), 1);
    BaseAnalysisResultRow baseBack;
    ASSERT_EQ(d.SelectBaseAnalysisResult(baseBack, n, 1), 1);
    EXPECT_TRUE(base == baseBack);
    EXPECT_EQ(baseBack.TotalEB, 10u);
    EXPECT_EQ(baseBack.TotalBBE, 1234567u);
    EXPECT_EQ(cli(QStringLiteral(
                  "select TotalError, EFS, BaiscEFS, TotalBlock from BaseAnalysisResult where MainCHI = 0")),
              QStringLiteral(
                  "0,0,0,0,0,|0,0,0,0,0,|0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,|0"));

    // BBE exceeds 32 bits; the cli check shows it is stored as text, so its 64-bit value comes
    // back exact.
    const G826AnalysisResultRow g826{1, 2, 0xFFFFFFFFu, 5000000000ull, 0.5f, 0.25f, 1e-7f, 2.5e-6f};
    ASSERT_EQ(d.InsertG826AnalysisResult(g826, n), 1);
    G826AnalysisResultRow g826Back;
    ASSERT_EQ(d.SelectG826AnalysisResult(g826Back, n), 1);
    EXPECT_TRUE(g826 == g826Back);
    EXPECT_EQ(cli(QStringLiteral("select BBE, typeof(BBE) from G826AnalysisResult")),
              QStringLiteral("5000000000|text"));

    const AlarmStatResultRow alarms{0xFFFFFFFFu, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_EQ(d.InsertAlarmStatResult(alarms, n, 1), 1);
    AlarmStatResultRow alarmsBack;
    // A marker value shows that a failed select leaves the row untouched.
    alarmsBack.AIS = 77;
    EXPECT_EQ(d.SelectAlarmStatResult(alarmsBack, n, 0), 0); // a one-channel record has no channel 0
    EXPECT_EQ(alarmsBack.AIS, 77u);
    ASSERT_EQ(d.SelectAlarmStatResult(alarmsBack, n, 1), 1);
    EXPECT_TRUE(alarms == alarmsBack);

    // Each remaining row type is inserted and read back; the name of the first that fails is
    // printed with LastError.
    struct RoundTrip {
        const char* table;
        std::function<bool()> run;
    };
    const RoundTrip others[] = {
        {"G821",
         [&] {
             const G821AnalysisResultRow r{1, 2, 3, 4, 0.1f, 0.2f, 99.5f, 100.0f};
             G821AnalysisResultRow b;
             return d.InsertG821AnalysisResult(r, n) && d.SelectG821AnalysisResult(b, n) && r == b;
         }},
        {"M2100",
         [&] {
             const M2100AnalysisResultRow r{1, 2, 3, 4, 5, 4000000000u};
             M2100AnalysisResultRow b;
             return d.InsertM2100AnalysisResult(r, n, 0) && d.SelectM2100AnalysisResult(b, n, 0) && r == b;
         }},
        {"Signal",
         [&] {
             const SignalAnalysisResultRow r{2048123, -12.34f, 255};
             SignalAnalysisResultRow b;
             // The signal row is compared field by field instead of with ==.
             return d.InsertSignalAnalysisResult(r, n, 1) && d.SelectSignalAnalysisResult(b, n, 1) &&
                    b.Freq == r.Freq && b.FreqDif == r.FreqDif && b.Level == r.Level;
         }},
        {"Level",
         [&] {
             // Limit values such as 65535 and 4000000000 check the unsigned columns keep their
             // full range.
             const LevelAnalysisResultRow r{-6.02f, 3.5f, -0.001f, 65535, 1, 2};
             LevelAnalysisResultRow b;
             return d.InsertLevelAnalysisResult(r, n) && d.SelectLevelAnalysisResult(b, n) && r == b;
         }},
        {"Jitter",
         [&] {
             const JitterAnalysisResultRow r{1, 2, 65535, 4, 86400, 4000000000u};
             JitterAnalysisResultRow b;
             return d.InsertJitterAnalysisResult(r, n) && d.SelectJitterAnalysisResult(b, n) && r == b;
         }},
        {"Pulse",
         [&] {
             PulseResultRow r;
             r.PulsePolarity = 1;
             for (int i = 0; i < 100; ++i)
                 r.PulseValue[i] = static_cast<std::uint16_t>(i * 655);
             r.WidthRatio = 2;
             r.AmplitudeRatio = 3;
             r.MaskResult = 1;
             r.PulseVp = 2370;
             r.Pulsedb = 0.75f;
             r.UnderShoot = 9;
             PulseResultRow b;
             return d.InsertPulseResult(r, n) && d.SelectPulseResult(b, n) && r == b;
         }},
    };
    for (const RoundTrip& t : others)
        EXPECT_TRUE(t.run()) << t.table << ": " << qPrintable(d.LastError());
}

TEST_F(DbAccessTest, AShortPulseListReadsAsZerosAfterIt)
{
    QStringList values;
    for (int i = 1; i <= 60; ++i)
        values << QString::number(i * 10);
    // A list of 60 values, each followed by a comma, stands for a row written with fewer than 100
    // pulse values.
    cli(QStringLiteral("insert into PulseResult (NAME, PulseValue, PulseVp) values ('p', '%1,', 5)")
            .arg(values.join(u',')));
    OpenDb open;
    PulseResultRow r;
    // Filling with 1 first shows the select writes zeros after the stored values instead of
    // leaving old contents.
    std::fill(std::begin(r.PulseValue), std::end(r.PulseValue), 1);
    ASSERT_EQ(db().SelectPulseResult(r, QStringLiteral("p")), 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(r.PulseValue[i], i < 60 ? (i + 1) * 10 : 0) << i;
    EXPECT_EQ(r.PulseVp, 5);
}

TEST_F(DbAccessTest, EventLogsStoreTheirPeriodsWhole)
{
    OpenDb open;
    CDbAccess& d = db();
    CEventRecordList full;
    CEventLog log(0xFE);
    // The list and the log are filled to capacity; one more Append is refused.
    for (int i = 0; i < CEventRecordList::kMaxRecords; ++i) {
        ASSERT_TRUE(full.Append(eventAt(i)));
        ASSERT_TRUE(log.AppendRecord(eventAt(i)));
    }
    EXPECT_FALSE(full.Append(eventAt(0)));
    ASSERT_EQ(log.Save(QStringLiteral("ev")), 1) << qPrintable(d.LastError());
    int count = 0;
    // The count is per channel: 1500 rows for channel 1, none for channel 0.
    ASSERT_EQ(d.CountEventAnalysisResult(count, QStringLiteral("ev"), 1), 1);
    EXPECT_EQ(count, 1500);
    ASSERT_EQ(d.CountEventAnalysisResult(count, QStringLiteral("ev"), 0), 1);
    EXPECT_EQ(count, 0);

    CEventLog back(0xFE);
    // A period already in the log must not survive Load.
    back.AppendRecord(eventAt(7)); // loading replaces what the log held
    ASSERT_EQ(back.Load(QStringLiteral("ev")), 1);
    const CEventRecordList loaded = back.GetRecords();
    ASSERT_EQ(loaded.GetCount(), 1500);
    for (int i = 0; i < 1500; ++i) {
        const CEventRecord& r = loaded.GetAt(i);
        EXPECT_TRUE(r.IsValid());
        EXPECT_EQ(r.GetSignalLoss(), static_cast<std::uint32_t>(i));
        EXPECT_EQ(r.GetBitError(), static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(r.GetEBitError(), 7u);
        EXPECT_EQ(r.CopyStartTimeFields(), eventAt(i).CopyStartTimeFields());
        EXPECT_EQ(r.CopyEndTimeFields(), eventAt(i).CopyEndTimeFields());
    }

    // The walk ends at the first period not in use; periods without a count are skipped.
    CEventRecordList partial;
    partial.Append(eventAt(1));
    CEventRecord empty = eventAt(2);
    empty.SetSignalLoss(0);
    empty.SetBitError(0);
    empty.SetEBitError(0);
    partial.Append(empty);
    CEventRecord unused = eventAt(3);
    unused.SetValid(0);
    partial.Append(unused);
    partial.Append(eventAt(4));
    ASSERT_EQ(d.InsertEventAnalysisResult(partial, QStringLiteral("partial"), 0), 1);
    EXPECT_EQ(cli(QStringLiteral("select SignalLoss from EventAnalysisResult where NAME = 'partial'")),
              QStringLiteral("1"));
}

TEST_F(DbAccessTest, ANameHoldingQuotesIsStoredFoundAndDeletedAsItself)
{
    // Three records whose names a pasted quote would confuse: the quoted name, x and 1.
    ASSERT_EQ(saveRecord(kQuoteName), 1) << qPrintable(db().LastError());
    ASSERT_EQ(saveRecord(QStringLiteral("x")), 1);
    ASSERT_EQ(saveRecord(QStringLiteral("1")), 1);
    // The record's settings row and a preset of the same name.
    cli(QStringLiteral("insert into TerminalSetParam (NAME, IsSet) values ('x'' OR ''1''=''1', 0), "
                       "('x'' OR ''1''=''1', 1), ('x', 0)"));
    const QString before = dump();
    {
        OpenDb open;
        EXPECT_EQ(db().ExistsStorgeResult(kQuoteName), 1);
        // A different quoted condition must not match the stored name.
        EXPECT_EQ(db().ExistsStorgeResult(QStringLiteral("x' OR 'a'='a")), 0);
        RecordSummary s;
        ASSERT_EQ(db().SelectStorgeResult(s, kQuoteName), 1);
        // The name is plain ASCII, so its Latin-1 bytes equal the stored CP1251 bytes.
        EXPECT_EQ(QByteArray(s.name), kQuoteName.toLatin1());
        EXPECT_EQ(db().GetRecordCount(), 3);
        // Deletion takes the record's function type so it knows which settings table holds the
        // record's row.
        EXPECT_EQ(db().DeleteRecord(kQuoteName, s.FunctionType), 1);
        EXPECT_EQ(db().GetRecordCount(), 2);
    }
    for (const char* table : kResultTables)
        EXPECT_EQ(cliCount(QStringLiteral("select count(*) from %1 where NAME = 'x'' OR ''1''=''1'")
                               .arg(QLatin1String(table))),
                  0)
            << table;
    EXPECT_EQ(cliCount(QStringLiteral("select count(*) from StorgeResult where NAME = 'x'' OR ''1''=''1'")),
              0);
    // Of the quoted name's settings rows only the IsSet 0 one goes; the preset with IsSet 1 is
    // kept.
    EXPECT_EQ(cli(QStringLiteral("select IsSet from TerminalSetParam where NAME = 'x'' OR ''1''=''1'")),
              QStringLiteral("1"));
    // The other records and the presets are as they were.
    for (const char* other : {"x", "1"})
        for (const char* table : kResultTables)
            EXPECT_GT(cliCount(QStringLiteral("select count(*) from %1 where NAME = '%2'")
                                   .arg(QLatin1String(table), QLatin1String(other))),
                      0)
                << table << " " << other;
    // The Default preset and x's IsSet 0 row are both still there.
    EXPECT_EQ(
        cliCount(QStringLiteral("select count(*) from TerminalSetParam where NAME in ('Default', 'x')")), 2);
    EXPECT_NE(before, dump());
}

// A function type and the settings table DeleteRecord must clear for it.
struct DeleteCase {
    int type;
    const char* table; // settings table that holds the record's settings, or nullptr
};

class DeleteRecordTest : public StorageTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteRecordTest, RemovesTheSettingsRowOfItsFunctionTypeOnly)
{
    const DeleteCase c = GetParam();
    // Every settings table gets an IsSet 0 and an IsSet 1 row named r; each count line reads
    // table, IsSet 0 rows, IsSet 1 rows.
    ASSERT_EQ(saveRecord(QStringLiteral("r")), 1);
    const char* settingsTables[] = {"TerminalSetParam", "HizThroughSetParam",    "LoopAspSetParam",
                                    "LevelSetParam",    "JitterSetParam",        "PulseSetParam",
                                    "PCMSetParam",      "PCMSpeakerSetParam",    "G703SetParam",
                                    "DatacomSetParam",  "DataConverterSetParam", "DropInsertSetParam",
                                    "DDNPingSetParam"};
    QStringList inserts, counts, expected;
    for (const char* t : settingsTables) {
        inserts << QStringLiteral("insert into %1 (NAME, IsSet) values ('r', 0), ('r', 1);")
                       .arg(QLatin1String(t));
        counts << QStringLiteral("select '%1', sum(IsSet = 0), sum(IsSet = 1) from %1 where NAME = 'r'")
                      .arg(QLatin1String(t));
        // Only the type's own table loses its IsSet 0 row; e.g. type 10 expects G703SetParam|0|1
        // and every other settings table |1|1.
        const bool gone = c.table && std::strcmp(c.table, t) == 0;
        expected << QStringLiteral("%1|%2|1").arg(QLatin1String(t)).arg(gone ? 0 : 1);
    }
    for (const char* t : kResultTables) {
        // Every result table must be empty for r, whatever the type.
        counts << QStringLiteral("select '%1', count(*), 0 from %1 where NAME = 'r'").arg(QLatin1String(t));
        expected << QStringLiteral("%1|0|0").arg(QLatin1String(t));
    }
    cli(inserts.join(u' '));
    {
        OpenDb open;
        EXPECT_EQ(db().DeleteRecord(QStringLiteral("r"), c.type), 1);
    }
    // SettingsTableOf gives the same mapping as the case, with nullptr for types that have none.
    EXPECT_EQ(CDbAccess::SettingsTableOf(c.type) ? QString::fromLatin1(CDbAccess::SettingsTableOf(c.type))
                                                 : QString(),
              c.table ? QString::fromLatin1(c.table) : QString());
    EXPECT_EQ(cli(counts.join(QStringLiteral(" union all "))).split(u'\n'), expected);
}

// Types 1 and 2 share one table, as do 3 and 4; 11 and 20 have none.
INSTANTIATE_TEST_SUITE_P(FunctionTypes, DeleteRecordTest,
                         ::testing::Values(DeleteCase{0, "TerminalSetParam"},
                                           DeleteCase{1, "HizThroughSetParam"},
                                           DeleteCase{2, "HizThroughSetParam"},
                                           DeleteCase{3, "LoopAspSetParam"}, DeleteCase{4, "LoopAspSetParam"},
                                           DeleteCase{5, "PCMSetParam"}, DeleteCase{6, "PulseSetParam"},
                                           DeleteCase{7, "JitterSetParam"}, DeleteCase{8, "LevelSetParam"},
                                           DeleteCase{9, "DatacomSetParam"}, DeleteCase{10, "G703SetParam"},
                                           DeleteCase{11, nullptr}, DeleteCase{12, "DataConverterSetParam"},
                                           DeleteCase{13, "DropInsertSetParam"},
                                           DeleteCase{14, "DDNPingSetParam"},
                                           DeleteCase{15, "PCMSpeakerSetParam"}, DeleteCase{20, nullptr}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST_F(DbAccessTest, AFailingWriteInARecordLeavesTheDatabaseAsItWas)
{
    // A record already saved must survive every failed write unchanged.
    ASSERT_EQ(saveRecord(QStringLiteral("kept")), 1);
    // Fail each table of the record in turn, and the 750th of 1500 event rows.
    QStringList failures{QStringLiteral("StorgeResult")};
    for (const char* t : kResultTables)
        failures << QString::fromLatin1(t);
    for (const QString& table : failures) {
        // The trigger aborts any insert into the table, so saveRecord fails at a different step
        // each time, with earlier rows already written.
        cli(QStringLiteral("create trigger fail before insert on %1 begin select raise(abort, 'forced'); end")
                .arg(table));
        const QString before = dump();
        EXPECT_EQ(saveRecord(QStringLiteral("new")), 0) << qPrintable(table);
        EXPECT_TRUE(CDbAccess::LastError().startsWith(QStringLiteral("SQLITE_CONSTRAINT[19]: forced")))
            << qPrintable(CDbAccess::LastError());
        // The dump is unchanged, so rows written before the failing table were rolled back too.
        EXPECT_EQ(dump(), before) << qPrintable(table);
        cli(QStringLiteral("drop trigger fail"));
    }
    // SignalLoss 749 is the 750th period, so the failure comes halfway through the event rows.
    cli(QStringLiteral("create trigger fail before insert on EventAnalysisResult when new.SignalLoss = 749 "
                       "begin select raise(abort, 'forced'); end"));
    const QString before = dump();
    EXPECT_EQ(saveRecord(QStringLiteral("new"), 1500), 0);
    EXPECT_EQ(dump(), before);
    {
        // Without an enclosing transaction the event insert still writes all periods or none.
        OpenDb open; // a single write fails whole as well
        CEventRecordList log;
        for (int i = 0; i < 1500; ++i)
            log.Append(eventAt(i));
        EXPECT_EQ(db().InsertEventAnalysisResult(log, QStringLiteral("new"), 1), 0);
    }
    EXPECT_EQ(dump(), before);
    cli(QStringLiteral("drop trigger fail"));
    // A missing table fails the deletion of a record whole.
    cli(QStringLiteral("drop table PulseResult"));
    const QString beforeDelete = dump();
    {
        OpenDb open;
        EXPECT_EQ(db().DeleteRecord(QStringLiteral("kept"), kFuncTerminal), 0);
        EXPECT_TRUE(CDbAccess::LastError().startsWith(QStringLiteral("SQLITE_ERROR[1]: no such table")))
            << qPrintable(CDbAccess::LastError());
        PulseResultRow r;
        EXPECT_EQ(db().SelectPulseResult(r, QStringLiteral("kept")), 0);
        EXPECT_TRUE(CDbAccess::LastError().startsWith(QStringLiteral("SQLITE_ERROR[1]: no such table")));
        // The record's summary row is still there after the failed delete.
        EXPECT_EQ(db().ExistsStorgeResult(QStringLiteral("kept")), 1);
    }
    EXPECT_EQ(dump(), beforeDelete);
}

TEST_F(DbAccessTest, ScopesNestAndAnUncommittedScopeKeepsNothing)
{
    {
        // Nested scopes share one transaction: the inner Commit keeps nothing unless the outer
        // commits.
        CDbTransaction outer;
        {
            CDbTransaction inner;
            db().InsertStorgeResult(summaryOf(0), QStringLiteral("a"));
            EXPECT_EQ(inner.Commit(), 1);
        }
        db().InsertStorgeResult(summaryOf(0), QStringLiteral("b"));
        // no Commit: both are dropped
    }
    EXPECT_EQ(cliCount(QStringLiteral("select count(*) from StorgeResult")), 0);
    {
        CDbTransaction outer;
        {
            // An inner scope ending uncommitted dooms the outer one: later writes return 0 and so
            // does the outer Commit.
            CDbTransaction inner; // left without Commit: the whole is lost
            db().InsertStorgeResult(summaryOf(0), QStringLiteral("a"));
        }
        EXPECT_EQ(db().InsertStorgeResult(summaryOf(0), QStringLiteral("b")), 0);
        EXPECT_EQ(outer.Commit(), 0);
    }
    EXPECT_EQ(cliCount(QStringLiteral("select count(*) from StorgeResult")), 0);
    RecordSummary bad = summaryOf(0);
    // Month 13 is an invalid stop time, so the insert fails; the next insert in the same bracket
    // must still succeed.
    bad.stop.month = 13;
    {
        OpenDb open;
        EXPECT_EQ(db().InsertStorgeResult(bad, QStringLiteral("bad time")), 0);
        EXPECT_EQ(db().InsertStorgeResult(summaryOf(0), QStringLiteral("good")), 1);
    }
    EXPECT_EQ(cli(QStringLiteral("select NAME from StorgeResult")), QStringLiteral("good"));
}

TEST_F(DbAccessTest, TwoThreadsSavingAndReadingNeverFindTheDatabaseClosed)
{
    using namespace std::chrono;
    // At least 10 s and 20 rounds of each side, however loaded the machine.
    const auto end = steady_clock::now() + seconds(10);
    // Both loops stop at giveUp even if neither count passes 20, so a stalled side fails the test
    // instead of hanging it.
    const auto giveUp = steady_clock::now() + seconds(120);
    std::atomic<int> failures{0};
    QString firstFailure;
    std::mutex failureLock;
    // Only the first failure's message is kept, under the mutex, since both threads call this.
    auto fail = [&](const QString& what) {
        std::lock_guard lock(failureLock);
        if (failures++ == 0)
            firstFailure = what + QStringLiteral(": ") + CDbAccess::LastError();
    };
    std::atomic<int> saved{0}, read{0};
    auto goOn = [&] {
        const auto now = steady_clock::now();
        // Each side keeps going until 10 s have passed and both counts exceed 20, e.g. 21 saves
        // and 21 reads.
        return now < giveUp && (now < end || saved.load() <= 20 || read.load() <= 20);
    };
    auto writer = std::async(std::launch::async, [&] {
        // saved counts attempts, failed ones included.
        for (int i = 0; goOn(); ++i, ++saved) {
            const QString name = QStringLiteral("w%1").arg(i);
            if (saveRecord(name) != 1)
                fail(QStringLiteral("save ") + name);
            // From the 21st save the writer deletes the record saved 20 rounds before, so the
            // database keeps about 20 records.
            if (i >= 20) {
                OpenDb open;
                if (db().DeleteRecord(QStringLiteral("w%1").arg(i - 20), kFuncTerminal) != 1)
                    fail(QStringLiteral("delete"));
            }
        }
    });
    auto reader = std::async(std::launch::async, [&] {
        for (; goOn(); ++read) {
            // The reader's bracket is held across the list and its reads; because another thread's
            // Open waits for it, no listed record can be deleted before it is read.
            OpenDb open;
            std::vector<RecordSummary> list;
            if (db().LoadRecordList(list) != 1)
                fail(QStringLiteral("list"));
            for (const RecordSummary& s : list) {
                RecordSummary one;
                G826AnalysisResultRow g826;
                if (db().SelectStorgeResult(one, QString::fromLatin1(s.name)) != 1 ||
                    db().SelectG826AnalysisResult(g826, QString::fromLatin1(s.name)) != 1 ||
                    g826.BBE != 5000000000ull)
                    fail(QStringLiteral("read ") + QString::fromLatin1(s.name));
            }
        }
    });
    writer.get();
    reader.get();
    EXPECT_EQ(failures.load(), 0) << qPrintable(firstFailure);
    EXPECT_GT(saved.load(), 20);
    EXPECT_GT(read.load(), 20);
    // The file must pass SQLite's integrity check after the concurrent writes and deletes.
    EXPECT_EQ(cli(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// ---------------------------------------------------------------------------

TEST(ShippedDatabase, OpensWholeWithItsPresetsAndSetNames)
{
    const char* settingsTables[] = {"TerminalSetParam", "HizThroughSetParam",    "LoopAspSetParam",
                                    "LevelSetParam",    "JitterSetParam",        "PulseSetParam",
                                    "PCMSetParam",      "PCMSpeakerSetParam",    "G703SetParam",
                                    "DatacomSetParam",  "DataConverterSetParam", "DropInsertSetParam",
                                    "DDNPingSetParam"};
    // One line per check: the integrity check, a "Default" preset per settings table,
    // the set names, and every result table there and empty.
    QStringList sql{QStringLiteral("PRAGMA integrity_check;")};
    // The first expected line is the integrity check's ok.
    QStringList expected{QStringLiteral("ok")};
    for (const char* t : settingsTables) {
        sql << QStringLiteral("select '%1', count(*) from %1 where NAME = 'Default' and IsSet = 1;")
                   .arg(QLatin1String(t));
        expected << QStringLiteral("%1|1").arg(QLatin1String(t));
    }
    sql << QStringLiteral("select group_concat(FunctionID) from (select FunctionID from StorgeSet "
                          "where Name = 'Default' order by FunctionID);");
    // Type 11 has no set name, as it has no settings table in DeleteRecordTest.
    expected << QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,12,13,14,15");
    for (const char* t : kResultTables) {
        sql << QStringLiteral("select '%1', count(*) from %1;").arg(QLatin1String(t));
        expected << QStringLiteral("%1|0").arg(QLatin1String(t));
    }
    // QV_BINARY_DIR is a build macro; the live files and their copies in backup are checked for
    // both variants.
    const QDir bin(QStringLiteral(QV_BINARY_DIR "/bin"));
    for (const char* file :
         {"backup/DATABASE.DB", "backup/DATABASE_4870.DB", "DATABASE.DB", "DATABASE_4870.DB"}) {
        const QString path = bin.filePath(QLatin1String(file));
        ASSERT_TRUE(QFile::exists(path)) << file;
        QProcess p;
        // sqlite3 runs every statement read-only, one output line per statement, so the output
        // lines match expected in order.
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, sql.join(u' ')});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
        // The live files may hold records of runs; the factory copies hold none.
        const bool factory = QLatin1String(file).startsWith(QLatin1String("backup"));
        // Live files skip the trailing result-table counts: of 25 expected lines (1 + 13 + 1 + 10)
        // they check the first 15.
        const qsizetype checked =
            factory ? expected.size() : expected.size() - qsizetype(std::size(kResultTables));
        EXPECT_EQ(lines.mid(0, checked), expected.mid(0, checked)) << file;
    }
}

} // namespace
