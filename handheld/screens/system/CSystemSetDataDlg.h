#pragma once
// CSystemSetDataDlg (template 272): the modal date and time dialog of the
// system menu over SystemDateModel: six value buttons that follow the clock
// each second until one is typed, OK (the date checked, the clock set) and
// "Отменить" (nothing changed).
#include "hh_dialog.h"
#include "system_date_model.h"

class DialogTimers;

class CSystemSetDataDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 272;
    static constexpr int kTitleId = 1036;
    static constexpr int kClockTimer = 1;

    explicit CSystemSetDataDlg(QWidget* parent = nullptr);

    const SystemDateModel& Model() const { return model_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    void onTimer(int id);
    void showCaption(int field);

    SystemDateModel model_;
    DialogTimers* timers_;
};
