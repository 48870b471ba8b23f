#pragma once
// A board in memory: every register keeps what was last written, devices plug
// in to answer the registers they own (the ADC here; the DSP, framers, pattern
// unit ... later), inputs are set from outside (battery voltage, mains, pins,
// keys), and every write is kept in a trace. It has no thread of its own: time
// moves only as qv::clock() says, checked at each access, so that a run on a
// virtual clock is exactly repeatable.
#include "board.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qv {

// One register write as the board saw it.
struct BusWrite {
    BusBlock block;
    std::uint32_t offset;
    std::uint32_t value;
    std::int64_t atMs; // qv::clock().monotonicMs() of the write
    friend bool operator==(const BusWrite&, const BusWrite&) = default;
};

// A device of the simulated board. It owns some registers of a block: their
// reads and writes reach it instead of the board's plain registers. Devices
// are called with the board's lock held and must not call back into the board.
class SimDevice {
  public:
    virtual ~SimDevice() = default;
    virtual bool owns(BusBlock block, std::uint32_t offset) const = 0;
    virtual std::uint32_t read(BusBlock block, std::uint32_t offset) = 0;
    virtual void write(BusBlock block, std::uint32_t offset, std::uint32_t value) = 0;
    // Time has come to nowMs (monotonic); called before every access.
    virtual void advanceTo(std::int64_t nowMs) { (void)nowMs; }
};

// Registers of the processor blocks that the simulated board gives a meaning.
namespace sim {
// GPIO: port n has its control register at 16n and its data register at 16n + 4.
constexpr std::uint32_t kGpioPortBControl = 0x10;
constexpr std::uint32_t kGpioPortBData = 0x14;
constexpr std::uint32_t kGpioPortEControl = 0x40;
constexpr std::uint32_t kGpioPortEData = 0x44;
constexpr std::uint32_t kGpioPortEPullUp = 0x48;
constexpr std::uint32_t kGpioPortHData = 0x74;
// Port H pin 7 is high while external power is present.
constexpr std::uint32_t kMainsPresentBit = 1u << 7;
// Port E pin 12 drives the power supply: an output driven low switches it off.
constexpr int kPowerPin = 12;
// Port B pin 2 drives the beeper, active low.
constexpr int kBeeperPin = 2;

// ADC: control (bit 0 start, bits 3-5 channel, bit 15 end of conversion,
// read-only), touch-screen control and the data register (bits 0-9).
constexpr std::uint32_t kAdcControl = 0x00;
constexpr std::uint32_t kAdcTouchControl = 0x04;
constexpr std::uint32_t kAdcData = 0x0C;
constexpr std::uint32_t kAdcStart = 1u << 0;
constexpr std::uint32_t kAdcEndOfConversion = 1u << 15;
constexpr int kAdcChannels = 8;
// The battery voltage reaches the converter on channel 3.
constexpr int kBatteryAdcChannel = 3;
} // namespace sim

class SimulatedBoard final : public Board {
  public:
    SimulatedBoard();
    ~SimulatedBoard() override;
    SimulatedBoard(const SimulatedBoard&) = delete;
    SimulatedBoard& operator=(const SimulatedBoard&) = delete;

    PageBus& page() override;
    RegisterBus& block(BusBlock which) override;

    // Adds a device; the board owns it. Devices added later are asked first.
    void addDevice(std::unique_ptr<SimDevice> device);

    // --- Inputs ---
    // The 10-bit value the converter reads on a channel (0-7).
    void setAdcInput(int channel, std::uint32_t value);
    void setBatteryReading(std::uint32_t value) { setAdcInput(sim::kBatteryAdcChannel, value); }
    // A stuck converter never ends a conversion: the start bit stays set.
    void setAdcStuck(bool stuck);
    // Milliseconds from the start of a conversion to its end (0: at the next read).
    void setAdcConversionMs(int ms);
    void setMainsPresent(bool present);
    // Pins driven from outside: these bits of a register read as `value`
    // whatever was written to them.
    void setInputBits(BusBlock block, std::uint32_t offset, std::uint32_t mask, std::uint32_t value);
    // A front-panel key: handed to the key listener (outside the board's lock).
    void pressKey(int code);
    void setKeyListener(std::function<void(int code)> listener);

    // --- What the program did ---
    std::vector<BusWrite> trace() const;
    void clearTrace();
    // The values written to one register, oldest first.
    std::vector<std::uint32_t> writesTo(BusBlock block, std::uint32_t offset) const;
    // Keeps at most this many writes (the oldest go first); 0 keeps none.
    void setTraceLimit(std::size_t limit);
    // Accesses outside a block or not aligned; they read 0 and write nothing.
    int badAccessCount() const;
    // The register as written (inputs and devices not applied).
    std::uint32_t stored(BusBlock block, std::uint32_t offset) const;

    // The power pin is an output driven low.
    bool poweredOff() const;
    // The beeper pin is an output driven low.
    bool beeperSounding() const;
    // Port pin set as a general output (control bits 01) on ports B to H.
    bool pinIsOutput(int port, int pin) const;

  private:
    class Page;
    class Block;
    class Adc;
    friend class Page;
    friend class Block;

    std::uint32_t read(BusBlock block, std::uint32_t offset, int width);
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value, int width);
    bool validLocked(BusBlock block, std::uint32_t offset, int width);
    std::uint32_t& cell(BusBlock block, std::uint32_t offset);
    const std::uint32_t& cell(BusBlock block, std::uint32_t offset) const;
    void advanceLocked();

    mutable std::mutex mutex_;
    std::unique_ptr<Page> page_;
    std::array<std::unique_ptr<Block>, kBusBlockCount> blocks_;
    Adc* adc_ = nullptr; // owned by devices_
    std::vector<std::unique_ptr<SimDevice>> devices_;
    std::array<std::uint8_t, kBusBlockSize> pageBytes_{};
    std::array<std::array<std::uint32_t, kBusBlockSize / 4>, kBusBlockCount> registers_{};
    struct Input {
        std::uint32_t mask = 0;
        std::uint32_t value = 0;
    };
    std::map<std::pair<BusBlock, std::uint32_t>, Input> inputs_;
    std::deque<BusWrite> trace_;
    std::size_t traceLimit_ = 200000;
    int badAccesses_ = 0;
    std::function<void(int)> keyListener_;
};

} // namespace qv
