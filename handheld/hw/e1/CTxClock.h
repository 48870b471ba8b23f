#pragma once
// The clock that times line A's transmitted E1 signal: the internal
// oscillator (moved by an offset in ppm through the clock synthesizer), the
// clock recovered by the receiver, or an external clock on line B's HDB3 input
// or the TTL input. One instance shared by every engine that transmits E1;
// it keeps a copy of each setting.
//
// The setters run on the UI thread; IsClockLoss runs on the timer thread in
// the active engine's status monitor. The settings are atomics.
#include <atomic>
#include <cstdint>

class CBoardControl;
class CClockSynth;
class CE1FramerRegs;

class CTxClock {
  public:
    static CTxClock& GetInstance();
    virtual ~CTxClock() = default;
    CTxClock(const CTxClock&) = delete;
    CTxClock& operator=(const CTxClock&) = delete;

    // Clock types and external inputs.
    enum : std::uint8_t { kInternal = 0, kFromReceiver = 1, kExternal = 2 };
    enum : std::uint8_t { kExternHdb3 = 0, kExternTtl = 1 };

    // Each stores the value and applies it at once.
    void SetClockType(std::uint8_t type);
    // Applied whatever the type: 0 switches the synthesizer off.
    void SetClockOffset(std::int16_t ppm);
    // Reaches the board only while the type is external.
    void SetExternClock(std::uint8_t input);
    // Internal clock without offset.
    void SetInternalDefault();

    std::uint8_t GetClockType() const { return type_; }
    std::int16_t GetClockOffset() const { return offset_; }
    std::uint8_t GetExternClock() const { return extern_; }

    // Store only (a stored result's settings shown).
    void SetClockTypeValue(std::uint8_t type) { type_ = type; }
    void SetClockOffsetValue(std::int16_t ppm) { offset_ = ppm; }
    void SetExternClockValue(std::uint8_t input) { extern_ = input; }

    // Once a monitor second: 1 when the external clock is selected and
    // missing, else 0. While it is missing the transmitter falls back to the
    // framer's own timing, and returns to the external clock in the first
    // second it is back. Other types touch nothing.
    int IsClockLoss();

  private:
    CTxClock();
    bool ExternalClockMissing();

    std::atomic<std::uint8_t> type_{kInternal};
    std::atomic<std::int16_t> offset_{0};
    std::atomic<std::uint8_t> extern_{kExternHdb3};
    CBoardControl* board_;
    CClockSynth* synth_;
    CE1FramerRegs* regs_;
};
