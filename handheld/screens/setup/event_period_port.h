#pragma once
// The event statistics period of an engine, as the resolution button sets it.
#include <cstdint>

class EventPeriodPort {
  public:
    virtual ~EventPeriodPort() = default;

    // 0 60 s, 1 900 s, 2 3600 s; one period for every event log of the
    // instrument.
    virtual std::uint32_t GetEventPeriod() = 0;
    virtual void SetEventPeriod(std::uint8_t code) = 0;
};
