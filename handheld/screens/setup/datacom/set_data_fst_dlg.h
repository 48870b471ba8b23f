#pragma once
// CSetDataFstDlg (template 173): the datacom test's first page. The
// configuration in use, the interface, the DTE/DCE side and the
// transmission; the lead-state page; the Settings button that opens the
// datacom setting pages in the settings wizard; and Start, which opens the
// result frame. The logic is SetDataFstModel's; the page copies its captions
// and enabling onto the buttons.
#include "datacom_lines_port.h"
#include "hh_dialog.h"
#include "set_data_fst_model.h"
#include "setup_popups.h"

#include <memory>

class ActiveEngine;
class ModuleRegistry;

class CSetDataFstDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 173;
    // The settings wizard's title: "Передача данных".
    static constexpr int kStrWizardTitle = 526;

    // test and engine are the one datacom engine, lines its control-line
    // object (none of them owned; they outlive the page).
    CSetDataFstDlg(ActiveEngine* test, DatacomSettingsPort* engine, DatacomLinesPort* lines,
                   QWidget* parent = nullptr);
    ~CSetDataFstDlg() override;

    // The pop-ups, the wizard and the lead page's pop-up; the dialogs unless
    // set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // What Start opens; the main dialog's datacom result unless set.
    void SetResultOpener(SetDataFstModel::ResultOpener open) { openResult_ = std::move(open); }
    // Keeps the engine adapters the page was made over.
    void KeepPorts(std::unique_ptr<DatacomSettingsPort> engine, std::unique_ptr<DatacomLinesPort> lines);

    const SetDataFstModel& Model() const { return model_; }

    void RefreshFromEngine();
    void OnBtnInterface();
    void OnBtnMode();
    void OnBtnTransmission();
    void OnBtnConfig();
    void OnBtnLeads();
    void OnBtnSettings();
    void OnBtnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();
    void ShowAfterOk();
    SetupPopups* PopupsOrNull() const { return popups_ == dialogs_.get() ? nullptr : popups_; }

    // Declared before the model, which refers to them: destroyed after it.
    std::unique_ptr<DatacomSettingsPort> ownedEngine_;
    std::unique_ptr<DatacomLinesPort> ownedLines_;
    SetDataFstModel model_;
    DatacomLinesPort* lines_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    SetDataFstModel::ResultOpener openResult_;
};

// The page for the engine the launcher activated; nullptr when that engine
// is not the datacom engine.
HhDialog* MakeDatacomSetupPage(ActiveEngine* engine);
void RegisterDatacomSetupPage(ModuleRegistry& modules);
