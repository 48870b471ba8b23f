/*
 * Tests the trait report through its Run entry point, with the result and shared records filled in
 * SetUp. The cases cover settings slot rows by function code and slot count, the eleven-character
 * item string, and the level, noise and crosstalk blocks. They also cover chart pictures taken
 * from the picture folder and then deleted, page breaks before the footer row, and the E1 page
 * with its slot maps, error kinds and alarm rows. Each test clears the control first and reads
 * cells back by column and row. run() returns the TReportError message, or an empty string when
 * the run ends without error.
 */
#include "message_box.h"
#include "report_windows.h"
#include "templated_fixture.h"
#include "trait_report.h"

#include <vector>

namespace {

using qv::reports::TReportError;

// The exact message the report is expected to throw when the test-item string is not eleven
// characters long.
const QString kItemsLengthError = S("长度错误，长度必须11，检查上下位到底那里出错");
// First columns of the six template zones; kZoneEnds holds the last column of each, so zone 1
// spans columns 1-5 and zone 6 spans columns 30-36.
constexpr int kZones[] = {1, 6, 13, 18, 25, 30};
constexpr int kZoneEnds[] = {5, 12, 17, 24, 29, 36};

class TraitReportTest : public TemplatedReportTest {
  protected:
    void SetUp() override
    {
        TemplatedReportTest::SetUp();
        // Records are cleared in both SetUp and TearDown so that no field set by one test leaks
        // into the next.
        dv::ClearRecord(TStr_4710_result);
        dv::ClearRecord(TShareData);
        openRecord(QStringLiteral("20240507002"), 17);
        TPublicInfo.model_name = QStringLiteral("QV4710");
        TSetInfo.function_type = QStringLiteral("A-A");
        // Each shared text is named after its index (s0, s1, ...), so a cell's text shows which
        // slot was written there.
        for (std::size_t i = 0; i < TShareData.texts.size(); ++i)
            TShareData.texts[i] = QStringLiteral("s%1").arg(i);
        for (std::size_t i = 0; i < TStr_4710_result.item_titles.size(); ++i)
            TStr_4710_result.item_titles[i] = QStringLiteral("item%1").arg(i);
        // Eleven zeros: the accepted length with no item selected, so no result blocks appear
        // unless a test sets one.
        TStr_4710_result.test_items = QStringLiteral("00000000000");
        TStr_4710_result.e_Freq_value = QStringLiteral("1020");
        TStr_4710_result.base_frequency = QStringLiteral("1020 Hz");
        TStr_4710_result.noise_values = QStringLiteral("0,-65.2,0");
    }
    void TearDown() override
    {
        dv::ClearRecord(TStr_4710_result);
        dv::ClearRecord(TShareData);
        TemplatedReportTest::TearDown();
    }
    // Sets the function code, the slot count and the item string, the three inputs that choose the
    // settings and results layout.
    void channel(int function, int count, const char* items)
    {
        TStr_4710_result.test_funciotn = function;
        TShareData.count = static_cast<std::uint8_t>(count);
        TStr_4710_result.test_items = QString::fromLatin1(items);
    }
    // Runs the report as the generic window does; the message of the error
    // it ends with, empty when it ends well.
    QString run()
    {
        // Built and run as the generic window does, with the record's machine type and the result
        // record's function code.
        qv::reports::TReport_Trait report(&cell);
        try {
            report.Run(TPublicInfo.machine_type, TStr_4710_result.test_funciotn);
        } catch (const TReportError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // Slots first..first+5 in the zones of the row, in the value font.
    void expectSlotRow(int row, int first, int sheet = 0)
    {
        for (int z = 0; z < 6; ++z) {
            EXPECT_EQ(text(kZones[z], row, sheet), QStringLiteral("s%1").arg(first + z)) << "row " << row;
            EXPECT_EQ(block(kZones[z], row, sheet), span(kZones[z], row, kZoneEnds[z], row));
            EXPECT_EQ(fontOf(kZones[z], row, sheet), S("Arial TUR"));
            EXPECT_EQ(at(kZones[z], row, sheet).fontSize, 9);
            EXPECT_EQ(at(kZones[z], row, sheet).alignment, 33);
        }
    }
    bool hasAnywhere(const QString& t) const
    {
        // Searches every sheet, since some items move onto a second page.
        for (int s = 0; s < cell.GetSheetCount(); ++s)
            if (has(t, s))
                return true;
        return false;
    }
};

TEST_F(TraitReportTest, SettingsSlotsAndPortBlocksByFunctionCode)
{
    // Port rows from row 8: a negative entry is the sub-title of that slot,
    // any other the row of six slots from it.
    struct Case {
        int function;
        int count;
        std::vector<int> rows;
    } cases[] = {
        {0, 30, {-48, 18, -49, 24}},
        {4, 30, {-48, 18, -49, 24}},
        {1, 48, {-48, 18, -49, 24, 30, 36, 42}},
        {5, 24, {-48, 18, -49}},
        {2, 42, {-49, 24, 30, 36, -48, 18}},
        {6, 24, {-49, -48, 18}},
        {3, 42, {-48, 18, 24, 30, 36}},
        {7, 36, {-48, 18, 24, 30}},
        {3, 18, {-48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        SCOPED_TRACE(c.count);
        cell.Clear();
        channel(c.function, c.count, "00000000000");
        ASSERT_EQ(run(), QString());
        // The settings title sits on row 4, where NewPage left the cursor, in the 12-point title
        // font.
        EXPECT_EQ(text(1, 4), S("Настройки:"));
        EXPECT_EQ(fontOf(1, 4), S("Arial TUR"));
        EXPECT_EQ(at(1, 4).fontSize, 12);
        EXPECT_EQ(at(1, 4).fontStyle, 2);
        // Rows 5-7 always hold slots 0-17, whatever the function code.
        for (int row = 5; row <= 7; ++row)
            expectSlotRow(row, (row - 5) * 6);
        // Port rows follow from row 8 in the case's order; for example code 2 with 42 slots gives
        // sub-title 49, slots 24-41 in three rows, sub-title 48, then slots 18-23.
        int row = 8;
        for (int entry : c.rows) {
            if (entry < 0)
                EXPECT_EQ(text(1, row), QStringLiteral("s%1").arg(-entry)) << "row " << row;
            else
                expectSlotRow(row, entry);
            ++row;
        }
        // The results title comes directly after the last port row.
        EXPECT_EQ(text(1, row), S("Результаты:"));
        EXPECT_EQ(at(1, row).fontSize, 12);
        // No item: the rest of the page one block above the sign-off block.
        EXPECT_EQ(block(1, row + 1), span(1, row + 1, 36, 37));
        // The sign-off block starts on row 38 of the only page.
        EXPECT_EQ(text(1, 38), S("Имя проекта:"));
        EXPECT_EQ(cell.GetSheetCount(), 1);
    }
}

TEST_F(TraitReportTest, TestItemsOtherThanElevenCharactersEndTheRunAfterTheSettings)
{
    // Strings of 10, 12 and 0 characters all fail the length check.
    for (const char* items : {"1100000000", "110000000000", ""}) {
        cell.Clear();
        channel(0, 30, items);
        EXPECT_EQ(run(), kItemsLengthError) << items;
        // Code 0 with 30 slots ends its port rows at row 11 with slots 24-29, which shows the
        // settings are written before the check.
        expectSlotRow(11, 24);
        EXPECT_EQ(text(1, 12), S("Результаты:"));
        // Nothing follows the results title and there is no sign-off block, because the error ends
        // the run.
        EXPECT_EQ(text(1, 13), QString());
        EXPECT_FALSE(has(S("Имя проекта:")));
    }
}

TEST_F(TraitReportTest, LevelNoiseAndCrosstalkBlocks)
{
    struct Case {
        const char* items;
        const char* values;
        const char* title;
        // Row 14, zones 1-6, then row 15 zones 1-2 (level blocks).
        std::vector<const char*> row14;
        std::vector<const char*> row15;
        int mergedFrom; // the empty rest of the block's last row
    } cases[] = {
        {"10000000000",
         "-10.0,-10.5,1",
         "item0",
         {"Уровень передатчика:", "-10.0 dBm0", "Частота передатчика:", "1020 Hz",
          "Результаты теста:", "-10.5 dBm0"},
         {"结果分析：", "Within The Mask"},
         13},
        // Missing values leave their cells empty.
        {"10000000000",
         "-10.0",
         "item0",
         {"Уровень передатчика:", "-10.0 dBm0", "Частота передатчика:", "1020 Hz", "Результаты теста:", ""},
         {"结果分析：", ""},
         13},
        {"10000000000",
         "",
         "item0",
         {"Уровень передатчика:", "", "Частота передатчика:", "1020 Hz", "Результаты теста:", ""},
         {"结果分析：", ""},
         13},
        {"00000100000",
         "-60,-70.5,0",
         "item5",
         {"Уровень передатчика:", "-60 dBm0", "Частота передатчика:", "1020 Hz",
          "Результаты теста:", "-70.5 dBm0"},
         {"结果分析：", "Exceed The Mask"},
         13},
        {"00001000000",
         "0,-65.2,0",
         "item4",
         {"Результаты теста:", "-65.2 dBm0p", "结果分析：", "Exceed The Mask"},
         {},
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        cell.Clear();
        channel(0, 30, c.items);
        // Only one item is selected per case, and the same value string feeds level, crosstalk and
        // noise, so the selected item reads it whichever kind it is.
        TStr_4710_result.level_values = S(c.values);
        TStr_4710_result.crosstalk_values = S(c.values);
        TStr_4710_result.noise_values = S(c.values);
        ASSERT_EQ(run(), QString());
        // The item title is on row 13, right after the results title for code 0 with 30 slots.
        EXPECT_EQ(text(1, 13), S(c.title));
        for (std::size_t z = 0; z < c.row14.size(); ++z)
            EXPECT_EQ(text(kZones[z], 14), S(c.row14[z])) << "zone " << z + 1;
        for (std::size_t z = 0; z < c.row15.size(); ++z)
            EXPECT_EQ(text(kZones[z], 15), S(c.row15[z])) << "zone " << z + 1;
        // Level blocks use two rows and the noise block one; mergedFrom is the first column after
        // the last filled zone (13 after two zones, 25 after four).
        const int lastRow = c.row15.empty() ? 14 : 15;
        EXPECT_EQ(block(c.mergedFrom, lastRow), span(c.mergedFrom, lastRow, 36, lastRow));
    }
}

TEST_F(TraitReportTest, ChartPicturesArePlacedThenDeletedAndBreakThePageWhenTheyDoNotFit)
{
    // The row cursor before item 2's picture: 30 with the A-A settings, 31
    // with the D-D ones of 42 slots.
    struct Case {
        int function;
        int count;
        int item1Row;
        int item2Sheet;
        int item2Row;
    } cases[] = {{0, 30, 16, 0, 30}, {3, 42, 17, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        cell.Clear();
        // Items 0, 1 and 2 are selected; items 1 and 2 each take one picture, red and blue, so the
        // placed images can be told apart.
        channel(c.function, c.count, "11100000000");
        SavePicture(QStringLiteral("Pic002.bmp"), Qt::red);
        SavePicture(QStringLiteral("Pic003.bmp"), Qt::blue);
        ASSERT_EQ(run(), QString());
        // Both picture files are deleted once placed.
        EXPECT_FALSE(PictureExists(QStringLiteral("Pic002.bmp")));
        EXPECT_FALSE(PictureExists(QStringLiteral("Pic003.bmp")));

        const int first = at(1, c.item1Row).image;
        ASSERT_GE(first, 0);
        EXPECT_EQ(cell.book().images[std::size_t(first)].pixelColor(1, 1), QColor(Qt::red));
        // Each picture merges columns 1-36 over 14 rows from its start row, for example rows 16
        // through 29 in the first case.
        EXPECT_EQ(block(1, c.item1Row), span(1, c.item1Row, 36, c.item1Row + 13));
        const int second = at(1, c.item2Row, c.item2Sheet).image;
        ASSERT_GE(second, 0);
        EXPECT_EQ(cell.book().images[std::size_t(second)].pixelColor(1, 1), QColor(Qt::blue));
        EXPECT_EQ(block(1, c.item2Row, c.item2Sheet), span(1, c.item2Row, 36, c.item2Row + 13));
        if (c.item2Sheet == 1)
            EXPECT_EQ(block(1, 31, 0), span(1, 31, 36, 43)); // the rest of the first page
        // Both end at row 44 or above the sign-off block of the second page.
        EXPECT_EQ(cell.GetSheetCount(), 2);
        // The sign-off block appears on the second sheet only.
        EXPECT_EQ(text(1, 38, 1), S("Имя проекта:"));
        EXPECT_FALSE(has(S("Имя проекта:"), 0));
        EXPECT_EQ(text(1, 44, 1), S("Страница 2  из 2"));
    }
}

TEST_F(TraitReportTest, MissingChartPictureEndsTheRunAndKeepsWhatWasPlaced)
{
    // Items 1 and 2 are selected but only Pic002 exists, so the second picture fails to load.
    channel(0, 30, "01100000000");
    SavePicture(QStringLiteral("Pic002.bmp"));
    EXPECT_EQ(run(), S("load bitmap error!"));
    // The first picture is placed on row 13, and its file is deleted before the failure.
    EXPECT_GE(at(1, 13).image, 0);
    EXPECT_FALSE(PictureExists(QStringLiteral("Pic002.bmp")));
    EXPECT_EQ(pictureCount(0), 1);
    EXPECT_FALSE(has(S("Имя проекта:")));

    // A file that is not a picture fails the same way.
    cell.Clear();
    // A file under the picture name with non-image content fails the same way as a missing one.
    QFile bad(DetailPicturePath(QStringLiteral("Pic002.bmp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a bitmap");
    bad.close();
    EXPECT_EQ(run(), S("load bitmap error!"));
}

TEST_F(TraitReportTest, BlocksThatWouldReachTheFooterRowStartANewPage)
{
    // D-A settings of 42 slots put the results title on row 14; items 1 and
    // 2 then leave the row cursor at 43.
    for (const char* items : {"01101000000", "01100100000"}) {
        SCOPED_TRACE(items);
        cell.Clear();
        // Code 2 with 42 slots leaves the cursor at row 43 after items 1 and 2, so the next block
        // cannot fit above the footer.
        channel(2, 42, items);
        SavePicture(QStringLiteral("Pic002.bmp"));
        SavePicture(QStringLiteral("Pic003.bmp"));
        ASSERT_EQ(run(), QString());
        EXPECT_GE(at(1, 29).image, 0);
        // Row 43 of the first page is merged and left empty, and the next selected item begins on
        // row 4 of page two.
        EXPECT_EQ(block(1, 43, 0), span(1, 43, 36, 43));
        EXPECT_EQ(text(1, 43, 0), QString());
        // items[4] is '1' only in the first string, which selects item 4 (noise); the second
        // string selects item 5, a level block.
        const bool noise = items[4] == '1';
        EXPECT_EQ(text(1, 4, 1), noise ? S("item4") : S("item5"));
        EXPECT_EQ(text(1, 5, 1), noise ? S("Результаты теста:") : S("Уровень передатчика:"));
        EXPECT_EQ(text(1, 44, 0), S("Страница 1  из 2"));
    }
}

TEST_F(TraitReportTest, GroupDelayItemsFollowTheRecordsMachineType)
{
    // With machine types 17 and 100, items 9 and 10 are left out even though all eleven items are
    // selected.
    for (int type : {17, 100}) {
        SCOPED_TRACE(type);
        cell.Clear();
        TPublicInfo.machine_type = type;
        channel(0, 30, "11111111111");
        // Six pictures are saved, one per chart item the report places; the count below expects
        // all six on the sheets.
        for (const char* name :
             {"Pic002.bmp", "Pic003.bmp", "Pic004.bmp", "Pic007.bmp", "Pic008.bmp", "Pic009.bmp"})
            SavePicture(S(name));
        ASSERT_EQ(run(), QString());
        EXPECT_FALSE(hasAnywhere(S("item9")));
        EXPECT_FALSE(hasAnywhere(S("item10")));
        EXPECT_TRUE(hasAnywhere(S("item5")));
        int pictures = 0;
        for (int s = 0; s < cell.GetSheetCount(); ++s)
            pictures += pictureCount(s);
        EXPECT_EQ(pictures, 6);
        // No generic picture file is left after the run.
        for (const QString& name : qv::reports::GenericPictureNames())
            EXPECT_FALSE(PictureExists(name)) << name.toStdString();
    }

    // A record of another model shows both; the group-delay line is one row
    // of spans.
    cell.Clear();
    // Machine type 0 includes items 9 and 10, and only those two are selected here.
    TPublicInfo.machine_type = 0;
    channel(0, 30, "00000000011");
    // Group-delay values: 1800 goes into the frequency span, 250.5 into the result span, and the
    // third value 1 gives the same analysis text as in the level cases.
    TStr_4710_result.group_delay_values = S("1800,250.5,1");
    SavePicture(QStringLiteral("Pic011.bmp"));
    qv::reports::TReport_Trait report(&cell);
    // Run is called directly, so a thrown error would fail the test instead of being returned as a
    // message.
    report.Run(17, 0);
    struct Span {
        int first, last;
        const char* text;
    } spans[] = {{1, 9, "item9"},
                 {10, 13, "Уровень передатчика:"},
                 {14, 18, "1800 Hz"},
                 {19, 22, "Результаты теста:"},
                 {23, 27, "250.5 μs"},
                 {28, 31, "结果分析："},
                 {32, 36, "Within The Mask"}};
    // The seven spans fill columns 1-36 of row 13 without a gap.
    for (const Span& s : spans) {
        EXPECT_EQ(text(s.first, 13), S(s.text));
        EXPECT_EQ(block(s.first, 13), span(s.first, 13, s.last, 13));
    }
    // The title is drawn in colour 0x000080 at 11 points, while the value at column 23 uses
    // another font.
    EXPECT_EQ(colorOf(at(1, 13).textColor), 0x000080u);
    EXPECT_EQ(fontOf(1, 13), S("Arial TUR"));
    EXPECT_EQ(at(1, 13).fontSize, 11);
    EXPECT_EQ(fontOf(23, 13), S("Microsoft Sans Serif"));
    EXPECT_EQ(at(23, 13).fontSize, 11);
    // The group-delay picture goes on the row below the span line.
    EXPECT_GE(at(1, 14).image, 0);
}

// The E1 page.

class TraitE1PageTest : public TraitReportTest {
  protected:
    void SetUp() override
    {
        TraitReportTest::SetUp();
        TSetInfo.function_type = S("Е1");
        auto& r = TStr_4710_result;
        // Function code 8 selects the E1 page.
        r.test_funciotn = 8;
        // Transmit map: slot 0 is '0' and slots 1-31 are '1'. The receive map is all zeros, which
        // gives the 31*64K and 0*64K bandwidths.
        r.es_tx_slot = S("0") + S("1").repeated(31);
        r.es_rx_slot = S("0").repeated(32);
        // This count exceeds 32 bits, and row 11 expects it printed in full.
        r.er_total_bits = 123456789012LL;
        r.er_total_bits4 = 4;
        r.er_efs = 7;
        r.er_cur_error_rate = 1.5;
        r.eR_Es = 11;
        r.eR_Es_Rate = 1;
        r.eR_Ses = 12;
        r.eR_Dm = 13;
        r.eR_Unava = 14;
        r.er_Line_frq = 2048000;
        r.eR_Signal_Loss = 21;
        r.er_ais = 22;
        r.eR_Pattern_Loss = 23;
        r.er_RM_ALM = 24;
        r.er_FRAME_LS = 25;
        r.er_RM_MF_ALM = 26;
        r.er_CAS_MF_LS = 27;
        r.er_CRC_MF_LS = 28;
    }
    void expectRow(int row, const std::vector<const char*>& zones, int sheet = 0)
    {
        for (std::size_t z = 0; z < zones.size(); ++z) {
            EXPECT_EQ(text(kZones[z], row, sheet), S(zones[z])) << "row " << row << " zone " << z + 1;
            EXPECT_EQ(fontOf(kZones[z], row, sheet), S("Arial TUR"));
        }
    }
};

TEST_F(TraitE1PageTest, UnframedRecordHasNoSlotRowsOneErrorBlockAndOneAlarmRow)
{
    // es_frame 4 gives no slot-map rows, one error block and a single alarm row.
    TStr_4710_result.es_frame = 4;
    TShareData.count = 18;
    ASSERT_EQ(run(), QString());
    for (int row = 5; row <= 7; ++row)
        expectSlotRow(row, (row - 5) * 6);
    // Row 8 is merged and empty, since 18 slots fit in rows 5-7.
    EXPECT_EQ(block(1, 8), span(1, 8, 36, 8));
    EXPECT_EQ(text(1, 9), S("Результаты:"));
    EXPECT_EQ(text(1, 10), S("Основной анализ:"));
    EXPECT_EQ(fontOf(1, 10), S("Arial TUR"));
    EXPECT_EQ(at(1, 10).fontSize, 10);
    EXPECT_EQ(at(1, 10).fontStyle, 2);
    expectRow(11, {"Ошибки:", "123456789012", "EFS:", "7", "Текущее значение ВЕR:", "1.500"});
    expectRow(12, {"Средняя скорость:", "0"});
    // Row 12 ends after two zones and is merged from column 13.
    EXPECT_EQ(block(13, 12), span(13, 12, 36, 12));
    EXPECT_EQ(text(1, 13), S("Анализ по G.821:"));
    expectRow(14, {"ES:", "11", "误块秒%：", "100%", "SES:", "12"});
    expectRow(15, {"SEBS%:", "0%", "DM:", "13", "DM%:", "0%"});
    expectRow(16, {"UAS:", "14", "UAS%:", "0%"});
    EXPECT_EQ(text(1, 17), S("Анализ сигнала:"));
    expectRow(18, {"Скорость линиина приеме:", "2048000 Hz", "Сдвиг частотыприемника:", "0 PPM"});
    EXPECT_EQ(text(1, 19), S("Секунды с сигналами об авариях:"));
    expectRow(20, {"Потеря сигнала:", "21", "AIS:", "22", "Потеря последовательности:", "23"});
    // After the single alarm row, rows 21-37 merge into one block, leaving row 38 for the
    // sign-off.
    EXPECT_EQ(block(1, 21), span(1, 21, 36, 37));
    for (const char* absent : {"Номертаймслота:", "БИТ:", "Удаленная ошибка:"})
        EXPECT_FALSE(has(S(absent))) << absent;
    EXPECT_EQ(text(1, 38), S("Имя проекта:"));
    EXPECT_EQ(cell.GetSheetCount(), 1);
}

TEST_F(TraitE1PageTest, Pcm31CrcRecordHasSlotMapFiveKindsAndEndsAlarmsWithCrcMultiframeLoss)
{
    // Frame 2 with 22 slots: row 8 holds s18-s21 and is merged from column 25.
    TStr_4710_result.es_frame = 2;
    TShareData.count = 22;
    ASSERT_EQ(run(), QString());
    expectRow(8, {"s18", "s19", "s20", "s21"});
    EXPECT_EQ(block(25, 8), span(25, 8, 36, 8));
    EXPECT_EQ(text(1, 9), S("Номертаймслота:"));
    EXPECT_EQ(text(6, 9), qv::reports::TReport_Trait::SlotNumberText());
    EXPECT_EQ(block(6, 9), span(6, 9, 36, 9));
    EXPECT_EQ(text(1, 10), S("Таймслотпередатчика:"));
    // F marks slot 0, then slots 1-9 take two-character marks and slots 10-31 three-character
    // ones, matching the widths of the slot numbers above them.
    EXPECT_EQ(text(6, 10), S("F ") + S("* ").repeated(9) + S("*  ").repeated(22));
    EXPECT_EQ(text(1, 11), S("Таймслотприемника:"));
    EXPECT_EQ(text(6, 11), S("F ") + S(". ").repeated(9) + S(".  ").repeated(22));
    expectRow(12, {"Полоса пропускания передатчика:", "31*64K", "Полоса пропускания приемника:", "0*64K"});
    EXPECT_EQ(block(25, 12), span(25, 12, 36, 12));
    const struct {
        int row;
        const char* title;
    } kinds[] = {{15, "БИТ:"}, {18, "FAS:"}, {21, "КОД"}, {24, "CRC4："}, {27, "E-BIT："}};
    for (const auto& k : kinds) {
        EXPECT_EQ(text(1, k.row), S(k.title));
        EXPECT_EQ(at(1, k.row).fontSize, 9);
        EXPECT_EQ(at(1, k.row).fontStyle, 2);
        EXPECT_EQ(text(1, k.row + 1), S("Ошибки:"));
    }
    // The error row of the fifth kind shows er_total_bits4.
    EXPECT_EQ(text(6, 28), S("4"));
    EXPECT_EQ(text(1, 36), S("Секунды с сигналами об авариях:"));
    // Frame 2 ends its alarm row with the CRC multiframe count 28.
    expectRow(38, {"Удаленная ошибка:", "24", "Потеря кадров:", "25", "Ошибка CRC MF:", "28"});
    // The sign-off block no longer fits: it goes on a page of its own.
    EXPECT_EQ(block(1, 39), span(1, 39, 36, 43));
    EXPECT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(text(1, 38, 1), S("Имя проекта:"));
}

TEST_F(TraitE1PageTest, AlarmRowsOfTheOtherFrames)
{
    // Rows after the alarm sub-title: the second row's zones 5-6, the third row.
    struct Case {
        int frame;
        bool crcKinds;
        std::vector<const char*> row2Rest;
        std::vector<const char*> row3;
        int row3MergedFrom; // 0: no third row
        int row2MergedFrom; // 0: the second row is full
    } cases[] = {
        {0, false, {"Удаленнаяошибка суперкадра:", "26"}, {"Потеря CAS MF:", "27"}, 13, 0},
        {1,
         true,
         {"Удаленнаяошибка суперкадра:", "26"},
         {"Потеря CAS MF:", "27", "Ошибка CRC MF:", "28"},
         25,
         0},
        {3, false, {}, {}, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        cell.Clear();
        TStr_4710_result.es_frame = c.frame;
        TShareData.count = 18;
        ASSERT_EQ(run(), QString());
        // Among these cases, the CRC4 and E-BIT kinds appear only for frame 1.
        EXPECT_EQ(has(S("CRC4：")), c.crcKinds);
        EXPECT_EQ(has(S("E-BIT：")), c.crcKinds);
        // Rows are found relative to the alarm title, because its row depends on the blocks above
        // it.
        const int title = find(S("Секунды с сигналами об авариях:")).y();
        ASSERT_GT(title, 0);
        EXPECT_EQ(text(1, title + 2), S("Удаленная ошибка:"));
        for (std::size_t i = 0; i < c.row2Rest.size(); ++i)
            EXPECT_EQ(text(kZones[4 + i], title + 2), S(c.row2Rest[i]));
        if (c.row2MergedFrom)
            EXPECT_EQ(block(c.row2MergedFrom, title + 2), span(c.row2MergedFrom, title + 2, 36, title + 2));
        for (std::size_t i = 0; i < c.row3.size(); ++i)
            EXPECT_EQ(text(kZones[i], title + 3), S(c.row3[i]));
        if (c.row3MergedFrom)
            EXPECT_EQ(block(c.row3MergedFrom, title + 3), span(c.row3MergedFrom, title + 3, 36, title + 3));
        EXPECT_FALSE(has(S("Ошибка CRC MF:")) && c.frame != 1);
    }
}

TEST_F(TraitE1PageTest, FrameTypeOutsideZeroToFourEndsTheRunKeepingThePage)
{
    // 5 and -1 lie outside 0-4; the page is still written through the alarm title before the error
    // ends the run.
    for (int frame : {5, -1}) {
        cell.Clear();
        TStr_4710_result.es_frame = frame;
        TShareData.count = 18;
        EXPECT_EQ(run(), S("frame type error!")) << frame;
        EXPECT_EQ(text(1, 4), S("Настройки:"));
        EXPECT_TRUE(has(S("Секунды с сигналами об авариях:")));
        EXPECT_FALSE(has(S("Имя проекта:")));
    }
}

TEST(TraitSlotTexts, NumbersMarksAndCounts)
{
    using qv::reports::TReport_Trait;
    // Numbers 0-31, each followed by one space.
    EXPECT_EQ(TReport_Trait::SlotNumberText(),
              S("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "));
    const QString ones = S("0") + S("1").repeated(31);
    struct Case {
        QString slotText;
        int frame;
        QString marks;
    } cases[] = {
        {ones, 0, S("F ") + S("* ").repeated(9) + S("*  ").repeated(6) + S("S  ") + S("*  ").repeated(15)},
        {ones, 1, S("F ") + S("* ").repeated(9) + S("*  ").repeated(6) + S("S  ") + S("*  ").repeated(15)},
        {ones, 2, S("F ") + S("* ").repeated(9) + S("*  ").repeated(22)},
        // Low slots: any other character is "."; high slots: nothing at all.
        {S("0x") + S("1").repeated(8) + S("02") + S("1").repeated(20), 3,
         S("F . ") + S("* ").repeated(8) + S(".  ") + S("*  ").repeated(20)},
        {ones.left(31), 0, QString()},
        {ones + S("0000"), 2, S("F ") + S("* ").repeated(9) + S("*  ").repeated(22)},
    };
    // Frames 0 and 1 mark slot 16 with S, while frame 2 marks it like any other slot. A string
    // shorter than 32 characters gives empty text, and characters past 32 are ignored.
    for (const Case& c : cases)
        EXPECT_EQ(TReport_Trait::SlotMarkText(c.slotText, c.frame), c.marks) << c.slotText.toStdString();

    // CountSlots counts '1' in the first 32 characters: 31 for ones, whose slot 0 is '0', and 32
    // for forty ones; strings under 32 characters count 0.
    EXPECT_EQ(TReport_Trait::CountSlots(ones), 31);
    EXPECT_EQ(TReport_Trait::CountSlots(ones.left(31)), 0);
    EXPECT_EQ(TReport_Trait::CountSlots(S("1").repeated(40)), 32);
    EXPECT_EQ(TReport_Trait::CountSlots(S("0").repeated(32)), 0);
}

TEST_F(TraitReportTest, GenericWindowRunsTheVfChannelReport)
{
    channel(0, 30, "01000000000");
    SavePicture(QStringLiteral("Pic002.bmp"));
    {
        // Records message boxes shown while the window exists, so the test can check that the run
        // showed none.
        qv::MessageRecorder messages;
        Tfrm_report w;
        w.show();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(w.Cell().cellText(1, 1, 0), S("QV4710 A-A Тест Отчет"));
        EXPECT_EQ(w.Cell().cellText(1, 4, 0), S("Настройки:"));
        EXPECT_GE(w.Cell().cell(1, 13, 0).image, 0);
        EXPECT_FALSE(PictureExists(QStringLiteral("Pic002.bmp")));
    }
    // Without the template the window says so and its sheet stays empty.
    QFile::remove(binPath("QVReport.bpl"));
    qv::MessageRecorder messages;
    Tfrm_report w;
    w.show();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("Can not find file"));
    // The control keeps one empty sheet, because the missing template throws before anything is
    // opened.
    EXPECT_EQ(w.Cell().GetSheetCount(), 1);
    EXPECT_TRUE(w.Cell().sheet(0)->cells.empty());
}

} // namespace
