#pragma once
// The processor's GPIO pins that the measurement hardware hangs on (DSP
// interrupt line, FPGA configuration lines, the frequency counter's serial
// data, the serial lines of the clock synthesizer and of the five-register
// serial device, E1 high-impedance switches, speaker, a board-control output),
// and the writer of that serial device.
//
// Every OR or AND of a data register is one read-modify-write step of the
// GPIO block (RegisterBus::modify32), so the UI thread, the timer thread and the
// shell's own pins never lose each other's bits.
#include "board.h"

#include <cstdint>
#include <span>

// Write modes of every set-or-clear path: 0 write the value, 2 OR it in, any
// other (3 is used) AND it in.
inline constexpr int kWriteModeWrite = 0;
inline constexpr int kWriteModeOr = 2;
inline constexpr int kWriteModeAnd = 3;

class CGpioRegs {
  public:
    // The first call sets the pins up (directions by board variant).
    static CGpioRegs& GetInstance();
    virtual ~CGpioRegs() = default;
    CGpioRegs(const CGpioRegs&) = delete;
    CGpioRegs& operator=(const CGpioRegs&) = delete;

    // Data register of one port (value, write mode).
    void WriteGpA(std::uint32_t value, int mode);
    void WriteGpB(std::uint32_t value, int mode);
    void WriteGpC(std::uint32_t value, int mode);
    void WriteGpD(std::uint32_t value, int mode);
    void WriteGpE(std::uint32_t value, int mode);
    void WriteGpF(std::uint32_t value, int mode);
    void WriteGpG(std::uint32_t value, int mode);
    void WriteGpH(std::uint32_t value, int mode);
    // ORs ({~0, bits}) and ANDs ({mask, 0}) of port E's data register in
    // order, each the step WriteGpE makes, taken by the block as one run.
    void WriteGpERun(std::span<const qv::RegisterBus::Modify> run);
    std::uint32_t ReadGpE();
    std::uint32_t ReadGpG();
    std::uint32_t ReadGpH();

    // The DSP interrupt line (GPA13 on board variant 0, GPF4 on the others):
    // low for 1 ms, then high again.
    void StrobeDspInterrupt();

  private:
    CGpioRegs();
    void SetUpPins();
    void WritePort(int port, std::uint32_t value, int mode);

    qv::RegisterBus* gpio_;
    qv::RegisterBus* busConfig_;
};

// The five-register serial device on GPG5 (select, active low), GPB7 (clock)
// and GPB8 (data).
class CGpioSerialWriter {
  public:
    static CGpioSerialWriter& GetInstance();
    virtual ~CGpioSerialWriter() = default;
    CGpioSerialWriter(const CGpioSerialWriter&) = delete;
    CGpioSerialWriter& operator=(const CGpioSerialWriter&) = delete;

    // One transaction: select, the register byte, the value byte, deselect.
    void WritePair(std::uint8_t reg, std::uint8_t value);
    // Eight data bits, least significant first, each clocked on a rising GPB7.
    void WriteByte(std::uint8_t byte);

  private:
    CGpioSerialWriter();
    CGpioRegs* gpio_;
};
