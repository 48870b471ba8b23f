// The Ethernet report's body by function type, its settings block and the
// heading rule, and its place in the generic report window's class table.
#include "ethernet_report_fixture.h"
#include "report_dispatch.h"

namespace {

using namespace qv6620_fixture;
using qv::reports::GenericReportClass;
using qv::reports::ReportText;
namespace text = qv::reports::text;

// Each TEST_F below starts from the fixture's cell. Loops call cell.Clear() before each case, so
// the sheet counts and texts checked come from that case's run alone.
class Report6620Test : public EthernetReportTest {};

// Function types 3, 4, 5, 6, 11 and -1 have no builder, so the run still succeeds but writes only
// the header page. That page has the title, print time, report name and a "1 of 1" footer. It has
// no settings block, row 4 stays empty, and row 38 lacks the sign-off project name.
TEST_F(Report6620Test, FunctionTypesWithoutBuilderGiveTheHeaderPageAlone)
{
    // -1 is included so that a value outside every known function type is also shown to give the
    // bare header page.
    for (const int function : {3, 4, 5, 6, 11, -1}) {
        SCOPED_TRACE(function);
        cell.Clear();
        use(Image(function));
        EXPECT_EQ(run(), QString());
        ASSERT_EQ(cell.GetSheetCount(), 1);
        EXPECT_FALSE(text(1, 1).isEmpty()); // title
        EXPECT_EQ(text(1, 3), ReportText(text::kPrintTime));
        EXPECT_EQ(text(25, 3), ReportText(text::kReportName));
        EXPECT_EQ(text(1, 44), S("Страница 1  из 1"));
        EXPECT_FALSE(has(ReportText(text::kSettings)));
        EXPECT_EQ(text(1, 4), QString());
        // The project name at row 38 belongs to the sign-off block. Its absence here shows no body
        // was written.
        EXPECT_NE(text(1, 38), ReportText(text::kProjectName).trimmed());
    }
}

// Machine types outside the 6620 class get no body from the report. In the dispatch tables, 35
// sits in the QV4830 E1 group, 17 in the Trait class, and 0 in none.
TEST_F(Report6620Test, OtherMachineTypesGetNoBody)
{
    // 35 is an E1 model; the report writes nothing of its own for it.
    for (const int machine : {35, 17, 0}) {
        SCOPED_TRACE(machine);
        cell.Clear();
        use(Image(0), machine);
        EXPECT_EQ(run(), QString());
        EXPECT_EQ(cell.GetSheetCount(), 1);
        EXPECT_FALSE(has(ReportText(text::kSettings)));
    }
}

// For each supported function type on machine 30, row 4 holds the settings title. It is merged
// from column 1 through 36 and set in the font, size, style and alignment checked here. Row 5
// holds the three time zones and row 6 the function name passed to use().
TEST_F(Report6620Test, EverySupportedTypeOpensWithTheSettingsBlock)
{
    for (const int function : {0, 21, 1, 2, 7, 8, 9, 10}) {
        SCOPED_TRACE(function);
        cell.Clear();
        use(Image(function), 30, "Имя функции");
        EXPECT_EQ(run(), QString());
        EXPECT_EQ(text(1, 4), S("Настройки:"));
        EXPECT_EQ(block(1, 4), span(1, 4, 36, 4));
        EXPECT_EQ(fontOf(1, 4), S("Arial TUR"));
        EXPECT_EQ(at(1, 4).fontSize, 12);
        EXPECT_EQ(at(1, 4).fontStyle, 2);
        EXPECT_EQ(at(1, 4).alignment, 33);
        // A start and an end ten seconds apart give a total of 00:00:10.
        expectZones(5, {"Время начала:", "2024-05-07 08:00:00", "Время окончания:", "2024-05-07 08:00:10",
                        "Общее время:", "00:00:10"});
        expectZones(6, {"Функция:", "Имя функции"});
        // The body ends with the sign-off block and every sheet counts the pages.
        const int sheets = cell.GetSheetCount();
        // Sheets are counted from 0, so sheets - 1 is the last sheet. The sign-off block and the
        // final "n of n" footer must land there.
        EXPECT_EQ(text(1, 38, sheets - 1), ReportText(text::kProjectName).trimmed());
        EXPECT_EQ(text(1, 44, sheets - 1), qv::reports::PageFooterText(sheets, sheets));
    }
}

// HeadingFromLabel removes only the first ASCII colon and the first full-width colon, wherever
// each falls. "a:b:c" keeps its second colon as "ab:c". "x：y：" keeps its second full-width colon
// as "xy：". A label with neither colon, or an empty one, comes back unchanged.
TEST_F(Report6620Test, HeadingFromLabelDropsTheFirstColonOfEachKind)
{
    const struct {
        const char* label;
        const char* heading;
    } cases[] = {
        {"帧长度：", "帧长度"}, {"最小时延变化值", "最小时延变化值"},
        {"a:b：c", "abc"},      {"a:b:c", "ab:c"},
        {"x：y：", "xy："},     {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TReport6620::HeadingFromLabel(S(c.label)), S(c.heading)) << c.label;
}

// Every Ethernet model, 30, 33, 40 and 41, maps to the R6620 class. The catalog's factory for that
// class must return a non-empty factory that builds a TReport6620, while 35 maps to no class.
TEST_F(Report6620Test, GenericWindowRunsItForTheEthernetModels)
{
    const auto& catalog = qv::reports::ProgramReportCatalog();
    for (const int machine : {30, 33, 40, 41}) {
        SCOPED_TRACE(machine);
        ASSERT_EQ(qv::reports::GenericReportClassFor(machine), GenericReportClass::R6620);
        const auto factory = catalog.generic(GenericReportClass::R6620);
        ASSERT_TRUE(factory);
        // The object built by the factory lives only until the end of this full expression, which
        // is long enough for the dynamic_cast check.
        EXPECT_NE(dynamic_cast<TReport6620*>(factory(&cell).get()), nullptr);
    }
    EXPECT_EQ(qv::reports::GenericReportClassFor(35), GenericReportClass::None);

    // The window's test code is the record's function type.
    use(Image(9), 40);
    // GenericTestCode for machine 40 reads TStr_6620_result.function_type_code, so getting 9 shows
    // use() carried the image's function type into that record.
    EXPECT_EQ(qv::reports::GenericTestCode(40), 9);
}

} // namespace
