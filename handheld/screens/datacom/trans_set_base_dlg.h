#pragma once
// CTransSetBaseDlg (template 317): the converter test's first page. The
// configuration in use, Mux or Demux, the interface of the side that is not
// E1, DTE or DCE, the lead-state page, the Settings button that opens the
// settings wizard of the direction in force, and Start, which opens the
// result window of the receiving side. The logic is TransSetBaseModel's; the
// page copies its captions, visibility and enabling onto the widgets.
#include "hh_dialog.h"
#include "setup_popups.h"
#include "trans_set_base_model.h"

#include <memory>

class ActiveEngine;
class DatacomLinesPort;
class ModuleRegistry;

class CTransSetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 317;

    // test, engine and sides are the one converter engine, lines its
    // control-line object (none owned; they outlive the page).
    CTransSetBaseDlg(ActiveEngine* test, ConverterSettingsPort* engine, TransSidesPort* sides,
                     DatacomLinesPort* lines, QWidget* parent = nullptr);
    ~CTransSetBaseDlg() override;

    // The pop-ups, the wizard and the lead page's pop-up; the dialogs unless
    // set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // What Start opens; the main dialog's converter result unless set.
    void SetResultOpener(TransSetBaseModel::ResultOpener open) { openResult_ = std::move(open); }
    void KeepPorts(std::unique_ptr<ConverterSettingsPort> engine, std::unique_ptr<TransSidesPort> sides,
                   std::unique_ptr<DatacomLinesPort> lines);

    const TransSetBaseModel& Model() const { return model_; }

    void RefreshDisplay();
    void OnConfigName();
    void OnTestType();
    void OnInterface();
    void OnInterfaceMode();
    void OnHandshake();
    void OnSettings();
    void OnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();
    // The pop-up's area drawn again at once, then the new captions.
    void ShowAfterOk(bool repaintMain);
    SetupPopups* PopupsOrNull() const { return popups_ == dialogs_.get() ? nullptr : popups_; }

    // Declared before the model, which refers to them: destroyed after it.
    std::unique_ptr<ConverterSettingsPort> ownedEngine_;
    std::unique_ptr<TransSidesPort> ownedSides_;
    std::unique_ptr<DatacomLinesPort> ownedLines_;
    TransSetBaseModel model_;
    DatacomLinesPort* lines_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    TransSetBaseModel::ResultOpener openResult_;
};

// The page for the engine the launcher activated; nullptr when that engine
// is not the converter engine.
HhDialog* MakeTransSetupPage(ActiveEngine* engine);
// The set-up page and the three result windows.
void RegisterTransPages(ModuleRegistry& modules);
