#pragma once
// CTesterApp: the application object of VYRK-7340. InitInstance prepares the
// device (variant file, splash, registered messages, board and GPIO) and runs
// the main dialog as the program's one modal loop; the power-off message,
// wherever it is posted and whichever dialog loop is running, runs the
// power-off sequence: a running test is stopped and kept, the database is
// closed, the farewell picture is shown for 2 s, then the power pin is driven.
#include <QObject>

#include <functional>
#include <memory>

class CMainDlg;
class NetworkAdapter;
namespace qv {
class Board;
}

class CTesterApp final : public QObject {
  public:
    CTesterApp();
    ~CTesterApp() override;
    CTesterApp(const CTesterApp&) = delete;
    CTesterApp& operator=(const CTesterApp&) = delete;

    // The start-up sequence; returns when the main dialog has ended. Always 0.
    int InitInstance();
    // The power-off sequence (once per run); 0.
    int ExitInstance();

    // What ends the program once the power pin is driven (on an instrument the
    // power is gone by then): by default the application's event loops end.
    void SetEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }
    // Builds the test system once the GPIO lines are set up, before the main
    // dialog runs (the program sets it; the shell links no engine).
    void SetTestSystemStart(std::function<void()> start) { startTestSystem_ = std::move(start); }
    bool PoweredOff() const { return poweredOff_; }
    // The board could not be opened: the program ended before the main dialog.
    bool StartFailed() const { return startFailed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    bool OpenBoard();
    void ShowSplash();

    std::unique_ptr<qv::Board> board_;
    std::unique_ptr<NetworkAdapter> adapter_;
    std::unique_ptr<CMainDlg> mainDlg_;
    std::function<void()> endProgram_;
    std::function<void()> startTestSystem_;
    bool poweredOff_ = false;
    bool startFailed_ = false;
};

// Registers "QVZTIIC", "QVPOWEROFF" and "CMDMSG" and stores their ids in
// g_keyMessage, g_powerOffMessage and g_launcherMessage.
void RegisterAppMessages();
