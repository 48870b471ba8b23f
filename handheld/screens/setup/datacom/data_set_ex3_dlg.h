#pragma once
// CDataSetEx3Dlg (template 183): the interface lead-state page, a modal
// dialog over the datacom control-line object. The table shows each lead's
// name, circuit and state; the leads of the far end are re-read once a
// second, and the leads the tester drives carry a button that switches them
// ON or OFF. The logic is DataSetEx3Model's.
#include "data_set_ex3_model.h"
#include "hh_dialog.h"
#include "setup_popups.h"

#include <memory>

class CColorLabel;
class CListCtrlEx;
class CSkinButton;
class DialogTimers;

class CDataSetEx3Dlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 183;
    static constexpr int kList = 1055;
    static constexpr int kTitle = 1000;
    static constexpr int kRefreshTimer = 1;
    static constexpr int kRefreshMs = 1000;
    static constexpr int kRowHeight = 30;

    // selector: non-zero the interface of side A, zero of side B (not owned:
    // lines outlives the dialog).
    CDataSetEx3Dlg(DatacomLinesPort* lines, int selector, QWidget* parent = nullptr);
    ~CDataSetEx3Dlg() override;

    // The on/off pop-up's stand-in; the dialog unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }

    const DataSetEx3Model& Model() const { return model_; }
    CListCtrlEx* List() const { return list_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowState(int row);
    void OnTimer(int id);

    DataSetEx3Model model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    CColorLabel* title_ = nullptr;
    CListCtrlEx* list_ = nullptr;
    CSkinButton* close_ = nullptr;
    DialogTimers* timers_ = nullptr;
};
