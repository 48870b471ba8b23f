#pragma once
// CDelayResDlg (template 234): runs one loop delay (kind 1) or APS (kind 0)
// measurement and shows its result and the engine's state; Start/Stop and the
// read-only settings list below. Nothing is saved.
#include "delay_res_model.h"
#include "hh_dialog.h"

#include <memory>

class CDelayFunction;
class DialogTimers;
class E1LineSettings;
class HhListCtrl;
class ModuleRegistry;

// The loop delay or APS engine by kind.
class DelayEngineRun final : public DelayRunPort {
  public:
    DelayEngineRun(CDelayFunction& engine, int kind) : engine_(engine), kind_(kind) {}
    bool AnyAlarm() override;
    void Start() override;
    void Stop() override;
    std::uint16_t MeasureState() override;
    bool ResultReady() override;
    std::uint32_t Result() override;

  private:
    CDelayFunction& engine_;
    int kind_;
};

class CDelayResDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 234;
    enum : int { kListId = 1206, kSettingsId = 1019, kStartStopId = 1017 };

    // engine: borrowed, lives as long as the program. settings: what the
    // settings list shows (null: nothing to show).
    CDelayResDlg(std::unique_ptr<DelayRunPort> engine, std::unique_ptr<E1LineSettings> settings, int kind,
                 QWidget* parent = nullptr);
    ~CDelayResDlg() override;

    const DelayResModel& Model() const { return model_; }
    void OnStartStop();
    void OnSettings();
    void OnTimer(int id);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowModel();

    std::unique_ptr<DelayRunPort> engine_;
    std::unique_ptr<E1LineSettings> settings_;
    DelayResModel model_;
    HhListCtrl* list_;
    DialogTimers* timers_;
};

// Registers the delay menu, set-up and result pages and the listen/speak
// pages for the main dialog's launchers.
void RegisterDelayPages(ModuleRegistry& modules);
