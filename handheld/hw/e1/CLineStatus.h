#pragma once
// The receive status of one measured line for the current second: twelve alarm
// flags, the receive state and five per-second error counts, filled once a
// second by the active engine and masked so that a higher-order alarm hides
// what it causes. It drives the front LEDs and keeps the latched-alarm flag.
//
// Three instances: line A, line B, and the combined status of the two-line
// engines. Every field is an atomic: the timer thread fills them while the UI
// thread reads (a reader may see a second between Clear and the end of the fill).
#include <atomic>
#include <cstdint>

class CLineStatus {
  public:
    static CLineStatus& GetLineA();
    static CLineStatus& GetLineB();
    static CLineStatus& GetCombined();
    virtual ~CLineStatus() = default;
    CLineStatus(const CLineStatus&) = delete;
    CLineStatus& operator=(const CLineStatus&) = delete;

    // The twelve flags, the receive state and the five counts to zero; the
    // latched-alarm and combined flags stay.
    void Clear();

    // Flags: stored as given; non-zero is set.
    void SetSignalLoss(std::uint32_t v) { flags_[SignalLoss] = v; }
    std::uint32_t GetSignalLoss() const { return flags_[SignalLoss]; }
    void SetClockLoss(std::uint32_t v) { flags_[ClockLoss] = v; }
    std::uint32_t GetClockLoss() const { return flags_[ClockLoss]; }
    void SetAis(std::uint32_t v) { flags_[Ais] = v; }
    std::uint32_t GetAis() const { return flags_[Ais]; }
    void SetPatternLoss(std::uint32_t v) { flags_[PatternLoss] = v; }
    std::uint32_t GetPatternLoss() const { return flags_[PatternLoss]; }
    void SetErrors(std::uint32_t v) { flags_[Errors] = v; }
    std::uint32_t GetErrors() const { return flags_[Errors]; }
    void SetClockSlip(std::uint32_t v) { flags_[ClockSlip] = v; }
    std::uint32_t GetClockSlip() const { return flags_[ClockSlip]; }
    void SetOctetLoss(std::uint32_t v) { flags_[OctetLoss] = v; }
    std::uint32_t GetOctetLoss() const { return flags_[OctetLoss]; }
    void SetFrameLoss(std::uint32_t v) { flags_[FrameLoss] = v; }
    std::uint32_t GetFrameLoss() const { return flags_[FrameLoss]; }
    void SetCasMfLoss(std::uint32_t v) { flags_[CasMfLoss] = v; }
    std::uint32_t GetCasMfLoss() const { return flags_[CasMfLoss]; }
    void SetCrcMfLoss(std::uint32_t v) { flags_[CrcMfLoss] = v; }
    std::uint32_t GetCrcMfLoss() const { return flags_[CrcMfLoss]; }
    void SetRemoteAlarm(std::uint32_t v) { flags_[RemoteAlarm] = v; }
    std::uint32_t GetRemoteAlarm() const { return flags_[RemoteAlarm]; }
    void SetRemoteMfAlarm(std::uint32_t v) { flags_[RemoteMfAlarm] = v; }
    std::uint32_t GetRemoteMfAlarm() const { return flags_[RemoteMfAlarm]; }
    // 1 when the CAS or the CRC-4 multiframe alignment is lost.
    int HasMultiframeLoss() const;

    // Receive state 0, 1 or 2.
    void SetRxState(std::uint8_t v) { rxState_ = v; }
    std::uint8_t GetRxState() const { return rxState_; }

    // Per-second counts, truncated to their width.
    void SetCodeErrors(std::uint32_t v) { codeErrors_ = static_cast<std::uint16_t>(v); }
    std::uint16_t GetCodeErrors() const { return codeErrors_; }
    void SetFasErrors(std::uint32_t v) { fasErrors_ = static_cast<std::uint16_t>(v); }
    std::uint16_t GetFasErrors() const { return fasErrors_; }
    void SetCrc4Errors(std::uint32_t v) { crc4Errors_ = static_cast<std::uint16_t>(v); }
    std::uint16_t GetCrc4Errors() const { return crc4Errors_; }
    void SetEbitErrors(std::uint32_t v) { ebitErrors_ = static_cast<std::uint16_t>(v); }
    std::uint16_t GetEbitErrors() const { return ebitErrors_; }
    void SetBitErrors(std::uint32_t v) { bitErrors_ = v; }
    std::uint32_t GetBitErrors() const { return bitErrors_; }

    // Signal loss hides everything but clock loss and the receive state; AIS
    // hides what follows it; pattern loss hides Errors and ClockSlip.
    CLineStatus& ApplyAlarmMasking();

    // All five LEDs off and the latched-alarm flag cleared.
    void ResetLeds();
    // Alarm, errors, signal-loss and pattern-loss LEDs from the flags.
    void UpdateLeds();
    // When any flag is set: latch, and the latched-alarm LED on.
    void LatchAlarm();
    void ClearLatchedAlarm();
    // Line A and B: their latch. Combined: 1 when line A or line B latched.
    int HasLatchedAlarm() const;

  private:
    // The twelve flags in their order.
    enum Flag {
        SignalLoss,
        ClockLoss,
        Ais,
        PatternLoss,
        Errors,
        ClockSlip,
        OctetLoss,
        FrameLoss,
        CasMfLoss,
        CrcMfLoss,
        RemoteAlarm,
        RemoteMfAlarm,
        kFlagCount
    };
    CLineStatus() = default;
    void ClearFlags(std::initializer_list<Flag> flags);
    void ClearCounts();
    bool AnyFlag(std::initializer_list<Flag> flags) const;

    std::atomic<std::uint32_t> flags_[kFlagCount]{};
    std::atomic<std::uint8_t> rxState_{0};
    std::atomic<std::uint32_t> bitErrors_{0};
    std::atomic<std::uint16_t> fasErrors_{0};
    std::atomic<std::uint16_t> codeErrors_{0};
    std::atomic<std::uint16_t> crc4Errors_{0};
    std::atomic<std::uint16_t> ebitErrors_{0};
    std::atomic<std::uint32_t> latchedAlarm_{0};
    std::atomic<std::uint32_t> combined_{0};
};
