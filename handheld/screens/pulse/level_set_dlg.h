#pragma once
// The level test's set-up page (template 252): the configuration set, the
// line interface and Start, which starts the engine and opens the result
// window. The logic is LevelSetModel's; the page copies its captions onto the
// buttons.
#include "hh_dialog.h"
#include "level_set_model.h"
#include "setup_popups.h"

#include <memory>

class CLevelSetDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 252;

    // test and settings are the one engine. With the settings owned the page
    // keeps them for its life.
    CLevelSetDlg(ActiveEngine* test, std::unique_ptr<LevelSetPort> settings, QWidget* parent = nullptr);
    CLevelSetDlg(ActiveEngine* test, LevelSetPort* settings, QWidget* parent = nullptr);
    ~CLevelSetDlg() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // How Start opens the result window; the main dialog's unless set.
    void SetResultOpener(PulseSetModel::ResultOpener open) { openResult_ = std::move(open); }

    const LevelSetModel& Model() const { return *model_; }

    void UpdateControls();
    void OnConfig();
    void OnInterface();
    void OnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();
    void ShowAfterOk();

    // Declared before the model, which refers to them.
    std::unique_ptr<LevelSetPort> ownedSettings_;
    std::unique_ptr<LevelSetModel> model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    PulseSetModel::ResultOpener openResult_;
};

// The page over the level engine (or over a stand-in engine that offers the
// settings itself); nullptr for any other engine.
HhDialog* MakeLevelSetPage(ActiveEngine* engine);
