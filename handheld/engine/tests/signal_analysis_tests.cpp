// Signal analysis: the counted frequency of each line, its offset in ppm, the
// stored two-decimal offset, and a second of signal loss dropped.
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "ResultRows.h"
#include "recording_engine.h"

namespace {

// Builds on the stored fixture because the last test saves and loads rows through the database
// that SetUp creates; writes() picks one Page-block register out of the board's bus trace.
class SignalAnalysisTest : public StoredEngineTest {
  protected:
    // Writes to 0x906 and the 0x500 values written, since the mark.
    std::vector<std::uint32_t> writes(std::uint32_t reg) { return board().writesTo(qv::BusBlock::Page, reg); }
};

// The offset is (count − nominal) / nominal × 10⁶: 10 / 2,048,000 × 10⁶ = 4.8828125 and 1 / 64,000
// × 10⁶ = 15.625. These are exact in binary, so EXPECT_EQ on floats holds. The stored form keeps
// two decimals and gives 15.62, not 15.63, for 15.625.
TEST_F(SignalAnalysisTest, OffsetsInPpmAndTheirStoredForm)
{
    struct Case {
        std::uint32_t count;
        std::uint32_t nominal;
        float offset;
        float stored;
    };
    const Case cases[] = {
        {2048010, 2048000, 4.8828125f, 4.88f}, {2047990, 2048000, -4.8828125f, -4.88f},
        {2048000, 2048000, 0.0f, 0.0f},        {2048000, 0, 0.0f, 0.0f}, // nominal 0 is E1's 2,048,000
        {64001, 64000, 15.625f, 15.62f},       {2050048, 2048000, 1000.0f, 1000.0f},
    };
    CSignalAnalysis& a = CSignalAnalysis::GetInstance1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        a.SetNominalFrequency(c.nominal);
        // Counter 0 is the one that instance 1 reads back.
        board().setFrequencyCount(0, c.count);
        a.OnSecond();
        EXPECT_EQ(a.GetFrequency(), c.count);
        EXPECT_EQ(a.GetFrequencyOffset(), c.offset);
        EXPECT_EQ(CSignalAnalysis::StoredOffset(a.GetFrequencyOffset()), c.stored);
    }
    a.SetNominalFrequency(0);
    EXPECT_EQ(a.GetNominalFrequency(), 2048000u);
}

// b runs before a, so the two 0x500 writes come out in the order B, A.
TEST_F(SignalAnalysisTest, EachInstanceCountsItsOwnLine)
{
    board().setFrequencyCount(0, 2048010);
    board().setFrequencyCount(1, 2047990);
    CSignalAnalysis& a = CSignalAnalysis::GetInstance1();
    CSignalAnalysis& b = CSignalAnalysis::GetInstance2();
    b.OnSecond();
    a.OnSecond();
    EXPECT_EQ(a.GetFrequency(), 2048010u);
    EXPECT_EQ(b.GetFrequency(), 2047990u);
    // Input select: bit 6 of 0x500 set for line B, then clear for line A.
    const auto select = writes(0x500);
    ASSERT_EQ(select.size(), 2u) << traceText();
    EXPECT_EQ(select[0] & 0x40, 0x40u);
    EXPECT_EQ(select[1] & 0x40, 0u);
}

// The first, loss-free second leaves 0x906 untouched. Only the second with signal loss pulses bit
// 6, up and then down, and shows 0, 65535 and level 0 in place of a measurement.
TEST_F(SignalAnalysisTest, ASecondOfSignalLossIsDroppedAndRestartsTheCounter)
{
    CSignalAnalysis& a = CSignalAnalysis::GetInstance1();
    board().setFrequencyCount(0, 2048010);
    a.OnSecond();
    ASSERT_EQ(a.GetFrequency(), 2048010u);
    EXPECT_TRUE(writes(0x906).empty());
    CLineStatus::GetLineA().SetSignalLoss(1);
    a.OnSecond();
    EXPECT_EQ(a.GetFrequency(), 0u);
    EXPECT_EQ(a.GetFrequencyOffset(), 65535.0f);
    EXPECT_EQ(a.GetLevel(), 0);
    const auto pulse = writes(0x906);
    ASSERT_EQ(pulse.size(), 2u) << traceText();
    EXPECT_EQ(pulse[0] & 0x40, 0x40u);
    EXPECT_EQ(pulse[1] & 0x40, 0u);
}

TEST_F(SignalAnalysisTest, RowsPerChannelAndWhatALoadWithoutARowShows)
{
    CSignalAnalysis& a = CSignalAnalysis::GetInstance1();
    CSignalAnalysis& b = CSignalAnalysis::GetInstance2();
    board().setFrequencyCount(0, 2048010);
    board().setFrequencyCount(1, 2047990);
    a.OnSecond();
    b.OnSecond();
    ASSERT_EQ(a.Save(QStringLiteral("r")), 1);
    ASSERT_EQ(b.Save(QStringLiteral("r")), 1);
    // The ordered rows show that instance 2 stores MainCHI 0 and instance 1 stores MainCHI 1, each
    // at level 16, with the offset already cut to two decimals.
    EXPECT_EQ(cli(QStringLiteral("select Freq, round(FreqDif, 4), Level, MainCHI from SignalAnalysisResult "
                                 "order by MainCHI")),
              QStringLiteral("2047990|-4.88|16|0\n2048010|4.88|16|1"));
    // The hand-made "lvl" row exists only for MainCHI 1, so instance 1 can load it and instance 2
    // cannot.
    cli(QStringLiteral("insert into SignalAnalysisResult (NAME, Freq, FreqDif, Level, MainCHI) "
                       "values ('lvl', 2048001, 0.48, 5, 1)"));
    a.Load(QStringLiteral("lvl"));
    EXPECT_EQ(a.GetFrequency(), 2048001u);
    EXPECT_EQ(a.GetFrequencyOffset(), 0.48f);
    EXPECT_EQ(a.GetLevel(), 5);
    b.Load(QStringLiteral("r"));
    EXPECT_EQ(b.GetFrequency(), 2047990u);
    EXPECT_EQ(b.GetFrequencyOffset(), -4.88f);
    // Channel 2 has no row of "lvl": reset values, without the counter restart.
    const auto before = board().events().size();
    b.Load(QStringLiteral("lvl"));
    EXPECT_EQ(b.GetFrequency(), 0u);
    EXPECT_EQ(b.GetFrequencyOffset(), 65535.0f);
    EXPECT_EQ(b.GetLevel(), 0);
    EXPECT_EQ(board().events().size(), before) << traceText();
}

} // namespace
