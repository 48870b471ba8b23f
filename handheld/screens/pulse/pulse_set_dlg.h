#pragma once
// The pulse mask test's set-up page (template 246): the configuration set,
// the line interface, the pulse polarity and Start, which opens the result
// window. The logic is PulseSetModel's; the page copies its captions onto
// the buttons.
#include "hh_dialog.h"
#include "pulse_set_model.h"
#include "setup_popups.h"

#include <memory>

class CPulseSetDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 246;

    // test and settings are the one engine. With the settings owned the page
    // keeps them for its life.
    CPulseSetDlg(ActiveEngine* test, std::unique_ptr<PulseSetPort> settings, QWidget* parent = nullptr);
    CPulseSetDlg(ActiveEngine* test, PulseSetPort* settings, QWidget* parent = nullptr);
    ~CPulseSetDlg() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // How Start opens the result window; the main dialog's unless set.
    void SetResultOpener(PulseSetModel::ResultOpener open) { openResult_ = std::move(open); }

    const PulseSetModel& Model() const { return *model_; }

    void UpdateControls();
    void OnConfig();
    void OnInterface();
    void OnPolarity();
    void OnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();
    void ShowAfterOk();

    // Declared before the model, which refers to them.
    std::unique_ptr<PulseSetPort> ownedSettings_;
    std::unique_ptr<PulseSetModel> model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    PulseSetModel::ResultOpener openResult_;
};

// The page over the pulse engine (or over a stand-in engine that offers the
// settings itself); nullptr for any other engine.
HhDialog* MakePulseSetPage(ActiveEngine* engine);
