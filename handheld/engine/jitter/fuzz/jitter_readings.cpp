// Whatever the DSP leaves in its jitter result words and whatever the counter
// reads, second after second: readings are never negative, the maxima hold
// the largest reading, and each second counts at most once.
#include "fuzz_support.h"

#include "CJitterAnalysis.h"
#include "fresh_hardware.h"

#include <QCoreApplication>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    FreshHardware hw(0);
    CJitterAnalysis& a = CJitterAnalysis::GetInstance();
    a.Reset();
    a.SetHitThreshold(in.u8());
    std::uint32_t seconds = 0;
    while (!in.empty() && seconds < 64) {
        // Counts near nominal mostly, so that readings are taken.
        const std::uint32_t count = 2048000u - 1024u + in.u16() % 2048u;
        hw.board().setFrequencyCount(0, in.u8() == 0 ? in.u16() * 64u : count);
        hw.board().setDspWord(0x38F1, in.u16());
        for (std::uint16_t at : {0x38FF, 0x3900, 0x3BFF, 0x3C00})
            hw.board().setDspWord(at, in.u16());
        const int had = a.HasResult();
        const std::uint32_t counted = a.GetTotalHitSecs() + a.GetTotalHitFreeSecs();
        a.OnSecond();
        ++seconds;
        const std::uint32_t now = a.GetTotalHitSecs() + a.GetTotalHitFreeSecs();
        require(a.GetCurPeakPeak() <= 34132 && a.GetCurPlusPeak() <= 34132, "a reading beyond a full word");
        require(a.GetTotalPeakPeak() >= a.GetCurPeakPeak(), "the maximum below the reading");
        require(a.GetTotalPlusPeak() >= a.GetCurPlusPeak(), "the filtered maximum below the reading");
        require(now == 0 || now == counted + 1 || (had == 0 && now == counted), "a second counted twice");
    }
    return 0;
}
