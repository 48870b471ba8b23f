#pragma once
// What the framer of one receive channel sees in the E1 frame, refreshed once
// a test second: the FAS and NFAS words of timeslot 0 (or the sixteen TS0
// words of a CRC-4 multiframe), the TS16 bytes of the multiframe with their
// ABCD signalling nibbles, the byte of one listen timeslot and which of the 32
// timeslots carry changing content. It also drives the loudspeaker that plays
// the listen timeslot: on/off and an 8-step volume.
//
// Two instances: channel 1 (line A, framer device 1) and channel 2 (line B,
// device 2). It keeps no stored results.
//
// OnSecond runs on the timer thread; the getters, the listen selection and
// the speaker on the UI thread. The views are atomics: a page may see a
// second being rewritten, but never a torn byte. The listen selection
// crosses threads through the reprogram flag, which only OnSecond clears.
#include "CAnalysis.h"

#include <array>
#include <atomic>
#include <cstdint>

class CE1FramerRegs;
class CGpioRegs;
class CLineStatus;

class CFrameAnalysis : public CAnalysis {
  public:
    static CFrameAnalysis& GetInstance1();
    static CFrameAnalysis& GetInstance2();
    ~CFrameAnalysis() override = default;
    CFrameAnalysis(const CFrameAnalysis&) = delete;
    CFrameAnalysis& operator=(const CFrameAnalysis&) = delete;

    static constexpr int kCrcFrameWords = 16;
    static constexpr int kTimeslots = 32;
    static constexpr int kTs16Bytes = 16;
    static constexpr std::uint8_t kMaxVolume = 7;

    // Nothing while unframed.
    void OnSecond() override;
    // The CRC-4 multiframe words and the reprogram flag cleared.
    void Reset() override;
    int Save(QString) override { return 1; }
    void Load(QString) override {}

    // 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31.
    void SetFrameType(std::uint8_t code) { frameType_ = code; }
    std::uint8_t GetFrameType() const { return frameType_; }
    int IsCrc4Framing() const;
    // Timeslot 16 carries no CAS multiframe.
    int IsPcm31Framing() const;

    // Stored only; RequestListenProgramming has the next second write it,
    // ProgramListenSlot writes it now.
    void SetListenSlot(std::uint8_t slot) { listenSlot_ = static_cast<std::uint8_t>(slot % kTimeslots); }
    std::uint8_t GetListenSlot() const { return listenSlot_; }
    void RequestListenProgramming() { reprogramListen_ = 1; }
    void ProgramListenSlot();

    // GPF1: the speaker amplifier.
    void SetSpeakerOn(int on);
    std::uint8_t GetSpeakerOn() const { return speakerOn_; }
    // Steps the volume to level (0-7) with two pulses per step; blocks about
    // 2 ms a step.
    void SetVolume(std::uint8_t level);
    std::uint8_t GetVolume() const { return volume_; }

    std::uint8_t GetFasWord() const { return fasWord_; }
    std::uint8_t GetNfasWord() const { return nfasWord_; }
    std::uint8_t GetMfasNibble() const { return mfasNibble_; }
    std::uint8_t GetMfasSpareNibble() const { return mfasSpareNibble_; }
    std::uint8_t GetListenByte() const { return listenByte_; }
    // Even entries the FAS words of frames 0, 2 .. 14, odd the NFAS words.
    void GetCrcFrameWords(std::uint8_t words[kCrcFrameWords]) const;
    // Per timeslot; entries 0 and 16 are 0.
    void GetAbcdNibbles(std::uint8_t nibbles[kTimeslots]) const;
    void GetTs16Bytes(std::uint8_t bytes[kTs16Bytes]) const;
    // Per timeslot of the given instance: 1 when its content changed between
    // five samples, else 0.
    static void GetSlotStates(const CFrameAnalysis& analysis, std::uint8_t states[kTimeslots]);

  private:
    CFrameAnalysis(CLineStatus* status, std::uint8_t device);
    void ReadFrameWords();
    void ReadListenByte();
    void ScanSlotActivity();
    void ReadTs16();
    void SelectTimeslot(std::uint8_t slot);
    std::uint8_t ReadTimeslotByte();

    std::atomic<std::uint8_t> fasWord_{0};
    std::atomic<std::uint8_t> nfasWord_{0};
    std::array<std::atomic<std::uint8_t>, kCrcFrameWords> crcFrameWords_{};
    std::atomic<std::uint8_t> mfasNibble_{0};
    std::atomic<std::uint8_t> mfasSpareNibble_{0};
    std::array<std::atomic<std::uint8_t>, kTimeslots> abcdNibbles_{};
    std::array<std::atomic<std::uint8_t>, kTs16Bytes> ts16Bytes_{};
    std::atomic<std::uint8_t> listenSlot_{0};
    std::atomic<std::uint8_t> listenByte_{0};
    std::atomic<std::uint8_t> speakerOn_{0};
    std::atomic<std::uint8_t> volume_{4};
    std::array<std::atomic<std::uint8_t>, kTimeslots> slotStates_{};
    std::atomic<std::uint8_t> frameType_{0};
    const std::uint8_t device_;
    std::atomic<int> reprogramListen_{0};
    CE1FramerRegs* regs_;
    CLineStatus* status_;
    CGpioRegs* gpio_;
};
