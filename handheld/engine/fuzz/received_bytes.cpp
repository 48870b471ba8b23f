// Whatever bytes the FPGA's FIFOs deliver: the pattern checker over one second
// of received characters and the VF channel analysis over a second of
// captured A-law bytes, drained on their timers on a virtual clock. Counts
// stay within what arrived, the frequency is a multiple of 5 Hz from at most
// 100 ms of samples, and the level is a number.
#include "fuzz_support.h"

#include "CMultimediaTimer.h"
#include "CPatternChecker.h"
#include "CVfChannelAnalysis.h"
#include "fresh_hardware.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    const int code = 9 + in.u8() % 5; // 13: keeps the kind
    // Fewer than the checker's ring holds, so that each one is checked.
    const std::size_t characters = std::min<std::size_t>(in.u16() % 6000, in.left());
    const QByteArray chars = in.take(characters);
    const QByteArray samples = in.rest();

    FreshHardware hw(0);
    hw.board().setCharacterLoop(false);
    if (!samples.isEmpty())
        hw.board().setCaptureSignal(
            0, qv::sim::CaptureSignal{qv::sim::CaptureSignal::Bytes,
                                      std::vector<std::uint8_t>(samples.begin(), samples.end())});
    else
        hw.board().setCaptureSignal(0, qv::sim::CaptureSignal{qv::sim::CaptureSignal::Silence, {}});

    CPatternChecker& checker = CPatternChecker::GetInstance();
    CVfChannelAnalysis& vf = CVfChannelAnalysis::GetInstance();
    // After the pattern's reset strobe, which empties the FIFO.
    checker.SetPattern(code);
    hw.board().receiveCharacters(std::vector<std::uint8_t>(chars.begin(), chars.end()));
    vf.Reset();
    require(CMultimediaTimer::GetInstance().AdvanceClock(hw.clock(), std::chrono::milliseconds(1000)),
            "the timers keep up");
    checker.OnSecond();
    vf.OnSecond();

    require(checker.GetCharsThisSecond() == static_cast<std::uint32_t>(chars.size()),
            "every character that arrived is checked");
    require(checker.GetErrorsThisSecond() <= checker.GetCharsThisSecond(), "no more errors than characters");
    require(vf.GetRxFreq() % 5 == 0 && vf.GetRxFreq() <= 5 * CVfChannelAnalysis::kMeasureBytes,
            "a frequency from at most 100 ms of sign changes");
    require(std::isfinite(vf.GetRxLevel()), "a level");
    checker.Stop();
    vf.StopCapture();
    return 0;
}
