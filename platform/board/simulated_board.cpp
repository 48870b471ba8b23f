#include "simulated_board.h"

#include "clock.h"

#include <algorithm>

namespace qv {

// The converter: a conversion starts when the start bit is written and ends
// conversionMs later (clock time), latching the selected channel's input into
// the data register, clearing the start bit and setting end-of-conversion.
class SimulatedBoard::Adc final : public SimDevice {
  public:
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        return block == BusBlock::Adc && (offset == sim::kAdcControl || offset == sim::kAdcData);
    }

    std::uint32_t read(BusBlock, std::uint32_t offset) override
    {
        return offset == sim::kAdcControl ? control_ : data_;
    }

    void write(BusBlock, std::uint32_t offset, std::uint32_t value) override
    {
        if (offset == sim::kAdcData)
            return; // read-only
        control_ = (value & ~sim::kAdcEndOfConversion) | (control_ & sim::kAdcEndOfConversion);
        if (value & sim::kAdcStart) {
            control_ &= ~sim::kAdcEndOfConversion;
            converting_ = true;
            startMs_ = nowMs_;
        }
    }

    void advanceTo(std::int64_t nowMs) override
    {
        nowMs_ = nowMs;
        if (!converting_ || stuck_ || nowMs_ - startMs_ < conversionMs_)
            return;
        converting_ = false;
        const int channel = static_cast<int>((control_ >> 3) & 7);
        data_ = inputs_[channel] & 0x3FF;
        control_ = (control_ & ~sim::kAdcStart) | sim::kAdcEndOfConversion;
    }

    std::array<std::uint32_t, sim::kAdcChannels> inputs_{};
    bool stuck_ = false;
    std::int64_t conversionMs_ = 0;

  private:
    std::uint32_t control_ = 0;
    std::uint32_t data_ = 0;
    bool converting_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t nowMs_ = 0;
};

class SimulatedBoard::Page final : public PageBus {
  public:
    explicit Page(SimulatedBoard& board) : board_(board) {}
    std::uint8_t read8(std::uint32_t offset) override
    {
        return static_cast<std::uint8_t>(board_.read(BusBlock::Page, offset, 1));
    }
    void write8(std::uint32_t offset, std::uint8_t value) override
    {
        board_.write(BusBlock::Page, offset, value, 1);
    }

  private:
    SimulatedBoard& board_;
};

class SimulatedBoard::Block final : public RegisterBus {
  public:
    Block(SimulatedBoard& board, BusBlock which) : board_(board), which_(which) {}
    std::uint32_t read32(std::uint32_t offset) override { return board_.read(which_, offset, 4); }
    void write32(std::uint32_t offset, std::uint32_t value) override
    {
        board_.write(which_, offset, value, 4);
    }

  private:
    SimulatedBoard& board_;
    BusBlock which_;
};

SimulatedBoard::SimulatedBoard() : page_(std::make_unique<Page>(*this))
{
    for (int i = 0; i < kBusBlockCount; ++i)
        blocks_[i] = std::make_unique<Block>(*this, static_cast<BusBlock>(i));
    auto adc = std::make_unique<Adc>();
    adc_ = adc.get();
    devices_.push_back(std::move(adc));
}

SimulatedBoard::~SimulatedBoard() = default;

PageBus& SimulatedBoard::page()
{
    return *page_;
}

RegisterBus& SimulatedBoard::block(BusBlock which)
{
    return *blocks_[static_cast<int>(which)];
}

void SimulatedBoard::addDevice(std::unique_ptr<SimDevice> device)
{
    const std::lock_guard lock(mutex_);
    devices_.push_back(std::move(device));
}

bool SimulatedBoard::validLocked(BusBlock block, std::uint32_t offset, int width)
{
    const bool ok = offset < kBusBlockSize && (block == BusBlock::Page ? width == 1 : offset % 4 == 0);
    if (!ok)
        ++badAccesses_;
    return ok;
}

std::uint32_t& SimulatedBoard::cell(BusBlock block, std::uint32_t offset)
{
    return registers_[static_cast<int>(block)][offset / 4];
}

const std::uint32_t& SimulatedBoard::cell(BusBlock block, std::uint32_t offset) const
{
    return registers_[static_cast<int>(block)][offset / 4];
}

void SimulatedBoard::advanceLocked()
{
    const std::int64_t now = clock().monotonicMs();
    for (auto& d : devices_)
        d->advanceTo(now);
}

std::uint32_t SimulatedBoard::read(BusBlock block, std::uint32_t offset, int width)
{
    const std::lock_guard lock(mutex_);
    if (!validLocked(block, offset, width))
        return 0;
    advanceLocked();
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it)
        if ((*it)->owns(block, offset))
            return (*it)->read(block, offset);
    std::uint32_t value = block == BusBlock::Page ? pageBytes_[offset] : cell(block, offset);
    if (const auto in = inputs_.find({block, offset}); in != inputs_.end())
        value = (value & ~in->second.mask) | (in->second.value & in->second.mask);
    return value;
}

void SimulatedBoard::write(BusBlock block, std::uint32_t offset, std::uint32_t value, int width)
{
    const std::lock_guard lock(mutex_);
    if (!validLocked(block, offset, width))
        return;
    advanceLocked();
    if (traceLimit_ > 0) {
        if (trace_.size() >= traceLimit_)
            trace_.pop_front();
        trace_.push_back({block, offset, value, clock().monotonicMs()});
    }
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it) {
        if ((*it)->owns(block, offset)) {
            (*it)->write(block, offset, value);
            return;
        }
    }
    if (block == BusBlock::Page)
        pageBytes_[offset] = static_cast<std::uint8_t>(value);
    else
        cell(block, offset) = value;
}

void SimulatedBoard::setAdcInput(int channel, std::uint32_t value)
{
    const std::lock_guard lock(mutex_);
    if (channel >= 0 && channel < sim::kAdcChannels)
        adc_->inputs_[channel] = value;
}

void SimulatedBoard::setAdcStuck(bool stuck)
{
    const std::lock_guard lock(mutex_);
    adc_->stuck_ = stuck;
}

void SimulatedBoard::setAdcConversionMs(int ms)
{
    const std::lock_guard lock(mutex_);
    adc_->conversionMs_ = std::max(ms, 0);
}

void SimulatedBoard::setMainsPresent(bool present)
{
    setInputBits(BusBlock::Gpio, sim::kGpioPortHData, sim::kMainsPresentBit,
                 present ? sim::kMainsPresentBit : 0);
}

void SimulatedBoard::setInputBits(BusBlock block, std::uint32_t offset, std::uint32_t mask,
                                  std::uint32_t value)
{
    const std::lock_guard lock(mutex_);
    Input& in = inputs_[{block, offset}];
    in.value = (in.value & ~mask) | (value & mask);
    in.mask |= mask;
}

void SimulatedBoard::pressKey(int code)
{
    std::function<void(int)> listener;
    {
        const std::lock_guard lock(mutex_);
        listener = keyListener_;
    }
    if (listener)
        listener(code);
}

void SimulatedBoard::setKeyListener(std::function<void(int)> listener)
{
    const std::lock_guard lock(mutex_);
    keyListener_ = std::move(listener);
}

std::vector<BusWrite> SimulatedBoard::trace() const
{
    const std::lock_guard lock(mutex_);
    return {trace_.begin(), trace_.end()};
}

void SimulatedBoard::clearTrace()
{
    const std::lock_guard lock(mutex_);
    trace_.clear();
}

std::vector<std::uint32_t> SimulatedBoard::writesTo(BusBlock block, std::uint32_t offset) const
{
    const std::lock_guard lock(mutex_);
    std::vector<std::uint32_t> values;
    for (const BusWrite& w : trace_)
        if (w.block == block && w.offset == offset)
            values.push_back(w.value);
    return values;
}

void SimulatedBoard::setTraceLimit(std::size_t limit)
{
    const std::lock_guard lock(mutex_);
    traceLimit_ = limit;
    while (trace_.size() > traceLimit_)
        trace_.pop_front();
}

int SimulatedBoard::badAccessCount() const
{
    const std::lock_guard lock(mutex_);
    return badAccesses_;
}

std::uint32_t SimulatedBoard::stored(BusBlock block, std::uint32_t offset) const
{
    const std::lock_guard lock(mutex_);
    if (offset >= kBusBlockSize)
        return 0;
    return block == BusBlock::Page ? pageBytes_[offset] : cell(block, offset & ~3u);
}

bool SimulatedBoard::pinIsOutput(int port, int pin) const
{
    if (port < 1 || port > 7 || pin < 0 || pin > 15)
        return false;
    const std::uint32_t control = stored(BusBlock::Gpio, 16u * static_cast<std::uint32_t>(port));
    return ((control >> (2 * pin)) & 3u) == 1u;
}

bool SimulatedBoard::poweredOff() const
{
    constexpr int kPortE = 4;
    return pinIsOutput(kPortE, sim::kPowerPin) &&
           (stored(BusBlock::Gpio, sim::kGpioPortEData) & (1u << sim::kPowerPin)) == 0;
}

bool SimulatedBoard::beeperSounding() const
{
    constexpr int kPortB = 1;
    return pinIsOutput(kPortB, sim::kBeeperPin) &&
           (stored(BusBlock::Gpio, sim::kGpioPortBData) & (1u << sim::kBeeperPin)) == 0;
}

} // namespace qv
