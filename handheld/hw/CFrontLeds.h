#pragma once
// The five front-panel LEDs (latched alarm, alarm, signal loss, pattern loss,
// errors) on the LED controller at IIC address byte 0x70. A command is sent
// only when a state changes; on boards of a non-zero variant word LED 0 is
// shared by alarm and errors and the latched alarm is not shown.
//
// Each command runs whole, with the cached states, under one lock: the timer
// thread and the UI thread both set LEDs. A command the controller does not
// acknowledge is logged and leaves that LED's cached state as it was, so the
// next update sends it again.
#include <array>
#include <cstdint>
#include <mutex>

namespace qv {
class RegisterBus;
}

class CFrontLeds {
  public:
    // The first call switches all five LEDs off.
    static CFrontLeds& GetInstance();
    virtual ~CFrontLeds() = default;
    CFrontLeds(const CFrontLeds&) = delete;
    CFrontLeds& operator=(const CFrontLeds&) = delete;

    // States: 0 off, anything else on.
    // All five, sent to LEDs 0-4 whatever they were.
    void SetAll(std::uint32_t state);
    void SetLatchedAlarm(std::uint32_t state);
    void SetAlarm(std::uint32_t state);
    void SetErrors(std::uint32_t state);
    void SetSignalLoss(std::uint32_t state);
    void SetPatternLoss(std::uint32_t state);

  private:
    enum Function { Latched, Alarm, SignalLoss, PatternLoss, Errors, kFunctions };
    CFrontLeds();
    void SetIfChanged(Function function, int led, bool on);
    // The shared LED 0 of the other variant: sent on every call while `on` or
    // the other function is off.
    void SetShared(Function function, Function other, bool on);
    void Remember(Function function, bool on, bool sent);
    // One LED command, 07 01 code; 1 when every byte was acknowledged.
    int SendLedCode(int led, bool on);
    int IicStart(std::uint8_t address);
    int IicSendByte(std::uint8_t byte);
    void IicStop();
    int IicWaitAck();

    qv::RegisterBus* iic_;
    std::mutex mutex_;
    std::array<bool, kFunctions> state_{};
    // The last command for this function was not acknowledged.
    std::array<bool, kFunctions> resend_{};
};
