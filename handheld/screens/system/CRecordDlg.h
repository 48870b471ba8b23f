#pragma once
// CRecordDlg (template 284): "Результаты тестов", the list of stored records
// (name, test) with "Просмотр" and "Стереть". It owns the controls and the
// user interface; what fills the list, erases and views is its subclass's
// (CRecordBrowserDlg, the page the main window creates). Every 800 ms the
// keyboard focus goes back to the list.
#include "hh_dialog.h"

class DialogTimers;
class HhListCtrl;

class CRecordDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 284;
    static constexpr int kListId = 1416;
    static constexpr int kViewId = 1419;
    static constexpr int kEraseId = 1415;
    static constexpr int kFocusTimer = 1;
    static constexpr int kFocusPeriodMs = 800;
    static constexpr int kRowHeight = 23;

    explicit CRecordDlg(QWidget* parent = nullptr);

    HhListCtrl* List() const { return list_; }

  protected:
    virtual void FillList() = 0;
    virtual void EraseSelected() = 0;
    virtual void ViewRecord(const QString& name, int functionType) = 0;

    bool OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnWindowMessage(qv::MessageEvent& m) override;

  private:
    void onView();
    void onErase();

    HhListCtrl* list_;
    DialogTimers* timers_;
};

class CRecordBrowserDlg final : public CRecordDlg {
  public:
    explicit CRecordBrowserDlg(QWidget* parent = nullptr) : CRecordDlg(parent) {}

  protected:
    // The records from the database, in its order, the first row selected.
    void FillList() override;
    // One question for every selected row (this record, or how many); each row
    // with a name goes from the list and the database. The list is not filled
    // again.
    void EraseSelected() override;
    // The record loaded into its engine and its result page opened above.
    void ViewRecord(const QString& name, int functionType) override;
};
