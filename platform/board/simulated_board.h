#pragma once
// A board in memory: every register keeps what was last written, devices plug
// in to answer the registers they own (ADC, GPIO ports, FPGA registers, IIC
// controller with the LED chip, the serial device on three pins, the DSP
// behind its host port with the framers and the pattern bank, the two E1
// lines the framers send and receive on, DSP program 0's words and error
// insertion, the FPGA's configuration pins), inputs are set from outside (knobs: battery
// voltage, mains, pins, counts, faults, keys), and every write and what the
// devices made of it is kept in a typed trace. It has no thread of its own:
// time moves only as qv::clock() says, checked at each access (once for a
// run of read-modify-writes), so that a run on a virtual clock is exactly
// repeatable. Each bus access, and each run, runs whole under the board's lock.
//
// Besides: the clock synthesizer on the serial device's pins, which clocks
// line A's transmitter (sim_clock_synth.h), and the G.703 port and datacom
// leads behind the FPGA's status inputs (sim_aux_ports.h).
#include "board.h"
#include "sim_aux_ports.h"
#include "sim_datacom.h"
#include "sim_ddn_peers.h"
#include "sim_device.h"
#include "sim_e1.h"
#include "sim_fifos.h"
#include "sim_pulse_line.h"
#include "sim_trace.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <span>
#include <vector>

namespace qv {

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

namespace sim {
class GpioPorts;
class SerialDevice;
class FpgaRegisters;
class IicLeds;
class Dsp;
class DspPersonality;
class FpgaConfig;
class ClockSynth;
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

    // --- Knobs (tests, or [Simulator] of Board.ini) ---
    // The board variant word: 0 is board variant 0, any other value the second
    // pin set (the frequency counter's data pin, which pins are inputs).
    void setVariant(std::uint16_t word);
    std::uint16_t variant() const;
    // Seed of the board's one random source.
    void setRandomSeed(std::uint32_t seed);
    // The 10-bit value the converter reads on a channel (0-7).
    void setAdcInput(int channel, std::uint32_t value);
    void setBatteryReading(std::uint32_t value) { setAdcInput(sim::kBatteryAdcChannel, value); }
    // A stuck converter never ends a conversion: the start bit stays set.
    void setAdcStuck(bool stuck);
    // Milliseconds from the start of a conversion to its end (0: at the next read).
    void setAdcConversionMs(int ms);
    void setMainsPresent(bool present);
    // Pins driven from outside: these bits of a register read as `value`
    // whatever was written to them (GPIO data registers: while not an output).
    void setInputBits(BusBlock block, std::uint32_t offset, std::uint32_t mask, std::uint32_t value);
    void drivePin(Pin pin, bool level);
    // What an FPGA register (0x500-0xB07) holds before the program writes it.
    void setFpgaPowerUp(std::uint32_t offset, std::uint8_t value);
    // The FPGA status inputs 0x904 and 0x905. Giving 0x904 hands the G.703
    // port's bits to it until setG703Port.
    void setFpgaInput(std::uint32_t offset, std::uint8_t value);
    // The line the FPGA's pulse capture samples (devices/sim_pulse_line.h),
    // and the number of captures taken so far.
    void setPulseLine(const sim::PulseLine& line);
    int pulseCaptures() const;
    // Characters arriving in the FPGA's character FIFO (0xB06), besides what
    // its looped generator sends (sim_fifos.h).
    void receiveCharacters(const std::vector<std::uint8_t>& bytes);
    // The character generator's row reaches the character FIFO (the datacom
    // line looped back: the default), or nothing does but receiveCharacters.
    void setCharacterLoop(bool looped);
    // The share of generated characters received wrong (0-1).
    void setCharacterErrorRate(double ratio);
    // What capture source 0 (VF channel) or 1 (timeslot) carries into the
    // capture FIFO (0xB05): by default the tone table at 0x600 in a loop.
    void setCaptureSignal(int source, const sim::CaptureSignal& signal);
    // Keeps every byte read from 0xB05 from now on (cleared), or stops keeping.
    void setCaptureLog(bool on);
    std::vector<std::uint8_t> captureLog() const;
    // The 800 entries of the VF tone table as the FPGA holds them.
    std::vector<std::uint8_t> toneTable() const;
    // The frequency counter's count (Hz, 24 bits) on input 0 or 1 (0x500 bit 6)
    // from now on; until set, the clock of the receiver the routing names
    // (sim_routing.h): line A or B (0 without a signal), the G.703 port, the
    // datacom port (input 0).
    void setFrequencyCount(int input, std::uint32_t count);
    // The LED chip acknowledges nothing: the IIC controller never ends a byte.
    void setLedNoAcknowledge(bool fault);
    // The DSP's mailbox status reads busy (1) for this long after each command.
    void setDspBusyMs(int ms);
    // The mailbox status reads `status` (1 or 3; 0 ends it) for forMs of
    // clock time from now (-1: until told otherwise).
    void setDspStatusStuck(std::uint16_t status, std::int64_t forMs = -1);
    // A register of the pattern bank (device 0) or a framer (1 line A, 2 line
    // B); a framer register set here reads as set until the program writes it.
    void setDspRegister(int device, std::uint8_t reg, std::uint8_t value);
    // What the receiver of line 0 (A) or 1 (B) hears (its own transmitter
    // until set), and the faults it sees besides (sim_e1.h).
    void setE1Source(int line, const sim::E1Source& source);
    sim::E1Source e1Source(int line) const;
    void setE1Impairments(int line, const sim::E1Impairments& impairments);
    sim::E1Impairments e1Impairments(int line) const;
    // The next mailbox reads of a framer register (device 1 or 2) or of a
    // pattern-bank register (device 0) answer these values, one each, before
    // the line model or the bank answers again.
    void queueFramerReads(int device, std::uint8_t reg, const std::vector<std::uint8_t>& values);
    std::uint8_t dspRegister(int device, std::uint8_t reg) const;
    // The bit-error ratio the pattern analyser sees on top of what is inserted (sim_pattern.h).
    void setBitErrorRate(double ratio);
    double bitErrorRate() const;
    // The clock slips a second DSP program 0 reports (0x3EFE).
    void setClockSlips(std::uint16_t perSecond);
    // The jitter (peak-to-peak UI at hz) an external source's signal carries,
    // as DSP program 3 measures it.
    void setJitter(double ui, double hz);
    // The far loop DSP program 2 times and the interruption program 1
    // reports, both in 0.1 us.
    void setLoopDelay(std::uint32_t tenthsUs);
    void setApsSwitchTime(std::uint32_t tenthsUs);
    // A word of the DSP's data memory.
    void setDspWord(std::uint16_t address, std::uint16_t value);
    std::uint16_t dspWord(std::uint16_t address) const;
    // The DSP program running (0-3), or -1.
    int dspProgram() const;
    // What a DSP program (0-3) does once its download has started it.
    void setDspPersonality(int program, std::unique_ptr<sim::DspPersonality> personality);
    // The FPGA keeps INIT low after PROGRAM; the FPGA keeps DONE low after a whole image.
    void setFpgaInitStuck(bool stuck);
    void setFpgaDoneLow(bool low);
    // The FPGA image configured (0-4), or -1.
    int fpgaImage() const;
    // The G.703 port (signal, octet timing, AIS, looped back or a far end's
    // pattern) and the datacom leads (activities and the peer's control
    // leads) from now on. Until set, the G.703 bits of 0x904 show the port's
    // own looped signal with octet timing (or what setFpgaInput gave 0x904),
    // and the datacom bits of 0x904 and 0x905 read as setFpgaInput gave them
    // (sim_aux_ports.h).
    void setG703Port(const sim::G703Port& port);
    sim::G703Port g703Port() const;
    void setDatacomLeads(const sim::DatacomLeads& leads);
    sim::DatacomLeads datacomLeads() const;
    // The far side of the datacom port's cable (looped back until told):
    // once set, the port's bits of 0x904 and 0x905 follow it in place of the
    // leads knob (whichever was set last counts); under datacom routing the
    // counter's input 0 and the pattern analyser always do (sim_datacom.h).
    void setDatacomMedium(const sim::DatacomMedium& medium);
    sim::DatacomMedium datacomMedium() const;
    // What the datacom port sees now: its clocks, rates and activities.
    sim::DatacomLine datacomLine() const;
    // The DDN line behind the FPGA's DDN FIFOs (sim_ddn_line.h) and its far
    // end (sim_ddn_peers.h); until a peer is set the line is looped back.
    void setDdnLine(const sim::DdnLineSettings& settings);
    sim::DdnLineSettings ddnLine() const;
    void setDdnPeer(std::unique_ptr<sim::DdnPeer> peer);
    // The far end by kind and settings (a new peer each time).
    void setDdnFarEnd(const sim::DdnFarEnd& farEnd);
    sim::DdnFarEnd ddnFarEnd() const;
    // Runs look on the peer under the board's lock (to read what it saw).
    void withDdnPeer(const std::function<void(sim::DdnPeer&)>& look) const;
    // What the instrument sent on the DDN line, oldest first.
    std::vector<sim::DdnTransmission> ddnSent() const;
    // Bytes arriving in the DDN receive FIFO now, counted as that many frames.
    void deliverDdn(const std::vector<std::uint8_t>& bytes, int frames);
    // A front-panel key: handed to the key listener (outside the board's lock).
    void pressKey(int code);
    void setKeyListener(std::function<void(int code)> listener);

    // --- What the program did ---
    // Every entry of the trace, oldest first.
    std::vector<TraceEntry> events() const;
    template <class T> std::vector<T> eventsOf() const { return entriesOf<T>(events()); }
    // The register writes of the trace.
    std::vector<BusWrite> trace() const;
    void clearTrace();
    // The values written to one register, oldest first.
    std::vector<std::uint32_t> writesTo(BusBlock block, std::uint32_t offset) const;
    // Keeps at most this many entries (the oldest go first); 0 keeps none.
    void setTraceLimit(std::size_t limit);
    // Reads of one register since the board was made.
    std::uint64_t readCount(BusBlock block, std::uint32_t offset) const;
    // Accesses outside a block or not aligned; they read 0 and write nothing.
    int badAccessCount() const;
    // The register as written (inputs and devices not applied).
    std::uint32_t stored(BusBlock block, std::uint32_t offset) const;

    // The level a GPIO pin reads as.
    bool pinLevel(Pin pin) const;
    // Port pin set as a general output (port A: control bit 0; ports B-H: bits 01).
    bool pinIsOutput(int port, int pin) const;
    // The power pin is an output driven low.
    bool poweredOff() const;
    // The beeper pin is an output driven low.
    bool beeperSounding() const;
    // Front-panel LED 0-4 of the LED chip is on.
    bool ledOn(int led) const;
    // What the serial device holds in a register (0 before any write).
    std::uint8_t serialRegister(std::uint8_t reg) const;
    // The clock synthesizer's frequency word (0 before any).
    std::uint32_t synthFrequencyWord() const;
    // The instrument's datacom control leads as the peer receives them (0x902
    // bits 2, 3, 4, active low): bits 0, 1, 2 set while on.
    std::uint8_t datacomPeerInputs() const;

  private:
    class Page;
    class Block;
    class Adc;
    class Wiring;
    friend class Page;
    friend class Block;
    friend class Wiring;

    std::uint32_t read(BusBlock block, std::uint32_t offset, int width);
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value, int width);
    void modifyRun(BusBlock block, std::uint32_t offset, std::span<const RegisterBus::Modify> run);
    std::uint32_t readLocked(BusBlock block, std::uint32_t offset);
    void writeLocked(BusBlock block, std::uint32_t offset, std::uint32_t value);
    bool validLocked(BusBlock block, std::uint32_t offset, int width);
    std::uint32_t& cell(BusBlock block, std::uint32_t offset);
    const std::uint32_t& cell(BusBlock block, std::uint32_t offset) const;
    void advanceLocked();
    void recordLocked(const TraceEntry& entry);
    void addDeviceLocked(std::unique_ptr<SimDevice> device);
    void driveVariantInputsLocked();
    double transmitClockLocked(int line) const;
    static std::size_t index(BusBlock block, std::uint32_t offset)
    {
        return static_cast<std::size_t>(block) * kBusBlockSize + offset;
    }

    mutable std::mutex mutex_;
    std::unique_ptr<Wiring> wiring_;
    std::unique_ptr<Page> page_;
    std::array<std::unique_ptr<Block>, kBusBlockCount> blocks_;
    // The built-in devices, owned by devices_.
    Adc* adc_ = nullptr;
    sim::GpioPorts* gpio_ = nullptr;
    sim::SerialDevice* serial_ = nullptr;
    sim::FpgaRegisters* fpga_ = nullptr;
    sim::FpgaFifos* fifos_ = nullptr;
    sim::IicLeds* iic_ = nullptr;
    sim::Dsp* dsp_ = nullptr;
    sim::FpgaConfig* fpgaConfig_ = nullptr;
    sim::ClockSynth* synth_ = nullptr;
    sim::DdnLine* ddn_ = nullptr;
    sim::DdnFarEnd ddnFarEnd_;
    std::vector<std::unique_ptr<SimDevice>> devices_;
    // The devices that hear each kind of event, in the order they were added.
    std::vector<SimDevice*> hearTime_, hearPins_, hearGpioWrites_, hearPage_;
    std::array<std::uint8_t, kBusBlockSize> pageBytes_{};
    std::array<std::array<std::uint32_t, kBusBlockSize / 4>, kBusBlockCount> registers_{};
    struct Input {
        std::uint32_t mask = 0;
        std::uint32_t value = 0;
    };
    std::map<std::pair<BusBlock, std::uint32_t>, Input> inputs_;
    // Per register (block x 4096 + offset): reads so far, and the device that
    // answers it (the last added that owns it), kept as devices are added.
    std::vector<std::uint64_t> reads_;
    std::vector<SimDevice*> owners_;
    // GPIO data-register writes and pin changes of this port that are not
    // traced (the FPGA configuration's bit traffic); -1: none.
    int quietPort_ = -1;
    std::uint32_t quietPins_ = 0;
    std::deque<TraceEntry> trace_;
    std::size_t traceLimit_ = 200000;
    int badAccesses_ = 0;
    std::int64_t nowMs_ = 0; // of the access being handled
    std::uint16_t variant_ = 0;
    std::mt19937 random_;
    std::function<void(int)> keyListener_;
};

} // namespace qv
