#include "slot_sources.h"

#include "CTimeslotData.h"
#include "CVfChannelAnalysis.h"

namespace {

class LiveMeasurements final : public SlotMeasurements {
  public:
    void StartCapture() override { CTimeslotData::GetInstance().StartCapture(); }
    void StopCapture() override { CTimeslotData::GetInstance().StopCapture(); }
    float GetLevel() const override { return CTimeslotData::GetInstance().GetLevel(); }
    // The tone received, not the one sent.
    std::uint16_t GetToneFrequency() const override { return CVfChannelAnalysis::GetInstance().GetRxFreq(); }
    float GetToneLevel() const override { return CVfChannelAnalysis::GetInstance().GetRxLevel(); }
};

} // namespace

SlotMeasurements& LiveSlotMeasurements()
{
    static LiveMeasurements live;
    return live;
}
