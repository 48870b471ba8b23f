#pragma once
// The full-screen multi-page settings dialog of a test's "Настройки" button:
// a title and the caller's setting pages shown one at a time, with "Назад",
// "Далее" and "Закончить", also driven by the front-panel keys. OK (key 7,
// or Next/Down/Right on the last page) tells every page IDOK and ends with 1;
// "Закончить" ends with 2 and tells no page anything.
//
// The pages are the caller's: it creates them, adds them in display order,
// runs the dialog and deletes the pages afterwards. The wizard only borrows
// them and hands them back when it is destroyed.
#include "hh_dialog.h"

#include <QPointer>
#include <QVector>

class CSetupWizardDlg : public HhDialog {
  public:
    explicit CSetupWizardDlg(QWidget* parent = nullptr);
    ~CSetupWizardDlg() override;

    // Appends a page; its index.
    int AddPage(HhDialog* page);
    void SetTitle(const QString& title) { title_ = title; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page shown, -1 before the dialog opens or when it has no page.
    int CurrentPage() const { return current_; }
    // The page area (wizard coordinates).
    QRect PageArea() const;

    static constexpr int kTemplate = 171;
    static constexpr int kBackId = 1016;
    static constexpr int kNextId = 1020;
    static constexpr int kFinishId = 1027;
    static constexpr int kTitleId = 1036;
    static constexpr int kPageAreaId = 1037;

  protected:
    virtual void ShowPrevPage();
    virtual void ShowNextPage();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    bool OnWindowMessage(qv::MessageEvent& m) override;

  private:
    void onBack();
    void onNext();
    void showCurrent();

    QString title_;
    QVector<QPointer<HhDialog>> pages_;
    int current_ = -1;
};
