#pragma once
// What the VF-channel test's set-up page (template 235) holds and shows,
// without a window: the E1 line page over the VF-channel engine, with the
// generated alarm, the framed structures only, and the frame words, TS16
// content, error insertion and alarm set back whenever the framing or the
// alarm is chosen.
#include "line_set_base_model.h"
#include "vf_settings_port.h"

#include <cstdint>

class PcmSetBaseModel final : public LineSetBaseModel {
  public:
    static constexpr int kAlarm = 1290;

    PcmSetBaseModel(VfSettingsPort& settings, ActiveEngine& test)
        : LineSetBaseModel(settings, test, SetupPopups::kPlainConfigSets), vf_(settings)
    {
    }

    // The line captions, then the alarm read from the engine with its caption.
    void UpdateControls() override;
    // The alarm button; whether its pop-up ended with OK.
    bool OnAlarm(SetupPopups& popups);
    // The Settings dialog leaves the first page out under these alarms.
    bool HasTestContentPage() const;

    VfSettingsPort& Settings() const { return vf_; }
    std::uint8_t AlarmType() const { return alarmType_; }

  protected:
    // Framed structures only, returned as codes 1-4.
    int FrameListVariant() const override { return 1; }
    void AfterFrameType() override;

  private:
    void ShowAlarm();
    void ResetWordsAndErrors();

    VfSettingsPort& vf_;
    std::uint8_t alarmType_ = 0;
};
