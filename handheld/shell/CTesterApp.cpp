#include "CTesterApp.h"

#include "CMainDlg.h"
#include "CMessageWnd.h"
#include "CQVMessageBox.h"
#include "DbAccess.h"
#include "PcLinks.h"
#include "app_files.h"
#include "app_home.h"
#include "board.h"
#include "board_setup.h"
#include "clock.h"
#include "globals.h"
#include "help_viewers.h"
#include "messages.h"
#include "network_adapter.h"
#include "shell_gpio.h"
#include "string_table.h"

#include <QCoreApplication>

namespace {

constexpr int kStrError = 417;
constexpr int kStrVersion = 580;
constexpr int kStrBoardFailed = 1602;
constexpr int kStrFilesFailed = 1603;
constexpr int kStrHelpFailed = 1621;
constexpr int kIconError = 3;

constexpr int kSplashMs = 2000;
constexpr auto kSplashPause = std::chrono::milliseconds(1000);
// The farewell picture stays until the power is gone.
constexpr int kFarewellMs = 300000;
constexpr auto kFarewellPause = std::chrono::milliseconds(2000);

void ShowStartError(int textId, const QString& reason)
{
    // Also on the console, for a program started without a screen, where a
    // box would wait for an answer that never comes.
    qWarning("%s %s", qUtf8Printable(LoadStringById(textId)), qUtf8Printable(reason));
    if (!CanAnswerMessageBox())
        return;
    DoMessageBox(LoadStringById(kStrError), LoadStringById(textId) + QLatin1Char('\n') + reason, 1,
                 kIconError);
}

// Waits until no other thread holds the database, then leaves it closed.
void CloseDatabase()
{
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    db.Close();
}

} // namespace

void RegisterAppMessages()
{
    g_keyMessage = qv::registerMessage(QStringLiteral("QVZTIIC"));
    g_powerOffMessage = qv::registerMessage(QStringLiteral("QVPOWEROFF"));
    g_launcherMessage = qv::registerMessage(QStringLiteral("CMDMSG"));
}

CTesterApp::CTesterApp() : endProgram_([] { QCoreApplication::exit(0); })
{
    // Sees every message that any of the thread's loops takes, so that the
    // power-off message works while a pop-up runs its own loop.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CTesterApp::~CTesterApp()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (qv::Board* mine = board_.get(); mine && &qv::board() == mine)
        qv::setBoard(nullptr);
    if (NetworkAdapter* mine = adapter_.get(); mine && &CurrentNetworkAdapter() == mine)
        SetNetworkAdapter(nullptr);
}

int CTesterApp::InitInstance()
{
    ReadVariantFile();
    QString error;
    if (!InstallMissingFiles(&error))
        ShowStartError(kStrFilesFailed, error);
    if (!InstallHelpPages(qv::appHome(), &error))
        ShowStartError(kStrHelpFailed, error);
    if (g_boardVariant == 0)
        ShowSplash();
    RegisterAppMessages();
    if (!OpenBoard()) {
        startFailed_ = true;
        poweredOff_ = true; // nothing of the board to switch off
        return 0;
    }
    SetupGpio(qv::board());
    if (startTestSystem_)
        startTestSystem_();

    mainDlg_ = std::make_unique<CMainDlg>();
    SetMainWnd(mainDlg_.get());
    mainDlg_->MoveToScreen(0, 0);
    SetScreenWindow(mainDlg_.get());
    mainDlg_->DoModal();
    mainDlg_.reset();
    return 0;
}

bool CTesterApp::OpenBoard()
{
    QString error;
    board_ = OpenBoardFromSettings(&error);
    if (!board_) {
        ShowStartError(kStrBoardFailed, error);
        return false;
    }
    qv::setBoard(board_.get());
    adapter_ = OpenNetworkAdapterFromSettings(&error);
    if (!adapter_) {
        ShowStartError(kStrBoardFailed, error);
        return false;
    }
    SetNetworkAdapter(adapter_.get());
    return true;
}

void CTesterApp::ShowSplash()
{
    const QString name = ReadProductName();
    EnableMessageWnd(1);
    ShowMessageWnd(kSplashMs, qv::homePath(QString::fromLatin1(kLogoFileName)), name,
                   LoadStringById(kStrVersion), 1, nullptr);
    // The splash closes on its own timer once the main dialog's loop runs.
    qv::clock().sleepFor(kSplashPause);
}

int CTesterApp::ExitInstance()
{
    if (poweredOff_)
        return 0;
    poweredOff_ = true;
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->StopAndSaveForPowerOff();
    // No PC is served once the power goes, whichever page is shown.
    StopPcLinks();
    CloseDatabase();
    // Only one message window opens at a time: a splash still up gives way.
    delete OpenMessageWnd();
    EnableMessageWnd(1);
    ShowMessageWnd(kFarewellMs, qv::homePath(QString::fromLatin1(kGoodbyeFileName)), QString(), QString(), 1,
                   nullptr);
    qv::clock().sleepFor(kFarewellPause);
    PowerOffGpio(qv::board());
    if (endProgram_)
        endProgram_();
    return 0;
}

bool CTesterApp::eventFilter(QObject* watched, QEvent* e)
{
    const qv::MessageEvent* m = qv::asMessage(e);
    if (m && g_powerOffMessage != 0 && m->message == g_powerOffMessage) {
        ExitInstance();
        return true;
    }
    return QObject::eventFilter(watched, e);
}
