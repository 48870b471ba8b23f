#pragma once
// The two E1 lines of the simulated board as the framers behind the DSP see
// them (framer 1 = line A, framer 2 = line B). Each receiver hears a source:
// nothing (loss of signal), line A's or B's transmitter, or an external
// generator; by default each line hears its own transmitter (looped back).
//
// The transmitter is read from what the program wrote to its framer:
//   120 bit 0 clear            transmitter off (the far end sees no signal)
//   51 bit 3 / 53 bit 6 / 53 bit 7   CRC-4 / CAS / unframed
//   208 FAS word, 209 NFAS word; in the CRC-4 framings 211 Si bits, 212 A bits
//   80 the CAS multiframe word (high nibble MFAS, bit 2 the MF remote alarm)
//   128-131 a set bit marks an idle timeslot, which sends the idle byte that
//           126/127 gave it; other payload timeslots send the pattern of the
//           pattern bank's generator (generatorPattern)
//   140-143 a set bit takes a payload timeslot from the system bus (the drop
//           and insert timeslots): it carries what the FPGA's routing feeds
//           the bus, for which the generator's pattern stands, or the idle
//           bus's all ones under a routing that feeds it nothing
//           (setBusFeed)
//   121 bit 4 clear with 112 bit 2 clear   AIS (121 holds 0x10 at power-up;
//           the clock fallback sets 112 bit 2 and sends no AIS)
//
// The receiver answers, G.704-style, from its source and impairments:
//   17   bit 4 signal present, bit 5 in frame alignment
//   22   bit 3 loss of signal               } latch until the bits are written
//   24   bit 2 AIS                          } with 1 (0xFF), then show the
//   26   bit 0 remote alarm, bit 1 MF RAI   } present state
//   48   bit 2 frame alignment lost (no signal, AIS, unframed source, FAS not
//        x0011011), bit 0 CRC-4 multiframe lost (no CRC-4 or Si not 001011 in
//        its first six bits), bit 1 CAS multiframe lost (no CAS or MFAS not 0)
//   66-73 code, CRC-4, FAS, E-bit counts (high byte first) of the last whole
//        second of clock time: the impairments' rates plus what the DSP
//        inserts into the transmitter heard; the rates' fractions carry over
//   119  the byte of the timeslot written to 118: pattern timeslots change
//        from read to read, idle ones do not
//   96-111 the TS16 bytes of frames 0-15 (a transmitter's 80-95)
//   198, 199 the FAS and NFAS words (a transmitter's 208, 209)
//   200-207 the CRC-4 multiframe's bits: Si of the FAS frames, Si of the NFAS
//        frames, A, Sa4-Sa8 (a transmitter's 210-217)
//   (all ones without a signal or with AIS)
// A register set from outside (SimulatedBoard::setDspRegister) reads as set
// until the program writes it; queued reads answer the next reads first.
// A transmitter sends on its own clock (setTransmitClock; the board gives line
// A the synthesizer's while FPGA 0x500 bit 7 is set), which the frequency
// counter measures at the receivers that hear it.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace qv::sim {

// Framer register 53: bit 6 CAS, bit 7 unframed.
inline constexpr std::uint8_t kRegFraming = 53;

using DspRegisterFiles = std::array<std::array<std::uint8_t, 256>, 3>;

inline constexpr std::uint32_t kE1NominalHz = 2048000;

// A test pattern as it travels: an O.150-style sequence x^n + x^t + 1 (seed
// all ones), or a fixed word whose low `length` bits repeat, most significant
// first; either may be inverted.
struct TestPattern {
    bool sequence = true;
    int length = 15; // sequence: n; word: the bits used (1-32)
    int tap = 14;    // sequence: t
    std::uint32_t word = 0;
    bool inverted = false;
    // The same bit stream, whatever its phase.
    bool sameAs(const TestPattern& other) const;
    bool allOnes() const;
    bool allZeros() const;
    // Eight bits from this bit of the stream on.
    std::uint8_t byteAt(std::uint64_t position) const;
};

// The pattern bank's generator as the program set it: pattern-bank register 6
// bit 5 (left by a 0xA0, 0x20 load) selects the sequence of registers 4 and 5
// (n - 1, t - 1; 2^15-1 when they name none), else the word of registers 0-3
// with register 4 + 1 bits; register 7 bits 4 and 5 both set invert it.
TestPattern generatorPattern(const DspRegisterFiles& regs);
// The external generator's pattern codes 0-7 (0 2^23-1, 1 2^20-1, 2 2^15-1,
// 3 2^11-1, 4 2^9-1, 5 all ones, 6 all zeros, 7 1010).
TestPattern listPattern(std::uint8_t code, bool inverted);

// Error kinds of the framers' counters, in the order of their carry.
enum E1Count : int { kCodeCount = 0, kFasCount = 1, kCrc4Count = 2, kEbitCount = 3, kE1Counts = 4 };

// What a receiver hears.
struct E1Source {
    enum class Kind : std::uint8_t { None, LineA, LineB, External };
    Kind kind = Kind::None;
    // The external generator: framing code (0 unframed, 1 PCM30, 2 PCM30CRC,
    // 3 PCM31CRC, 4 PCM31), pattern code of the E1 list (0 2^23-1, 1 2^20-1,
    // 2 2^15-1, 3 2^11-1, 4 2^9-1, 5 all ones, 6 all zeros, 7 1010) and its
    // inversion, the timeslots that carry it (bit t), the byte of the others,
    // and its clock offset.
    std::uint8_t framing = 0;
    std::uint8_t pattern = 2;
    bool inverted = false;
    std::uint32_t payload = 0xFFFFFFFE;
    std::uint8_t idle = 0xFF;
    double offsetPpm = 0;
};

// Faults a receiver sees beside its source: alarms, and error rates per
// second (fractions carry over to the next second).
struct E1Impairments {
    bool ais = false;
    bool rai = false;
    bool mfRai = false;
    double codeErrors = 0;
    double fasErrors = 0;
    double crc4Errors = 0;
    double ebitErrors = 0;
};

class E1Lines {
  public:
    E1Lines();
    void setSource(int line, const E1Source& source); // line 0 = A, 1 = B
    E1Source source(int line) const;
    void setImpairments(int line, const E1Impairments& impairments);
    E1Impairments impairments(int line) const;
    // The next reads of a framer register (device 1 or 2) answer these values.
    void queueReads(int device, std::uint8_t reg, const std::vector<std::uint8_t>& values);
    void pin(int device, std::uint8_t reg);

    // Power-up contents of the framers' registers.
    static void powerUp(DspRegisterFiles& regs);
    void advanceTo(std::int64_t nowMs, const DspRegisterFiles& regs);
    // After a mailbox write record (kind 0 write, 2 OR, 3 AND) was applied.
    void written(int device, std::uint8_t reg, std::uint8_t value, int kind, const DspRegisterFiles& regs);
    // The answer to a mailbox read of a framer register.
    std::uint8_t read(int device, std::uint8_t reg, const DspRegisterFiles& regs);
    // Frequency (Hz) the counter measures on a line's receive clock; 0 without signal.
    std::uint32_t frequency(int line, const DspRegisterFiles& regs) const;
    // The clock (Hz) line 0 (A) or 1 (B) transmits on; 2,048,000 until set.
    void setTransmitClock(std::function<double(int line)> clock) { transmitClock_ = std::move(clock); }
    // Whether the FPGA's routing feeds line 0 (A) or 1 (B)'s transmitter
    // anything on the system bus; always until set.
    void setBusFeed(std::function<bool(int line)> fed) { busFeed_ = std::move(fed); }
    // The alarm latches take in the present state (after a knob changed it).
    void latch(const DspRegisterFiles& regs);

    // What a receiver gets: a signal at all, AIS (sent or suffered), the
    // pattern of its payload, and the transmitter it comes from (0 line A,
    // 1 line B, -1 the generator or nothing).
    struct Reception {
        bool present = false;
        bool ais = false;
        TestPattern pattern;
        int transmitter = -1;
    };
    Reception reception(int line, const DspRegisterFiles& regs) const;
    // Errors the DSP puts into a transmitter's signal (line 0 A, 1 B): a rate
    // per second of one kind, and single errors; a receiver that hears the
    // transmitter counts them with its own.
    void setTransmitErrors(int line, int kind, double perSecond);
    void insertTransmitError(int line, int kind);

  private:
    // The signal on the wire as a receiver gets it.
    struct Signal {
        bool present = false;
        bool ais = false;
        std::uint8_t framing = 0;
        std::uint8_t fas = 0;
        std::uint8_t si = 0;
        bool aBit = false;
        std::uint8_t casWord = 0;
        std::uint8_t nfas = 0;
        std::array<std::uint8_t, 8> multiframeBits{}; // as 200-207 read them
        std::array<std::uint8_t, 16> ts16{};          // TS16 of frames 0-15
        std::uint32_t idleMask = 0;                   // idle timeslots
        std::uint32_t busMask = 0;                    // timeslots from the system bus
        bool busFed = true;                           // something feeds the bus
        std::array<std::uint8_t, 32> idleBytes{};
        TestPattern pattern;
        double offsetPpm = 0;
        double hz = kE1NominalHz; // the clock it comes on
    };
    struct Receiver {
        E1Source source;
        E1Impairments impairments;
        std::array<std::uint8_t, 3> latched{}; // 22, 24, 26
        std::array<double, 4> carry{};         // code, FAS, CRC-4, E-bit
        std::array<std::uint16_t, 4> held{};   // counts of the last whole second
        std::array<std::uint8_t, 32> lastByte{};
    };
    struct State {
        std::uint8_t r17, r22, r24, r26, r48;
    };
    Signal signalOf(int line, const DspRegisterFiles& regs) const;
    State stateOf(int line, const DspRegisterFiles& regs) const;
    std::uint8_t timeslotByte(int line, int timeslot, const DspRegisterFiles& regs);
    std::uint8_t overheadByte(int line, std::uint8_t reg, const DspRegisterFiles& regs) const;
    void rollSecond(const DspRegisterFiles& regs);

    std::array<Receiver, 2> receivers_;
    // Idle byte of each transmit timeslot as 126/127 set it, per framer.
    std::array<std::array<std::uint8_t, 32>, 2> txIdle_{};
    // What the DSP inserts per transmitter: rates, their carry, single errors
    // waiting, and the counts of the second being rolled.
    struct Insertion {
        std::array<double, kE1Counts> rate{};
        std::array<double, kE1Counts> carry{};
        std::array<std::uint32_t, kE1Counts> pending{};
        std::array<std::uint32_t, kE1Counts> second{};
    };
    std::array<Insertion, 2> inserted_{};
    std::array<std::array<bool, 256>, 2> pinned_{};
    std::array<std::array<std::deque<std::uint8_t>, 256>, 2> queued_;
    std::int64_t second_ = 0;
    std::int64_t nowMs_ = 0;
    std::function<double(int)> transmitClock_;
    std::function<bool(int)> busFeed_;
};

} // namespace qv::sim
