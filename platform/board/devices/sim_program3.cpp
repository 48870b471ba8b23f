// DSP program 3 (jitter) of the simulated board (sim_dsp.h).
#include "sim_dsp.h"

#include <algorithm>
#include <cmath>

namespace qv::sim {

// Each table step moves the phase by step - 96, with 96 as one UI, and the amplitude is the
// peak-to-peak range over one pass. Because low and high start at 0, the starting phase counts.
// Example: steps 96, 192, 96, 0 give phases 0, 96, 96, 0, which is 1 UI.
double JitterGeneratorRegs::amplitudeUi() const
{
    if (!on || table.empty())
        return 0;
    long long phase = 0;
    long long low = 0;
    long long high = 0;
    for (std::uint8_t step : table) {
        phase += static_cast<int>(step) - 96;
        low = std::min(low, phase);
        high = std::max(high, phase);
    }
    return static_cast<double>(high - low) / 96.0;
}

double JitterGeneratorRegs::frequencyHz() const
{
    if (!on || table.empty())
        return 0;
    // The jitter periods in one pass: rising crossings of the mean phase.
    std::vector<long long> phase;
    long long p = 0;
    for (std::uint8_t step : table)
        phase.push_back(p += static_cast<int>(step) - 96);
    double mean = 0;
    for (long long v : phase)
        mean += static_cast<double>(v);
    mean /= static_cast<double>(phase.size());
    int periods = 0;
    // The table wraps, so the last phase precedes the first. For the phases 0, 96, 96, 0 the mean
    // is 48, and only index 1 crosses upward, giving 1 period.
    for (std::size_t i = 0; i < phase.size(); ++i) {
        const double now = static_cast<double>(phase[i]) - mean;
        const double before = static_cast<double>(phase[(i + phase.size() - 1) % phase.size()]) - mean;
        periods += before < 0 && now >= 0 ? 1 : 0;
    }
    const double n = divider == 0 ? 1 : divider;
    // One pass lasts divider × table size E1 clock periods, with 0 taken as 1. One jitter period
    // in a 4-entry table with divider 1 gives 2,048,000 / 4 = 512,000 Hz.
    return kE1NominalHz * periods / (n * static_cast<double>(table.size()));
}

namespace {

constexpr std::uint16_t kKindStart = 6;
constexpr std::uint16_t kKindStop = 7;
constexpr std::uint16_t kHandshake = 0x38F1;
constexpr std::uint16_t kFirstBuffer = 0x38FF;
constexpr std::uint16_t kSecondBuffer = 0x3BFF;
constexpr std::uint16_t kFirstMark = 0x55AA;
constexpr std::uint16_t kSecondMark = 0xAA55;
constexpr std::uint16_t kFlagWord = 0x3901;
constexpr std::uint16_t kSignalLossBit = 0x0008;

// The 18-100 kHz measuring filter: a first-order high-pass at 18 kHz and a
// steep low-pass at 100 kHz.
double bandGain(double hz)
{
    // Zero or negative frequencies pass nothing. At 18 kHz the high-pass gives 1/√2 and the
    // low-pass about 1, so the gain is about 0.707.
    if (hz <= 0)
        return 0;
    const double high = 1.0 / std::sqrt(1.0 + std::pow(18000.0 / hz, 2));
    const double low = 1.0 / std::sqrt(1.0 + std::pow(hz / 100000.0, 6));
    return high * low;
}

std::uint16_t toWord(double ui)
{
    // UI to a word in 96ths, rounded and clamped to 0-32767; 1.5 UI gives 144.
    return static_cast<std::uint16_t>(std::lround(std::clamp(ui * 96.0, 0.0, 32767.0)));
}

class Program3 final : public DspPersonality {
  public:
    void start(std::vector<std::uint16_t>&, std::int64_t nowMs) override
    {
        measuring_ = false;
        first_ = true;
        second_ = nowMs / 1000;
    }

    void command(const DspCommand& c, std::vector<std::uint16_t>&, std::int64_t) override
    {
        if (c.kind == kKindStart) {
            measuring_ = true;
            // A start always writes the first buffer next.
            first_ = true;
        } else if (c.kind == kKindStop) {
            measuring_ = false;
        }
    }

    void advanceTo(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        const std::int64_t second = nowMs / 1000;
        if (second <= second_)
            return;
        second_ = second;
        DspSurroundings& s = surroundings();
        const E1Lines::Reception rx = s.lines->reception(0, *s.registers);
        // The signal-loss bit is kept up to date every second, measuring or not.
        memory[kFlagWord] = static_cast<std::uint16_t>(rx.present ? memory[kFlagWord] & ~kSignalLossBit
                                                                  : memory[kFlagWord] | kSignalLossBit);
        if (!measuring_)
            return;
        double ui = 0;
        double hz = 0;
        // Generator jitter counts when line A hears transmitter 0, and outside jitter when it
        // hears no transmitter. Any other case reads 0.
        if (rx.present && rx.transmitter == 0) {
            ui = s.generator.amplitudeUi();
            hz = s.generator.frequencyHz();
        } else if (rx.present && rx.transmitter < 0) {
            ui = s.jitter.ui;
            hz = s.jitter.hz;
        }
        // Results alternate between the two buffers. The handshake word names the one just
        // written, with 0x55AA for the first and 0xAA55 for the second.
        const std::uint16_t at = first_ ? kFirstBuffer : kSecondBuffer;
        memory[at] = toWord(ui);
        // The second word is the amplitude after the measuring filter.
        memory[at + 1] = toWord(ui * bandGain(hz));
        memory[kHandshake] = first_ ? kFirstMark : kSecondMark;
        first_ = !first_;
    }

  private:
    bool measuring_ = false;
    bool first_ = true;
    std::int64_t second_ = 0;
};

} // namespace

std::unique_ptr<DspPersonality> makeProgram3()
{
    return std::make_unique<Program3>();
}

} // namespace qv::sim
