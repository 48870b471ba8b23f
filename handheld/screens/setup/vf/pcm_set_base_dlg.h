#pragma once
// CPCMSetBaseDlg (template 235): the VF-channel test's set-up page, the E1
// line page over the VF-channel engine with the generated alarm (1290). Its
// Settings button opens the VF-channel setting pages in the settings wizard;
// Start opens the VF-channel result frame.
#include "line_set_base_dlg.h"
#include "pcm_set_base_model.h"

#include <memory>

class ActiveEngine;
class ModuleRegistry;

class CPCMSetBaseDlg final : public CLineSetBaseDlg {
  public:
    static constexpr int kTemplate = 235;
    // test and settings are the one VF-channel engine (not owned; it outlives
    // the page).
    CPCMSetBaseDlg(ActiveEngine* test, VfSettingsPort* settings, QWidget* parent = nullptr);
    // The same over settings the page keeps for its life (an adapter of the engine).
    CPCMSetBaseDlg(ActiveEngine* test, std::unique_ptr<VfSettingsPort> settings, QWidget* parent = nullptr);
    ~CPCMSetBaseDlg() override;

    const PcmSetBaseModel& Model() const { return static_cast<const PcmSetBaseModel&>(BaseModel()); }
    // What Start opens; the main dialog's VF-channel result unless set.
    void SetResultOpener(PcmSetBaseModel::ResultOpener open) { SetBaseResultOpener(std::move(open)); }

    void OnAlarm();
    void OnMoreSettings() override;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
};

// Makes the VF-channel set-up page for the engine the launcher activated;
// nullptr when that engine is not the VF-channel engine.
HhDialog* MakePCMSetBasePage(ActiveEngine* engine);
// Registers that page as the VF-channel launcher's page.
void RegisterPCMSetupPage(ModuleRegistry& modules);
