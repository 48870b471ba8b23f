// The Ethernet record's summary loader on a program database: what it takes
// of the Detail_QV6620_Struct row, and the opening of the record's window.
#include "browser_fixture.h"
#include "qv6620_fixture.h"
#include "qv6620_summary.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "u_dataview.h"

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;
using namespace qv6620_fixture;

// The loader is asked for this table by name, and addDetail writes its rows.
const QString kTable = QStringLiteral("Detail_QV6620_Struct");

class Qv6620Summary : public browser_fixture::BrowserDatabase {
  protected:
    // The loader writes the global TStr_6620_result and the current record, so both are reset here
    // to keep one test's record from showing in the next.
    void TearDown() override
    {
        TStr_6620_result = {};
        GetDataView().ClearCurrentRecord();
        BrowserDatabase::TearDown();
    }
    // The values are bound as QVariants, so a test can store a null or wrongly typed column.
    void addDetail(const QString& bianh, const QVariant& functionType, const QVariant& result)
    {
        qv::SqlQuery q(db(), S("insert into Detail_QV6620_Struct(Bianh, s_function_type, r_result) "
                               "values (:B, :F, :R)"));
        q.bind(S("B"), bianh).bind(S("F"), functionType).bind(S("R"), result).exec();
    }
    void addName(int code, const char* chinese, const char* english)
    {
        // Any earlier name row for the code is deleted first, so the insert replaces it rather
        // than adding a second row for the same code.
        qv::SqlQuery(db(), S("delete from Code_Def where Table_Name='Detail_QV6620_Struct' "
                             "and Field_Name='S_Function_type' and Field_Value=:V"))
            .bind(S("V"), QString::number(code))
            .exec();
        qv::SqlQuery q(db(),
                       S("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, "
                         "english_desc) values ('Detail_QV6620_Struct', 'S_Function_type', :V, :C, :E)"));
        q.bind(S("V"), QString::number(code)).bindRaw(S("C"), S(chinese)).bindRaw(S("E"), S(english)).exec();
    }
    // The opener's error text is kept so that a test can check the message after a failed load.
    TLoadStatus load(const QString& bianh)
    {
        TRecordOpener opener(db(), loaders_, host_);
        const TLoadStatus status = opener.LoadRecordSummary(kTable, bianh);
        error_ = opener.ErrorText();
        return status;
    }

    const TRecordLoaders loaders_ = ProgramRecordLoaders();
    RecordingHost host_;
    QString error_;
};

// Record 1 fills all 4196 bytes, while record 2 stores only 1152. Loading 2 after 1 must leave
// bytes 1152 to 4195 at zero rather than holding the 0xA5 from the earlier record.
TEST_F(Qv6620Summary, AShorterImageLeavesNothingOfTheRecordBefore)
{
    Image rfc(20);
    for (std::size_t i = 0; i < 4196; ++i)
        rfc.u8(i, 0xA5);
    addDetail(S("1"), 20, rfc.bytes(4196));
    Image terminal(0);
    // The last stored byte, 1151, is marked so that a copy one byte short would fail the
    // comparison below.
    terminal.i32(kNetLink, 100000000).u8(1151, 0x5A);
    addDetail(S("2"), 0, terminal.bytes(1152));
    addName(0, "  以太网统计 ", " Traffic ");

    ASSERT_EQ(load(S("1")), TLoadStatus::Loaded);
    EXPECT_EQ(TStr_6620_result.function_type_code, 20);
    EXPECT_EQ(TStr_6620_result.result[4195], 0xA5);
    // No Code_Def row is added for code 20, yet the name is still found.
    EXPECT_EQ(TStr_6620_result.function_type, S("RFC2544")); // the shipped name

    ASSERT_EQ(load(S("2")), TLoadStatus::Loaded);
    EXPECT_EQ(TStr_6620_result.function_type_code, 0);
    // The stored Chinese name has blanks on both sides, and the loaded name is trimmed.
    EXPECT_EQ(TStr_6620_result.function_type, S("以太网统计"));
    EXPECT_EQ(TStr_6620_result.result, terminal.stored.result);
    for (std::size_t i = 1152; i < 4196; ++i)
        ASSERT_EQ(TStr_6620_result.result[i], 0) << i;

    // The language setting chooses english_desc on the next load. That name is trimmed too.
    LanguageName = S("ENGLISH");
    ASSERT_EQ(load(S("2")), TLoadStatus::Loaded);
    EXPECT_EQ(TStr_6620_result.function_type, S("Traffic"));
}

TEST_F(Qv6620Summary, ALongerImageIsCutAtTheRecordsLength)
{
    // The pattern i % 251 makes every position's byte differ from its near neighbours, so the
    // check below would catch a shifted copy.
    QByteArray blob(5000, '\0');
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = char(i % 251);
    addDetail(S("3"), 21, blob);
    ASSERT_EQ(load(S("3")), TLoadStatus::Loaded);
    EXPECT_EQ(TStr_6620_result.function_type_code, 21);
    for (std::size_t i = 0; i < 4196; ++i)
        ASSERT_EQ(TStr_6620_result.result[i], std::uint8_t(i % 251)) << i;
}

TEST_F(Qv6620Summary, MissingColumnsReadAsZeroAndABadTypeStopsTheOpening)
{
    // Null columns replace the earlier code 7 and the bytes of 1, leaving a record equal to a
    // default one with the type 0 name.
    addDetail(S("4"), QVariant(), QVariant());
    TStr_6620_result.function_type_code = 7;
    TStr_6620_result.result.fill(1);
    ASSERT_EQ(load(S("4")), TLoadStatus::Loaded);
    dv::TStr_6620_result type0;
    type0.function_type = S("Терминал"); // the shipped name of type 0
    EXPECT_EQ(TStr_6620_result, type0);

    // A text in s_function_type stops the opening with this message. A 64-bit value such as 1 <<
    // 40, which does not fit the code, fails as well.
    addDetail(S("5"), S("one"), QByteArray(4, '\1'));
    EXPECT_EQ(load(S("5")), TLoadStatus::Failed);
    EXPECT_EQ(error_, S("Запись не открыта: поле s_function_type не читается."));
    addDetail(S("6"), qint64(1) << 40, QByteArray());
    EXPECT_EQ(load(S("6")), TLoadStatus::Failed);

    // Bianh 7 was never added, which gives NoRow rather than Failed.
    EXPECT_EQ(load(S("7")), TLoadStatus::NoRow);
}

TEST_F(Qv6620Summary, TheRecordOpensTheWindowOfItsFunctionType)
{
    // The machine codes 30, 33, 40 and 41 vary, yet the window follows the function code alone.
    // Functions 0 and 21 both open the terminal window.
    const struct {
        const char* bianh;
        int machine;
        int function;
        const char* window;
    } cases[] = {
        {"20240507001", 30, 0, "open TDetail_QV6620_TerminalFrm"},
        {"20240507002", 33, 21, "open TDetail_QV6620_TerminalFrm"},
        {"20240507003", 30, 1, "open TDetail_QV6620_ThroughFrm"},
        {"20240507004", 33, 1, "open TDetail_QV6620_ThroughFrm"},
        {"20240507005", 30, 2, "open TDetail_QV6620_LoopbackFrm"},
        {"20240507006", 40, 7, "open TDetail_QV6620_BertFrm"},
        {"20240507007", 41, 8, "open TDetail_QV6620_JitterFrm"},
        {"20240507008", 30, 9, "open TDetail_QV6620_InterruptFrm"},
        {"20240507009", 33, 10, "open TDetail_QV6620_LoopbackdelayFrm"},
    };
    for (const auto& c : cases) {
        addRecord(S(c.bianh), c.machine, S("Ethernet"));
        addDetail(S(c.bianh), c.function, Image(c.function).bytes(1152));
        // A new host for each case means opened() holds only this record's window.
        RecordingHost host;
        TRecordOpener opener(db(), loaders_, host);
        opener.Open(S(c.bianh), S("Ethernet"));
        EXPECT_EQ(host.opened(), QStringList{S(c.window)}) << c.bianh;
        EXPECT_TRUE(host.messages().isEmpty()) << c.bianh;
        EXPECT_EQ(TPublicInfo.record_name, S("name ") + S(c.bianh));
    }
}

} // namespace
