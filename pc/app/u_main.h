#pragma once
// The main window of QuorvanePro: menus, tool bar and status bar, the
// connection to an instrument (u_connect_serial.h, u_connect_tcp.h), and the
// windows it opens. Which entries are visible follows the connected model
// (MachineType) and which are enabled the link state (LinkState); both are
// brought up to date whenever LinkState differs from ShownLinkState.
#include "u_connect_common.h"
#include "u_window_registry.h"

#include <QMainWindow>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class TSerialConnect;
class TTcpConnect;

class Tfrm_main : public QMainWindow, public TConnectHost {
    Q_OBJECT
  public:
    explicit Tfrm_main(QWidget* parent = nullptr, TWindowRegistry windows = ProgramWindows());
    ~Tfrm_main() override;

    // Status bar: 0 instrument model, 1 connection progress and errors, 2 OEM brand.
    std::array<QLabel*, 3> StatusPanels{};
    QToolBar* ToolBar1;
    QWidget* Panel1;
    QLabel* Label2;

    // Tool bar, left to right.
    QAction* btnselMachine;
    QAction* tlb_connect;
    QAction* tlb_upload;
    QAction* btnIniFileManage;
    QAction* btn_option;
    QAction* btnView;
    QAction* btnHelp;
    QAction* btnExit;

    // "Система"
    QMenu* N4;
    QAction* S1;
    QAction* menu_connect;
    QAction* N1;
    QAction* Menu_updatesoft;
    QAction* E1;
    // "Работа с приборами"
    QMenu* N6;
    QAction* Menu_upload;
    QAction* V1;
    QAction* mni_lookRecord;
    QAction* mniUserManage;
    QAction* nbwjs;
    QAction* mni_option;
    QAction* mniSynIni;
    QAction* mni_IniFileM;
    QAction* min_alias;
    QAction* slotdata;
    QAction* min_Udata;
    QAction* min_set;
    QAction* N3;
    // "Помощь" (never shown)
    QMenu* N8;
    QAction* H1;
    QAction* A1;

    // The connection to the instrument: Mscom_connect and timer_com_connect
    // live in the serial half, CSock_Connect and tmrTCP in the network half.
    TSerialConnect* Serial;
    TTcpConnect* Tcp;

    // The LinkState the menus were last brought up to date for.
    int ShownLinkState = 0;

    TWindowRegistry& Windows() { return windows_; }
    // The instrument's TCP port in place of config.ini's (0: config.ini's).
    void setInstrumentPort(quint16 port) { instrumentPort_ = port; }

    // TConnectHost
    void SetStatusText(int panel, const QString& text) override;
    void EnableConnectEntries() override;
    void SetShownLinkState(int value) override;
    QString StatusText(int panel) const;

    // Sets every caption in the current UI language (again after a language change).
    void retranslateUi();

    void FormShow();
    // Asks "Вы уверены в выходе из программы?"; true to close.
    bool FormCloseQuery();
    // Ends the serial probe and the network session and closes the database.
    void FormClose();
    // F1 and the help entry: the help file beside the program, or a message.
    void FormKeyDown();

    void ApplicationEvents1Idle();
    void RefreshMenus();
    void ShowMenusForModel();
    void CloseSerialProbe();

    void ac_connectExecute();
    void ac_selectExecute();
    void ac_exitExecute();
    void ac_uploadExecute();
    void ac_helpExecute();
    void ac_findExecute();
    void Menu_updatesoftClick();
    void nbwjsClick();
    void btn_optionClick();
    void mniUserManageClick();
    void mni_lookRecordClick();
    void mniSynIniClick();
    void min_aliasClick();
    void mni_IniFileMClick();
    void N1Click();
    void slotdataClick();
    void min_UdataClick();
    void min_setClick();
    void N3Click();
    void A1Click();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct ConnectChoice {
        bool network;
        QString address;
    };
    void buildToolBar();
    void buildMenus();
    void buildStatusBar();
    // The connection-type window; none when it was not confirmed.
    std::optional<ConnectChoice> ChooseConnection();
    // Disables the entries whose window this build does not have.
    void DisableMissingWindows();
    void openWindow(MainWindowId id);
    // Upload and options need protocol width 32: 8 does nothing, anything
    // else is a configuration error.
    bool protocolAllowsInstrumentWork();
    void openHelp(const QString& fileName);

    TWindowRegistry windows_;
    // Tool-bar buttons, menus and entries with their untranslated captions.
    std::vector<std::pair<QAction*, const char*>> captions_;
    QTimer* idle_;
    quint16 instrumentPort_;
    bool firstShow_ = true;
};

extern Tfrm_main* frm_main;
