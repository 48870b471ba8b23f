#pragma once
// CDropInsertSetBaseDlg (template 258): the drop and insert test's first
// page. The configuration in use, the test type, the tributary, the fixed
// "DCE" side, the lead-state page, the Settings button that opens the
// setting pages in the settings wizard, and Start, which starts the test and
// opens its result page. The logic is DropInsertSetBaseModel's; the page
// copies its captions, visibility and enabling onto the widgets.
#include "datacom_lines_port.h"
#include "drop_insert_set_base_model.h"
#include "hh_dialog.h"
#include "setup_popups.h"

#include <memory>

class ActiveEngine;
class ModuleRegistry;

class CDropInsertSetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 258;

    // test and engine are the one drop and insert engine, lines its
    // control-line object (none owned; they outlive the page).
    CDropInsertSetBaseDlg(ActiveEngine* test, DropInsertSettingsPort* engine, DatacomLinesPort* lines,
                          QWidget* parent = nullptr);
    ~CDropInsertSetBaseDlg() override;

    // The pop-ups, the wizard and the lead page's pop-up; the dialogs unless
    // set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // What Start opens; the main dialog's drop and insert result unless set.
    void SetResultOpener(DropInsertSetBaseModel::ResultOpener open) { openResult_ = std::move(open); }
    void KeepPorts(std::unique_ptr<DropInsertSettingsPort> engine, std::unique_ptr<DatacomLinesPort> lines);

    const DropInsertSetBaseModel& Model() const { return model_; }

    void RefreshDisplay();
    void OnConfigName();
    void OnTestType();
    void OnInterface();
    void OnSettings();
    void OnHandshake();
    void OnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();
    void ShowAfterOk();
    SetupPopups* PopupsOrNull() const { return popups_ == dialogs_.get() ? nullptr : popups_; }

    // Declared before the model, which refers to them: destroyed after it.
    std::unique_ptr<DropInsertSettingsPort> ownedEngine_;
    std::unique_ptr<DatacomLinesPort> ownedLines_;
    DropInsertSetBaseModel model_;
    DatacomLinesPort* lines_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    DropInsertSetBaseModel::ResultOpener openResult_;
};

// The page for the engine the launcher activated; nullptr when that engine
// is not the drop and insert engine.
HhDialog* MakeDropInsertSetupPage(ActiveEngine* engine);
void RegisterDropInsertSetupPage(ModuleRegistry& modules);
