#pragma once
// The clock synthesizer that moves the E1 transmit clock by a number of parts
// per million: a DDS with a 28-bit frequency word and a 16,384,000 Hz
// reference, programmed over three wires that the program drives bit by bit:
// clock GPB7 and data GPB8 (shared with the five-register serial device) and
// a select, active low, that is GPG2 on board variant 0 and bit 0 of line A's
// framer register 115 on the others.
//
// A word takes at least 58 ms, so SetFrequency blocks its caller for about
// 0.4 s.
#include <cstdint>

class CGpioRegs;

class CClockSynth {
  public:
    static CClockSynth& GetInstance();
    virtual ~CClockSynth() = default;
    CClockSynth(const CClockSynth&) = delete;
    CClockSynth& operator=(const CClockSynth&) = delete;

    // Programs frequency (Hz) moved by offset parts per million (the
    // settings allow -999 to +999).
    void SetFrequency(std::int16_t offsetPpm, std::uint32_t frequencyHz);
    // The single reset word, sent when the offset is switched off.
    void SendReset();
    // One word, most significant bit first, under the select.
    void WriteWord(std::uint16_t word);

  private:
    CClockSynth();
    void Select(bool selected);

    CGpioRegs* gpio_;
};
