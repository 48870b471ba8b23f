#pragma once
// The DSP behind its host port (page offsets 0xC00-0xC0F) on the simulated
// board: 64K words of data memory reached through the port's address
// register, the boot download after a reset through FPGA register 0x906
// bit 4, and the mailbox, carried out when the DSP interrupt line (GPA13 on
// board variant 0, GPF4 on the others) is released after a low write of its
// data register. Behind
// the mailbox stand the register files of the pattern bank (device 0) and the
// two framers (devices 1 and 2).
//
// Every word goes as two byte accesses, the high byte (even offset) first: an
// even offset latches the high byte, the odd one completes the word. An
// auto-increment read returns the word and then increments the address; an
// auto-increment write increments it first and then stores.
#include "sim_device.h"
#include "sim_e1.h"
#include "sim_pattern.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qv::sim {

inline constexpr std::uint32_t kHostPortFirst = 0xC00;
inline constexpr std::uint32_t kHostPortLast = 0xC0F;
inline constexpr std::uint32_t kHostControl = 0xC00;
inline constexpr std::uint32_t kHostDataIncrement = 0xC02;
inline constexpr std::uint32_t kHostAddress = 0xC04;
inline constexpr std::uint32_t kHostData = 0xC06;
inline constexpr std::uint32_t kHostReadIncrement = 0xC0A;
inline constexpr std::uint32_t kHostRead = 0xC0E;
// FPGA register whose bit 4 holds the DSP in reset while low.
inline constexpr std::uint32_t kDspResetRegister = 0x906;
inline constexpr std::uint8_t kDspResetBit = 1u << 4;

// DSP data memory as the mailbox uses it.
inline constexpr std::uint16_t kDspEntryWord = 0x007F;
inline constexpr std::uint16_t kDspCodeStart = 0x0080;
inline constexpr std::uint16_t kDspStatusWord = 0x3A01;
inline constexpr std::uint16_t kDspCommandWord = 0x3A02;
inline constexpr std::uint16_t kDspPayload = 0x3A03;
inline constexpr std::uint16_t kDspParameterWord = 0x3AFF;
inline constexpr std::uint16_t kDspResults = 0x3C00;
inline constexpr int kDspDevices = 3;

inline constexpr Pin kDspInterruptVariant0 = gpioPin('A', 13);
inline constexpr Pin kDspInterruptOther = gpioPin('F', 4);

// The FPGA jitter generator as its registers 0x803-0x807 were written: the
// output switch, the divider and the phase steps since the last table reset.
struct JitterGeneratorRegs {
    bool on = false;
    std::uint8_t divider = 0; // 0x806; 0 means 1
    std::vector<std::uint8_t> table;
    // Peak-to-peak phase excursion of the table (UI) and its jitter frequency (Hz); 0 when off or empty.
    double amplitudeUi() const;
    double frequencyHz() const;
};

// Jitter a scenario's external source carries: peak-to-peak UI at a frequency.
struct ScenarioJitter {
    double ui = 0;
    double hz = 0;
};

// What a DSP program may reach besides its memory: the lines behind the
// framers, the pattern bank, the register files, the board's random source
// and the knobs of what the program measures.
struct DspSurroundings {
    E1Lines* lines = nullptr;
    PatternBank* bank = nullptr;
    const DspRegisterFiles* registers = nullptr;
    std::mt19937* random = nullptr;
    std::uint16_t clockSlips = 0; // per second
    JitterGeneratorRegs generator;
    ScenarioJitter jitter;
    std::uint32_t loopDelay = 1240;      // 0.1 us, the far loop program 2 times
    std::uint32_t apsSwitchTime = 500000; // 0.1 us, the interruption program 1 reports
};

// What a DSP program does besides the mailbox (its result words, its view of
// the line), one per program; it starts when its program's download ends and
// hears the commands and the time while that program runs.
class DspPersonality {
  public:
    virtual ~DspPersonality() = default;
    virtual void start(std::vector<std::uint16_t>& memory, std::int64_t nowMs) = 0;
    virtual void command(const DspCommand& command, std::vector<std::uint16_t>& memory,
                         std::int64_t nowMs) = 0;
    virtual void advanceTo(std::vector<std::uint16_t>& memory, std::int64_t nowMs) = 0;
    // The host wrote a word of data memory (outside a download).
    virtual void stored(std::uint16_t address, std::vector<std::uint16_t>& memory)
    {
        (void)address;
        (void)memory;
    }
    void bind(DspSurroundings* surroundings) { surroundings_ = surroundings; }

  protected:
    DspSurroundings& surroundings() { return *surroundings_; }

  private:
    DspSurroundings* surroundings_ = nullptr;
};

// Program 0 (terminal and most engines): while pattern checking runs (kind 5
// until kind 11) 0x3AF9 holds the analyser status; per second 0x3EF9 and
// 0x3EFA the blocks (1000 on an unframed line A) and those the second's bit
// errors hit, 0x3EFE the clock slips; kinds 8 and 9 start and stop, kind 10
// makes one, the errors 0x3AFA-0x3AFC ask for in line A's transmitted signal.
std::unique_ptr<DspPersonality> makeProgram0();
// Program 3 (jitter): between kinds 6 and 7, each second it writes the
// peak-to-peak and the 18-100 kHz filtered jitter (1/96 UI) into
// 0x38FF/0x3900 or 0x3BFF/0x3C00 in turn and marks 0x38F1 (0x55AA for the
// first); the jitter is the generator's on a looped line A, else the
// scenario's. 0x3901 bit 3 is set while line A receives no signal.
std::unique_ptr<DspPersonality> makeProgram3();
// Program 1 (APS switching time): command 4 sets status bit 2 (0x3A01); 100 ms
// later the state word 0x3EFD goes to 2, 200 ms later to 4 with the
// interruption time (0.1 us) at 0x3EF7/0x3EF8 and the bit cleared.
std::unique_ptr<DspPersonality> makeProgram1();
// Program 2 (loop delay): command 4 holds status bit 2 for 2 ms, then leaves
// the reading in 39.3216 MHz ticks at 0x3EF7/0x3EF8, rounded up: 46.0 us on
// the framer's internal loop (register 74 of framer 1 at 0x08), that plus the
// loop delay on the external path.
std::unique_ptr<DspPersonality> makeProgram2();

class Dsp final : public SimDevice {
  public:
    unsigned hears() const override { return HearsTime | HearsGpioWrites | HearsPage; }
    Dsp();
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        return block == BusBlock::Page && offset >= kHostPortFirst && offset <= kHostPortLast;
    }
    std::uint32_t read(BusBlock block, std::uint32_t offset) override;
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value) override;
    void pageWritten(std::uint32_t offset, std::uint8_t value) override;
    void gpioWritten(int port, std::uint32_t levels) override;
    void advanceTo(std::int64_t nowMs) override;

    // Knobs: the status reads 1 for this long after each command; the status
    // reads `status` (1 or 3; 0 ends it) until clock time untilMs (-1: for ever).
    void setBusyMs(std::int64_t ms) { busyMs_ = ms; }
    void setStatusStuck(std::uint16_t status, std::int64_t untilMs);
    // A register set here reads as set until the program writes it.
    void setRegister(int device, std::uint8_t reg, std::uint8_t value);
    std::uint8_t registerValue(int device, std::uint8_t reg) const;
    std::uint16_t word(std::uint16_t address) const { return memory_[address]; }
    void setWord(std::uint16_t address, std::uint16_t value) { memory_[address] = value; }
    // The program running (0-3), or -1 (none, held in reset, or not known).
    int program() const { return program_; }
    void setPersonality(int program, std::unique_ptr<DspPersonality> personality);
    // The line model behind the framers; call lineChanged after changing it.
    E1Lines& lines() { return lines_; }
    PatternBank& bank() { return bank_; }
    const PatternBank& bank() const { return bank_; }
    void queueReads(int device, std::uint8_t reg, const std::vector<std::uint8_t>& values);
    void setClockSlips(std::uint16_t perSecond) { surroundings_.clockSlips = perSecond; }
    void setJitter(const ScenarioJitter& jitter) { surroundings_.jitter = jitter; }
    void setLoopDelay(std::uint32_t tenthsUs) { surroundings_.loopDelay = tenthsUs; }
    void setApsSwitchTime(std::uint32_t tenthsUs) { surroundings_.apsSwitchTime = tenthsUs; }
    const JitterGeneratorRegs& jitterGenerator() const { return surroundings_.generator; }
    const E1Lines& lines() const { return lines_; }
    void lineChanged() { lines_.latch(registers_); }
    // Told every mailbox command once it is carried out.
    void setCommandListener(std::function<void(const DspCommand&)> listener)
    {
        commandListener_ = std::move(listener);
    }
    std::uint32_t lineFrequency(int line) const { return lines_.frequency(line, registers_); }

  private:
    std::uint16_t statusNow() const;
    std::uint16_t load(std::uint16_t address) const;
    void store(std::uint16_t address, std::uint16_t value);
    void wordWritten(std::uint32_t offset, std::uint16_t value);
    void finishBoot(std::uint16_t entry);
    void runCommand();
    void fault(DspFault what, std::uint32_t offset);

    std::vector<std::uint16_t> memory_;
    DspRegisterFiles registers_{};
    E1Lines lines_;
    PatternBank bank_;
    DspSurroundings surroundings_;
    std::uint16_t address_ = 0;
    std::uint16_t control_ = 0;
    // The even offset whose high byte waits for its low byte (0: none).
    std::uint32_t writeLatch_ = 0;
    std::uint8_t writeHigh_ = 0;
    std::uint32_t readLatch_ = 0;
    std::uint16_t readWord_ = 0;
    // The next payload word a command expects; words stored there in order move it on.
    std::uint16_t payloadNext_ = kDspPayload;
    bool lineLow_ = false;
    bool inReset_ = false;
    bool booting_ = false;
    struct Run {
        std::uint16_t start;
        std::uint32_t count;
    };
    std::vector<Run> runs_; // contiguous stores of the download under way
    int program_ = -1;
    std::array<std::unique_ptr<DspPersonality>, 4> personalities_;
    DspPersonality* running_ = nullptr; // of program_
    std::function<void(const DspCommand&)> commandListener_;
    std::int64_t nowMs_ = 0;
    std::int64_t busyMs_ = 0;
    std::int64_t busyUntilMs_ = 0;
    std::uint16_t stuckStatus_ = 0;
    std::int64_t stuckUntilMs_ = -1;
};

} // namespace qv::sim
