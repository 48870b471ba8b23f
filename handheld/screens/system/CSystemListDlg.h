#pragma once
// CSystemListDlg (template 270): "Система", six large buttons. Three ask the
// main window for another system page (WM_SYSTEM_MENU, sent: 19 PC
// connection, 20 other settings, 21 instrument information), one opens the
// date and time dialog, two act at once after a confirmation: touch-screen
// calibration and the restore of the factory database.
#include "hh_dialog.h"

class CSystemListDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 270;
    enum ButtonId : int {
        kCommuId = 1007,
        kDateId = 1008,
        kOtherId = 1009,
        kCalibrateId = 1010,
        kRestoreId = 1011,
        kInfoId = 1012,
    };

    explicit CSystemListDlg(QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
};
