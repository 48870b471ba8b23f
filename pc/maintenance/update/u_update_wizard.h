#pragma once
// The firmware update wizard: the one three-page window that the instrument
// updaters share (identification, image file, programming). What differs
// between the updaters is a row of kWizardVariants; what the update itself
// does is the updater's own, through the virtual operations below. An
// updater subclasses TUpdateWizard, passes its row and its unit state, and
// overrides StartUpdate, ProtocolReply, ProtocolTimeout (and LoadChosenFile,
// OnComm or BadReply where its protocol needs them).
//
// Identification (step 0, readmachine_page):
//   Btn_obtain_info: request 2 --reply 2, one Code_Def row--> request 4 --reply 4--> version shown
//   no reply for 200 ms: resend, five sends at most, then the give-up.
#include "clock_timer.h"
#include "serial_port.h"

#include <QDialog>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QWidget;

// Drops every mouse event meant for the program's own windows while it is
// installed (an application-level filter; other programs are not touched).
class TMouseLock : public QObject {
  public:
    ~TMouseLock() override;
    void Install();
    void Remove();
    bool Installed() const { return installed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool installed_ = false;
};

enum class TWizardId { Updatesoft, Updatesoft8, IspUpdatesoft };

// The differences between the updaters' windows.
struct TUpdateWizardVariant {
    TWizardId Id;
    const char* DurationLine;        // translated in the context "TUpdateWizard"
    bool PercentLabel;               // progress bar with the "n%" label (else a gauge)
    const char* FileFilter;          // the open-file dialog's filter, "text|pattern"
    const char* RequiredExtension;   // upper-case
    bool ModelCheckIgnoresSlashCase; // "/" in the identifier as a blank, both sides upper-cased
    int EraseTimerMs;
    bool PanelDisabledDuringUpdate; // SetControlsEnabled
    std::optional<std::uint8_t> StepAtCreation;
    const char* HelpFile; // beside the program
    bool StepFourIsIdle;  // the close query: an update runs in steps other than 0 (and 4)
};

inline constexpr std::array<TUpdateWizardVariant, 3> kWizardVariants{{
    {TWizardId::Updatesoft, "   整个升级过程需要10分钟左右，请等待...", true, "intel  hex  file(*.hex)|*.hex",
     "HEX", true, 1000, false, std::nullopt, "help/help.chm", true},
    {TWizardId::Updatesoft8, "   整个升级过程需要6分钟左右，请等待...", false,
     "intel  hex  file(*.hex)|*.hex", "HEX", false, 300, true, std::nullopt, "help/QuorvanePro.chm", false},
    {TWizardId::IspUpdatesoft, "   整个升级过程需要12分钟左右，请等待...", false, "*.BIN|*.BIN", "BIN", false,
     20000, true, std::uint8_t(2), "help/QuorvanePro.chm", false},
}};

const TUpdateWizardVariant& WizardVariant(TWizardId id);

// What an updater keeps from one opening of its window to the next.
struct TUpdaterUnit {
    std::uint8_t UpdateStep = 0;
    int RetryCount = 0;
    QString MachineName;
    QString ModelId; // Code_Def Field_Value of the identified model
};

// An image file name: <model>_V<digits>.<extension>.
struct TImageName {
    QString Model;
    int Version = 0;
    QString Extension;
    QString VersionText() const; // (v div 10).(v mod 10)
};
// None when the name does not have that form or its digits are no number.
std::optional<TImageName> ParseImageName(const QString& fileName);
// The file dialog's name patterns of a "text|pattern" filter, matched in any letter case.
QString DialogFilter(const char* filter);

// The F1 help of the update windows: the help file beside the program, opened
// by the desktop, or "Ненайдена страница рукводства.".
void OpenUpdateHelp(const QString& relativeFile);

class TUpdateWizard : public QDialog {
    Q_OBJECT
  public:
    TUpdateWizard(QWidget* owner, TWizardId variant, TUpdaterUnit& unit);
    ~TUpdateWizard() override;

    const TUpdateWizardVariant& Variant() const { return variant_; }
    TUpdaterUnit& Unit() { return unit_; }

    QWidget* Panel1 = nullptr;
    QStackedWidget* Ntb_updatesoft = nullptr;
    QPushButton* Btn_back = nullptr;
    QPushButton* Btn_next = nullptr;
    QPushButton* Btn_close = nullptr;
    QTextEdit* hint_readmachine = nullptr;
    QLineEdit* Edt_machine_name = nullptr;
    QLineEdit* Edt_soft_version = nullptr;
    QPushButton* Btn_obtain_info = nullptr;
    QTextEdit* hint_readfile = nullptr;
    QLineEdit* Edt_filename = nullptr;
    QLineEdit* Edt_file_version = nullptr;
    QPlainTextEdit* mem_file_info = nullptr;
    QPushButton* Btn_read_file = nullptr;
    QTextEdit* hint_writeflash = nullptr;
    QTextEdit* Redt_oper_state = nullptr;
    QProgressBar* progrs_update_state = nullptr; // the gauge gu_process in the ISP windows
    QLabel* Label_process_bai = nullptr;         // the framed window only
    QPushButton* Btn_start_update = nullptr;

    qv::SerialPort MSCom_updatesoft;
    ClockTimer timer_resend_connect;
    ClockTimer timer_erase;
    TMouseLock MouseLock;

    // The page shown, by its name ("readmachine_page", "readfile_page", "writeflash_page").
    QString CurrentPage() const;
    void ShowPage(const QString& name);
    // The full path of the chosen image ("" until one is accepted).
    const QString& ImagePath() const { return imagePath_; }

    void Btn_backClick();
    void Btn_nextClick();
    void Btn_closeClick();
    void Btn_obtain_infoClick();
    // Runs the open-file dialog, then ChooseFile.
    void Btn_read_fileClick();
    // The checks of a chosen file; true when it is taken.
    bool ChooseFile(const QString& path);
    void Btn_start_updateClick();
    void timer_resend_connectTimer();
    // The receive handler: event 2 reads the port, 3 (CTS change) closes it.
    virtual void OnComm(int event);
    // The framed receive step on bytes read from the port.
    void ReceiveFramed(const QByteArray& bytes);

    // Progress 0..100 with its "n%" label.
    void SetProgress(int percent);
    int Progress() const;
    // Redt_oper_state cleared, then the line.
    void SetOperState(const QString& line);
    // Sends WireText; false when the port refused it.
    bool SendWire();
    // Runs the continuation once, after ms on the program clock (the UI stays live).
    void After(int ms, std::function<void()> then);
    void CancelWait();
    bool Waiting() const { return wait_.isActive(); }
    // Hourglass and mouse lock on (busy) or off.
    void SetBusy(bool busy);
    // The ISP windows' panel switch: the resend timer stops; the panel and
    // the three buttons follow enable; busy is its opposite.
    void SetControlsEnabled(bool enable);

  protected:
    // What file selection loads; false leaves the file unused (no name checks).
    virtual bool LoadChosenFile(const QString& path);
    // The protocol part of Start, after the prologue, by LinkState.
    virtual void StartUpdate() = 0;
    // A checked reply frame in a step other than 0 (RecvBuf holds it).
    virtual void ProtocolReply() = 0;
    // The resend timer on any page but the identification page.
    virtual void ProtocolTimeout() = 0;
    // A reply whose start byte or checksum is wrong.
    virtual void BadReply();
    // Whether the close query has to ask.
    bool UpdateRunning() const;

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

  private:
    void Identified(int model);
    void IdentifyTimeout();

    const TUpdateWizardVariant& variant_;
    TUpdaterUnit& unit_;
    QString imagePath_;
    ClockTimer wait_;
    std::function<void()> afterWait_;
    bool closeConfirmed_ = false;
    bool closed_ = false;
};
