#pragma once
// "U盘上传记录": imports the record files of a removable drive's ExportData
// folder into the database (u_udata_import.h). The drive list follows the
// drives that come and go, looked at every PollMs.
#include "clock_timer.h"
#include "u_udata_import.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class Tfrm_Udata : public QDialog, public TUdataHost {
    Q_OBJECT
  public:
    // The system's removable drives, or the given source (tests pass a fake).
    explicit Tfrm_Udata(QWidget* owner = nullptr, std::unique_ptr<TRemovableDrives> drives = {});
    ~Tfrm_Udata() override;

    QLabel* Label1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QFrame* Panel1;
    QProgressBar* GG_Process;
    TUdataImport Import;

    static constexpr int PollMs = 500;

    void FormCreate();
    // Adds the roots of the removable drives to the list.
    void FillRemovableDrives();
    // A drive came or went: the list filled afresh, nothing chosen.
    void WMDeviceChange();
    void ComboxBox1OnSelect();
    void Button1Click();
    void Button2Click();

    // TUdataHost
    void SetProgress(int percent) override;
    void ImportFinished(const TUdataSummary& summary) override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    void PollDrives();

    std::unique_ptr<TRemovableDrives> drives_;
    QStringList shownRoots_;
    ClockTimer poll_;
};
