#pragma once
// CSystemSetOtherDlg (template 273): "Прочее", the power-off and backlight
// time-outs and beep on error as value buttons over SystemOtherModel. The
// error-free seconds' button 1399 and its label stay hidden.
#include "hh_dialog.h"
#include "setup_popups.h"
#include "system_other_model.h"

#include <memory>

class CSystemSetOtherDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 273;
    static constexpr int kEfsLabel = 1380;

    explicit CSystemSetOtherDlg(QWidget* parent = nullptr);
    ~CSystemSetOtherDlg() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    const SystemOtherModel& Model() const { return model_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void showCaption(int id);

    SystemOtherModel model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
};
