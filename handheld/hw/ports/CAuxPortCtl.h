#pragma once
// The G.703 co-directional 64 kbit/s port: the octet timing setting (flag A,
// 0x902 bit 5, active low) and the transmit clock choice (flag B, 0x901 bit 6,
// active low), its two status bits (0x904 bit 3 signal present, bit 2 octet
// timing lost), the fixed preset of the port's serial line device, and the
// probe that finds whether the signal has octet timing.
#include <atomic>
#include <cstdint>

class CBoardControl;
class CGpioSerialWriter;

class CAuxPortCtl {
  public:
    static CAuxPortCtl& GetInstance();
    virtual ~CAuxPortCtl() = default;
    CAuxPortCtl(const CAuxPortCtl&) = delete;
    CAuxPortCtl& operator=(const CAuxPortCtl&) = delete;

    // Octet timing: the setter drives 0x902 bit 5; the Value setter only stores.
    void SetEnableA(std::uint8_t flag);
    void SetEnableAValue(std::uint8_t flag);
    std::uint8_t GetEnableA() const;
    // Transmit clock: the setter drives 0x901 bit 6; the Value setter only stores.
    void SetEnableB(std::uint8_t flag);
    void SetEnableBValue(std::uint8_t flag);
    std::uint8_t GetEnableB() const;

    // 1 while 0x904 bit 3 is clear (signal loss).
    int IsStatus3Clear();
    // 0x904 AND 4 while octet timing is on, else 0 (octet timing loss).
    int GetStatus2();
    // The serial line device's preset: (0, 31) (2, 0) (4, 31) (6, 31) (8, 12).
    void LoadPresetA();
    // Octet timing on; off again after 20 ms if the port then reports it lost.
    // Returns 1.
    int ProbeEnableA();

  private:
    CAuxPortCtl();

    // Set on the UI thread, read by the status monitor on the timer thread.
    std::atomic<std::uint8_t> flagA_{0};
    std::atomic<std::uint8_t> flagB_{0};
    CBoardControl* boardControl_;
    CGpioSerialWriter* serialWriter_;
};
