#pragma once
// The loop delay, APS and listen/speak engines as the set-up pages and the
// settings list see them. The APS engine is a loop delay engine with its own
// start, so one adapter serves both.
#include "line_settings_port.h"
#include "line_slot_map_model.h"
#include "view_set_engines.h"

class CDelayFunction;
class CPCMSpeakerFunction;

// The line engine and its timeslot map, one object.
class DelaySettingsPort : public LineSettingsPort, public SlotMapPort {};

class DelayEnginePort final : public DelaySettingsPort {
  public:
    explicit DelayEnginePort(CDelayFunction& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    // The delay tests keep no event statistics.
    std::uint32_t GetEventPeriod() override { return 0; }
    void SetEventPeriod(std::uint8_t) override {}

    void GetSlots(SlotWords& words) override;
    void SetSlots(const SlotWords& words) override;
    void GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive) override;

  private:
    CDelayFunction& engine_;
};

// The listen/speak engine: the line and the timeslot map, whose first map
// gives the timeslot listened to.
class ListenSettingsPort : public LineSettingsPort {
  public:
    virtual void GetSlots(SlotWords& words) = 0;
    virtual void SetSlots(const SlotWords& words) = 0;
};

class SpeakerEnginePort final : public ListenSettingsPort {
  public:
    explicit SpeakerEnginePort(CPCMSpeakerFunction& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    std::uint32_t GetEventPeriod() override { return 0; }
    void SetEventPeriod(std::uint8_t) override {}

    void GetSlots(SlotWords& words) override;
    void SetSlots(const SlotWords& words) override;

  private:
    CPCMSpeakerFunction& engine_;
};

// The line settings of an engine with the three getters, for the read-only
// settings list.
template <class Engine> class EngineLineView final : public E1LineSettings {
  public:
    explicit EngineLineView(const Engine& engine) : engine_(engine) {}
    std::uint8_t GetLineInterface1() const override { return engine_.GetLineInterface1(); }
    std::uint8_t GetHDB3AIM() const override { return engine_.GetHDB3AIM(); }
    std::uint8_t GetFrameType() const override { return engine_.GetFrameType(); }

  private:
    const Engine& engine_;
};
