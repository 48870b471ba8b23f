#include "startup.h"

#include "DataFunc.h"
#include "Detail_QV4730_Lineparm.h"
#include "U_ShowStatus.h"
#include "app_home.h"
#include "clock.h"
#include "date_formats.h"
#include "message_box.h"
#include "reinit.h"
#include "report_routines.h"
#include "single_instance.h"
#include "telecontrol_reports.h"
#include "u_SelectCom.h"
#include "u_dm_comm.h"
#include "u_link_config.h"
#include "u_main.h"
#include "u_splash.h"

#include <QApplication>
#include <QProgressBar>

#include <cstdio>
#include <memory>

std::vector<AutoCreateStep> AutoCreateSteps()
{
    return {
        {"TFrm_Sel_Com", [] { Frm_Sel_Com = new TFrm_Sel_Com(frm_main); }, 1, 21, 8},
        {"Tdm_comm",
         [] {
             dm_comm = new Tdm_comm;
             try {
                 dm_comm->DataModuleCreate();
             } catch (const qv::DbError& e) {
                 // The program runs on; every later query reports its own failure.
                 qv::showMessage({QStringLiteral("%1").arg(e.message()), QStringLiteral("QuorvanePro"),
                                  qv::MsgIcon::Error, qv::MsgButtons::Ok, 0, false});
             }
         },
         22, 41, 5},
        {"TAncestorEventFrm", [] {}, 42, 61, 7},
        {"TDetail_QV4730_LineparmFrm",
         [] { Detail_QV4730_LineparmFrm = new TDetail_QV4730_LineparmFrm(frm_main); }, 62, 81, 6},
        {"TShowStatusFrm", [] { ShowStatusFrm = new TShowStatusFrm(frm_main); }, 82, 101, 5},
    };
}

void ReadStartupConfig()
{
    ReadMachineConfig();
    ReadOemFactoryNo();
}

namespace {
constexpr const char* kUsage = "usage: quorvanepro [--home DIR] [Qt options such as -platform offscreen]";

// The command line after Qt's options and --home are taken out: anything left
// is a request for the usage or a mistake. True when the program is to run;
// otherwise `exitCode` is set and the usage printed.
bool AcceptArguments(const QStringList& args, int* exitCode)
{
    if (args.size() <= 1)
        return true;
    const QString first = args[1];
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        std::printf("%s\n", kUsage);
        *exitCode = 0;
    } else {
        std::fprintf(stderr, "Unknown argument \"%s\"\n%s\n", qUtf8Printable(first), kUsage);
        *exitCode = 2;
    }
    return false;
}
} // namespace

int RunQuorvanePro(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvanePro"));
    QStringList args = QApplication::arguments();
    QString error;
    if (!qv::initAppHome(args, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 2;
    }
    if (int exitCode = 0; !AcceptArguments(args, &exitCode))
        return exitCode;

    // A first start puts the default config.ini beside the program.
    if (!qv::installMissingFiles(QStringLiteral(":/pc/home"), &error))
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
    SwitchUiLocale(GetLanguageLCID());
    SetDateTimeFormats();
    ApplyComPortTable();
    ReadStartupConfig();
    // The detail windows' Report buttons reach the report windows through this.
    qv::reports::InstallReportRoutines();
    qv::reports::InstallTelecontrolReportRoutines();

    // A second instance ends silently, without a window.
    qv::SingleInstance instance(qv::appHome(), QStringLiteral("QuorvanePro"));
    if (!instance.acquired())
        return 0;

    auto splash = std::make_unique<Tfrm_splash>();
    splash->show();
    // The window system exposes the splash only from the event loop; let it do
    // so now, so that the splash is drawn before the main window is built.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash->repaint();
    splash->Progrs_sart->setValue(0);
    QApplication::setApplicationDisplayName(QStringLiteral("QuorvanePro "));

    frm_main = new Tfrm_main;
    for (const AutoCreateStep& step : AutoCreateSteps()) {
        step.create();
        for (int pos = step.first; pos <= step.last; ++pos) {
            qv::clock().sleepFor(std::chrono::milliseconds(step.pauseMs));
            splash->Progrs_sart->setValue(std::min(pos, splash->Progrs_sart->maximum()));
            QApplication::processEvents();
        }
    }
    splash->Progrs_sart->setValue(100);
    splash->close();
    splash.reset();

    frm_main->show();
    const int rc = QApplication::exec();
    delete frm_main;
    frm_main = nullptr;
    delete dm_comm;
    dm_comm = nullptr;
    return rc;
}
