// The frame and timeslot views on line A of the simulated board: frame words
// by framing, TS16 decoding, the listen timeslot and its select mask, the
// activity map, the loudspeaker lines, and the cost of one second.
#include "CE1Line.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "engine_fixture.h"

#include <string>
#include <vector>

using qv::DspCommand;
using qv::PinChange;

namespace {

using Bytes = std::vector<std::uint8_t>;

class FrameAnalysisTest : public EngineTest {
  protected:
    // Line A transmitting on itself with the framing and the frame words' defaults.
    void loop(std::uint8_t framing, std::uint16_t txLow = 0xFFFE, std::uint16_t txHigh = 0xFFFF)
    {
        CE1Line& a = CE1Line::GetLineA();
        a.SetTermination(CE1Line::kTerm75Ohm, CE1Line::kUseTest);
        a.SetFraming(framing);
        a.ApplyDefaultFrameSettings();
        a.SetTestTimeslots(txLow, txHigh, txLow, txHigh);
        fa().SetFrameType(framing);
    }
    static CFrameAnalysis& fa() { return CFrameAnalysis::GetInstance1(); }
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            out.push_back(qv::mailboxText(c));
        return out;
    }
    static Bytes crcWords()
    {
        Bytes w(CFrameAnalysis::kCrcFrameWords);
        fa().GetCrcFrameWords(w.data());
        return w;
    }
    static Bytes abcd()
    {
        Bytes n(CFrameAnalysis::kTimeslots);
        fa().GetAbcdNibbles(n.data());
        return n;
    }
    static Bytes slotStates()
    {
        Bytes s(CFrameAnalysis::kTimeslots);
        CFrameAnalysis::GetSlotStates(fa(), s.data());
        return s;
    }
    void setTs16(const Bytes& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            board().setDspRegister(1, static_cast<std::uint8_t>(96 + i), bytes[i]);
    }
};

const Bytes kTs16 = {0x0B, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED,
                     0xC5, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x9E};

} // namespace

TEST_F(FrameAnalysisTest, UnframedLeavesEveryViewAsItWas)
{
    loop(CE1Line::kUnframed);
    setTs16(kTs16);
    board().clearTrace();
    fa().RequestListenProgramming();
    fa().OnSecond();
    EXPECT_TRUE(commands().empty()) << traceText();
    EXPECT_EQ(fa().GetFasWord(), 0);
    EXPECT_EQ(abcd(), Bytes(32, 0));
    EXPECT_EQ(slotStates(), Bytes(32, 0));
}

TEST_F(FrameAnalysisTest, Pcm30ReadsTheFrameWordsAndDecodesTheSignalling)
{
    loop(CE1Line::kPcm30);
    setTs16(kTs16);
    fa().OnSecond();
    EXPECT_EQ(fa().GetFasWord(), 0x9B);
    EXPECT_EQ(fa().GetNfasWord(), 0xDF);
    EXPECT_EQ(fa().GetMfasNibble(), 0x0);
    EXPECT_EQ(fa().GetMfasSpareNibble(), 0xB);
    Bytes raw(16);
    fa().GetTs16Bytes(raw.data());
    EXPECT_EQ(raw, kTs16);
    // Byte 1 low -> timeslot 1, high -> 2; byte 8 low -> 15, high -> 17;
    // byte 15 high -> 31; entries 0 and 16 stay 0.
    const Bytes expected = {0x0, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA, 0xB, 0xC, 0xD, 0xE, 0x5,
                            0x0, 0xC, 0x1, 0x1, 0x2, 0x2, 0x3, 0x3, 0x4, 0x4, 0x5, 0x5, 0x6, 0x6, 0xE, 0x9};
    EXPECT_EQ(abcd(), expected);
}

TEST_F(FrameAnalysisTest, Crc4FramingsRebuildTheMultiframeWordsAndPcm31KeepsTs16Raw)
{
    loop(CE1Line::kPcm30);
    setTs16(kTs16);
    fa().OnSecond();
    const Bytes decoded = abcd();

    // Looped with the CRC-4 defaults: Si of the NFAS frames 0x2F, A 0, Sa all ones.
    loop(CE1Line::kPcm31Crc);
    setTs16(Bytes(16, 0x77));
    fa().OnSecond();
    EXPECT_EQ(crcWords(), (Bytes{0x1B, 0x5F, 0x1B, 0x5F, 0x1B, 0xDF, 0x1B, 0x5F, 0x1B, 0xDF, 0x1B, 0xDF, 0x1B,
                                 0xDF, 0x1B, 0xDF}));
    Bytes raw(16);
    fa().GetTs16Bytes(raw.data());
    EXPECT_EQ(raw, Bytes(16, 0x77));
    EXPECT_EQ(abcd(), decoded) << "PCM31 keeps the last PCM30 decode";
    EXPECT_EQ(fa().GetMfasSpareNibble(), 0xB);

    // With signal loss the words stay; a reset clears them.
    for (int i = 0; i < 8; ++i)
        board().setDspRegister(1, static_cast<std::uint8_t>(200 + i), 0xFF);
    CLineStatus::GetLineA().SetSignalLoss(1);
    fa().OnSecond();
    EXPECT_EQ(crcWords()[1], 0x5F);
    CLineStatus::GetLineA().SetSignalLoss(0);
    fa().OnSecond();
    EXPECT_EQ(crcWords()[0], 0x9B);
    EXPECT_EQ(crcWords()[1], 0xFF);
    fa().Reset();
    EXPECT_EQ(crcWords(), Bytes(16, 0));
}

TEST_F(FrameAnalysisTest, TheListenSlotSetsOneBitOfTheSelectMask)
{
    struct Case {
        std::uint8_t slot;
        std::string batch;
    };
    const Case cases[] = {
        {0, "W1 136=01 137=00 138=00 139=00"},
        {9, "W1 136=00 137=02 138=00 139=00"},
        {31, "W1 136=00 137=00 138=00 139=80"},
    };
    for (const Case& c : cases) {
        board().clearTrace();
        fa().SetListenSlot(c.slot);
        EXPECT_TRUE(commands().empty()) << "stored only";
        fa().ProgramListenSlot();
        EXPECT_EQ(commands(), std::vector<std::string>{c.batch});
    }
    // A request is carried out by the next second of a framed test, once.
    loop(CE1Line::kPcm31);
    fa().SetListenSlot(0);
    fa().RequestListenProgramming();
    board().clearTrace();
    fa().OnSecond();
    fa().OnSecond();
    int writes = 0;
    for (const std::string& c : commands())
        writes += c == "W1 136=01 137=00 138=00 139=00" ? 1 : 0;
    EXPECT_EQ(writes, 1);
}

TEST_F(FrameAnalysisTest, PatternTimeslotsShowActivityIdleOnesNone)
{
    // The pattern in timeslots 1-15, the idle word in 16-31.
    loop(CE1Line::kPcm31, 0xFFFE, 0x0000);
    fa().SetListenSlot(5);
    board().clearTrace();
    const std::int64_t before = now();
    fa().OnSecond();
    Bytes expected(32, 0);
    for (int t = 1; t <= 15; ++t)
        expected[static_cast<std::size_t>(t)] = 1;
    EXPECT_EQ(slotStates(), expected);
    // Frame words, listen byte, 32 x (select + five reads), TS16: within a
    // second of board time.
    EXPECT_EQ(commands().size(), 196u);
    EXPECT_LT(now() - before, 1000);
}

TEST_F(FrameAnalysisTest, SpeakerAndVolumeLines)
{
    const qv::Pin speaker = qv::gpioPin('F', 1);
    const qv::Pin clockPin = qv::gpioPin('C', 6);
    const qv::Pin up = qv::gpioPin('C', 7);
    fa().SetSpeakerOn(1);
    EXPECT_TRUE(board().pinLevel(speaker));
    fa().SetSpeakerOn(0);
    EXPECT_FALSE(board().pinLevel(speaker));
    EXPECT_EQ(fa().GetVolume(), 4);

    struct Case {
        std::uint8_t to;
        int pulses;
        bool up;
    };
    const Case cases[] = {{7, 6, true}, {0, 8, false}, {4, 0, true}};
    for (const Case& c : cases) {
        restart();
        fa().SetVolume(c.to);
        int rising = 0;
        for (const PinChange& p : board().eventsOf<PinChange>())
            rising += p.pin == clockPin && p.level ? 1 : 0;
        SCOPED_TRACE("4 -> " + std::to_string(c.to));
        EXPECT_EQ(rising, c.pulses);
        EXPECT_EQ(board().pinLevel(up), c.up);
        EXPECT_FALSE(board().pinLevel(clockPin));
        EXPECT_EQ(fa().GetVolume(), c.to);
    }
}
