#pragma once
// What the simulated board saw, as typed entries with their clock time: every
// register write, and what its devices made of the writes (pin changes, serial
// transfers, IIC messages). A test picks the kinds it checks with entriesOf and
// prints the whole trace in its failure message with describe.
//
// A new device adds its entry type here: a struct with an atMs field, an
// operator<< and a place in TraceEntry.
#include "board.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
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

// A GPIO pin: port 0 = A ... 7 = H, pin 0-31 (written GPE7 = port 4, pin 7).
struct Pin {
    std::uint8_t port = 0;
    std::uint8_t pin = 0;
    friend bool operator==(const Pin&, const Pin&) = default;
};
constexpr Pin gpioPin(char port, int pin)
{
    return Pin{static_cast<std::uint8_t>(port - 'A'), static_cast<std::uint8_t>(pin)};
}
std::string pinName(Pin pin); // "GPE7"

// An output pin changed level, or a pin became an output (with its level).
struct PinChange {
    Pin pin;
    bool level;
    std::int64_t atMs;
    friend bool operator==(const PinChange&, const PinChange&) = default;
};

// One (register, value) pair the five-register serial device took in.
struct SerialPair {
    std::uint8_t reg;
    std::uint8_t value;
    std::int64_t atMs;
    friend bool operator==(const SerialPair&, const SerialPair&) = default;
};

// One IIC transfer from its start to its stop: the address byte, the bytes
// that followed it, and whether the addressed device acknowledged.
struct IicMessage {
    static constexpr int kMaxBytes = 8;
    std::uint8_t address = 0;
    std::array<std::uint8_t, kMaxBytes> bytes{};
    std::uint8_t count = 0; // bytes after the address (more are dropped)
    bool acknowledged = false;
    std::int64_t atMs = 0; // of the stop
    std::vector<std::uint8_t> data() const { return {bytes.begin(), bytes.begin() + count}; }
    friend bool operator==(const IicMessage&, const IicMessage&) = default;
};

// One mailbox command the DSP carried out when its interrupt line was released.
// Kinds 0, 2, 3: the records (value x 256 + register) applied to the device's
// registers; kind 1: the registers read and the values left from 0x3C00; kind
// 4: the parameter word 0x3AFF in words; other kinds: nothing more.
struct DspCommand {
    std::uint16_t kind = 0;
    std::uint8_t device = 0;
    std::vector<std::uint16_t> words;
    std::vector<std::uint8_t> results;
    std::int64_t atMs = 0;
    friend bool operator==(const DspCommand&, const DspCommand&) = default;
};

// The host port was used against its protocol.
enum class DspFault : std::uint8_t {
    LowByteAlone,    // a low byte without its high byte
    StrobeMidWord,   // the interrupt line strobed with a high byte waiting
    StrobeMidPayload // strobed before the payload the header announced was written
};
const char* dspFaultName(DspFault fault);

struct DspProtocolError {
    DspFault fault;
    std::uint32_t offset; // the page offset, or the payload word count for StrobeMidPayload
    std::int64_t atMs;
    friend bool operator==(const DspProtocolError&, const DspProtocolError&) = default;
};

// A program downloaded after a reset: its code and tail segments as they were
// written and the entry word stored at 0x007F. program is -1 when the header
// names no known program.
struct DspDownload {
    int program = -1;
    std::uint16_t codeAddress = 0;
    std::uint32_t codeWords = 0;
    std::uint16_t tailAddress = 0;
    std::uint32_t tailWords = 0;
    std::uint16_t entry = 0;
    std::int64_t atMs = 0;
    friend bool operator==(const DspDownload&, const DspDownload&) = default;
};

// One FPGA configuration: the bits clocked in after PROGRAM and whether DONE
// rose. image is -1 when the header names no known image.
struct FpgaLoad {
    int image = -1;
    std::uint32_t bits = 0;
    bool done = false;
    std::int64_t atMs = 0;
    friend bool operator==(const FpgaLoad&, const FpgaLoad&) = default;
};

// One 16-bit word the clock synthesizer took in, and its frequency word after it.
struct SynthWord {
    std::uint16_t word = 0;
    std::uint32_t frequencyWord = 0;
    std::int64_t atMs = 0;
    friend bool operator==(const SynthWord&, const SynthWord&) = default;
};

using TraceEntry = std::variant<BusWrite, PinChange, SerialPair, IicMessage, DspCommand, DspProtocolError,
                                DspDownload, FpgaLoad, SynthWord>;

std::int64_t entryTimeMs(const TraceEntry& entry);

// The entries of one kind, oldest first.
template <class T> std::vector<T> entriesOf(const std::vector<TraceEntry>& trace)
{
    std::vector<T> out;
    for (const TraceEntry& e : trace)
        if (const T* t = std::get_if<T>(&e))
            out.push_back(*t);
    return out;
}

// The changes of one pin, oldest first.
std::vector<PinChange> changesOf(const std::vector<TraceEntry>& trace, Pin pin);

std::ostream& operator<<(std::ostream& out, const BusWrite& w);
std::ostream& operator<<(std::ostream& out, const PinChange& c);
std::ostream& operator<<(std::ostream& out, const SerialPair& p);
std::ostream& operator<<(std::ostream& out, const IicMessage& m);
std::ostream& operator<<(std::ostream& out, const DspCommand& c);
std::ostream& operator<<(std::ostream& out, const DspProtocolError& e);
std::ostream& operator<<(std::ostream& out, const DspDownload& d);
std::ostream& operator<<(std::ostream& out, const FpgaLoad& l);
std::ostream& operator<<(std::ostream& out, const SynthWord& w);
std::ostream& operator<<(std::ostream& out, const TraceEntry& e);

// One line per entry: "   12 ms  pin GPE5 = 1".
std::string describe(const std::vector<TraceEntry>& trace);
// A mailbox command in short: "W1 208=9B 209=DF" (kind W write, R read, O OR,
// A AND, then the device and the records; reads list the registers alone);
// other kinds as "K5".
std::string mailboxText(const DspCommand& c);

} // namespace qv
