/*
 * Stands in for the board's hardware: register accesses arrive through the byte-wide Page adapter
 * and the 32-bit Block adapters, and each one is checked, then taken under the board's one mutex.
 * Before the access, every device that listens to time is advanced to the present clock. The
 * access then goes to the device that owns that offset, or to the stored register cells with any
 * forced input bits laid over them. Devices are registered by addDeviceLocked according to their
 * hears() flags, and they reach back into the board only through Wiring, with the lock already
 * held. The test-facing setters and getters take the lock and forward to one device each; some
 * also advance time first.
 */
#include "simulated_board.h"

#include "clock.h"
#include "sim_clock_synth.h"
#include "sim_dsp.h"
#include "sim_fpga.h"
#include "sim_fpga_config.h"
#include "sim_gpio.h"
#include "sim_iic_leds.h"
#include "sim_serial_device.h"

#include <algorithm>

namespace qv {

// The converter: a conversion starts when the start bit is written and ends
// conversionMs later (clock time), latching the selected channel's input into
// the data register, clearing the start bit and setting end-of-conversion.
class SimulatedBoard::Adc final : public SimDevice {
  public:
    // Listens to time only, so a conversion ends in advanceTo; the ADC hears no pin, GPIO or page
    // events.
    unsigned hears() const override { return HearsTime; }
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        // Only these two offsets of the ADC block go to this device; any other ADC offset is
        // handled by the board's stored cells.
        return block == BusBlock::Adc && (offset == sim::kAdcControl || offset == sim::kAdcData);
    }

    std::uint32_t read(BusBlock, std::uint32_t offset) override
    {
        // Only the control and data offsets reach this method, so any offset other than control is
        // the data register.
        return offset == sim::kAdcControl ? control_ : data_;
    }

    void write(BusBlock, std::uint32_t offset, std::uint32_t value) override
    {
        // The board has already stored the value in its cell, but reads of this offset come from
        // data_, so writing it changes nothing a read can see.
        if (offset == sim::kAdcData)
            return; // read-only
        // Software can neither set nor clear end-of-conversion by writing; the bit keeps its
        // current value. For example, with end-of-conversion set, writing a channel field without
        // the start bit keeps the bit set.
        control_ = (value & ~sim::kAdcEndOfConversion) | (control_ & sim::kAdcEndOfConversion);
        if (value & sim::kAdcStart) {
            control_ &= ~sim::kAdcEndOfConversion;
            converting_ = true;
            // The board runs advanceLocked just before every write, so nowMs_ is the clock time of
            // this access and the conversion is timed from it.
            startMs_ = nowMs_;
        }
    }

    void advanceTo(std::int64_t nowMs) override
    {
        nowMs_ = nowMs;
        // A conversion ends only at a later advance that is at least conversionMs_ after the
        // start; with conversionMs_ 0 that is the next bus access. While stuck_ is set the
        // conversion never finishes, and clearing stuck_ lets it finish at the next advance.
        if (!converting_ || stuck_ || nowMs_ - startMs_ < conversionMs_)
            return;
        converting_ = false;
        // The channel is in control bits 3 to 5; for example, control 0x28 selects channel 5.
        const int channel = static_cast<int>((control_ >> 3) & 7);
        // The result keeps 10 bits of the input; an input of 0x1234 reads back as 0x234.
        data_ = inputs_[channel] & 0x3FF;
        // Every other control bit, including the channel field, is kept as written.
        control_ = (control_ & ~sim::kAdcStart) | sim::kAdcEndOfConversion;
    }

    // These fields are set by the board's setAdc methods while they hold the lock; there are no
    // accessors.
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

// Byte-wide access to the page block. It passes width 1, which is the only width validLocked
// accepts for the page.
class SimulatedBoard::Page final : public PageBus {
  public:
    explicit Page(SimulatedBoard& board) : board_(board) {}
    std::uint8_t read8(std::uint32_t offset) override
    {
        // Page cells hold bytes, so the cast keeps the whole value.
        return static_cast<std::uint8_t>(board_.read(BusBlock::Page, offset, 1));
    }
    void write8(std::uint32_t offset, std::uint8_t value) override
    {
        board_.write(BusBlock::Page, offset, value, 1);
    }

  private:
    SimulatedBoard& board_;
};

// 32-bit access to one register block. Every call uses width 4, so validLocked requires only that
// the offset is in range and a multiple of 4.
class SimulatedBoard::Block final : public RegisterBus {
  public:
    Block(SimulatedBoard& board, BusBlock which) : board_(board), which_(which) {}
    std::uint32_t read32(std::uint32_t offset) override { return board_.read(which_, offset, 4); }
    void write32(std::uint32_t offset, std::uint32_t value) override
    {
        board_.write(which_, offset, value, 4);
    }

  protected:
    // The whole run goes to the board in one call, so it happens under one lock and one clock
    // advance rather than one per read and write.
    void modifyRunLocked(std::uint32_t offset, std::span<const Modify> run) override
    {
        board_.modifyRun(which_, offset, run);
    }

  private:
    SimulatedBoard& board_;
    BusBlock which_;
};

// What the devices may use of the board; they run with its lock held.
class SimulatedBoard::Wiring final : public SimWiring {
  public:
    explicit Wiring(SimulatedBoard& board) : board_(board) {}
    // The time of the most recent advanceLocked or deliverDdn, which is the time of the access in
    // progress.
    std::int64_t nowMs() const override { return board_.nowMs_; }
    std::uint16_t variant() const override { return board_.variant_; }
    void record(const TraceEntry& entry) override { board_.recordLocked(entry); }
    bool pinLevel(Pin pin) const override { return board_.gpio_->level(pin); }
    void drivePin(Pin pin, bool level) override { board_.gpio_->drive(pin, level); }
    void outputChanged(Pin pin, bool level) override
    {
        // A change on a quieted pin is left out of the trace, but it is still passed to every pin
        // listener below.
        if (pin.port != board_.quietPort_ || !(board_.quietPins_ & (1u << pin.pin)))
            board_.recordLocked(PinChange{pin, level, board_.nowMs_});
        for (SimDevice* d : board_.hearPins_)
            d->pinChanged(pin, level);
    }
    void dataWritten(int port, std::uint32_t levels) override
    {
        for (SimDevice* d : board_.hearGpioWrites_)
            d->gpioWritten(port, levels);
    }
    std::mt19937& random() override { return board_.random_; }
    // Only one port can be quiet at a time: a later call replaces the earlier one, and pins 0
    // clears it with port -1. The same setting also keeps writes to that port's data register,
    // offset 16 × port + 4, out of the trace.
    void quietPins(int port, std::uint32_t pins) override
    {
        board_.quietPort_ = pins ? port : -1;
        board_.quietPins_ = pins;
    }

  private:
    SimulatedBoard& board_;
};

namespace {
// FPGA 0x500 bit 7: line A's transmit clock comes from the synthesizer.
constexpr std::uint32_t kFpgaTransmitClock = 0x500;
// Bit 7 of FPGA register 0x500.
constexpr std::uint8_t kTransmitClockDifference = 0x80;

// The inputs each board variant has on its GPIO ports: FPGA DONE and INIT (the
// latter the frequency counter's data once the FPGA runs). The simulator drives
// them, high as on a board whose FPGA is configured.
constexpr Pin kVariant0Inputs[] = {gpioPin('E', 6), gpioPin('E', 7)};
// The same two signals on the other variants' ports: GPG7 is DONE and GPH4 is INIT.
constexpr Pin kOtherVariantInputs[] = {gpioPin('G', 7), gpioPin('H', 4)};
} // namespace

// reads_ and owners_ have one entry per byte offset of every block. Raw device pointers are kept
// before the devices are moved into devices_, which owns them for the board's lifetime; this
// lifetime keeps the pointers captured by the callbacks below valid.
SimulatedBoard::SimulatedBoard()
    : wiring_(std::make_unique<Wiring>(*this)), page_(std::make_unique<Page>(*this)),
      reads_(kBusBlockCount * kBusBlockSize, 0), owners_(kBusBlockCount * kBusBlockSize, nullptr)
{
    for (int i = 0; i < kBusBlockCount; ++i)
        blocks_[i] = std::make_unique<Block>(*this, static_cast<BusBlock>(i));
    auto adc = std::make_unique<Adc>();
    adc_ = adc.get();
    auto gpio = std::make_unique<sim::GpioPorts>();
    gpio_ = gpio.get();
    auto serial = std::make_unique<sim::SerialDevice>();
    serial_ = serial.get();
    auto fpga = std::make_unique<sim::FpgaRegisters>();
    fpga_ = fpga.get();
    auto fifos = std::make_unique<sim::FpgaFifos>();
    fifos_ = fifos.get();
    auto iic = std::make_unique<sim::IicLeds>();
    iic_ = iic.get();
    auto dsp = std::make_unique<sim::Dsp>();
    dsp_ = dsp.get();
    // The FPGA asks the DSP for a line's frequency whenever it needs one.
    fpga_->setLineClock([dsp = dsp_](int line) { return dsp->lineFrequency(line); });
    auto fpgaConfig = std::make_unique<sim::FpgaConfig>();
    fpgaConfig_ = fpgaConfig.get();
    auto synth = std::make_unique<sim::ClockSynth>();
    synth_ = synth.get();
    auto ddn = std::make_unique<sim::DdnLine>(*fpga_);
    ddn_ = ddn.get();
    ddn_->setPeer(std::make_unique<sim::DdnLoopPeer>());
    // The synthesizer is told of every mailbox command the DSP carries out, which lets it follow
    // the commands addressed to it.
    dsp_->setCommandListener([synth = synth_](const DspCommand& c) { synth->commandCarriedOut(c); });
    // The DSP runs under the board lock, so it may call transmitClockLocked directly.
    dsp_->lines().setTransmitClock([this](int line) { return transmitClockLocked(line); });
    // Under the drop routing nothing reaches line A's insert timeslots.
    dsp_->lines().setBusFeed([fpga = fpga_](int line) {
        // Every line except line A is always fed. Line A is fed only when the routing register
        // held by the FPGA feeds it.
        return line != 0 || sim::routingFeedsLineA(fpga->held(sim::kFpgaRouting));
    });
    // The datacom port clocks itself from the rate generator on the serial
    // device, and the pattern analyser listens to it under datacom routing.
    fpga_->setRateGenerator([serial = serial_] {
        // The rate generator is read from the serial device's even registers 0 to 8 at the moment
        // the FPGA asks.
        return std::array<std::uint8_t, 5>{serial->value(0), serial->value(2), serial->value(4),
                                           serial->value(6), serial->value(8)};
    });
    dsp_->bank().setDatacomSource([fpga = fpga_] { return fpga->datacomLine(); },
                                  [fpga = fpga_] { return fpga->datacomMedium().peerPattern; });
    // The G.703 port feeds it under G.703 routing.
    dsp_->bank().setG703Source([fpga = fpga_] { return fpga->g703Reception(); });
    // addDeviceLocked and driveVariantInputsLocked expect the lock to be held.
    const std::lock_guard lock(mutex_);
    // Add order matters: a later device that owns an offset replaces an earlier one in owners_,
    // and devices that hear time are advanced in this order.
    addDeviceLocked(std::move(adc));
    addDeviceLocked(std::move(gpio));
    addDeviceLocked(std::move(serial));
    addDeviceLocked(std::move(fpga));
    addDeviceLocked(std::move(fifos));
    addDeviceLocked(std::move(iic));
    addDeviceLocked(std::move(dsp));
    addDeviceLocked(std::move(fpgaConfig));
    addDeviceLocked(std::move(synth));
    addDeviceLocked(std::move(ddn));
    // This must come after the GPIO ports are added, because it drives their pins.
    driveVariantInputsLocked();
}

// Defined here, where the nested classes and device types are complete, so the unique_ptr members
// can destroy them.
SimulatedBoard::~SimulatedBoard() = default;

PageBus& SimulatedBoard::page()
{
    return *page_;
}

RegisterBus& SimulatedBoard::block(BusBlock which)
{
    // No range check is made; which must be a valid BusBlock.
    return *blocks_[static_cast<int>(which)];
}

void SimulatedBoard::addDevice(std::unique_ptr<SimDevice> device)
{
    const std::lock_guard lock(mutex_);
    addDeviceLocked(std::move(device));
}

// The device is attached before anything can call it. The ownership scan steps by 1 in the page
// and by 4 elsewhere, matching the offsets validLocked lets through.
void SimulatedBoard::addDeviceLocked(std::unique_ptr<SimDevice> device)
{
    device->attach(*wiring_);
    for (int b = 0; b < kBusBlockCount; ++b) {
        const auto block = static_cast<BusBlock>(b);
        const std::uint32_t step = block == BusBlock::Page ? 1 : 4;
        for (std::uint32_t offset = 0; offset < kBusBlockSize; offset += step)
            if (device->owns(block, offset))
                owners_[index(block, offset)] = device.get();
    }
    // A device can hear several kinds of event; it is listed once in each list it asks for.
    const unsigned hears = device->hears();
    if (hears & SimDevice::HearsTime)
        hearTime_.push_back(device.get());
    if (hears & SimDevice::HearsPins)
        hearPins_.push_back(device.get());
    if (hears & SimDevice::HearsGpioWrites)
        hearGpioWrites_.push_back(device.get());
    if (hears & SimDevice::HearsPage)
        hearPage_.push_back(device.get());
    // devices_ owns the device; the lists above keep raw pointers into it.
    devices_.push_back(std::move(device));
}

void SimulatedBoard::driveVariantInputsLocked()
{
    // Both sets are released first, so after a variant change the previous variant's pins are no
    // longer driven.
    for (Pin pin : kVariant0Inputs)
        gpio_->release(pin);
    for (Pin pin : kOtherVariantInputs)
        gpio_->release(pin);
    if (variant_ == 0)
        for (Pin pin : kVariant0Inputs)
            gpio_->drive(pin, true);
    else
        for (Pin pin : kOtherVariantInputs)
            gpio_->drive(pin, true);
}

void SimulatedBoard::recordLocked(const TraceEntry& entry)
{
    // A limit of 0 turns tracing off. Otherwise the oldest entry is dropped to make room; with a
    // limit of 3, the fourth entry pushes out the first.
    if (traceLimit_ == 0)
        return;
    if (trace_.size() >= traceLimit_)
        trace_.pop_front();
    trace_.push_back(entry);
}

bool SimulatedBoard::validLocked(BusBlock block, std::uint32_t offset, int width)
{
    // For the page, the width must be 1; for other blocks, only alignment is checked. Each
    // rejected access counts as one bad access.
    const bool ok = offset < kBusBlockSize && (block == BusBlock::Page ? width == 1 : offset % 4 == 0);
    if (!ok)
        ++badAccesses_;
    return ok;
}

std::uint32_t& SimulatedBoard::cell(BusBlock block, std::uint32_t offset)
{
    // The cell is a word index, offset / 4. Callers pass an offset already checked to be in range.
    return registers_[static_cast<int>(block)][offset / 4];
}

const std::uint32_t& SimulatedBoard::cell(BusBlock block, std::uint32_t offset) const
{
    return registers_[static_cast<int>(block)][offset / 4];
}

// The clock is read once per access, and every time-listener catches up before the access, so the
// access sees up-to-date device state.
void SimulatedBoard::advanceLocked()
{
    nowMs_ = clock().monotonicMs();
    for (SimDevice* d : hearTime_)
        d->advanceTo(nowMs_);
}

std::uint32_t SimulatedBoard::read(BusBlock block, std::uint32_t offset, int width)
{
    const std::lock_guard lock(mutex_);
    // A rejected read returns 0 without advancing time or counting a read.
    if (!validLocked(block, offset, width))
        return 0;
    advanceLocked();
    return readLocked(block, offset);
}

void SimulatedBoard::write(BusBlock block, std::uint32_t offset, std::uint32_t value, int width)
{
    const std::lock_guard lock(mutex_);
    if (!validLocked(block, offset, width))
        return;
    advanceLocked();
    writeLocked(block, offset, value);
}

void SimulatedBoard::modifyRun(BusBlock block, std::uint32_t offset, std::span<const RegisterBus::Modify> run)
{
    const std::lock_guard lock(mutex_);
    // An empty run returns before the offset check, so it counts nothing even if the offset is
    // bad.
    if (run.empty())
        return;
    if (!validLocked(block, offset, 4)) {
        // Each read and write of the run counts, as when made one by one
        // (the check counted the first).
        badAccesses_ += static_cast<int>(2 * run.size()) - 1;
        return;
    }
    // The run is one step of the block: one look at the clock for it.
    advanceLocked();
    // Each modify is a full read and write in turn, so every step reaches the owner and shows in
    // the trace as its own BusWrite.
    for (const RegisterBus::Modify& m : run)
        writeLocked(block, offset, (readLocked(block, offset) & m.andMask) | m.orMask);
}

std::uint32_t SimulatedBoard::readLocked(BusBlock block, std::uint32_t offset)
{
    // Reads are counted even when a device owns the offset.
    ++reads_[index(block, offset)];
    if (SimDevice* owner = owners_[index(block, offset)])
        return owner->read(block, offset);
    std::uint32_t value = block == BusBlock::Page ? pageBytes_[offset] : cell(block, offset);
    if (const auto in = inputs_.find({block, offset}); in != inputs_.end())
        value = (value & ~in->second.mask) | (in->second.value & in->second.mask);
    return value;
}

void SimulatedBoard::writeLocked(BusBlock block, std::uint32_t offset, std::uint32_t value)
{
    // Writes to the quiet port's data register are left out of the trace; on port E (4) that is
    // offset 68.
    if (block != BusBlock::Gpio || quietPort_ < 0 ||
        offset != 16u * static_cast<std::uint32_t>(quietPort_) + 4)
        recordLocked(BusWrite{block, offset, value, nowMs_});
    // The value is stored before the owner hears of it, so stored() shows the last write even for
    // registers owned by a device.
    if (block == BusBlock::Page)
        pageBytes_[offset] = static_cast<std::uint8_t>(value);
    else
        cell(block, offset) = value;
    if (SimDevice* owner = owners_[index(block, offset)])
        owner->write(block, offset, value);
    // Page listeners hear a page write after its owner, if any, has handled it.
    if (block == BusBlock::Page)
        for (SimDevice* d : hearPage_)
            d->pageWritten(offset, static_cast<std::uint8_t>(value));
}

void SimulatedBoard::setAdcInput(int channel, std::uint32_t value)
{
    const std::lock_guard lock(mutex_);
    // A channel out of range is ignored.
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
    // Mains presence is a port H data bit, forced through setInputBits.
    setInputBits(BusBlock::Gpio, sim::kGpioPortHData, sim::kMainsPresentBit,
                 present ? sim::kMainsPresentBit : 0);
}

void SimulatedBoard::setInputBits(BusBlock block, std::uint32_t offset, std::uint32_t mask,
                                  std::uint32_t value)
{
    const std::lock_guard lock(mutex_);
    // On a GPIO data register owned by the GPIO device, each masked bit drives its pin, and
    // nothing is laid over the register. For example, offset 0x74 with mask 0x10 and value 0x10
    // drives port 7 pin 4 high.
    if (block == BusBlock::Gpio && gpio_->owns(block, offset) && offset % 16 == 4) {
        for (int p = 0; p < 32; ++p)
            if (mask & (1u << p))
                gpio_->drive(Pin{static_cast<std::uint8_t>(offset / 16), static_cast<std::uint8_t>(p)},
                             (value >> p) & 1u);
        return;
    }
    Input& in = inputs_[{block, offset}];
    // Masks accumulate: once a bit has been forced, it stays forced, and later calls change only
    // its value.
    in.value = (in.value & ~mask) | (value & mask);
    in.mask |= mask;
}

void SimulatedBoard::setDdnLine(const sim::DdnLineSettings& settings)
{
    const std::lock_guard lock(mutex_);
    ddn_->setSettings(settings);
}

sim::DdnLineSettings SimulatedBoard::ddnLine() const
{
    const std::lock_guard lock(mutex_);
    return ddn_->settings();
}

void SimulatedBoard::setDdnFarEnd(const sim::DdnFarEnd& farEnd)
{
    const std::lock_guard lock(mutex_);
    // The far-end settings are kept so ddnFarEnd can return them; the peer itself is rebuilt from
    // them.
    ddnFarEnd_ = farEnd;
    ddn_->setPeer(sim::MakeDdnPeer(farEnd));
}

sim::DdnFarEnd SimulatedBoard::ddnFarEnd() const
{
    const std::lock_guard lock(mutex_);
    return ddnFarEnd_;
}

void SimulatedBoard::setDdnPeer(std::unique_ptr<sim::DdnPeer> peer)
{
    const std::lock_guard lock(mutex_);
    // A null peer puts the loop peer back, so the line always has a peer.
    ddn_->setPeer(peer ? std::move(peer) : std::make_unique<sim::DdnLoopPeer>());
}

void SimulatedBoard::withDdnPeer(const std::function<void(sim::DdnPeer&)>& look) const
{
    const std::lock_guard lock(mutex_);
    // look runs while the board's lock is held, and it is not called when the line has no peer.
    if (ddn_->peer())
        look(*ddn_->peer());
}

std::vector<sim::DdnTransmission> SimulatedBoard::ddnSent() const
{
    const std::lock_guard lock(mutex_);
    return {ddn_->sent().begin(), ddn_->sent().end()};
}

void SimulatedBoard::deliverDdn(const std::vector<std::uint8_t>& bytes, int frames)
{
    const std::lock_guard lock(mutex_);
    // Only the board's time is updated here; time-listening devices are not advanced.
    nowMs_ = clock().monotonicMs();
    ddn_->deliver(bytes, frames);
}

void SimulatedBoard::pressKey(int code)
{
    // The listener is copied under the lock and called after the lock is released, so it runs
    // without the lock held.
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

std::vector<TraceEntry> SimulatedBoard::events() const
{
    const std::lock_guard lock(mutex_);
    return {trace_.begin(), trace_.end()};
}

std::vector<BusWrite> SimulatedBoard::trace() const
{
    return eventsOf<BusWrite>();
}

void SimulatedBoard::clearTrace()
{
    const std::lock_guard lock(mutex_);
    trace_.clear();
}

// Read from the bounded trace, oldest first, so writes dropped by the trace limit are missing.
std::vector<std::uint32_t> SimulatedBoard::writesTo(BusBlock block, std::uint32_t offset) const
{
    std::vector<std::uint32_t> values;
    for (const BusWrite& w : trace())
        if (w.block == block && w.offset == offset)
            values.push_back(w.value);
    return values;
}

void SimulatedBoard::setTraceLimit(std::size_t limit)
{
    const std::lock_guard lock(mutex_);
    traceLimit_ = limit;
    // Lowering the limit drops the oldest entries at once.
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
    // This is the raw stored value: an owning device and forced input bits are ignored, and the
    // offset is rounded down to its word.
    return block == BusBlock::Page ? pageBytes_[offset] : cell(block, offset & ~3u);
}

bool SimulatedBoard::pinLevel(Pin pin) const
{
    const std::lock_guard lock(mutex_);
    return gpio_->level(pin);
}

bool SimulatedBoard::pinIsOutput(int port, int pin) const
{
    // Out-of-range pins are rejected before the lock is taken.
    if (port < 0 || port >= sim::GpioPorts::kPorts || pin < 0 || pin > 31)
        return false;
    const std::lock_guard lock(mutex_);
    return gpio_->isOutput(Pin{static_cast<std::uint8_t>(port), static_cast<std::uint8_t>(pin)});
}

bool SimulatedBoard::poweredOff() const
{
    constexpr int kPortE = 4;
    // The board counts as powered off only while the power pin is an output driven low. The two
    // checks take the lock separately.
    return pinIsOutput(kPortE, sim::kPowerPin) && !pinLevel(gpioPin('E', sim::kPowerPin));
}

bool SimulatedBoard::beeperSounding() const
{
    constexpr int kPortB = 1;
    // The beeper sounds while its pin is an output driven low.
    return pinIsOutput(kPortB, sim::kBeeperPin) && !pinLevel(gpioPin('B', sim::kBeeperPin));
}

bool SimulatedBoard::ledOn(int led) const
{
    const std::lock_guard lock(mutex_);
    return iic_->ledOn(led);
}

std::uint8_t SimulatedBoard::serialRegister(std::uint8_t reg) const
{
    const std::lock_guard lock(mutex_);
    return serial_->value(reg);
}

std::uint64_t SimulatedBoard::readCount(BusBlock block, std::uint32_t offset) const
{
    const std::lock_guard lock(mutex_);
    return offset < kBusBlockSize ? reads_[index(block, offset)] : 0;
}

void SimulatedBoard::setVariant(std::uint16_t word)
{
    const std::lock_guard lock(mutex_);
    variant_ = word;
    // A new variant changes which GPIO pins carry DONE and INIT, so they are driven again.
    driveVariantInputsLocked();
}

std::uint16_t SimulatedBoard::variant() const
{
    const std::lock_guard lock(mutex_);
    return variant_;
}

void SimulatedBoard::setRandomSeed(std::uint32_t seed)
{
    const std::lock_guard lock(mutex_);
    // The seed sets the generator that devices reach through Wiring::random.
    random_.seed(seed);
}

void SimulatedBoard::drivePin(Pin pin, bool level)
{
    const std::lock_guard lock(mutex_);
    gpio_->drive(pin, level);
}

void SimulatedBoard::setFpgaPowerUp(std::uint32_t offset, std::uint8_t value)
{
    const std::lock_guard lock(mutex_);
    fpga_->setPowerUp(offset, value);
}

void SimulatedBoard::setFpgaInput(std::uint32_t offset, std::uint8_t value)
{
    const std::lock_guard lock(mutex_);
    fpga_->setInput(offset, value);
}

void SimulatedBoard::setPulseLine(const sim::PulseLine& line)
{
    const std::lock_guard lock(mutex_);
    fpga_->setPulseLine(line);
}

int SimulatedBoard::pulseCaptures() const
{
    const std::lock_guard lock(mutex_);
    return fpga_->pulseCaptures();
}

void SimulatedBoard::receiveCharacters(const std::vector<std::uint8_t>& bytes)
{
    const std::lock_guard lock(mutex_);
    // Devices catch up to the present before the change, so the new setting applies only from now
    // on.
    advanceLocked();
    fifos_->receiveCharacters(bytes);
}

void SimulatedBoard::setCharacterLoop(bool looped)
{
    const std::lock_guard lock(mutex_);
    advanceLocked();
    fifos_->setCharacterLoop(looped);
}

void SimulatedBoard::setCharacterErrorRate(double ratio)
{
    const std::lock_guard lock(mutex_);
    advanceLocked();
    fifos_->setCharacterErrorRate(ratio);
}

void SimulatedBoard::setCaptureSignal(int source, const sim::CaptureSignal& signal)
{
    const std::lock_guard lock(mutex_);
    advanceLocked();
    fifos_->setCaptureSignal(source, signal);
}

void SimulatedBoard::setCaptureLog(bool on)
{
    const std::lock_guard lock(mutex_);
    fifos_->setCaptureLog(on);
}

std::vector<std::uint8_t> SimulatedBoard::captureLog() const
{
    const std::lock_guard lock(mutex_);
    return fifos_->captureLog();
}

std::vector<std::uint8_t> SimulatedBoard::toneTable() const
{
    const std::lock_guard lock(mutex_);
    const auto& table = fifos_->toneTable();
    return std::vector<std::uint8_t>(table.begin(), table.end());
}

void SimulatedBoard::setFrequencyCount(int input, std::uint32_t count)
{
    const std::lock_guard lock(mutex_);
    fpga_->setFrequencyCount(input, count);
}

void SimulatedBoard::setDspBusyMs(int ms)
{
    const std::lock_guard lock(mutex_);
    dsp_->setBusyMs(std::max(ms, 0));
}

void SimulatedBoard::setDspStatusStuck(std::uint16_t status, std::int64_t forMs)
{
    // The clock is read before the lock. A negative forMs is passed as -1; any other value becomes
    // an absolute end time.
    const std::int64_t now = clock().monotonicMs();
    const std::lock_guard lock(mutex_);
    dsp_->setStatusStuck(status, forMs < 0 ? -1 : now + forMs);
}

void SimulatedBoard::setDspRegister(int device, std::uint8_t reg, std::uint8_t value)
{
    const std::lock_guard lock(mutex_);
    dsp_->setRegister(device, reg, value);
}

std::uint8_t SimulatedBoard::dspRegister(int device, std::uint8_t reg) const
{
    const std::lock_guard lock(mutex_);
    return dsp_->registerValue(device, reg);
}

void SimulatedBoard::setDspWord(std::uint16_t address, std::uint16_t value)
{
    const std::lock_guard lock(mutex_);
    dsp_->setWord(address, value);
}

std::uint16_t SimulatedBoard::dspWord(std::uint16_t address) const
{
    const std::lock_guard lock(mutex_);
    return dsp_->word(address);
}

void SimulatedBoard::setBitErrorRate(double ratio)
{
    const std::lock_guard lock(mutex_);
    dsp_->bank().setBitErrorRate(ratio);
}

double SimulatedBoard::bitErrorRate() const
{
    const std::lock_guard lock(mutex_);
    return dsp_->bank().bitErrorRate();
}

void SimulatedBoard::setClockSlips(std::uint16_t perSecond)
{
    const std::lock_guard lock(mutex_);
    dsp_->setClockSlips(perSecond);
}

void SimulatedBoard::setJitter(double ui, double hz)
{
    const std::lock_guard lock(mutex_);
    dsp_->setJitter({ui, hz});
}

void SimulatedBoard::setLoopDelay(std::uint32_t tenthsUs)
{
    const std::lock_guard lock(mutex_);
    dsp_->setLoopDelay(tenthsUs);
}

void SimulatedBoard::setApsSwitchTime(std::uint32_t tenthsUs)
{
    const std::lock_guard lock(mutex_);
    dsp_->setApsSwitchTime(tenthsUs);
}

void SimulatedBoard::setE1Source(int line, const sim::E1Source& source)
{
    const std::lock_guard lock(mutex_);
    dsp_->lines().setSource(line, source);
    // The DSP is told once the new source is in place.
    dsp_->lineChanged();
}

sim::E1Source SimulatedBoard::e1Source(int line) const
{
    const std::lock_guard lock(mutex_);
    return dsp_->lines().source(line);
}

void SimulatedBoard::setE1Impairments(int line, const sim::E1Impairments& impairments)
{
    const std::lock_guard lock(mutex_);
    dsp_->lines().setImpairments(line, impairments);
    dsp_->lineChanged();
}

sim::E1Impairments SimulatedBoard::e1Impairments(int line) const
{
    const std::lock_guard lock(mutex_);
    return dsp_->lines().impairments(line);
}

void SimulatedBoard::queueFramerReads(int device, std::uint8_t reg, const std::vector<std::uint8_t>& values)
{
    const std::lock_guard lock(mutex_);
    dsp_->queueReads(device, reg, values);
}

int SimulatedBoard::dspProgram() const
{
    const std::lock_guard lock(mutex_);
    return dsp_->program();
}

void SimulatedBoard::setDspPersonality(int program, std::unique_ptr<sim::DspPersonality> personality)
{
    const std::lock_guard lock(mutex_);
    dsp_->setPersonality(program, std::move(personality));
}

void SimulatedBoard::setFpgaInitStuck(bool stuck)
{
    const std::lock_guard lock(mutex_);
    fpgaConfig_->setInitStuck(stuck);
}

void SimulatedBoard::setFpgaDoneLow(bool low)
{
    const std::lock_guard lock(mutex_);
    fpgaConfig_->setDoneLow(low);
}

int SimulatedBoard::fpgaImage() const
{
    const std::lock_guard lock(mutex_);
    return fpgaConfig_->image();
}

void SimulatedBoard::setLedNoAcknowledge(bool fault)
{
    const std::lock_guard lock(mutex_);
    iic_->setNoAcknowledge(fault);
}

void SimulatedBoard::setG703Port(const sim::G703Port& port)
{
    const std::lock_guard lock(mutex_);
    fpga_->ports().setG703(port);
}

sim::G703Port SimulatedBoard::g703Port() const
{
    const std::lock_guard lock(mutex_);
    return fpga_->ports().g703();
}

void SimulatedBoard::setDatacomLeads(const sim::DatacomLeads& leads)
{
    const std::lock_guard lock(mutex_);
    fpga_->ports().setDatacom(leads);
}

sim::DatacomLeads SimulatedBoard::datacomLeads() const
{
    const std::lock_guard lock(mutex_);
    return fpga_->ports().datacom();
}

void SimulatedBoard::setDatacomMedium(const sim::DatacomMedium& medium)
{
    const std::lock_guard lock(mutex_);
    advanceLocked();
    fpga_->setDatacomMedium(medium);
    // A loop medium also loops the character FIFOs' line.
    fifos_->setLineLooped(medium.kind == sim::DatacomMedium::Kind::Loop);
}

sim::DatacomMedium SimulatedBoard::datacomMedium() const
{
    const std::lock_guard lock(mutex_);
    return fpga_->datacomMedium();
}

sim::DatacomLine SimulatedBoard::datacomLine() const
{
    const std::lock_guard lock(mutex_);
    return fpga_->datacomLine();
}

std::uint32_t SimulatedBoard::synthFrequencyWord() const
{
    const std::lock_guard lock(mutex_);
    return synth_->frequencyWord();
}

// Line A transmits on the synthesizer's clock while the transmit-clock
// difference bit is set; every other transmitter on the nominal clock.
double SimulatedBoard::transmitClockLocked(int line) const
{
    // For example, with 0x81 held at 0x500, line A uses the synthesizer's clock; line B ignores
    // the bit.
    if (line == 0 && (fpga_->held(kFpgaTransmitClock) & kTransmitClockDifference))
        return synth_->transmitClockHz();
    return sim::kE1NominalHz;
}

std::uint8_t SimulatedBoard::datacomPeerInputs() const
{
    const std::lock_guard lock(mutex_);
    // The peer's inputs follow from the port control register held by the FPGA.
    return sim::AuxPorts::peerInputs(fpga_->held(sim::kFpgaPortControl));
}

} // namespace qv
