// The function texts that records are stored with match the names the
// opening compares them with: the seed vocabulary, and a record stored by the
// link's record writer and listed by the browser, in either language.
#include "PageFunc.h"
#include "browser_fixture.h"
#include "link_globals.h"
#include "record_browser.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "u_dataview.h"
#include "u_parse.h"
#include "u_upload_areas.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;
using opening_fakes::RecordingLoaders;

// The tests set the parser's globals; resetting them before the base TearDown keeps the next test
// from inheriting a machine type or byte order.
class OpeningData : public browser_fixture::BrowserDatabase {
  protected:
    void TearDown() override
    {
        MachineType = 0;
        ByteOrder = 0;
        Ttest_machine_inf = {};
        BrowserDatabase::TearDown();
    }
};

// For each language, each table's Code_Def rows in that language's column must equal the name
// function for codes 0 up to the table's count. A code whose name is empty must have no row.
TEST_F(OpeningData, SeedFunctionNamesAreTheVocabulary)
{
    const struct {
        const char* table;
        QString (*name)(int, const QString&);
        int codes;
    } tables[] = {
        {"Detail_QV4830_Struct", &TSpecialValue::E1FunctionName, 14},
        {"Detail_QV4730_Struct", &TSpecialValue::AdslFunctionName, 3},
        {"Detail_QV4720_Struct", &TSpecialValue::Adsl2FunctionName, 2},
    };
    const struct {
        const char* language;
        const char* column;
    } languages[] = {{"RUSSIAN", "Chinese_desc"}, {"ENGLISH", "english_desc"}};
    for (const auto& language : languages) {
        LanguageName = S(language.language);
        for (const auto& t : tables) {
            std::map<int, QString> stored;
            qv::SqlQuery q(db(), S("select Field_Value, %1 as text from Code_Def where Table_Name=:T and "
                                   "Field_Name='S_Function_type'")
                                     .arg(QLatin1String(language.column)));
            for (q.bindRaw(S("T"), S(t.table)).open(); !q.eof(); q.next())
                stored[static_cast<int>(q.toInt(S("Field_Value")))] = q.value(S("text")).toString();
            for (int code = 0; code < t.codes; ++code) {
                // The name is asked for with an empty second argument.
                const QString name = t.name(code, {});
                if (name.isEmpty())
                    EXPECT_EQ(stored.count(code), 0u) << t.table << " " << code;
                else
                    EXPECT_EQ(stored[code], name) << t.table << " " << code << " " << language.language;
            }
            // A stored code at or beyond the table's count means the seed holds a function that
            // the name function cannot name.
            for (const auto& [code, text] : stored)
                EXPECT_LT(code, t.codes) << t.table << " " << text.toStdString();
        }
    }
}

// A termination record as the analyser uploads it: name, function 0, start
// and stop times, one hour.
void PutTerminationRecord(TRecordSlots& area)
{
    // Slot 0 is zeroed over the record's full 984 bytes, so every field the parser reads beyond
    // the ones set here is zero.
    area.Reset();
    std::uint8_t* p = area.Slot[0].data();
    std::memset(p, 0, 984);
    std::memcpy(p, "Line A", 6);
    const std::uint8_t start[] = {11, 3, 5, 9, 7, 2};
    const std::uint8_t stop[] = {11, 3, 5, 10, 7, 2};
    // Start and stop times are six bytes each, at offsets 372 and 378. They differ only in the
    // fourth byte, by one.
    std::memcpy(p + 372, start, 6);
    std::memcpy(p + 378, stop, 6);
    p[384] = 0x10; // 3600 s, little-endian
    p[385] = 0x0E;
    // Received and ReceivedCount mark one slot of 984 bytes as filled, which is what WriteRecords
    // saves from.
    area.Received[0] = 984;
    area.ReceivedCount = 1;
}

TEST_F(OpeningData, AnUploadedE1RecordOpensItsWindowInEitherLanguage)
{
    // MachineType and ByteOrder must be set before parsing; TearDown resets both.
    MachineType = 34;
    ByteOrder = 2;
    auto area = std::make_unique<TRecordSlots>();
    auto graphs = std::make_unique<TGraphSlots>();
    graphs->Reset();
    PutTerminationRecord(*area);
    ASSERT_EQ(GetParse().WriteRecords(34, TUploadPass::First, *area, *graphs, 1).Saved, 1);

    // The record is written once and then listed and opened in both languages. The function text
    // read from the list differs by language, yet it must reach the same loader and window.
    for (const char* language : {"RUSSIAN", "ENGLISH"}) {
        LanguageName = S(language);
        const TFindResult list = record_browser::DefaultListQuery(DescKey(), 34, 0);
        qv::SqlQuery q(db(), list.sql);
        list.bindTo(q);
        q.open();
        ASSERT_FALSE(q.eof()) << language;
        const QStringList names = q.fieldNames();
        const QString bianh = q.value(names[0]).toString();
        const QString function = q.value(names[record_browser::kFunctionColumn]).toString();
        // The list query is closed before the opener uses the same database.
        q.close();

        RecordingHost host;
        RecordingLoaders loaders;
        const TRecordLoaders registry = loaders.make();
        TRecordOpener opener(db(), registry, host);
        opener.Open(bianh, function);
        EXPECT_EQ(loaders.runs, QStringList{S("Detail_QV4830_Struct")}) << language;
        EXPECT_EQ(host.opened(), QStringList{S("open TDetail_QV4830_TERMINALFrm")})
            << language << " " << function.toStdString();
        // The name written into the slot must come back through the loaded record.
        EXPECT_EQ(TPublicInfo.record_name, S("Line A")) << language;
    }
}

} // namespace
