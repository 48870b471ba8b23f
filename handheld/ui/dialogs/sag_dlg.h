#pragma once
// A plain dialog base under the result pages of the termination test. It adds
// nothing to the dialog; the result pages build on it.
#include "hh_dialog.h"

class CSagDlg : public HhDialog {
  public:
    CSagDlg(int templateId, QWidget* parent = nullptr) : HhDialog(templateId, parent) {}
};
