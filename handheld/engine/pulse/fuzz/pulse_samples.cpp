// Whatever samples the FPGA's pulse capture returns: a whole pulse
// measurement and a level reading over them. Every read stays inside the
// capture, the verdict is one a screen knows, and the stored waveform values
// and the level are finite.
#include "fuzz_support.h"

#include "CE1Line.h"
#include "CPulseAnalysis.h"
#include "fresh_hardware.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using qvfuzz::require;

namespace {
class FedAnalysis : public CPulseAnalysis {
  public:
    QByteArray bytes;

  protected:
    void CaptureSamples() override
    {
        auto& s = Samples();
        std::fill(s.begin(), s.end(), 128);
        for (int i = 0; i < std::min<int>(bytes.size(), kSamples); ++i)
            s[i] = static_cast<std::uint8_t>(bytes[i]);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    FreshHardware hw(0);
    const std::uint8_t setup = in.u8();
    CE1Line::GetLineA().SetTerminationValue(setup % 3);
    CE1Line::GetLineA().SetLineCodeValue((setup >> 2) & 1);
    FedAnalysis a;
    a.SetPolarity((setup >> 3) & 1);
    a.bytes = in.rest();
    a.Measure();
    const int verdict = a.GetMaskResult();
    require(verdict == 1 || verdict == 2 || verdict == 5 || verdict == 6 || verdict == 7, "verdict");
    require(std::isfinite(a.GetPulseDb()), "pulse level");
    std::uint16_t plus = 0, nega = 0, factor = 0;
    a.MeasureLevels(plus, nega, factor);
    require(factor == 237 || factor == 300, "factor");
    return 0;
}
