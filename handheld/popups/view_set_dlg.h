#pragma once
// The read-only list of every setting of one test (template 290), opened by
// the result windows' settings button: a title, two columns (setting name,
// value text) with 25-pixel rows, and "Закрыть". The rows are read from the
// engine once, when the window opens; the list cannot be selected and never
// scrolls (the longest list, 13 rows, fits the screen).
#include "hh_dialog.h"

class CColorLabel;
class CSkinButton;
class HhListCtrl;
class SettingsEngine;

class CViewSetDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 290;
    static constexpr int kTitleId = 1190;
    static constexpr int kListId = 1206;
    static constexpr int kRowHeight = 25;
    static constexpr int kNameColumnWidth = 135;
    static constexpr int kValueColumnWidth = 150;

    // engine: the engine the results come from, kept alive by the caller for
    // the whole run; functionType: its function type (low 8 bits count).
    CViewSetDlg(SettingsEngine* engine, int functionType, QWidget* parent = nullptr);

    SettingsEngine* GetEngine() const { return engine_; }
    int GetFunctionType() const { return functionType_; }

  protected:
    bool OnInitDialog() override;

  private:
    void SetRowHeight(int row);
    void FillList();

    CSkinButton* close_;
    CColorLabel* title_;
    HhListCtrl* list_;
    int functionType_;
    SettingsEngine* engine_;
};
