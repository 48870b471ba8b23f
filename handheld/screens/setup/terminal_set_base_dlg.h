#pragma once
// CTerminalSetBaseDlg (template 217): the termination test's first setting
// page. It shows the configuration in use and the line interface, line code
// and frame structure, opens the two further setting pages in the settings
// wizard, and starts the test by opening the result window. The logic is
// TerminalSetBaseModel's; the page copies its captions onto the buttons.
#include "hh_dialog.h"
#include "setup_popups.h"
#include "terminal_set_base_model.h"

#include <memory>

class ActiveEngine;

class CTerminalSetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 217;
    // test and settings are the one termination engine (not owned; it
    // outlives the page).
    CTerminalSetBaseDlg(ActiveEngine* test, TerminalSettingsPort* settings, QWidget* parent = nullptr);
    // The same over settings the page keeps for its life (an adapter of the engine).
    CTerminalSetBaseDlg(ActiveEngine* test, std::unique_ptr<TerminalSettingsPort> settings, QWidget* parent = nullptr);
    ~CTerminalSetBaseDlg() override;

    const TerminalSetBaseModel& Model() const { return model_; }
    // The pop-ups and the wizard the buttons open; the dialogs unless set
    // (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // What Start opens; the main dialog's termination result unless set.
    void SetResultOpener(TerminalSetBaseModel::ResultOpener open) { openResult_ = std::move(open); }

    void UpdateControls();
    void OnConfig();
    void OnInterface();
    void OnCoding();
    void OnFrameType();
    void OnMoreSettings();
    void OnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();

    // Declared before the model, which refers to it: destroyed after it.
    std::unique_ptr<TerminalSettingsPort> ownedSettings_;
    TerminalSetBaseModel model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    TerminalSetBaseModel::ResultOpener openResult_;
};

// Makes the termination setting page for the engine the launcher activated;
// nullptr when that engine is not the termination engine.
HhDialog* MakeTerminalSetBasePage(ActiveEngine* engine);
