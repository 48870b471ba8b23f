#pragma once
// The battery and mains monitor: 0 while the device runs on external power,
// otherwise a battery level 1 (lowest) to 5 (full) from a moving average of
// the last 20 battery-voltage readings of the processor's ADC. Called once a
// second from the UI thread; it reaches the hardware through qv::board().
#include <cstdint>
#include <vector>

class CBatteryMonitor {
  public:
    // Takes one reading and fills the whole ring with it, so that the first
    // average is that reading.
    CBatteryMonitor();
    virtual ~CBatteryMonitor() = default;

    // The program's monitor, created on the first call.
    static CBatteryMonitor& GetInstance();

    // One measurement step: 0 on external power (no reading taken, ring
    // unchanged), else a new reading goes into the ring and the level of the
    // average is returned.
    std::uint8_t GetBatteryLevel();
    // One conversion on the battery channel, 10 bits. A conversion that does
    // not end within a bound gives the last average instead.
    std::uint16_t ReadBatteryAdc();

    // Sum of the ring divided by its size, remainder dropped.
    unsigned Average() const;
    // Level of an averaged reading: below 605 -> 1, 605-619 -> 2, 620-629 -> 3,
    // 630-637 -> 4, 638 and above -> 5.
    static std::uint8_t LevelOfAverage(unsigned average);

    static constexpr int kRingSize = 20;

  private:
    std::vector<std::uint16_t> ring_;
    std::uint8_t next_ = 0;
};
