// DSP programs 1 (APS switching time) and 2 (loop delay) of the simulated
// board (sim_dsp.h).
#include "sim_dsp.h"

#include <cmath>

namespace qv::sim {

namespace {

constexpr std::uint16_t kStatus = 0x3A01;
constexpr std::uint16_t kMeasuringBit = 4;
constexpr std::uint16_t kResultLow = 0x3EF7;
constexpr std::uint16_t kResultHigh = 0x3EF8;
constexpr std::uint16_t kApsState = 0x3EFD;
constexpr std::uint8_t kMeasureCommand = 4;

// Touches only kMeasuringBit; the other status bits are kept.
void setMeasuring(std::vector<std::uint16_t>& memory, bool on)
{
    memory[kStatus] = static_cast<std::uint16_t>(on ? memory[kStatus] | kMeasuringBit
                                                    : memory[kStatus] & ~kMeasuringBit);
}

void writeResult(std::vector<std::uint16_t>& memory, std::uint32_t value)
{
    // Split low word first: 300,000 (0x493E0) gives 0x93E0 and 0x0004.
    memory[kResultLow] = static_cast<std::uint16_t>(value & 0xFFFF);
    memory[kResultHigh] = static_cast<std::uint16_t>(value >> 16);
}

class ApsProgram final : public DspPersonality {
  public:
    void start(std::vector<std::uint16_t>& memory, std::int64_t) override
    {
        setMeasuring(memory, false);
        startedAt_ = -1;
    }
    void command(const DspCommand& c, std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        // Only the measure command acts; repeating it restarts the timer.
        if (c.kind != kMeasureCommand)
            return;
        setMeasuring(memory, true);
        startedAt_ = nowMs;
    }
    void advanceTo(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        if (startedAt_ < 0)
            return;
        // Checked only when advanceTo runs. The state word reads 2 from 100 ms and 4, with the
        // result, from 200 ms. A single call 200 ms or more after the command skips state 2.
        if (nowMs >= startedAt_ + 200) {
            memory[kApsState] = 4;
            writeResult(memory, surroundings().apsSwitchTime);
            setMeasuring(memory, false);
            startedAt_ = -1;
        } else if (nowMs >= startedAt_ + 100) {
            memory[kApsState] = 2;
        }
    }

  private:
    std::int64_t startedAt_ = -1;
};

class DelayProgram final : public DspPersonality {
  public:
    void start(std::vector<std::uint16_t>& memory, std::int64_t) override
    {
        setMeasuring(memory, false);
        busy_ = false;
    }
    void command(const DspCommand& c, std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        if (c.kind != kMeasureCommand)
            return;
        setMeasuring(memory, true);
        busy_ = true;
        // The delay result comes on the first advance at least 2 ms after the command.
        doneAt_ = nowMs + 2;
    }
    void advanceTo(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        if (!busy_ || nowMs < doneAt_)
            return;
        busy_ = false;
        constexpr std::uint32_t kInternalLoop = 460; // 0.1 us
        // Framer 1 register 74 equal to 0x08 counts as the internal loop, which ignores loopDelay.
        const bool internal = (*surroundings().registers)[1][74] == 0x08;
        const double tenthsUs = internal ? kInternalLoop : kInternalLoop + double(surroundings().loopDelay);
        // 39.3216 MHz ticks, counted in fifties.
        writeResult(memory, static_cast<std::uint32_t>(std::ceil(tenthsUs * 196.608 / 50.0)));
        setMeasuring(memory, false);
    }

  private:
    bool busy_ = false;
    std::int64_t doneAt_ = 0;
};

} // namespace

std::unique_ptr<DspPersonality> makeProgram1()
{
    return std::make_unique<ApsProgram>();
}

std::unique_ptr<DspPersonality> makeProgram2()
{
    return std::make_unique<DelayProgram>();
}

} // namespace qv::sim
