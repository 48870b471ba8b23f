#pragma once
// The set-up pages of the pulse mask test (template 246) and, on the same
// base, of the level test (level_set_dlg.h): the configuration set, the line
// interface, the pulse page's polarity, and Start, which opens the result
// window. The logic is the model's; the page copies its captions onto the
// buttons.
#include "hh_dialog.h"
#include "pulse_set_model.h"
#include "setup_popups.h"

#include <memory>
#include <vector>

class InterfaceSetDlg : public HhDialog {
  public:
    ~InterfaceSetDlg() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // How Start opens the result window; the main dialog's unless set.
    void SetResultOpener(InterfaceSetModel::ResultOpener open) { openResult_ = std::move(open); }

    void UpdateControls();
    void OnConfig();
    void OnInterface();
    void OnStart();

  protected:
    // owned: the engine's settings when the page keeps them (else null),
    // which the model refers to; openResult: the main dialog's launcher.
    InterfaceSetDlg(int templateId, std::shared_ptr<void> owned, std::unique_ptr<InterfaceSetModel> model,
                    InterfaceSetModel::ResultOpener openResult, QWidget* parent);
    // The configuration and interface rows; the page adds its own rows and
    // then Start.
    void AddStartButton();
    void AddValueButton(int id) { valueButtons_.push_back(id); }

    bool OnInitDialog() override;
    void OnCommand(int id) override;
    // After a pop-up ended with OK: its area is drawn again at once, with
    // the new captions.
    void ShowAfterOk();
    SetupPopups& Popups() { return *popups_; }
    InterfaceSetModel& BaseModel() const { return *model_; }

  private:
    void ShowCaptions();

    // Declared before the model, which refers to them.
    std::shared_ptr<void> owned_;
    std::unique_ptr<InterfaceSetModel> model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    InterfaceSetModel::ResultOpener openResult_;
    std::vector<int> valueButtons_;
};

class CPulseSetDlg final : public InterfaceSetDlg {
  public:
    static constexpr int kTemplate = 246;

    // test and settings are the one engine. With the settings owned the page
    // keeps them for its life.
    CPulseSetDlg(ActiveEngine* test, std::unique_ptr<PulseSetPort> settings, QWidget* parent = nullptr);
    CPulseSetDlg(ActiveEngine* test, PulseSetPort* settings, QWidget* parent = nullptr);

    PulseSetModel& Model() const { return static_cast<PulseSetModel&>(BaseModel()); }

    void OnPolarity();

  protected:
    void OnCommand(int id) override;

  private:
    // The settings: owned when given, else borrowed.
    CPulseSetDlg(ActiveEngine* test, const std::shared_ptr<PulseSetPort>& owned, PulseSetPort* borrowed,
                 QWidget* parent);
};

// The page over the pulse engine (or over a stand-in engine that offers the
// settings itself); nullptr for any other engine.
HhDialog* MakePulseSetPage(ActiveEngine* engine);
