#pragma once
// What the timeslot map and monitor read and set, seen through two small
// interfaces, so that the dialogs and their logic run against recording fakes
// and the real objects plug in by adapters.
#include <array>
#include <cstdint>

// Per timeslot 0-31: 1 active (content changed within the last second), 0 idle.
using SlotStates = std::array<std::uint8_t, 32>;
// TS0 words of frames 0-15 of a CRC-4 multiframe: FAS in the even frames,
// NFAS in the odd ones.
using CrcFrameWords = std::array<std::uint8_t, 16>;
// One ABCD nibble per timeslot 0-31; entries 0 and 16 are 0.
using AbcdNibbles = std::array<std::uint8_t, 32>;
// The TS16 bytes of frames 0-15.
using Ts16Bytes = std::array<std::uint8_t, 16>;

// The frame analysis of one received line, as the timeslot map, the monitor
// and the frame-word views use it. The getters run inside the results read
// scope; the setters are the UI thread's.
class SlotFrameAnalysis {
  public:
    virtual ~SlotFrameAnalysis() = default;
    virtual SlotStates GetSlotStates() const = 0;
    // Frame structure 3 or 4: timeslot 16 carries no CAS multiframe.
    virtual bool IsPcm31Framing() const = 0;
    // Frame structure 2 or 3.
    virtual bool IsCrc4Framing() const = 0;
    // The last FAS and NFAS words of a framing without CRC-4.
    virtual std::uint8_t GetFasWord() const = 0;
    virtual std::uint8_t GetNfasWord() const = 0;
    virtual CrcFrameWords GetCrcFrameWords() const = 0;
    // High (MFAS) and low (NMFAS) nibble of the TS16 byte of frame 0.
    virtual std::uint8_t GetMfasNibble() const = 0;
    virtual std::uint8_t GetMfasSpareNibble() const = 0;
    virtual AbcdNibbles GetAbcdNibbles() const = 0;
    virtual Ts16Bytes GetTs16Bytes() const = 0;
    // The timeslot whose byte is read every second (0-31).
    virtual void SetListenSlot(int slot) = 0;
    // The listening path follows the listen timeslot at the next second.
    virtual void RequestListenProgramming() = 0;
    // The byte of the listen timeslot read last.
    virtual std::uint8_t GetListenByte() const = 0;
    // Loudspeaker volume 0-7.
    virtual int GetVolume() const = 0;
    virtual void SetVolume(int level) = 0;
    virtual void SetSpeakerOn(bool on) = 0;
};

// The timeslot capture and the measured tone. Each object guards itself, so
// these are read outside the results read scope.
class SlotMeasurements {
  public:
    virtual ~SlotMeasurements() = default;
    virtual void StartCapture() = 0;
    virtual void StopCapture() = 0;
    // Level of the listen timeslot in dB; 100.0 while line A has no signal.
    virtual float GetLevel() const = 0;
    // The received tone: frequency in Hz (below 10 when there is none), level in dB.
    virtual std::uint16_t GetToneFrequency() const = 0;
    virtual float GetToneLevel() const = 0;
};

// The program's timeslot data store and VF channel analysis.
SlotMeasurements& LiveSlotMeasurements();

// The program's frame analysis of a received line (0 line A, 1 line B).
SlotFrameAnalysis& LiveSlotFrameAnalysis(int line);
