// The tables of the E1 result pages, without windows: the pager's page sets
// and captions, the basic-result rows of a running test and of a stored
// record, and the G.826, M.2100, signal and alarm-seconds rows, read from the
// analyses as a running test or a loaded record leaves them.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CG821Analysis.h"
#include "CG826Analysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "result_rows.h"
#include "russian_locale.h"
#include "scripted_seconds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Texts = std::vector<QString>;

// Collects one column of a table from top to bottom into a vector, so a whole column can be
// compared in one expectation; a table with no rows gives an empty vector, which is how the tests
// check for empty row sets.
Texts column(const ResultTable& t, int col)
{
    Texts out;
    for (int r = 0; r < t.RowCount(); ++r)
        out.push_back(t.Cell(r, col));
    return out;
}

// An error statistic whose seconds a test scripts: units, errors, and
// whether an alarm keeps the second from being error-free.
class ScriptedStat : public CErrorRateStat {
  public:
    // Stores the scripted units, errors and exclusion flag before calling OnSecond, because the
    // three overrides below read these fields during that call; setting them afterwards would
    // count the previous second's values.
    void second(std::uint32_t units, std::uint32_t errors, bool excluded = false)
    {
        units_ = units;
        errors_ = errors;
        excluded_ = excluded;
        OnSecond();
    }

  protected:
    void ReadUnits() override { SetUnits(units_); }
    void ReadErrors() override { SetErrors(errors_); }
    // An excluded second still counts toward the total seconds but not toward the error-free ones:
    // in the live-rows test, three clean seconds with one excluded give 2 error-free out of 4,
    // which shows as 50%.
    void CountSecond() override { CountUnless(excluded_); }

  private:
    std::uint32_t units_ = 0;
    std::uint32_t errors_ = 0;
    bool excluded_ = false;
};

class ResultRowsTest : public ScriptedSecondsTest {
  protected:
    // Opens the shared database and runs the body, which must report 1 for a successful insert,
    // then closes it. If Open fails, ASSERT_EQ returns from this helper at once, so neither the
    // body nor Close runs.
    template <class Body> void store(Body body)
    {
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_EQ(db.Open(), 1);
        EXPECT_EQ(body(db), 1);
        db.Close();
    }
    // Gives the block-error statistic as a singleton, so block totals set in one test stay set
    // until something resets them.
    CBlockErrorStat& blocks() { return CBlockErrorStat::GetInstance(); }
};

} // namespace

TEST(BasePager, FrameStructureChoosesThePagesAndTheirCaptions)
{
    struct Case {
        int frameType;
        std::vector<int> pageSlots;
        Texts captions;
    };
    // Frame type 0 has only the bit and code slots. Frame types 1 and 4 add FAS. Frame types 2 and
    // 3 show all five slots. Each caption's fraction is the page number over the page count.
    const Case cases[] = {
        {0, {0, 2}, {"BIT Ошибки(1/2)", "CODE Ошибки(2/2)"}},
        {1, {0, 1, 2}, {"BIT Ошибки(1/3)", "FAS Ошибки(2/3)", "CODE Ошибки(3/3)"}},
        {4, {0, 1, 2}, {"BIT Ошибки(1/3)", "FAS Ошибки(2/3)", "CODE Ошибки(3/3)"}},
        {2,
         {0, 1, 2, 3, 4},
         {"BIT Ошибки(1/5)", "FAS Ошибки(2/5)", "CODE Ошибки(3/5)", "CRC4 Ошибки(4/5)", "E-BIT Ошибки(5/5)"}},
        {3,
         {0, 1, 2, 3, 4},
         {"BIT Ошибки(1/5)", "FAS Ошибки(2/5)", "CODE Ошибки(3/5)", "CRC4 Ошибки(4/5)", "E-BIT Ошибки(5/5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameType);
        const BasePagerModel m(c.frameType);
        // ASSERT stops this case if the counts differ, so the per-page loop never indexes past the
        // expected vectors.
        ASSERT_EQ(m.PageCount(), static_cast<int>(c.pageSlots.size()));
        for (int page = 1; page <= m.PageCount(); ++page) {
            EXPECT_EQ(m.SlotOfPage(page), c.pageSlots[static_cast<std::size_t>(page - 1)]);
            EXPECT_EQ(m.Caption(page), c.captions[static_cast<std::size_t>(page - 1)]);
        }
        // Pages are numbered from 1, so page 0 and the page after the last both have no slot and
        // give -1.
        EXPECT_EQ(m.SlotOfPage(0), -1);
        EXPECT_EQ(m.SlotOfPage(m.PageCount() + 1), -1);
    }
    // Slots hold bit, FAS, code, CRC-4 and E-bit errors in this order.
    EXPECT_EQ((std::vector<int>{BasePagerModel::IndexOfSlot(0), BasePagerModel::IndexOfSlot(1),
                                BasePagerModel::IndexOfSlot(2), BasePagerModel::IndexOfSlot(3),
                                BasePagerModel::IndexOfSlot(4)}),
              (std::vector<int>{0, 2, 1, 3, 4}));
}

TEST(BasePager, PagingWrapsAroundTheSet)
{
    for (int frameType : {0, 1, 2}) {
        SCOPED_TRACE(frameType);
        BasePagerModel m(frameType);
        const int last = m.PageCount();
        // Going back from page 1 wraps to the last page, and going forward from the last wraps to
        // page 1.
        m.PreviousPage();
        EXPECT_EQ(m.CurrentPage(), last);
        m.NextPage();
        EXPECT_EQ(m.CurrentPage(), 1);
        // Starting on page 1, last minus 1 steps forward reach the last page without wrapping.
        for (int i = 1; i < last; ++i)
            m.NextPage();
        EXPECT_EQ(m.CurrentPage(), last);
        m.PreviousPage();
        EXPECT_EQ(m.CurrentPage(), last - 1);
    }
    // Outside the frame structures the number moves, with no set to show.
    BasePagerModel odd(7);
    odd.NextPage();
    EXPECT_EQ(odd.CurrentPage(), 2);
    EXPECT_EQ(odd.Caption(1), QString());
}

TEST(BasePager, VfChannelSetsHaveNoBitErrorsAndNoTitleUnframed)
{
    using Sets = BasePagerModel::Sets;
    struct Case {
        int frameType;
        std::vector<int> pageSlots;
        Texts captions;
    };
    // The VF-channel set is the normal set without slot 0: frame type 0, which had only bit and
    // code, keeps just code in HasSlot but gets no pages, and the others lose one page each.
    const Case cases[] = {
        {0, {}, {}},
        {1, {1, 2}, {"FAS Ошибки(1/2)", "CODE Ошибки(2/2)"}},
        {4, {1, 2}, {"FAS Ошибки(1/2)", "CODE Ошибки(2/2)"}},
        {2, {1, 2, 3, 4}, {"FAS Ошибки(1/4)", "CODE Ошибки(2/4)", "CRC4 Ошибки(3/4)", "E-BIT Ошибки(4/4)"}},
        {3, {1, 2, 3, 4}, {"FAS Ошибки(1/4)", "CODE Ошибки(2/4)", "CRC4 Ошибки(3/4)", "E-BIT Ошибки(4/4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameType);
        BasePagerModel m(c.frameType, Sets::VfChannel);
        ASSERT_EQ(m.PageCount(), static_cast<int>(c.pageSlots.size()));
        for (int page = 1; page <= m.PageCount(); ++page) {
            EXPECT_EQ(m.SlotOfPage(page), c.pageSlots[static_cast<std::size_t>(page - 1)]);
            EXPECT_EQ(m.Caption(page), c.captions[static_cast<std::size_t>(page - 1)]);
        }
        // The FAS sub-page opens, with or without a set; no bit-error sub-page.
        EXPECT_EQ(m.FirstSlot(), 1);
        EXPECT_FALSE(m.HasSlot(0));
        // HasSlot is checked even for frame type 0, whose page list is empty, so slot availability
        // does not depend on the pages built.
        for (int slot = 1; slot < BasePagerModel::kSlots; ++slot)
            EXPECT_TRUE(m.HasSlot(slot));
        // Paging is only tried when there is at least one page, since wrapping has nothing to land
        // on in an empty set.
        if (m.PageCount() > 0) {
            m.PreviousPage();
            EXPECT_EQ(m.CurrentPage(), m.PageCount());
            m.NextPage();
            EXPECT_EQ(m.CurrentPage(), 1);
        }
    }
    // The E1 pager keeps all five and opens on its bit errors.
    const BasePagerModel terminal(0);
    EXPECT_TRUE(terminal.HasSlot(0));
    EXPECT_EQ(terminal.FirstSlot(), 0);
    // Frame type 7 also opens on slot 0, even though it has no page set.
    EXPECT_EQ(BasePagerModel(7).FirstSlot(), 0);
}

TEST(BaseSubPageRows, LabelsOfTheLiveAndStoredLayouts)
{
    const QString errors = QStringLiteral("Ошибки"), efs = QStringLiteral("EFS"),
                  current = QStringLiteral("Тек.скорость ошибок"),
                  average = QStringLiteral("Ср. скорость ошибок"), eb = QStringLiteral("EB"),
                  bbe = QStringLiteral("BBE");
    struct Case {
        int index, frameType;
        bool live;
        Texts labels;
    };
    // Only index 0 with frame type 0 adds the EB and BBE rows. The same index with frame type 2
    // has none. A live table adds the current-rate row that a stored one leaves out.
    const Case cases[] = {
        {0, 0, true, {errors, efs, current, average, eb, bbe}},
        {0, 0, false, {errors, efs, average, eb, bbe}},
        {1, 0, true, {errors, efs, current, average}},
        {1, 0, false, {errors, efs, average}},
        {0, 2, true, {errors, efs, current, average}},
        {4, 3, false, {errors, efs, average}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.frameType << " " << c.live);
        const BaseSubPageRows rows(c.index, c.frameType, c.live);
        EXPECT_EQ(column(rows, 0), c.labels);
        // Every value cell of a freshly built table reads "0", before any Show call.
        EXPECT_EQ(column(rows, 1), Texts(c.labels.size(), QStringLiteral("0")));
    }
}

TEST_F(ResultRowsTest, LiveRowsCountRatesAndBlocks)
{
    ScriptedStat stat;
    // The first three seconds carry 2048000 units each with no errors. The fourth carries 1000
    // units with one error, so the totals are 6,145,000 units and 1 error.
    stat.second(2048000, 0);
    stat.second(2048000, 0);
    stat.second(2048000, 0, true); // an alarm second
    stat.second(1000, 1);
    blocks().SetTotalErroredBlocks(7);
    blocks().SetTotalBackgroundErrors(5000000000ull);

    BaseSubPageRows bit(0, 0, true);
    // The cells expected below come out as follows. The current rate is 1/1000 from the last
    // second. The average is 1/6,145,000, shown as 1.627e-07. Seven errored blocks and a
    // background total beyond 32 bits are printed exactly.
    bit.ShowLive(stat, blocks(), 0, 0);
    // 1 error in 6,145,000 bits on average.
    EXPECT_EQ(column(bit, 1), (Texts{"1", "50%", "1.000e-03", "1.627e-07", "7", "5000000000"}));
    // Seconds instead of the share; another mode leaves the cell as it was.
    bit.ShowLive(stat, blocks(), 0, 1);
    EXPECT_EQ(bit.Cell(1, 1), QStringLiteral("2"));
    // A fifth, error-free second makes 3 of 5 error-free, which shows as 60% in mode 0. It also
    // brings the current rate to zero, shown in exponent form.
    stat.second(1000, 0);
    bit.ShowLive(stat, blocks(), 0, 2);
    EXPECT_EQ(bit.Cell(1, 1), QStringLiteral("2"));
    bit.ShowLive(stat, blocks(), 0, 0);
    EXPECT_EQ(bit.Cell(1, 1), QStringLiteral("60%"));
    EXPECT_EQ(bit.Cell(2, 1), QStringLiteral("0.000e+00"));
}

// Error-free seconds as a share (fraction dropped, in single precision, so
// 29 of 100 is 29 %) or as a count.
TEST_F(ResultRowsTest, ErrorFreeSecondsByDisplayMode)
{
    struct Case {
        int errorFree, seconds, mode;
        const char* text;
    };
    // With no seconds at all, the share shows 0% rather than dividing by zero. Mode 2 leaves the
    // constructed "0" in place.
    const Case cases[] = {
        {3, 4, 0, "75%"}, {29, 100, 0, "29%"}, {3, 4, 1, "3"},
        {0, 0, 0, "0%"},  {5, 5, 0, "100%"},   {3, 4, 2, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.errorFree << "/" << c.seconds << " mode " << c.mode);
        ScriptedStat stat;
        for (int s = 0; s < c.seconds; ++s)
            stat.second(1000, s < c.errorFree ? 0 : 1);
        BaseSubPageRows rows(1, 0, true);
        rows.ShowLive(stat, CBlockErrorStat::GetInstance(), 0, c.mode);
        EXPECT_EQ(rows.Cell(1, 1), QString::fromUtf8(c.text));
    }
}

TEST_F(ResultRowsTest, StoredRowsTakeTheStoredRatios)
{
    ScriptedStat stat;
    // The restored totals override the single scripted second. On the code page, 5,000,000,000
    // errors over 1000 units give the average 5.000e+06. The stored average ratio 2.5e-6 is used
    // only on the bit page.
    stat.second(1000, 4); // 4e-3 over the totals
    stat.SetTotalErrors(5000000000ull);
    stat.SetErrorFreeSeconds(3);
    stat.SetStoredEfsRatio(0.75f);
    stat.SetStoredAvgRatio(2.5e-6f);
    blocks().SetTotalErroredBlocks(12);
    blocks().SetTotalBackgroundErrors(34);

    // The bit-error page shows the stored average, the others the one over
    // their restored totals; no current rate.
    BaseSubPageRows bit(0, 0, false);
    // In mode 0 the bit page shows the stored EFS ratio 0.75 as 75%, not the ratio of the scripted
    // seconds. Mode 1 on the code page shows the restored count 3.
    bit.ShowStored(stat, blocks(), 0, 0);
    EXPECT_EQ(column(bit, 1), (Texts{"5000000000", "75%", "2.500e-06", "12", "34"}));
    BaseSubPageRows code(1, 0, false);
    code.ShowStored(stat, blocks(), 0, 1);
    EXPECT_EQ(column(code, 1), (Texts{"5000000000", "3", "5.000e+06"}));
}

TEST_F(ResultRowsTest, NumbersKeepTheirPointUnderARussianLocale)
{
    // The locale object is kept alive for the whole test, so every number below is formatted while
    // the Russian locale is active. The expected cells still use a point, not a comma.
    const RussianLocale russian;
    ASSERT_TRUE(RussianLocale::Active()) << "no Russian locale could be made";
    ScriptedStat stat;
    stat.second(1000, 1);
    BaseSubPageRows rows(2, 1, true);
    // One second of 1000 units with one error gives both the current and the average rate as
    // 1.000e-03. The EFS share is 0%.
    rows.ShowLive(stat, blocks(), 1, 0);
    EXPECT_EQ(column(rows, 1), (Texts{"1", "0%", "1.000e-03", "1.000e-03"}));
    ScriptedStat idle;
    // A fresh statistic with no seconds gives a current rate of zero, still written with a point.
    rows.ShowLive(idle, blocks(), 1, 0);
    EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("0.000e+00"));
}

// Each index reads its own statistic of the basic analysis.
TEST_F(ResultRowsTest, IndexesReadTheirStatistics)
{
    // The five totals differ by one, so a wrong index-to-statistic mapping shows up as a wrong
    // total.
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    a.GetBitErrors().SetTotalErrors(10);
    a.GetCodeErrors().SetTotalErrors(11);
    a.GetFasErrors().SetTotalErrors(12);
    a.GetCrc4Errors().SetTotalErrors(13);
    a.GetEBitErrors().SetTotalErrors(14);
    // The index order here is bit, code, FAS, CRC4, E-bit, which differs from the slot order
    // checked by the pager test.
    const Texts prefixes{"BIT ", "CODE ", "FAS ", "CRC4 ", "E-BIT "};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(BaseSubPageRows::StatOf(a, index).GetTotalErrors(), 10u + static_cast<unsigned>(index));
        EXPECT_EQ(BaseSubPageRows::CaptionPrefix(index), prefixes[static_cast<std::size_t>(index)]);
    }
}

TEST_F(ResultRowsTest, G826RowsOfARunningTest)
{
    G826Rows rows;
    EXPECT_EQ(column(rows, 0), (Texts{"EBS", "SEBS", "BBE", "UAS"}));
    EXPECT_EQ(column(rows, 1), Texts(4, QStringLiteral("0")));
    EXPECT_EQ(column(rows, 2), Texts(4, QStringLiteral("0%")));
    // Ten available seconds, one of them errored by one block.
    CG826Analysis& g826 = CG826Analysis::GetInstance();
    g826.SetFrameType(0);
    g826.Reset();
    // One errored second out of ten available gives EBS 1 and the EBS percentage 10.0%. The other
    // percentages stay at 0.0% to one decimal.
    for (int s = 0; s < 10; ++s) {
        blockSecond(1000, s == 4 ? 1 : 0);
        g826.OnSecond();
    }
    rows.Show(g826, false);
    EXPECT_EQ(column(rows, 1), (Texts{"1", "0", "1", "0"}));
    EXPECT_EQ(column(rows, 2), (Texts{"10.0%", "0.0%", "0.0%", "0.0%"}));
}

TEST_F(ResultRowsTest, G826RowsOfAStoredRecord)
{
    G826AnalysisResultRow row;
    row.ES = 3;
    row.SES = 2;
    row.UnavailTime = 40;
    // A value above 32 bits checks that the stored BBE count is carried and printed without
    // truncation.
    row.BBE = 4294967301ull; // 2^32 + 5
    row.ESPercent = 0.25f;
    row.SESPercent = 0.125f;
    row.UnavailTimePercent = 0.5f;
    row.BBER = 0.001f;
    store([&](CDbAccess& db) { return db.InsertG826AnalysisResult(row, QStringLiteral("rec")); });
    CG826Analysis& g826 = CG826Analysis::GetInstance();
    // Loads the record just inserted under the same name. Passing true to Show makes it display
    // the loaded figures instead of the running ones.
    g826.Load(QStringLiteral("rec"));
    G826Rows rows;
    rows.Show(g826, true);
    EXPECT_EQ(column(rows, 1), (Texts{"3", "2", "4294967301", "40"}));
    // Stored fractions are multiplied by 100 and shown with one decimal. For example, BBER 0.001
    // shows as 0.1% in the BBE row.
    EXPECT_EQ(column(rows, 2), (Texts{"25.0%", "12.5%", "0.1%", "50.0%"}));
}

TEST(G821Rows, CountsAndOneDecimalPercentages)
{
    G821Rows rows;
    EXPECT_EQ(column(rows, 0), (Texts{"ES", "SES", "DM", "UAS"}));
    EXPECT_EQ(column(rows, 1), Texts(4, QStringLiteral("0")));
    EXPECT_EQ(column(rows, 2), Texts(4, QStringLiteral("0%")));
    G821Figures f;
    f.es = 8;
    f.esRatio = 8.0f / 800.0f;
    // The largest 32-bit unsigned value checks that the count is printed unsigned, not as a
    // negative number.
    f.ses = 4294967295u;
    f.sesRatio = 0.013f;
    f.dm = 1;
    f.dmRatio = 1.0f;
    f.uas = 0;
    rows.Show(f);
    EXPECT_EQ(column(rows, 1), (Texts{"8", "4294967295", "1", "0"}));
    // 8/800 gives 1.0%, and 0.013 rounds to 1.3%. A ratio of 1 shows 100.0%. A zero count still
    // shows 0.0% once figures are shown, unlike the initial "0%".
    EXPECT_EQ(column(rows, 2), (Texts{"1.0%", "1.3%", "100.0%", "0.0%"}));
}

TEST_F(ResultRowsTest, G821FiguresOfARunningTestAndOfAStoredRecord)
{
    // 8 errored seconds in 800 available ones.
    CG821Analysis& g821 = CG821Analysis::GetInstance();
    g821.Reset();
    for (int s = 0; s < 800; ++s) {
        // The first 8 of the 800 seconds carry two errors each, so 8 errored seconds over 800
        // gives 1.0%.
        patternSecond(kE1Bits, s < 8 ? 2 : 0);
        g821.OnSecond();
    }
    G821Rows rows;
    rows.Show(G821Figures::Read(g821, false));
    EXPECT_EQ(column(rows, 1), (Texts{"8", "0", "0", "0"}));
    EXPECT_EQ(column(rows, 2), (Texts{"1.0%", "0.0%", "0.0%", "0.0%"}));
    // A record: its counts, and its ratios as stored, not computed again.
    G821AnalysisResultRow row;
    row.ES = 5;
    row.SES = 2;
    row.UnavailTime = 30;
    row.ESPercent = 0.25f;
    row.SESPercent = 0.125f;
    row.DMPercent = 0.5f;
    row.UnavailTimePercent = 0.75f;
    store([&](CDbAccess& db) { return db.InsertG821AnalysisResult(row, QStringLiteral("rec")); });
    // The G.821 record is inserted under the same name as earlier records, but in a separate
    // table, and Read with true takes the stored percentages as they are.
    g821.Load(QStringLiteral("rec"));
    rows.Show(G821Figures::Read(g821, true));
    // Only the ES, SES and UAS counts are checked; the DM count cell is not compared.
    EXPECT_EQ(column(rows, 1)[0], QStringLiteral("5"));
    EXPECT_EQ(column(rows, 1)[1], QStringLiteral("2"));
    EXPECT_EQ(column(rows, 1)[3], QStringLiteral("30"));
    EXPECT_EQ(column(rows, 2), (Texts{"25.0%", "12.5%", "50.0%", "75.0%"}));
}

TEST_F(ResultRowsTest, M2100RowsShowBothEnds)
{
    M2100Rows rows;
    // The first row is a header: a blank label over the Tx and Rx column titles, followed by one
    // row per count.
    EXPECT_EQ(column(rows, 0), (Texts{"      ", "ES", "SES", "UAS"}));
    EXPECT_EQ(column(rows, 1), (Texts{"Tx", "0", "0", "0"}));
    EXPECT_EQ(column(rows, 2), (Texts{"Rx", "0", "0", "0"}));
    M2100AnalysisResultRow row;
    row.TxES = 1;
    row.TxSES = 2;
    // A value above the signed 32-bit range checks that the unavailable time is printed unsigned.
    row.TxUnavailTime = 4000000000u;
    row.RxES = 4;
    row.RxSES = 5;
    row.RxUnavailTime = 6;
    store([&](CDbAccess& db) { return db.InsertM2100AnalysisResult(row, QStringLiteral("rec"), 1); });
    CM2100Analysis& m2100 = CM2100Analysis::GetInstance1();
    m2100.Load(QStringLiteral("rec"));
    rows.Show(m2100);
    EXPECT_EQ(column(rows, 1), (Texts{"Tx", "1", "2", "4000000000"}));
    EXPECT_EQ(column(rows, 2), (Texts{"Rx", "4", "5", "6"}));
}

TEST_F(ResultRowsTest, SignalRowsWithAndWithoutSignal)
{
    SignalRows rows;
    EXPECT_EQ(column(rows, 0), (Texts{"Лин. скорость прием.", "Смещ.част.на приемн."}));
    EXPECT_EQ(column(rows, 1), (Texts{"0", "0"}));
    struct Case {
        std::uint32_t hz;
        float ppm;
        Texts cells;
    };
    // Below 10 Hz both cells read N/A, whatever the offset. At 10 Hz and above, the rate is shown
    // in Hz and the offset in PPM with one decimal; for example, -4.88 rounds to -4.9.
    const Case cases[] = {
        {2048000, 12.34f, {"2048000 Hz", "12.3 PPM"}},
        {2047990, -4.88f, {"2047990 Hz", "-4.9 PPM"}},
        {10, 0.0f, {"10 Hz", "0.0 PPM"}},
        {9, 12.34f, {"N/A", "N/A"}},
        {0, 65535.0f, {"N/A", "N/A"}},
    };
    CSignalAnalysis& signal = CSignalAnalysis::GetInstance1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        // Each case stores its own record name built from the rate, so a load never picks up an
        // earlier case's row.
        const QString name = QStringLiteral("rec%1").arg(c.hz);
        store([&](CDbAccess& db) {
            return db.InsertSignalAnalysisResult(SignalAnalysisResultRow{c.hz, c.ppm, 0}, name, 1);
        });
        signal.Load(name);
        rows.Show(signal);
        EXPECT_EQ(column(rows, 1), c.cells);
    }
}

TEST_F(ResultRowsTest, NotYetMeasuredSignalRowsStartAsNotAvailable)
{
    // Before any Show, the value cells read N/A instead of "0". With false, the table has only the
    // line-rate row, and Show fills just that row.
    SignalRows withOffset = SignalRows::NotYetMeasured(true);
    EXPECT_EQ(column(withOffset, 0), (Texts{"Лин. скорость прием.", "Смещ.част.на приемн."}));
    EXPECT_EQ(column(withOffset, 1), (Texts{"N/A", "N/A"}));
    SignalRows rateOnly = SignalRows::NotYetMeasured(false);
    EXPECT_EQ(column(rateOnly, 0), (Texts{"Лин. скорость прием."}));
    EXPECT_EQ(column(rateOnly, 1), (Texts{"N/A"}));

    CSignalAnalysis& signal = CSignalAnalysis::GetInstance1();
    store([&](CDbAccess& db) {
        return db.InsertSignalAnalysisResult(SignalAnalysisResultRow{2048010, 4.88f, 0}, QStringLiteral("r"),
                                             1);
    });
    signal.Load(QStringLiteral("r"));
    withOffset.Show(signal);
    rateOnly.Show(signal);
    EXPECT_EQ(column(withOffset, 1), (Texts{"2048010 Hz", "4.9 PPM"}));
    EXPECT_EQ(column(rateOnly, 1), (Texts{"2048010 Hz"}));
}

TEST(AlarmSecondsRows, RowsByFrameStructureAndPattern)
{
    const QString signal = QStringLiteral("Потеря сигнала"), ais = QStringLiteral("AIS"),
                  pattern = QStringLiteral("Потеря последовательности"),
                  slip = QStringLiteral("Проскальз. Часов"), remote = QStringLiteral("Удал. Ошибки"),
                  remoteMf = QStringLiteral("Удал. Ошибки MF"), frame = QStringLiteral("Потеря кадров"),
                  cas = QStringLiteral("Потеря CAS MF"), crc = QStringLiteral("Потеря CRC MF");
    struct Case {
        std::uint8_t frameType;
        std::int32_t pattern;
        Texts labels;
    };
    // With frame type 0, patterns 4, 5 and 7 drop the clock-slip row, while patterns 0, 3 and 8
    // keep it. The other frame types never show slip but add remote and frame rows that vary by
    // type.
    const Case cases[] = {
        {0, 0, {signal, ais, pattern, slip}},
        {0, 3, {signal, ais, pattern, slip}},
        {0, 8, {signal, ais, pattern, slip}},
        {0, 4, {signal, ais, pattern}},
        {0, 5, {signal, ais, pattern}},
        {0, 7, {signal, ais, pattern}},
        {1, 5, {signal, ais, pattern, remote, remoteMf, frame, cas}},
        {2, 0, {signal, ais, pattern, remote, remoteMf, frame, cas, crc}},
        {3, 0, {signal, ais, pattern, remote, frame, crc}},
        {4, 0, {signal, ais, pattern, remote, frame}},
        {7, 0, {signal, ais, pattern, remote}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.frameType) << " pattern " << c.pattern);
        const AlarmSecondsRows rows(c.frameType, c.pattern);
        EXPECT_EQ(column(rows, 0), c.labels);
        EXPECT_EQ(column(rows, 1), Texts(c.labels.size(), QStringLiteral("0")));
    }
}

TEST(VfAlarmSecondsRows, RowsByFrameStructureWithoutPatternLoss)
{
    const QString signal = QStringLiteral("Потеря сигнала"), ais = QStringLiteral("AIS"),
                  slip = QStringLiteral("Проскальз. Часов"), remote = QStringLiteral("Удал. Ошибки"),
                  remoteMf = QStringLiteral("Удал. Ошибки MF"), frame = QStringLiteral("Потеря кадров"),
                  cas = QStringLiteral("Потеря CAS MF"), crc = QStringLiteral("Потеря CRC MF");
    // Compared with AlarmSecondsRows, every set lacks the pattern-loss row, and frame type 0 keeps
    // the slip row.
    const std::pair<std::uint8_t, Texts> cases[] = {
        {0, {signal, ais, slip}},
        {1, {signal, ais, remote, remoteMf, frame, cas}},
        {2, {signal, ais, remote, remoteMf, frame, cas, crc}},
        {3, {signal, ais, remote, frame, crc}},
        {4, {signal, ais, remote, frame}},
    };
    for (const auto& [frameType, labels] : cases) {
        SCOPED_TRACE(int(frameType));
        const VfAlarmSecondsRows rows(frameType);
        EXPECT_EQ(column(rows, 0), labels);
        EXPECT_EQ(column(rows, 1), Texts(labels.size(), QStringLiteral("0")));
    }
}

// Each row shows its own counter: alarm k is set for k + 1 seconds.
TEST_F(ResultRowsTest, AlarmRowsReadTheirCounters)
{
    CLineStatus& status = CLineStatus::GetLineA();
    CAlarmStat stat(&status);
    // The setters are in counter order, so the k-th alarm is held for k seconds: signal loss 1,
    // clock loss 2, AIS 3, and so on up to remote MF 12.
    void (CLineStatus::*const setters[])(std::uint32_t) = {
        &CLineStatus::SetSignalLoss,  &CLineStatus::SetClockLoss,   &CLineStatus::SetAis,
        &CLineStatus::SetPatternLoss, &CLineStatus::SetErrors,      &CLineStatus::SetClockSlip,
        &CLineStatus::SetOctetLoss,   &CLineStatus::SetFrameLoss,   &CLineStatus::SetCrcMfLoss,
        &CLineStatus::SetCasMfLoss,   &CLineStatus::SetRemoteAlarm, &CLineStatus::SetRemoteMfAlarm,
    };
    int seconds = 1;
    for (auto set : setters) {
        (status.*set)(1);
        for (int s = 0; s < seconds; ++s)
            stat.OnSecond();
        (status.*set)(0);
        ++seconds;
    }
    // signal 1, AIS 3, pattern 4, slip 6, frame 8, CRC MF 9, CAS MF 10, remote 11, remote MF 12
    AlarmSecondsRows unframed(0, 0);
    unframed.Show(stat);
    EXPECT_EQ(column(unframed, 1), (Texts{"1", "3", "4", "6"}));
    AlarmSecondsRows pcm30crc(2, 0);
    pcm30crc.Show(stat);
    // The row order for frame type 2 is signal, AIS, pattern, remote, remote MF, frame, CAS MF,
    // CRC MF, which gives 1, 3, 4, 11, 12, 8, 10, 9.
    EXPECT_EQ(column(pcm30crc, 1), (Texts{"1", "3", "4", "11", "12", "8", "10", "9"}));
}

TEST(DataBaseRows, LabelsOfEachSet)
{
    const QString errors = QStringLiteral("Ошибки"), efs = QStringLiteral("EFS"),
                  current = QStringLiteral("Тек.скорость ошибок"),
                  average = QStringLiteral("Ср. скорость ошибок"), block = QStringLiteral("Block"),
                  eb = QStringLiteral("EB"), ebr = QStringLiteral("EBR");
    struct Case {
        bool noBlocks, live;
        Texts labels;
    };
    // With noBlocks set, the Block, EB and EBR rows are dropped. A live table adds the
    // current-rate row.
    const Case cases[] = {
        {false, true, {errors, efs, current, average, block, eb, ebr}},
        {false, false, {errors, efs, average, block, eb, ebr}},
        {true, true, {errors, efs, current, average}},
        {true, false, {errors, efs, average}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "no blocks " << c.noBlocks << " live " << c.live);
        const DataBaseRows rows(c.noBlocks, c.live);
        EXPECT_EQ(column(rows, 0), c.labels);
        EXPECT_EQ(column(rows, 1), Texts(c.labels.size(), QStringLiteral("0")));
    }
}

TEST_F(ResultRowsTest, DataBaseRowsOfARunningTestAndOfAStoredRecord)
{
    ScriptedStat stat;
    // 100 clean seconds and one second with 64 errors in 64000 units: the current rate is
    // 1.000e-03 and the error-free count is 100.
    for (int s = 0; s < 100; ++s)
        stat.second(64000, 0);
    stat.second(64000, 64);
    // More errors than 32 bits hold.
    stat.SetTotalErrors((1ull << 32) + 5);
    stat.SetStoredEfsRatio(0.5f);
    stat.SetStoredAvgRatio(2.5e-6f);
    // Three errored blocks in 6,000,000,000 blocks give the EBR 5.000e-10, and the block total is
    // printed beyond 32 bits.
    blocks().SetTotalBlocks(6000000000ull);
    blocks().SetTotalErroredBlocks(3);

    DataBaseRows live(false, true);
    live.ShowLive(stat, blocks(), 1);
    EXPECT_EQ(column(live, 1),
              (Texts{"4294967301", "100", "1.000e-03", "6.644e+02", "6000000000", "3", "5.000e-10"}));
    // The share of error-free seconds, its fraction dropped.
    live.ShowLive(stat, blocks(), 0);
    // 100 of 101 seconds is about 99.01%, shown as 99%.
    EXPECT_EQ(live.Cell(1, 1), QStringLiteral("99%"));
    // Without block rows the block totals are not read.
    DataBaseRows characters(true, true);
    characters.ShowLive(stat, blocks(), 1);
    EXPECT_EQ(column(characters, 1), (Texts{"4294967301", "100", "1.000e-03", "6.644e+02"}));

    DataBaseRows stored(false, false);
    // The stored table shows the stored EFS ratio as 50% and the stored average 2.5e-6. Switching
    // to mode 1 shows the error-free count 100 instead.
    stored.ShowStored(stat, blocks(), 0);
    EXPECT_EQ(column(stored, 1), (Texts{"4294967301", "50%", "2.500e-06", "6000000000", "3", "5.000e-10"}));
    stored.ShowStored(stat, blocks(), 1);
    EXPECT_EQ(stored.Cell(1, 1), QStringLiteral("100"));
}

TEST(DataAlarmSecondsRows, RowsByModeAndClockSlip)
{
    const QString signal = QStringLiteral("Потеря сигнала"), clock = QStringLiteral("Потеря синхр."),
                  pattern = QStringLiteral("Потеря последовательности"),
                  slip = QStringLiteral("Проскальз. Часов");
    struct Case {
        std::uint8_t mode;
        bool noClockSlip;
        Texts labels;
    };
    // Mode 0 lists four rows, or three without the slip row. Mode 1 lists only signal and pattern,
    // whatever the slip flag. Mode 2 has no rows at all.
    const Case cases[] = {
        {0, false, {signal, clock, pattern, slip}},
        {0, true, {signal, clock, pattern}},
        {1, false, {signal, pattern}},
        {1, true, {signal, pattern}},
        {2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " no slip " << c.noClockSlip);
        const DataAlarmSecondsRows rows(c.mode, c.noClockSlip);
        EXPECT_EQ(column(rows, 0), c.labels);
    }
}

// Signal loss 1 s, clock loss 2 s, pattern loss 3 s, clock slip 4 s.
TEST_F(ResultRowsTest, DataAlarmRowsReadTheirCounters)
{
    CLineStatus& status = CLineStatus::GetLineA();
    CAlarmStat stat(&status);
    // The alarms are held for 1, 2, 3 and 4 seconds in the order listed, matching the comment
    // above.
    void (CLineStatus::*const setters[])(std::uint32_t) = {
        &CLineStatus::SetSignalLoss, &CLineStatus::SetClockLoss, &CLineStatus::SetPatternLoss,
        &CLineStatus::SetClockSlip};
    int seconds = 1;
    for (auto set : setters) {
        (status.*set)(1);
        for (int s = 0; s < seconds; ++s)
            stat.OnSecond();
        (status.*set)(0);
        ++seconds;
    }
    DataAlarmSecondsRows synchronous(0, false);
    synchronous.Show(stat);
    EXPECT_EQ(column(synchronous, 1), (Texts{"1", "2", "3", "4"}));
    DataAlarmSecondsRows asynchronous(1, false);
    asynchronous.Show(stat);
    // Mode 1 reads only signal loss and pattern loss, giving 1 and 3.
    EXPECT_EQ(column(asynchronous, 1), (Texts{"1", "3"}));
}

TEST_F(ResultRowsTest, DataSignalRowShowsTheRateEvenWithoutSignal)
{
    DataSignalRows rows;
    EXPECT_EQ(column(rows, 0), (Texts{"Лин. скорость прием."}));
    CSignalAnalysis& signal = CSignalAnalysis::GetInstance1();
    // Unlike SignalRows, a 0 Hz record still shows "0 Hz" here rather than N/A.
    for (std::uint32_t hz : {64000u, 0u}) {
        const QString name = QStringLiteral("rec%1").arg(hz);
        store([&](CDbAccess& db) {
            return db.InsertSignalAnalysisResult(SignalAnalysisResultRow{hz, 0.0f, 0}, name, 1);
        });
        signal.Load(name);
        rows.Show(signal);
        EXPECT_EQ(rows.Cell(0, 1), QStringLiteral("%1 Hz").arg(hz));
    }
}
