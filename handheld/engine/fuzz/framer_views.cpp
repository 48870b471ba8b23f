// Whatever bytes line A's framer answers: the frame and timeslot views over
// one second under any framing. The rebuilt CRC-4 multiframe words keep their
// fixed bits, the signalling nibbles are nibbles with timeslots 0 and 16 empty,
// and the activity map holds 0 or 1.
#include "fuzz_support.h"

#include "CFrameAnalysis.h"
#include "fresh_hardware.h"

#include <QCoreApplication>

#include <vector>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    const std::uint8_t framing = in.u8() % 5;
    const std::uint8_t listen = in.u8();
    FreshHardware hw(0);
    // The received TS16 (96-111), FAS, NFAS and multiframe bits (198-207),
    // then the timeslot bytes of register 119 in the order they are read.
    for (std::uint8_t reg = 96; reg < 112; ++reg)
        hw.board().setDspRegister(1, reg, in.u8());
    for (std::uint8_t reg = 198; reg < 208; ++reg)
        hw.board().setDspRegister(1, reg, in.u8());
    const QByteArray samples = in.rest();
    hw.board().queueFramerReads(1, 119, std::vector<std::uint8_t>(samples.begin(), samples.end()));

    CFrameAnalysis& views = CFrameAnalysis::GetInstance1();
    views.SetFrameType(framing);
    views.SetListenSlot(listen);
    views.RequestListenProgramming();
    views.OnSecond();

    std::uint8_t words[CFrameAnalysis::kCrcFrameWords];
    views.GetCrcFrameWords(words);
    for (int i = 0; i < CFrameAnalysis::kCrcFrameWords; ++i)
        require(views.IsCrc4Framing() ? (i % 2 == 0 ? (words[i] & 0x7F) == 0x1B : (words[i] & 0x40) != 0)
                                      : words[i] == 0,
                "multiframe words rebuilt around their fixed bits");
    std::uint8_t nibbles[CFrameAnalysis::kTimeslots];
    views.GetAbcdNibbles(nibbles);
    for (int i = 0; i < CFrameAnalysis::kTimeslots; ++i)
        require(nibbles[i] <= 0x0F && (nibbles[i] == 0 || (i != 0 && i != 16)), "signalling nibbles");
    std::uint8_t states[CFrameAnalysis::kTimeslots];
    CFrameAnalysis::GetSlotStates(views, states);
    for (std::uint8_t s : states)
        require(s <= 1, "activity is 0 or 1");
    require(views.GetListenSlot() < CFrameAnalysis::kTimeslots, "a listen timeslot of the frame");
    return 0;
}
