// The timeslot screens over the program's own frame analyses: what the
// adapter reads and sets is what the line's analysis holds.
#include "CE1Line.h"
#include "CFrameAnalysis.h"
#include "fresh_hardware.h"
#include "slot_sources.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(LiveSlotFrameAnalysis, ReadsAndSetsTheAnalysisOfItsLine)
{
    FreshHardware hw(0);
    CFrameAnalysis& a = CFrameAnalysis::GetInstance1();
    CFrameAnalysis& b = CFrameAnalysis::GetInstance2();
    SlotFrameAnalysis& liveA = LiveSlotFrameAnalysis(0);
    SlotFrameAnalysis& liveB = LiveSlotFrameAnalysis(1);

    struct Framing {
        std::uint8_t code;
        bool crc4;
        bool pcm31;
    };
    // Each framing code is set on line A's own analysis, and the adapter must report the CRC4 and
    // PCM31 flags paired with it; the code is streamed to name a failing case.
    for (const Framing& f : {Framing{1, false, false}, Framing{2, true, false}, Framing{3, true, true},
                             Framing{4, false, true}}) {
        a.SetFrameType(f.code);
        EXPECT_EQ(liveA.IsCrc4Framing(), f.crc4) << int(f.code);
        EXPECT_EQ(liveA.IsPcm31Framing(), f.pcm31) << int(f.code);
    }

    // Line A framed PCM30 on itself, with a TS16 multiframe the DSP reports.
    CE1Line& line = CE1Line::GetLineA();
    line.SetTermination(CE1Line::kTerm75Ohm, CE1Line::kUseTest);
    line.SetFraming(CE1Line::kPcm30);
    line.ApplyDefaultFrameSettings();
    a.SetFrameType(CE1Line::kPcm30);
    // DSP registers 96 to 111 get 0x11*i+3 truncated to a byte (3, 20, 37, ... and 2 for i=15), so
    // no byte is zero.
    for (std::uint8_t i = 0; i < 16; ++i)
        hw.board().setDspRegister(1, static_cast<std::uint8_t>(96 + i), static_cast<std::uint8_t>(0x11 * i + 3));
    // The per-second step must run before the reads below; the nonzero count checks that it
    // brought the register bytes in.
    a.OnSecond();

    Ts16Bytes ts16{};
    a.GetTs16Bytes(ts16.data());
    EXPECT_EQ(liveA.GetTs16Bytes(), ts16);
    EXPECT_NE(std::count(ts16.begin(), ts16.end(), 0), 16) << "the bytes were read";
    AbcdNibbles abcd{};
    a.GetAbcdNibbles(abcd.data());
    EXPECT_EQ(liveA.GetAbcdNibbles(), abcd);
    EXPECT_EQ(liveA.GetMfasNibble(), a.GetMfasNibble());
    EXPECT_EQ(liveA.GetFasWord(), a.GetFasWord());

    // Setters reach only their own line: A's listen slot leaves B at 0, and B's volume reads back
    // through both b and liveB.
    liveA.SetListenSlot(5);
    EXPECT_EQ(a.GetListenSlot(), 5);
    EXPECT_EQ(b.GetListenSlot(), 0) << "line B untouched";
    liveB.SetVolume(3);
    EXPECT_EQ(b.GetVolume(), 3);
    EXPECT_EQ(liveB.GetVolume(), 3);
    liveA.SetSpeakerOn(true);
    EXPECT_EQ(a.GetSpeakerOn(), 1);
}
