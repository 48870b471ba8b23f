#pragma once
// The two handheld software update windows: TFrm_Update4710 (three fixed
// files under fixed names, per model) and TFrm_WinceUpdate (any files under
// their own names). Both send with THandheldTransfer over the connection
// type of the main window.
#include "u_handheld_transfer.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the two windows share: the status bar, the transfer, the close rules.
class THandheldUpdateWindow : public QDialog, public THandheldTransferHost {
    Q_OBJECT
  public:
    explicit THandheldUpdateWindow(QWidget* owner, THandheldTransferVariant variant);
    ~THandheldUpdateWindow() override;

    QPushButton* btnUpdate = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* pnl_msg = nullptr;
    QProgressBar* GG_Process = nullptr;
    THandheldTransfer Transfer;
    // 0 idle, 1 transfer running, 99 stopped by the user after confirmation.
    int BusyState() const { return busyState_; }

    void btnCloseClick();
    virtual void btnUpdateClick() = 0;
    virtual void SetIdle(bool idle);

    // THandheldTransferHost
    void SetStatus(const QString& text) override;
    void SetProgress(int percent) override;
    void SetProgressVisible(bool visible) override;
    void SetBusyCursor(bool busy) override;
    void ShowMessage(const QString& text, const QString& caption, unsigned flags) override;
    void TransferIdle() override;
    void CloseWindow() override;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Asks before a running transfer is stopped.
    virtual bool MustAskBeforeClose() const { return busyState_ != 0; }
    void StartTransfer(std::vector<THandheldFile> files);

    int busyState_ = 0;
    bool closing_ = false;
};

class TFrm_Update4710 : public THandheldUpdateWindow {
    Q_OBJECT
  public:
    explicit TFrm_Update4710(QWidget* owner = nullptr);

    QCheckBox* chk_exe = nullptr;
    QLineEdit* edt_exeFile = nullptr;
    QPushButton* btnExeFile = nullptr;
    QCheckBox* chk_db = nullptr;
    QLineEdit* edt_dbFile = nullptr;
    QPushButton* btnDBFile = nullptr;
    QCheckBox* chk_dsp = nullptr;
    QLineEdit* edt_dspFile = nullptr;
    QPushButton* btnDSPFile = nullptr;

    // The per-model name rules for the current MachineType.
    static bool IsValidExeName(const QString& fileName);
    static bool IsValidDbName(const QString& fileName);
    static bool IsValidDllName(const QString& fileName);
    static QString ExeTargetName();
    static QString DbTargetName();

    // The choice of a row's file (the click handlers run the open dialog and
    // pass its answer); false, with "Ошибка в имени файла!", when refused.
    bool ChooseExe(const QString& path);
    bool ChooseDb(const QString& path);
    bool ChooseDsp(const QString& path);

    // The files to send: ticked rows whose file exists, program, library, database.
    std::vector<THandheldFile> Files() const;

    void btnUpdateClick() override;
    void SetIdle(bool idle) override;

  private:
    bool Choose(QLineEdit* edit, const QString& path, bool ok);
};

class TFrm_WinceUpdate : public THandheldUpdateWindow {
    Q_OBJECT
  public:
    explicit TFrm_WinceUpdate(QWidget* owner = nullptr);

    QLineEdit* edt_File = nullptr;
    QPushButton* btnExeFile = nullptr;

    // The dialog's choice; refused whole, with "Ошибка в имени файла!", when a
    // name does not fit the link's name field or code page 1251.
    bool ChooseFiles(const QStringList& paths);
    const QStringList& FileList() const { return fileList_; }

    void btnUpdateClick() override;
    void SetIdle(bool idle) override;
    void TransferIdle() override;

  protected:
    bool MustAskBeforeClose() const override;

  private:
    QStringList fileList_;
};
