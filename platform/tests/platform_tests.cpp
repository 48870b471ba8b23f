#include "app_home.h"
#include "byte_reader.h"
#include "clock.h"
#include "cp1251.h"
#include "ini_file.h"
#include "message_box.h"
#include "sql_query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace qv;

TEST(Cp1251, RoundTripsCyrillicAndMarksUnmappable)
{
    const QString text = QStringLiteral("Ошибка №1 ёЁ");
    const QByteArray bytes = toCp1251(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCE); // О
    EXPECT_EQ(fromCp1251(bytes), text);
    EXPECT_EQ(toCp1251(QStringLiteral("小")), QByteArray("?"));
}

TEST(ByteReader, ReadsBothByteOrdersAndRefusesPastEnd)
{
    const std::vector<std::uint8_t> b{0x01, 0x02, 0x03, 0x04, 'A', 'B', 0, 'C'};
    ByteReader r(b, "record");
    EXPECT_EQ(r.u16le(0), 0x0201);
    EXPECT_EQ(r.u16be(0), 0x0102);
    EXPECT_EQ(r.u32le(0), 0x04030201u);
    EXPECT_EQ(r.u32be(0), 0x01020304u);
    EXPECT_EQ(r.cstring(4, 4), "AB");
    EXPECT_THROW(r.u32le(5), BoundsError);
    const ByteReader sub = r.sub(2, 2);
    EXPECT_EQ(sub.u16be(0), 0x0304);
    EXPECT_THROW(sub.u8(2), BoundsError); // a sub-view never reads into its parent's rest
    try {
        r.sub(6, 4, "name");
        FAIL();
    } catch (const BoundsError& e) {
        EXPECT_STREQ(e.what(), "record: 4 byte(s) at offset 6 lie past its end (length 8)");
    }
    std::vector<std::uint8_t> out;
    putU16(out, 0xABCD, Endian::Big);
    putU32(out, 0x11223344, Endian::Little);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xAB, 0xCD, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_THROW(storeU32(out, 4, 1, Endian::Little), BoundsError);
}

TEST(VirtualClock, SleepingAdvancesTimeAtOnce)
{
    VirtualClock vc(QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10)));
    setClock(&vc);
    qv::clock().sleepFor(std::chrono::seconds(2));
    EXPECT_EQ(qv::clock().now(), QDateTime(QDate(2024, 5, 7), QTime(8, 9, 12)));
    EXPECT_EQ(qv::clock().monotonicMs(), 2000);
    setClock(nullptr);
}

TEST(IniFile, ReadsWritesAndKeepsCp1251)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Parameter.dll"));
    {
        IniFile ini(path);
        EXPECT_EQ(ini.readString(QStringLiteral("User"), QStringLiteral("LastLogin"), QStringLiteral("x")),
                  QStringLiteral("x"));
        ASSERT_TRUE(ini.writeString(QStringLiteral("User"), QStringLiteral("LastLogin"), QStringLiteral("Иван")));
        ASSERT_TRUE(ini.writeInteger(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), 5));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(toCp1251(QStringLiteral("Иван"))));
    IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("user"), QStringLiteral("lastlogin")), QStringLiteral("Иван"));
    EXPECT_EQ(again.readInteger(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO")), 5);
    EXPECT_EQ(again.readInteger(QStringLiteral("OPTION"), QStringLiteral("missing"), 7), 7);
    ASSERT_TRUE(again.eraseSection(QStringLiteral("User")));
    EXPECT_FALSE(IniFile(path).sectionExists(QStringLiteral("User")));
}

TEST(MessageRecorder, RecordsAndAnswersInOrder)
{
    MessageRecorder rec;
    rec.answers = {IdCancel};
    EXPECT_EQ(showMessage({QStringLiteral("t"), QStringLiteral("c"), MsgIcon::Warning, MsgButtons::OkCancel, 0, false}),
              IdCancel);
    EXPECT_EQ(showMessage({}), IdOk);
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
    SqlQuery ins(db, QStringLiteral("insert into T values (:Name, :n, :R)"));
    ins.bind(QStringLiteral("name"), QStringLiteral("  a'b  ")).bind(QStringLiteral("N"), 3).bind(QStringLiteral("r"), 1.5);
    EXPECT_EQ(ins.exec(), 1);
    SqlQuery q(db, QStringLiteral("select * from T where Name=:Name"));
    q.bind(QStringLiteral("Name"), QStringLiteral("a'b")).open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.text(QStringLiteral("name")), QStringLiteral("a'b"));
    EXPECT_EQ(q.toInt(QStringLiteral("N")), 3);
    EXPECT_DOUBLE_EQ(q.toDouble(QStringLiteral("R")), 1.5);
    EXPECT_THROW(q.value(QStringLiteral("Missing")), DbError);
    q.next();
    EXPECT_TRUE(q.eof());
    SqlQuery bad(db, QStringLiteral("select * from Nowhere"));
    EXPECT_THROW(bad.open(), DbError);
    SqlQuery unbound(db, QStringLiteral("select * from T where N=:N"));
    EXPECT_THROW(unbound.open(), DbError);
}

TEST(SqlQuery, TransactionRollsBackUnlessCommitted)
{
    Database db;
    db.open(QStringLiteral(":memory:"));
    db.execScript(QStringLiteral("create table T (N integer)"));
    {
        Transaction t(db);
        db.execScript(QStringLiteral("insert into T values (1)"));
    }
    {
        Transaction t(db);
        db.execScript(QStringLiteral("insert into T values (2)"));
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
    std::vector<std::pair<QString, QString>> files{
        {QStringLiteral("0100-a.sql"), QStringLiteral("create table A (x); insert into A values (1);")},
    };
    applyDataFiles(db.handle(), files);
    applyDataFiles(db.handle(), files); // not again: still one row
    SqlQuery q(db, QStringLiteral("select count(*) as C from A"));
    q.open();
    EXPECT_EQ(q.toInt(QStringLiteral("C")), 1);
    files.push_back({QStringLiteral("0200-b.sql"), QStringLiteral("create table B (x); insert into Nowhere values (1);")});
    EXPECT_THROW(applyDataFiles(db.handle(), files), DbError);
    EXPECT_FALSE(db.tableExists(QStringLiteral("B")));
}

TEST(AppHome, HomeOptionIsTakenFromTheArguments)
{
    QTemporaryDir dir;
    QStringList args{QStringLiteral("prog"), QStringLiteral("--home"), dir.filePath(QStringLiteral("h")),
                     QStringLiteral("-x")};
    ASSERT_TRUE(initAppHome(args));
    EXPECT_EQ(args, (QStringList{QStringLiteral("prog"), QStringLiteral("-x")}));
    EXPECT_EQ(appHome(), dir.filePath(QStringLiteral("h")));
    EXPECT_TRUE(QDir(appHome()).exists());
}

TEST(IniFile, WithoutAutoSaveWritesOnlyOnSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    IniFile ini(path);
    ini.setAutoSave(false);
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("v"));
}
