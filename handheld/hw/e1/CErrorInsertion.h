#pragma once
// Faults put into the transmitted signal on request. CErrorInsertion inserts
// errors of one kind, one at a time or continuously at 10^-2 .. 10^-7: bit
// errors by the pattern generator (pattern bank register 7), the other kinds
// by the DSP with the FPGA and line A's framer. CAlarmInsertion makes line
// A's framer send one defect (loss of signal, AIS, frame or multiframe loss,
// remote alarms).
//
// Both are used from the UI thread only; their fields are atomics all the same.
#include <atomic>
#include <cstdint>

class CPatternRegs;
class CE1FramerRegs;
class CE1Line;

class CErrorInsertion {
  public:
    static CErrorInsertion& GetInstance();
    virtual ~CErrorInsertion() = default;
    CErrorInsertion(const CErrorInsertion&) = delete;
    CErrorInsertion& operator=(const CErrorInsertion&) = delete;

    // Types: 0 bit, 1 FAS, 2 code, 3 CRC-4, 4 E-bit, 5 none.
    enum : std::uint8_t { kBit = 0, kFas = 1, kCode = 2, kCrc4 = 3, kEbit = 4, kNone = 5 };
    // Modes: 0 single, 1 rate, 2 off.
    enum : std::uint8_t { kSingle = 0, kRate = 1, kOff = 2 };

    void SetType(std::uint8_t type);
    void SetMode(std::uint8_t mode);
    // Rate index 0-5: 10^-(index + 2).
    void SetRate(std::uint8_t index);
    // Off, rate 1E-2, then the type.
    void Reset(std::uint8_t type);
    // One error now, in single mode only.
    void InsertSingle();
    std::uint8_t GetType() const { return type_; }
    std::uint8_t GetMode() const { return mode_; }
    std::uint8_t GetRate() const { return rate_; }
    // Store only (a stored result's settings shown).
    void SetTypeValue(std::uint8_t v) { type_ = v; }
    void SetModeValue(std::uint8_t v) { mode_ = v; }
    void SetRateValue(std::uint8_t v) { rate_ = v; }

  private:
    CErrorInsertion();
    void UpdateReg7();
    void PulseBitError();

    std::atomic<std::uint8_t> type_{0};
    std::atomic<std::uint8_t> mode_{0};
    std::atomic<std::uint8_t> rate_{0};
    CPatternRegs* pattern_;
    CE1FramerRegs* framer_;
};

class CAlarmInsertion {
  public:
    static CAlarmInsertion& GetInstance();
    virtual ~CAlarmInsertion() = default;
    CAlarmInsertion(const CAlarmInsertion&) = delete;
    CAlarmInsertion& operator=(const CAlarmInsertion&) = delete;

    // Types: 0 off, 1 loss of signal, 2 AIS, 3 loss of frame, 4 CRC-4
    // multiframe loss, 5 CAS multiframe loss, 6 remote alarm, 7 multiframe
    // remote alarm.
    void SetAlarmType(std::uint32_t type);
    std::uint32_t GetAlarmType() const { return type_; }

  private:
    CAlarmInsertion();
    std::atomic<std::uint32_t> type_{0};
    CE1FramerRegs* framer_;
    CE1Line* line_;
};
