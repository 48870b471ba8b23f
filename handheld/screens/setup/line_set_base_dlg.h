#pragma once
// The first setting page of an E1 line test (termination, monitoring,
// through): the configuration in use and the line interface, line code and
// frame structure, the Settings button that opens the test's further pages
// in the settings wizard, and Start, which opens the result window. The
// logic is LineSetBaseModel's; the page copies its captions onto the buttons.
// Each test's page adds its template, its model and its further pages.
#include "hh_dialog.h"
#include "line_set_base_model.h"
#include "setup_popups.h"

#include <memory>

class CLineSetBaseDlg : public HhDialog {
  public:
    ~CLineSetBaseDlg() override;

    // The pop-ups and the wizard the buttons open; the dialogs unless set
    // (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }

    void UpdateControls();
    void OnConfig();
    void OnInterface();
    void OnCoding();
    void OnFrameType();
    // Runs the settings wizard with the test's further pages.
    virtual void OnMoreSettings() = 0;
    void OnStart();

  protected:
    CLineSetBaseDlg(int templateId, std::unique_ptr<LineSetBaseModel> model,
                    LineSetBaseModel::ResultOpener openResult, QWidget* parent);
    // Settings the page keeps for its life (an adapter of the engine); the
    // model refers to them.
    void KeepSettings(std::unique_ptr<LineSettingsPort> settings) { ownedSettings_ = std::move(settings); }
    void SetBaseResultOpener(LineSetBaseModel::ResultOpener open) { openResult_ = std::move(open); }

    const LineSetBaseModel& BaseModel() const { return *model_; }
    SetupPopups& Popups() const { return *popups_; }
    // The pop-ups set in place of the dialogs, which the further pages are to
    // use too; nullptr while the buttons open the dialogs.
    SetupPopups* SetPopupsOrNull() const { return popups_ == dialogs_.get() ? nullptr : popups_; }

    bool OnInitDialog() override;
    void OnCommand(int id) override;
    // The model's captions on the buttons, drawn again at once.
    void ShowAfterOk();
    LineSetBaseModel& MutableModel() { return *model_; }

  private:
    void ShowCaptions();

    // Declared before the model, which refers to them: destroyed after it.
    std::unique_ptr<LineSettingsPort> ownedSettings_;
    std::unique_ptr<LineSetBaseModel> model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    LineSetBaseModel::ResultOpener openResult_;
};
