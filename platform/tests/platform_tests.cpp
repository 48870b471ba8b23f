/*
 * Unit tests of the platform layer with GoogleTest: code-page conversion to and from CP1251 and
 * GBK, ByteReader bounds, the real and virtual clocks and waits on them, AutoResetEvent, IniFile
 * reading and layout-preserving writing, the message recorder, SqlQuery and Database statement
 * keeping, transactions and data files, and the application home. setClock installs a clock for
 * the whole process, so each test that installs a VirtualClock sets it back to nullptr before it
 * ends. Some tests write real files in a QTemporaryDir and check their exact bytes. One test binds
 * a Unix socket to obtain a path that cannot be read as a file.
 */
#include "app_home.h"
#include "byte_reader.h"
#include "clock.h"
#include "clock_event.h"
#include "cp1251.h"
#include "gbk.h"
#include "ini_file.h"
#include "message_box.h"
#include "sql_query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qv;

TEST(Cp1251, RoundTripsCyrillicAndMarksUnmappable)
{
    // Every Cyrillic character here maps to one byte, so the byte count equals the character
    // count.
    const QString text = QStringLiteral("Ошибка №1 ёЁ");
    const QByteArray bytes = toCp1251(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCE); // О
    EXPECT_EQ(fromCp1251(bytes), text);
    // A character outside the code page comes out as '?'.
    EXPECT_EQ(toCp1251(QStringLiteral("小")), QByteArray("?"));
}

TEST(ByteReader, ReadsBothByteOrdersAndRefusesPastEnd)
{
    // Four bytes for the integer reads, then "AB", a NUL and "C" for the string read.
    const std::vector<std::uint8_t> b{0x01, 0x02, 0x03, 0x04, 'A', 'B', 0, 'C'};
    ByteReader r(b, "record");
    EXPECT_EQ(r.u16le(0), 0x0201);
    EXPECT_EQ(r.u16be(0), 0x0102);
    EXPECT_EQ(r.u32le(0), 0x04030201u);
    EXPECT_EQ(r.u32be(0), 0x01020304u);
    // Reading stops at the NUL inside the 4 allowed bytes, so "C" is not included.
    EXPECT_EQ(r.cstring(4, 4), "AB");
    // Needs bytes 5 to 8; the last of these lies one past the 8-byte end.
    EXPECT_THROW(r.u32le(5), BoundsError);
    // Views bytes 2 and 3 only.
    const ByteReader sub = r.sub(2, 2);
    EXPECT_EQ(sub.u16be(0), 0x0304);
    EXPECT_THROW(sub.u8(2), BoundsError); // a sub-view never reads into its parent's rest
    try {
        // 6 + 4 = 10 is more than 8; the expected message names the parent reader "record", not
        // the name given to the sub-view.
        r.sub(6, 4, "name");
        FAIL();
    } catch (const BoundsError& e) {
        EXPECT_STREQ(e.what(), "record: 4 byte(s) at offset 6 lie past its end (length 8)");
    }
    std::vector<std::uint8_t> out;
    // Both calls append to the vector: two bytes in big order, then four in little order.
    putU16(out, 0xABCD, Endian::Big);
    putU32(out, 0x11223344, Endian::Little);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xAB, 0xCD, 0x44, 0x33, 0x22, 0x11}));
    // A 4-byte store at offset 4 needs 8 bytes, but the vector holds 6.
    EXPECT_THROW(storeU32(out, 4, 1, Endian::Little), BoundsError);
}

TEST(VirtualClock, SleepingAdvancesTimeAtOnce)
{
    // The monotonic reading of 2000 after a 2 s sleep shows it starts at zero; sleepFor returns at
    // once because it only moves the virtual time.
    VirtualClock vc(QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10)));
    // Every caller of qv::clock() now sees this clock, until the nullptr below restores the real
    // one.
    setClock(&vc);
    qv::clock().sleepFor(std::chrono::seconds(2));
    EXPECT_EQ(qv::clock().now(), QDateTime(QDate(2024, 5, 7), QTime(8, 9, 12)));
    EXPECT_EQ(qv::clock().monotonicMs(), 2000);
    setClock(nullptr);
}

// Setting the program's clock moves what now() reads, never the host's clock
// (the host's time is compared before and after) nor monotonic time.
TEST(RealClock, SettingTheTimeMovesTheProgramsClockOnly)
{
    RealClock rc;
    const QDateTime wanted(QDate(2012, 2, 29), QTime(10, 11, 12));
    const qint64 mono = rc.monotonicMs();
    ASSERT_TRUE(rc.setLocalTime(wanted, nullptr));
    // The program's clock should read the wanted time, within 2 s.
    EXPECT_LE(std::llabs(rc.now().msecsTo(wanted)), 2000);
    // The wanted time lies more than a day away from the host's time, so the host's clock passing
    // this check shows it was not moved.
    EXPECT_GT(std::llabs(QDateTime::currentDateTime().msecsTo(wanted)), 86400000LL) << "the host's clock stays";
    EXPECT_GE(rc.monotonicMs(), mono);
    QString why;
    // A null QDateTime is refused and comes with a reason.
    EXPECT_FALSE(rc.setLocalTime(QDateTime(), &why));
    EXPECT_FALSE(why.isEmpty());
    // Puts the program's clock back on the host's time, so later tests read the current time.
    ASSERT_TRUE(rc.setLocalTime(QDateTime::currentDateTime(), nullptr));
    EXPECT_LE(std::llabs(rc.now().msecsTo(QDateTime::currentDateTime())), 2000);
}

TEST(VirtualClock, SettingTheTimeKeepsMonotonicTime)
{
    VirtualClock vc(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)));
    // Moves both the wall time and the monotonic time by 500 ms.
    vc.advance(std::chrono::milliseconds(500));
    // Moves only the wall time: the monotonic time stays at 500.
    ASSERT_TRUE(vc.setLocalTime(QDateTime(QDate(2012, 2, 29), QTime(1, 2, 3)), nullptr));
    EXPECT_EQ(vc.now(), QDateTime(QDate(2012, 2, 29), QTime(1, 2, 3)));
    EXPECT_EQ(vc.monotonicMs(), 500);
}

namespace {
// A waiter as a timer thread is one: looks, then waits with its ticket, until
// the clock reaches the deadline or it is told to stop.
std::future<qint64> waitFor(Clock& clock, qint64 deadlineMs, std::atomic<bool>& stop)
{
    // The lambda holds references to clock and stop, so the caller keeps both alive and waits on
    // the future before they go out of scope, as every test here does.
    return std::async(std::launch::async, [&clock, deadlineMs, &stop] {
        for (;;) {
            const Clock::WaitTicket ticket = clock.waitTicket();
            // The stop flag is checked before the deadline, and the value returned is the
            // monotonic time the waiter saw when it left.
            if (stop || clock.monotonicMs() >= deadlineMs)
                return clock.monotonicMs();
            // A return from waitUntil before the deadline only loops back, takes a new ticket and
            // looks again.
            clock.waitUntil(deadlineMs, ticket);
        }
    });
}
} // namespace

TEST(VirtualClock, AdvancingEndsAWaitOnceTheDeadlineIsReached)
{
    VirtualClock vc;
    std::atomic<bool> stop{false};
    // Waits until the clock reaches 100 ms.
    auto waiter = waitFor(vc, 100, stop);
    // After the first step the clock is at 60, short of 100, so the waiter keeps waiting.
    vc.advance(std::chrono::milliseconds(60));
    vc.advance(std::chrono::milliseconds(60));
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // 60 + 60 = 120, which is at least 100; 120 is also what is read if the waiter looks only
    // after both steps.
    EXPECT_EQ(waiter.get(), 120);

    // wake() ends a wait without a deadline.
    auto idle = waitFor(vc, Clock::kNoDeadline, stop);
    // Set before wake so that the woken waiter sees the flag when it looks again.
    stop = true;
    vc.wake();
    ASSERT_EQ(idle.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Nothing moved the clock, so the waiter still reads 120.
    EXPECT_EQ(idle.get(), 120);
}

TEST(RealClock, WakeEndsAWaitBeforeItsDeadline)
{
    RealClock rc;
    std::atomic<bool> stop{false};
    // A deadline ten minutes ahead, so within the 10 s allowed only the wake can end the wait.
    auto waiter = waitFor(rc, rc.monotonicMs() + 600000, stop);
    stop = true;
    rc.wake();
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(AutoResetEvent, LetsOneWaitThroughAndTimesOutOnTheClock)
{
    VirtualClock vc;
    setClock(&vc);
    AutoResetEvent event;
    // The set comes before anyone waits.
    event.set();
    EXPECT_TRUE(event.wait(20)) << "a set before the wait is kept";
    EXPECT_FALSE(event.tryTake()) << "and taken by that one wait";

    // The waiter takes its deadline when it starts: the clock moves on until it is done.
    const qint64 start = vc.monotonicMs();
    // Waits 20 ms on the virtual clock; the loop below moves the clock 5 ms for each real
    // millisecond until the wait ends, for at most 10000 rounds.
    auto waiter = std::async(std::launch::async, [&] { return event.wait(20); });
    for (int i = 0; i < 10000 && waiter.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready; ++i)
        vc.advance(std::chrono::milliseconds(5));
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(waiter.get()) << "a time-out on the clock";
    // The wait could only time out once at least four 5 ms steps had passed.
    EXPECT_GE(vc.monotonicMs() - start, 20);

    // The clock is not advanced here, so only the set below can end this wait.
    auto signalled = std::async(std::launch::async, [&] { return event.wait(1000); });
    event.set();
    ASSERT_EQ(signalled.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(signalled.get());

    std::atomic<bool> stop{false};
    // This overload of wait also watches a stop flag; setting the flag and waking the clock ends
    // it with false.
    auto stopped = std::async(std::launch::async, [&] { return event.wait(1000, stop); });
    stop = true;
    vc.wake();
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(stopped.get());
    event.set();
    // A reset clears the pending set, so the event has nothing left to take.
    event.reset();
    EXPECT_FALSE(event.tryTake());
    setClock(nullptr);
}

TEST(IniFile, ReadsWritesAndKeepsCp1251)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Parameter.dll"));
    {
        // Writes are saved as they are made, because the file read back below already holds them.
        IniFile ini(path);
        EXPECT_EQ(ini.readString(QStringLiteral("User"), QStringLiteral("LastLogin"), QStringLiteral("x")),
                  QStringLiteral("x"));
        ASSERT_TRUE(
            ini.writeString(QStringLiteral("User"), QStringLiteral("LastLogin"), QStringLiteral("Иван")));
        ASSERT_TRUE(ini.writeInteger(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), 5));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The name is stored in the file as its CP1251 bytes.
    EXPECT_TRUE(f.readAll().contains(toCp1251(QStringLiteral("Иван"))));
    IniFile again(path);
    // Section and key are looked up without regard to case.
    EXPECT_EQ(again.readString(QStringLiteral("user"), QStringLiteral("lastlogin")), QStringLiteral("Иван"));
    EXPECT_EQ(again.readInteger(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO")), 5);
    EXPECT_EQ(again.readInteger(QStringLiteral("OPTION"), QStringLiteral("missing"), 7), 7);
    ASSERT_TRUE(again.eraseSection(QStringLiteral("User")));
    // A fresh IniFile reads from disk, which shows the erase was saved.
    EXPECT_FALSE(IniFile(path).sectionExists(QStringLiteral("User")));
}

TEST(IniFile, KeepsTheLinesItDoesNotUnderstandWhereTheyWere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // The file mixes comments, a key that comes before any section, a line without '=', a blank
    // line and spaces around '='.
    const QByteArray before = "; written by hand\r\n"
                              "orphan=before any section\r\n"
                              "[OPTION]\r\n"
                              "; the model\r\n"
                              "MACHINE_TYPE = 39\r\n"
                              "no equals sign here\r\n"
                              "\r\n"
                              "[Gone]\r\n"
                              "K=1\r\n"
                              "[TYPE]\r\n"
                              "MACHINE_PROTOCOL_TYPE=32\r\n"
                              "; end\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    IniFile ini(path);
    // Only the bracketed headers are listed, in file order; the key before any section belongs to
    // none of them.
    EXPECT_EQ(ini.sections(),
              (QStringList{QStringLiteral("OPTION"), QStringLiteral("Gone"), QStringLiteral("TYPE")}));
    // A line without '=' is not read as a key, so the default comes back.
    EXPECT_EQ(
        ini.readString(QStringLiteral("OPTION"), QStringLiteral("no equals sign here"), QStringLiteral("-")),
        QStringLiteral("-"));
    // A case-insensitive match rewrites the line in place; the expected file keeps the spelling
    // MACHINE_TYPE and writes no spaces around '='.
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("option"), QStringLiteral("machine_type"), 34));
    // A new key goes after the section's last key, ahead of the line without '='.
    ASSERT_TRUE(
        ini.writeString(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), QStringLiteral("0")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"),
                                QStringLiteral("32")));
    // Removes the [Gone] header and its key; the blank line before it stays.
    ASSERT_TRUE(ini.eraseSection(QStringLiteral("Gone")));
    // A new section is appended after a blank line and is itself followed by a blank line.
    ASSERT_TRUE(ini.writeString(QStringLiteral("NET"), QStringLiteral("TCP_PORT"), QStringLiteral("10860")));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("; written by hand\r\n"
                                      "orphan=before any section\r\n"
                                      "[OPTION]\r\n"
                                      "; the model\r\n"
                                      "MACHINE_TYPE=34\r\n"
                                      "OEM_FACTORY_NO=0\r\n"
                                      "no equals sign here\r\n"
                                      "\r\n"
                                      "[TYPE]\r\n"
                                      "MACHINE_PROTOCOL_TYPE=32\r\n"
                                      "; end\r\n"
                                      "\r\n"
                                      "[NET]\r\n"
                                      "TCP_PORT=10860\r\n"
                                      "\r\n"));
}

TEST(IniFile, NeverSavesOverAFileItCouldNotRead)
{
    QTemporaryDir dir;
    // A socket: it exists, but it cannot be opened and read as a file.
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // The socket file is bound at the path, so the path exists but cannot be read as a file.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path plus its terminating NUL must fit in sun_path, which the zeroed addr supplies.
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);

    IniFile ini(path);
    EXPECT_TRUE(ini.unreadable());
    EXPECT_TRUE(ini.lastError().contains(path));
    // The write is refused instead of replacing the socket with a file holding one key, and it
    // names the path in lastError.
    EXPECT_FALSE(ini.writeInteger(QStringLiteral("OPTION"), QStringLiteral("machine_type"), 34));
    EXPECT_TRUE(ini.lastError().contains(path));
    ini.setAutoSave(false);
    // An explicit save is refused as well.
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(QFileInfo(path).isFile()) << "replaced by a file with the one key";
    ::close(fd);

    // A file that is missing is no such file: it is created.
    const QString fresh = dir.filePath(QStringLiteral("fresh.ini"));
    IniFile created(fresh);
    // A missing file is not unreadable; the first write creates it.
    EXPECT_FALSE(created.unreadable());
    EXPECT_TRUE(created.writeInteger(QStringLiteral("OPTION"), QStringLiteral("machine_type"), 34));
    EXPECT_EQ(IniFile(fresh).readInteger(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE")), 34);
}

TEST(MessageRecorder, RecordsAndAnswersInOrder)
{
    MessageRecorder rec;
    // The answers are taken in order: the first message gets IdCancel, and once they run out, IdOk
    // comes back.
    rec.answers = {IdCancel};
    EXPECT_EQ(showMessage({QStringLiteral("t"), QStringLiteral("c"), MsgIcon::Warning, MsgButtons::OkCancel,
                           0, false}),
              IdCancel);
    EXPECT_EQ(showMessage({}), IdOk);
    // Both messages are recorded, including the one given with default fields.
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].text, QStringLiteral("t"));
    EXPECT_EQ(iconFromFlags(0x2030), MsgIcon::Warning);
    EXPECT_EQ(buttonsFromFlags(0x2021), MsgButtons::OkCancel);
}

TEST(SqlQuery, BindsNamedParametersAndReadsByFieldName)
{
    Database db;
    db.open(QStringLiteral(":memory:"));
    db.execScript(QStringLiteral("create table T (Name text, N integer, R real)"));
    // Parameter names match without regard to case: ":Name" is bound by "name", ":n" by "N" and
    // ":R" by "r".
    SqlQuery ins(db, QStringLiteral("insert into T values (:Name, :n, :R)"));
    ins.bind(QStringLiteral("name"), QStringLiteral("  a'b  "))
        .bind(QStringLiteral("N"), 3)
        .bind(QStringLiteral("r"), 1.5);
    EXPECT_EQ(ins.exec(), 1);
    SqlQuery q(db, QStringLiteral("select * from T where Name=:Name"));
    // The row is found by "a'b", so the stored text has no surrounding spaces.
    q.bind(QStringLiteral("Name"), QStringLiteral("a'b")).open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.text(QStringLiteral("name")), QStringLiteral("a'b"));
    EXPECT_EQ(q.toInt(QStringLiteral("N")), 3);
    EXPECT_DOUBLE_EQ(q.toDouble(QStringLiteral("R")), 1.5);
    // An unknown field name throws instead of returning an empty value.
    EXPECT_THROW(q.value(QStringLiteral("Missing")), DbError);
    q.next();
    EXPECT_TRUE(q.eof());
    SqlQuery bad(db, QStringLiteral("select * from Nowhere"));
    // A statement on a missing table fails when it is opened.
    EXPECT_THROW(bad.open(), DbError);
    SqlQuery unbound(db, QStringLiteral("select * from T where N=:N"));
    // Opening with a named parameter left unbound throws.
    EXPECT_THROW(unbound.open(), DbError);
}

TEST(SqlQuery, StatementsStayPreparedAndNumberedValuesBindInOrder)
{
    Database db;
    db.open(QStringLiteral(":memory:"));
    db.execScript(QStringLiteral("create table T (K integer unique, Name text)"));
    const QString insert = QStringLiteral("insert into T (K, Name) values (?1, ?2)");
    // Each round builds a new SqlQuery on the same text; the third row repeats the unique key 1,
    // so it fails.
    for (const auto& [k, name] : {std::pair{1, " a "}, {2, "b"}, {1, "again"}, {3, "c"}}) {
        SqlQuery q(db, insert);
        q.bindAt(1, k).bindAt(2, QString::fromLatin1(name));
        if (name == std::string_view("again"))
            EXPECT_THROW(q.exec(), DbError); // and the statement serves the next row
        else
            EXPECT_EQ(q.exec(), 1);
    }
    // Four queries on one text left a single kept statement.
    EXPECT_EQ(db.keptStatements(), 1);
    SqlQuery missing(db, insert);
    missing.bindAt(1, 4);
    // Only ?1 is bound, so running the insert throws.
    EXPECT_THROW(missing.exec(), DbError);
    missing.close();

    const QString select = QStringLiteral("select Name from T where K >= :K order by K");
    SqlQuery first(db, select);
    // The lower-case "k" binds ":K".
    first.bind(QStringLiteral("k"), 2).open();
    // The same text while the first is still reading: a statement of its own.
    SqlQuery second(db, select);
    second.bind(QStringLiteral("K"), 1).open();
    // first starts at key 2, second at key 1, whose name still carries the spaces bound with
    // bindAt.
    EXPECT_EQ(first.text(QStringLiteral("Name")), QStringLiteral("b"));
    EXPECT_EQ(second.value(QStringLiteral("Name")).toString(), QStringLiteral(" a ")); // as it was bound
    first.next();
    EXPECT_EQ(first.text(QStringLiteral("Name")), QStringLiteral("c"));
    second.close();
    first.close();
    // The next use starts afresh: no value of the last one is left bound.
    SqlQuery unbound(db, select);
    // Closing cleared the bindings, so a new query on the same text finds ":K" unbound.
    EXPECT_THROW(unbound.open(), DbError);
    unbound.close();
    EXPECT_EQ(db.keptStatements(), 2);

    // A query still reading when the connection closes releases its statement itself.
    SqlQuery reading(db, select);
    reading.bind(QStringLiteral("K"), 1).open();
    // Closing the connection while reading drops every kept statement.
    db.close();
    EXPECT_EQ(db.keptStatements(), 0);
    // close after the connection has gone must still be allowed.
    reading.close();
}

// Rows read in place give what SqlQuery::value gives, cell by cell, whether
// the file keeps its texts in UTF-8 or in UTF-16; a failing step is thrown.
TEST(SqlQuery, RowsReadInPlaceHoldTheQuerysValues)
{
    QTemporaryDir dir;
    for (const char* encoding : {"UTF-8", "UTF-16le"}) {
        const QString file = dir.filePath(QString::fromLatin1(encoding));
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        const std::string setup =
            std::string("PRAGMA encoding='") + encoding +
            "'; create table T (V); insert into T values ('Север '), (''), (null), (42), "
            "(2.5), (x'00ff41'), (' ёлка');";
        ASSERT_EQ(sqlite3_exec(raw, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);

        Database db;
        db.open(file);
        EXPECT_EQ(db.textIsUtf8(), std::string_view(encoding) == "UTF-8");
        SqlQuery expected(db, QStringLiteral("select V from T order by rowid"));
        QVariantList values;
        // The values as read through value() serve as the reference for each row.
        for (expected.open(); !expected.eof(); expected.next())
            values << expected.value(QStringLiteral("V"));
        ASSERT_EQ(values.size(), 7);

        SqlQuery q(db, QStringLiteral("select V, typeof(V) from T order by rowid"));
        q.open();
        int row = 0;
        // readRows calls the callback once per row until the end of the result.
        q.readRows([&](const SqlRow& r) {
            ASSERT_EQ(r.size(), 2);
            const QVariant& v = values[row];
            // A cell with bytes is compared as UTF-8 text when the reference value is a string and
            // as raw bytes otherwise; a cell without bytes is compared through value(0).
            if (const std::optional<QByteArrayView> bytes = r.bytes(0)) {
                if (v.typeId() == QMetaType::QString)
                    EXPECT_EQ(QString::fromUtf8(*bytes), v.toString()) << encoding << row;
                else
                    EXPECT_EQ(bytes->toByteArray(), v.toByteArray()) << encoding << row;
            } else {
                EXPECT_EQ(r.value(0), v) << encoding << row;
            }
            ++row;
        });
        EXPECT_EQ(row, 7);
        EXPECT_TRUE(q.eof());
    }
    Database db;
    db.open(QStringLiteral(":memory:"));
    // The rows are n = 0, 0, 1; the first two give abs(-9223372036854775807), while the third asks
    // for the absolute value of the lowest 64-bit integer, which SQLite reports as an integer
    // overflow error.
    SqlQuery fails(db, QStringLiteral("with s(n) as (values (0), (0), (1)) "
                                      "select abs(-9223372036854775807 - n) from s"));
    fails.open();
    int read = 0;
    // The error surfaces on the third step, after two callbacks have run.
    EXPECT_THROW(fails.readRows([&](const SqlRow&) { ++read; }), DbError);
    EXPECT_EQ(read, 2);
    // The query is at its end after the failing step.
    EXPECT_TRUE(fails.eof());
}

TEST(SqlQuery, TransactionRollsBackUnlessCommitted)
{
    Database db;
    db.open(QStringLiteral(":memory:"));
    db.execScript(QStringLiteral("create table T (N integer)"));
    {
        // Leaving the scope without commit rolls back the insert of 1.
        Transaction t(db);
        db.execScript(QStringLiteral("insert into T values (1)"));
    }
    {
        Transaction t(db);
        db.execScript(QStringLiteral("insert into T values (2)"));
        // The commit keeps the insert of 2, so one row remains, with maximum 2.
        t.commit();
    }
    SqlQuery q(db, QStringLiteral("select count(*) as C, max(N) as M from T"));
    q.open();
    EXPECT_EQ(q.toInt(QStringLiteral("C")), 1);
    EXPECT_EQ(q.toInt(QStringLiteral("M")), 2);
}

TEST(DataFiles, EachAppliedOnceAndAFailingFileLeavesNothing)
{
    Database db;
    db.open(QStringLiteral(":memory:"));
    // Each entry is a file name with its SQL text.
    std::vector<std::pair<QString, QString>> files{
        {QStringLiteral("0100-a.sql"), QStringLiteral("create table A (x); insert into A values (1);")},
    };
    applyDataFiles(db.handle(), files);
    // A file already applied is skipped, so its insert does not run twice.
    applyDataFiles(db.handle(), files); // not again: still one row
    SqlQuery q(db, QStringLiteral("select count(*) as C from A"));
    q.open();
    EXPECT_EQ(q.toInt(QStringLiteral("C")), 1);
    files.push_back({QStringLiteral("0200-b.sql"),
                     QStringLiteral("create table B (x); insert into Nowhere values (1);")});
    // The new file fails on a missing table, and table B, created earlier in the same file, is
    // gone as well.
    EXPECT_THROW(applyDataFiles(db.handle(), files), DbError);
    EXPECT_FALSE(db.tableExists(QStringLiteral("B")));
}

TEST(AppHome, HomeOptionIsTakenFromTheArguments)
{
    QTemporaryDir dir;
    // The path of a directory that does not exist yet.
    QStringList args{QStringLiteral("prog"), QStringLiteral("--home"), dir.filePath(QStringLiteral("h")),
                     QStringLiteral("-x")};
    // "--home" and its value are taken out of args; the other arguments keep their order.
    ASSERT_TRUE(initAppHome(args));
    EXPECT_EQ(args, (QStringList{QStringLiteral("prog"), QStringLiteral("-x")}));
    EXPECT_EQ(appHome(), dir.filePath(QStringLiteral("h")));
    // The home directory is created.
    EXPECT_TRUE(QDir(appHome()).exists());
}

TEST(IniFile, WithoutAutoSaveWritesOnlyOnSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    IniFile ini(path);
    ini.setAutoSave(false);
    // The write succeeds but stays in memory; the file does not exist until save.
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("v"));
}

TEST(Gbk, CarriesChineseAndCyrillicAndKeepsStrayBytes)
{
    // 电平 is B5 E7 C6 BD; Ж is A7 A8.
    EXPECT_EQ(toGbk(QStringLiteral("电平 Ж=1")), QByteArray("\xB5\xE7\xC6\xBD \xA7\xA8=1"));
    EXPECT_EQ(fromGbk(QByteArray("\xB5\xE7\xC6\xBD \xA7\xA8=1")), QStringLiteral("电平 Ж=1"));
    // A lead byte before a line end, a byte no character starts with, a lead
    // byte at the very end: read and written back byte for byte.
    const QByteArray stray("a\xB5\r\n\xFF\xB5\xE7x\x81");
    const QString text = fromGbk(stray);
    // A byte that is not part of any character becomes 0xDC00 plus the byte, here 0xB5 gives
    // U+DCB5, and toGbk writes it back as that byte.
    EXPECT_EQ(text.left(2), QStringLiteral("a") + QChar(char16_t(0xDCB5)));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(toGbk(text), stray);
    // What GBK cannot carry is refused, not replaced.
    EXPECT_FALSE(toGbk(QStringLiteral("ok \U0001F600")).has_value());
    EXPECT_FALSE(toGbk(QStringLiteral("\u0E01")).has_value()); // Thai
}

TEST(IniFile, ProfileStyleEditsInPlaceAndAddsNoBlankLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    // Mixed line ends, spaces around a key and its value, a key with an empty value, and a last
    // line without a line end.
    const QByteArray before = "; head\n"
                              "[Owner_info]\r\n"
                              "  Template_Name =  old  \r\n"
                              "; note\r\n"
                              "\r\n"
                              "[Other]\n"
                              "x=\n"
                              "last=1";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    IniFile ini(path, IniCodec::Gbk, IniStyle::Profile);
    // Section and key match without regard to case, and the value is read with its spaces trimmed.
    EXPECT_EQ(ini.readString(QStringLiteral("owner_INFO"), QStringLiteral("template_name")),
              QStringLiteral("old"));
    // A key that is present with an empty value gives an empty string, not the default.
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("y"), QStringLiteral("d")),
              QStringLiteral("d"));
    ini.setAutoSave(false);
    // The rewritten line keeps the file's spelling Template_Name, drops the spaces and stores the
    // value as GBK bytes.
    ASSERT_TRUE(ini.writeString(QStringLiteral("OWNER_INFO"), QStringLiteral("template_name"),
                                QStringLiteral("电平")));
    // The new key goes after the section's last key, ahead of the comment; the expected file shows
    // new lines end in CR LF.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Owner_info"), QStringLiteral("is_use"), QStringLiteral("1")));
    // "last=1" had no line end, so it gains one when "z=2" follows it.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Other"), QStringLiteral("z"), QStringLiteral("2")));
    // The new section is appended with no blank line before it.
    ASSERT_TRUE(ini.writeString(QStringLiteral("CODING"), QStringLiteral("MD5"), QStringLiteral("x")));
    // A value holding a line end is refused, because it would start a new section in the file.
    EXPECT_FALSE(
        ini.writeString(QStringLiteral("Other"), QStringLiteral("z"), QStringLiteral("a\r\n[CODING]")));
    // A key holding a line end is refused too.
    EXPECT_FALSE(ini.writeString(QStringLiteral("Other"), QStringLiteral("a\nb"), QStringLiteral("1")));
    ASSERT_TRUE(ini.save());
    const auto get = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray after = get(path);
    EXPECT_EQ(after, QByteArray("; head\n"
                                "[Owner_info]\r\n"
                                "Template_Name=\xB5\xE7\xC6\xBD\r\n"
                                "is_use=1\r\n"
                                "; note\r\n"
                                "\r\n"
                                "[Other]\n"
                                "x=\n"
                                "last=1\r\n"
                                "z=2\r\n"
                                "[CODING]\r\n"
                                "MD5=x\r\n"));

    // What is added and taken away again leaves the file's own bytes.
    {
        // Adding a key and a section, then taking both away again, saves the file byte for byte as
        // it was.
        IniFile same(path, IniCodec::Gbk, IniStyle::Profile);
        ASSERT_TRUE(same.writeString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
        ASSERT_TRUE(same.deleteKey(QStringLiteral("a"), QStringLiteral("b")));
        ASSERT_TRUE(same.eraseSection(QStringLiteral("a")));
    }
    EXPECT_EQ(get(path), after);
    // A last line without a line end keeps having none.
    const QString bare = dir.filePath(QStringLiteral("bare.ini"));
    {
        QFile f(bare);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lone CRs end the first two lines; the last line has no line end.
        f.write("[A]\rk=1\r[B]\nj=1");
    }
    // A lone CR ends a line too, as text-file readers take it.
    IniFile bareIni(bare, IniCodec::Gbk, IniStyle::Profile);
    EXPECT_EQ(bareIni.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    // "b" finds [B] and "J" finds j; only the value byte changes, and no line end is added.
    ASSERT_TRUE(bareIni.writeString(QStringLiteral("b"), QStringLiteral("J"), QStringLiteral("2")));
    EXPECT_EQ(get(bare), QByteArray("[A]\rk=1\r[B]\nj=2"));
}

TEST(IniFile, ProfileStyleReadsAValueUpTo2047BytesAndRefusesWhatGbkCannotCarry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    // A Profile-style file on a path that does not exist yet; nothing is written until save.
    IniFile ini(path, IniCodec::Gbk, IniStyle::Profile);
    ini.setAutoSave(false);
    // 2046 ASCII bytes then a two-byte character: the character does not fit.
    const QString longValue = QString(2046, QLatin1Char('a')) + QStringLiteral("电平");
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), longValue));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QString(2046, QLatin1Char('a')));
    // 2048 single bytes read back as the first 2047.
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("K"),
                                QString(2047, QLatin1Char('b')) + QLatin1Char('c')));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QString(2047, QLatin1Char('b')));
    // The settings files keep their whole values.
    IniFile spaced(dir.filePath(QStringLiteral("c.ini")));
    spaced.setAutoSave(false);
    ASSERT_TRUE(
        spaced.writeString(QStringLiteral("S"), QStringLiteral("K"), QString(3000, QLatin1Char('b'))));
    EXPECT_EQ(spaced.readString(QStringLiteral("S"), QStringLiteral("K")).size(), 3000);

    ASSERT_TRUE(ini.save());
    const QByteArray saved = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Accepted in memory because autosave is off, but GBK cannot carry the character, so the save
    // that follows fails.
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("\U0001F600")));
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(ini.lastError().contains(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed save left the file from the previous save untouched.
    EXPECT_EQ(f.readAll(), saved) << "the previous file stays whole";
}

TEST(AppHome, InstallMissingFilesCopiesFoldersAndKeepsWhatIsThere)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString dst = dir.filePath(QStringLiteral("dst"));
    // Both trees have a Template folder, so the copy has to go into a folder that already exists.
    ASSERT_TRUE(QDir().mkpath(src + QStringLiteral("/Template")));
    ASSERT_TRUE(QDir().mkpath(dst + QStringLiteral("/Template")));
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(put(src + QStringLiteral("/basic.ini"), "b"));
    ASSERT_TRUE(put(src + QStringLiteral("/Template/Template1.ini"), "new1"));
    ASSERT_TRUE(put(src + QStringLiteral("/Template/Template2.ini"), "new2"));
    // The destination already has its own Template1.ini.
    ASSERT_TRUE(put(dst + QStringLiteral("/Template/Template1.ini"), "mine"));
    ASSERT_TRUE(installMissingFiles(src, dst));
    const auto get = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(get(dst + QStringLiteral("/basic.ini")), "b");
    // An existing file is kept as it is, while missing files, including those inside subfolders,
    // are copied.
    EXPECT_EQ(get(dst + QStringLiteral("/Template/Template1.ini")), "mine");
    EXPECT_EQ(get(dst + QStringLiteral("/Template/Template2.ini")), "new2");
}
