/*
 * Tests TOptionSetStore against the fixture's database. The tests cover a set's round trip through
 * Insert and Find, newest-first listing, replacing and deleting by name, and names with quotes
 * taken literally. They also cover the password sealed under a key file that only its owner may
 * read, no write when sealing fails, and a listing that throws part way. The helpers open a fresh
 * store or a raw query for each check, so they read what is actually in the table.
 */
#include "options_fixture.h"

#include "sql_query.h"

#include <QFile>
#include <QFileInfo>

namespace {

class OptionStore : public OptionsTest {
  protected:
    std::vector<TStr_4720_Param_Result> list()
    {
        std::vector<TStr_4720_Param_Result> out;
        // A new store with the default secret on each call.
        TOptionSetStore(dm.cnnQuorvanePro).List(out);
        return out;
    }
    QStringList names()
    {
        QStringList out;
        for (const auto& s : list())
            out << s.Name;
        return out;
    }
    QString column(const QString& name, const QString& column)
    {
        // Reads one column straight from the table, bypassing the store. It returns an empty
        // string when no row has that name.
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("SELECT * FROM Option_Result WHERE o_RecordName = :n"));
        q.bindRaw(QStringLiteral(":n"), name).open();
        return q.eof() ? QString() : q.value(column).toString();
    }
};

TEST_F(OptionStore, ASetComesBackAsStored)
{
    TOptionSetStore store(dm.cnnQuorvanePro);
    TStr_4720_Param_Result set = makeSet(QStringLiteral("office"));
    set.Block.setOff(OptionPair::DownMaxRate);
    set.Block.setOff(OptionPair::UpAtten);
    // An all-ones ping address checks that a value with the top bit set survives storage.
    set.Block.PingIP[2] = 0xFFFFFFFF;
    store.Insert(set);
    const auto found = store.Find(QStringLiteral("office"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, set.Name);
    EXPECT_EQ(found->Block, set.Block);
    EXPECT_EQ(found->SaveTime, set.SaveTime);
    EXPECT_EQ(found->UserName, QStringLiteral("ADMIN"));
    // An off pair is 65535 in both columns, float columns included.
    EXPECT_EQ(column(QStringLiteral("office"), QStringLiteral("o_down_max_rates_up")),
              QStringLiteral("65535"));
    // Read as a double, so the check holds whether or not the column text has a decimal part.
    EXPECT_EQ(column(QStringLiteral("office"), QStringLiteral("o_up_line_atten_down")).toDouble(), 65535.0);
    EXPECT_EQ(column(QStringLiteral("office"), QStringLiteral("SaveTime")),
              QStringLiteral("2026-12-01 10:00:00"));
    EXPECT_FALSE(store.Find(QStringLiteral("other")));
}

TEST_F(OptionStore, ListsNewestFirstAndReplacesAndDeletesByName)
{
    TOptionSetStore store(dm.cnnQuorvanePro);
    const QDateTime t0(QDate(2026, 12, 1), QTime(9, 59, 0));
    store.Insert(makeSet(QStringLiteral("first"), t0));
    store.Insert(makeSet(QStringLiteral("second"), t0.addSecs(60)));
    store.Insert(makeSet(QStringLiteral("older"), t0.addDays(-40)));
    // The order follows SaveTime, newest first, not the order of insertion: "second" was saved one
    // minute after "first", and "older" forty days before.
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("second"), QStringLiteral("first"), QStringLiteral("older")}));

    TStr_4720_Param_Result changed = makeSet(QStringLiteral("first"), t0.addSecs(120));
    changed.Block.OptionID = 9;
    // Replacing "first" with a later SaveTime moves it to the top. A name with no row returns
    // false and adds nothing, so the count stays 3.
    EXPECT_TRUE(store.Replace(changed));
    EXPECT_FALSE(store.Replace(makeSet(QStringLiteral("absent"))));
    const auto all = list();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Name, QStringLiteral("first"));
    EXPECT_EQ(all[0].Block.OptionID, 9);

    // Delete returns the number of rows removed, so deleting the same name a second time gives 0.
    EXPECT_EQ(store.Delete(QStringLiteral("second")), 1);
    EXPECT_EQ(store.Delete(QStringLiteral("second")), 0);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("first"), QStringLiteral("older")}));
}

TEST_F(OptionStore, NamesWithApostrophesAreThemselves)
{
    TOptionSetStore store(dm.cnnQuorvanePro);
    // The names hold quotes, a prefix of another name, and leading and trailing spaces. Each must
    // be stored and found exactly as given.
    for (const char* name : {"O'Brien", "O", "x' OR '1'='1", " padded "})
        store.Insert(makeSet(QString::fromUtf8(name)));
    ASSERT_TRUE(store.Find(QStringLiteral("O'Brien")));
    EXPECT_EQ(store.Find(QStringLiteral("O'Brien"))->Name, QStringLiteral("O'Brien"));
    // Matching is exact: "O'" finds nothing, and deleting the name that looks like SQL removes
    // only its own row, which leaves two.
    EXPECT_FALSE(store.Find(QStringLiteral("O'")));
    EXPECT_EQ(store.Delete(QStringLiteral("O'Brien")), 1);
    EXPECT_EQ(store.Delete(QStringLiteral("x' OR '1'='1")), 1);
    EXPECT_EQ(names().size(), 2);
    EXPECT_TRUE(store.Find(QStringLiteral("O")));
    EXPECT_TRUE(store.Find(QStringLiteral(" padded ")));
}

TEST_F(OptionStore, PasswordsAreSealedUnderAPrivateKey)
{
    TOptionSetStore store(dm.cnnQuorvanePro);
    TStr_4720_Param_Result set = makeSet(QStringLiteral("a"));
    set.Block.Password = TextField(QStringLiteral("Zq7-clear-Pw"));
    store.Insert(set);
    // The raw column must be non-empty and must not contain any part of the clear text.
    const QString sealed = column(QStringLiteral("a"), QStringLiteral("o_Password"));
    EXPECT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains(QStringLiteral("Zq7")));
    // Nothing in the database file holds the clear password.
    dm.close();
    QFile db(Tdm_comm::databasePath());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_FALSE(db.readAll().contains("Zq7-clear-Pw"));
    dm.DataModuleCreate();

    const QFileInfo key(TOptionSecret::DefaultKeyPath());
    ASSERT_TRUE(key.exists());
    // No group or other permission bit may be set on the key file, and owner read must be.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(key.permissions() & others, QFile::Permissions());
    EXPECT_TRUE(key.permissions() & QFile::ReadOwner);
    EXPECT_EQ(FieldText(TOptionSetStore(dm.cnnQuorvanePro).Find(QStringLiteral("a"))->Block.Password),
              QStringLiteral("Zq7-clear-Pw"));

    // A row that cannot be opened (other key, tampered text) loads with an empty password.
    TOptionSecret other(dir.filePath(QStringLiteral("other.key")));
    qv::SqlQuery q(dm.cnnQuorvanePro, QStringLiteral("UPDATE Option_Result SET o_Password = :p"));
    q.bindRaw(QStringLiteral(":p"), other.Seal(QStringLiteral("abc"))).exec();
    auto found = TOptionSetStore(dm.cnnQuorvanePro).Find(QStringLiteral("a"));
    EXPECT_EQ(FieldText(found->Block.Password), QString());
    EXPECT_EQ(FieldText(found->Block.UserName), QStringLiteral("user"));
    // A value damaged by hand must also load with an empty password instead of throwing.
    q.setSql(QStringLiteral("UPDATE Option_Result SET o_Password = 'sb1:@@@'"));
    q.exec();
    EXPECT_EQ(FieldText(TOptionSetStore(dm.cnnQuorvanePro).Find(QStringLiteral("a"))->Block.Password),
              QString());
}

TEST_F(OptionStore, APasswordThatCannotBeSealedWritesNothing)
{
    // The key path lies in a directory that does not exist, so sealing fails and Insert throws
    // before any row is written.
    TOptionSetStore store(dm.cnnQuorvanePro, TOptionSecret(dir.filePath(QStringLiteral("missing/dir/key"))));
    EXPECT_THROW(store.Insert(makeSet(QStringLiteral("a"))), std::runtime_error);
    EXPECT_TRUE(list().empty());
    // A damaged key file is refused, not replaced.
    QFile bad(TOptionSecret::DefaultKeyPath());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("short");
    bad.close();
    EXPECT_THROW(TOptionSetStore(dm.cnnQuorvanePro).Insert(makeSet(QStringLiteral("b"))), std::runtime_error);
    EXPECT_TRUE(list().empty());
}

TEST_F(OptionStore, AFailedListingKeepsTheSetsReadBeforeIt)
{
    TOptionSetStore store(dm.cnnQuorvanePro);
    const QDateTime t0(QDate(2026, 12, 1), QTime(9, 0, 0));
    store.Insert(makeSet(QStringLiteral("new"), t0.addSecs(60)));
    store.Insert(makeSet(QStringLiteral("bad"), t0));
    // A non-numeric VPI makes the older row fail to read. The rows come newest first, so "new" is
    // already in `out` when List throws.
    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("UPDATE Option_Result SET o_vpi = 'x' WHERE o_RecordName = 'bad'"));
    q.exec();
    std::vector<TStr_4720_Param_Result> out;
    EXPECT_THROW(store.List(out), qv::DbError);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Name, QStringLiteral("new"));
}

} // namespace
