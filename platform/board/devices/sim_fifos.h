#pragma once
// The FPGA's two receive FIFOs on the simulated board.
//
// Capture FIFO (0xB05, one byte per read; 0xB07 bit 1 set while it holds a
// byte, bit 0 while it is at least half full): while 0xB03 bit 1 (enable) is
// set and bit 0 (reset) clear, it takes 8000 A-law bytes a second of clock
// time from the source 0xB04 bit 5 selects (0 the VF channel, 1 the timeslot
// under observation). A source plays the tone table loaded at 0x600 in a loop
// (the line looped back: the default), bytes a scenario gives in a loop, or
// silence. 0xB03 bit 2 rising restarts the table's loading at entry 0; each
// write of 0x600 stores the next of its 800 entries. Setting bit 0 empties it.
//
// Character FIFO (0xB06, one character per read; 0xB07 bit 3 set while it
// holds one): characters handed in from outside, and, while the character
// pattern is on (0xB03 bit 4) and receive is enabled (0xB03 bit 1), the row
// 0xB04 bits 0-1 choose, as the FPGA's own generator sends it over the looped
// line (unless the datacom line is not looped back): at the rate code of 0x801 (50 to 57,600 bit/s) in the
// character format of 0x802 (start bit, 5-8 data bits, parity, 1 or 2 stop bits). A rising 0xB03 bit 6
// empties it and restarts the row; a rising bit 5 restarts the row. A rising 0xB03 bit 7 corrupts the next
// character, and an error rate corrupts that share of the characters at random (the board's seeded source).
//
// Both FIFOs fill lazily: what the time since the last access brought is
// added when a FIFO register is read or a control register written.
#include "sim_device.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace qv::sim {

inline constexpr std::uint32_t kFpgaToneTable = 0x600;
inline constexpr std::uint32_t kFpgaAsyncRate = 0x801;
inline constexpr std::uint32_t kFpgaAsyncFormat = 0x802;
inline constexpr std::uint32_t kFpgaFifoControl = 0xB03;
inline constexpr std::uint32_t kFpgaFifoSelect = 0xB04;
inline constexpr std::uint32_t kFpgaCaptureFifo = 0xB05;
inline constexpr std::uint32_t kFpgaCharFifo = 0xB06;
inline constexpr std::uint32_t kFpgaFifoStatus = 0xB07;
inline constexpr std::size_t kCaptureFifoDepth = 4096;
inline constexpr std::size_t kCharFifoDepth = 65536;
inline constexpr int kToneTableSize = 800;
inline constexpr int kCaptureBytesPerMs = 8;
// A-law silence: the smallest positive sample.
inline constexpr std::uint8_t kALawSilence = 0xD5;

// What a capture source carries.
struct CaptureSignal {
    enum Kind { LoopedTable, Bytes, Silence };
    Kind kind = LoopedTable;
    std::vector<std::uint8_t> bytes; // Bytes: played in a loop
};

class FpgaFifos final : public SimDevice {
  public:
    unsigned hears() const override { return HearsPage; }
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        return block == BusBlock::Page &&
               (offset == kFpgaCaptureFifo || offset == kFpgaCharFifo || offset == kFpgaFifoStatus);
    }
    std::uint32_t read(BusBlock block, std::uint32_t offset) override;
    void write(BusBlock, std::uint32_t, std::uint32_t) override {}
    void pageWritten(std::uint32_t offset, std::uint8_t value) override;

    // Knobs.
    void setCaptureSignal(int source, const CaptureSignal& signal);
    void receiveCharacters(const std::vector<std::uint8_t>& bytes);
    void setCharacterLoop(bool looped);
    // The datacom line is looped back (the default): only then do the
    // generator's characters come back.
    void setLineLooped(bool looped);
    void setCharacterErrorRate(double ratio);
    // Every byte read from 0xB05 is kept while the log is on (off by default).
    void setCaptureLog(bool on);
    const std::vector<std::uint8_t>& captureLog() const { return captureLog_; }
    const std::array<std::uint8_t, kToneTableSize>& toneTable() const { return table_; }

  private:
    void catchUp(std::int64_t nowMs);
    void catchUpCapture(std::int64_t nowMs);
    void catchUpCharacters(std::int64_t nowMs);
    std::uint8_t captureByte(std::int64_t sample) const;
    std::uint8_t nextCharacter();
    // Bit/s of the rate code in 0x801 and bits a character takes on the line
    // by 0x802; 0 for a code without a rate.
    int bitsPerSecond() const;
    int bitsPerCharacter() const;
    void restartCharacters(std::int64_t nowMs);

    // The control registers as last written.
    std::uint8_t control_ = 0; // 0xB03
    std::uint8_t select_ = 0;  // 0xB04
    std::uint8_t rate_ = 0;    // 0x801
    std::uint8_t format_ = 0;  // 0x802

    std::array<std::uint8_t, kToneTableSize> table_{};
    int tableNext_ = 0;
    std::array<CaptureSignal, 2> signals_{};
    std::deque<std::uint8_t> capture_;
    std::int64_t captureUpToMs_ = 0;
    bool captureLogOn_ = false;
    std::vector<std::uint8_t> captureLog_;

    std::deque<std::uint8_t> chars_;
    bool charLoop_ = true;
    bool lineLooped_ = true;
    double charErrorRate_ = 0.0;
    int pendingErrors_ = 0;
    int rowPos_ = 0;
    std::int64_t charsFromMs_ = 0; // when the current rate began
    std::int64_t charsSent_ = 0;   // characters sent since then
    std::int64_t charsUpToMs_ = 0;
};

} // namespace qv::sim
