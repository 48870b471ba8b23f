// VYRK-7340: the analyser's application. On a desktop it runs in a 272 x 480
// window over the simulated board; on an instrument full-screen over its board.
#include "CMessageWnd.h"
#include "CTesterApp.h"
#include "PcLinks.h"
#include "app_home.h"
#include "command_line_links.h"
#include "device_timeouts.h"
#include "key_driver.h"
#include "module_registry.h"
#include "power_signals.h"
#include "program_modules.h"
#include "shell_options.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VYRK-7340"));
    QStringList args = QApplication::arguments();
    QString error;
    // The app home is set up from the full argument list before the options are parsed; either
    // failure ends with 2 before any window or board exists.
    if (!qv::initAppHome(args, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 2;
    }
    ShellOptions options;
    // mid(1) drops the program's own name.
    if (!ParseShellArguments(args.mid(1), options, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 2;
    }
    qv::KeyDriver keys;
    PowerSignals powerKey;
    // These watches install their filters on the application, so they must come after it and live
    // until main returns.
    PowerManagerStandIn powerManager;
    BacklightStandIn backlight;
    CTesterApp theApp;
    theApp.SetTestSystemStart([] { StartTestSystem(ProgramModules()); });
    StartCommandLineLinksWhenReady(options);
    theApp.InitInstance();
    theApp.ExitInstance();
    StopPcLinks();
    delete OpenMessageWnd();
    // A link failure from the command line takes precedence and gives 2, a failed start gives 1,
    // and 0 otherwise.
    if (CommandLineLinksFailed())
        return 2;
    return theApp.StartFailed() ? 1 : 0;
}
