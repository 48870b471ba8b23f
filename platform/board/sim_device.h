#pragma once
// The parts of the simulated board that answer registers: a device owns some
// registers of a block, and the board hands it their reads and writes. Devices
// run with the board's lock held, one bus access at a time; they never call the
// board's public functions, only what SimWiring offers them.
#include "sim_trace.h"

#include <cstdint>
#include <random>

namespace qv {

// What a device may use of the board while it handles an access.
class SimWiring {
  public:
    // Clock time of the access being handled (monotonic ms).
    virtual std::int64_t nowMs() const = 0;
    // The board variant word the simulator was told (0 or another value).
    virtual std::uint16_t variant() const = 0;
    // Appends an entry to the board's trace.
    virtual void record(const TraceEntry& entry) = 0;
    // The level a pin reads as (its output level, or what drives it).
    virtual bool pinLevel(Pin pin) const = 0;
    // The simulator drives a pin from outside; it reads so while it is not an output.
    virtual void drivePin(Pin pin, bool level) = 0;
    // The GPIO block reports an output change: it is traced and every device hears it.
    virtual void outputChanged(Pin pin, bool level) = 0;
    // A GPIO data register was written: every device hears the port's levels.
    virtual void dataWritten(int port, std::uint32_t levels) = 0;
    // Writes of this port's data register and changes of these pins are not
    // traced (0 pins: all are again); for traffic that a summary entry stands for.
    virtual void quietPins(int port, std::uint32_t pins) = 0;
    // The board's one seeded random source.
    virtual std::mt19937& random() = 0;

  protected:
    ~SimWiring() = default;
};

class SimDevice {
  public:
    // What a device wants to hear of besides its own registers; the board
    // tells only those that listen (a load of the FPGA is millions of
    // accesses).
    enum Hears : unsigned {
        HearsTime = 1u << 0,       // advanceTo
        HearsPins = 1u << 1,       // pinChanged
        HearsGpioWrites = 1u << 2, // gpioWritten
        HearsPage = 1u << 3,       // pageWritten
        HearsAll = 0xFu
    };
    virtual unsigned hears() const { return HearsAll; }

    virtual ~SimDevice() = default;
    virtual bool owns(BusBlock block, std::uint32_t offset) const = 0;
    virtual std::uint32_t read(BusBlock block, std::uint32_t offset) = 0;
    virtual void write(BusBlock block, std::uint32_t offset, std::uint32_t value) = 0;
    // Time has come to nowMs (monotonic); called before every access.
    virtual void advanceTo(std::int64_t nowMs) { (void)nowMs; }
    // An output pin of the GPIO block changed level or became an output.
    virtual void pinChanged(Pin pin, bool level)
    {
        (void)pin;
        (void)level;
    }
    // A GPIO port's data register was written (levels as the port reads now),
    // whether or not a level moved.
    virtual void gpioWritten(int port, std::uint32_t levels)
    {
        (void)port;
        (void)levels;
    }
    // A byte of the page was written (after its owner took it).
    virtual void pageWritten(std::uint32_t offset, std::uint8_t value)
    {
        (void)offset;
        (void)value;
    }
    // The board the device was added to.
    void attach(SimWiring& wiring) { wiring_ = &wiring; }

  protected:
    SimWiring& wiring() { return *wiring_; }

  private:
    SimWiring* wiring_ = nullptr;
};

} // namespace qv
