#include "command_line_links.h"

#include "PcLinks.h"
#include "globals.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kReadyCheckMs = 20;

bool g_failed = false;

void startLinks(const ShellOptions& options)
{
    const CommandLineLinkRequest asked = AskedCommandLineLinks();
    QString error;
    if (!StartCommandLineLinks(asked.settings, asked.tcp, asked.serial, &error)) {
        std::fprintf(stderr, "VYRK-7340: %s\n", qUtf8Printable(error));
        g_failed = true;
        QCoreApplication::exit(2);
        return;
    }
    // Where the links serve, for the person or the program that started this one.
    if (options.tcpPort)
        std::printf("VYRK-7340 serves the PC link on TCP port %u\n", unsigned{TcpLinkPort()});
    if (!options.serialDevice.isEmpty())
        std::printf("VYRK-7340 serves the PC link on the serial line %s\n",
                    qUtf8Printable(options.serialDevice));
    std::fflush(stdout);
}

} // namespace

void StartCommandLineLinksWhenReady(const ShellOptions& options)
{
    if (!options.tcpPort && options.serialDevice.isEmpty())
        return;
    // Kept for the PC connection page, which runs its own link in their place.
    PcLinkSettings settings;
    settings.tcpPort = options.tcpPort.value_or(0);
    settings.bindAddress = options.tcpAddress;
    settings.serialDevice = options.serialDevice;
    SetCommandLineLinks({settings, options.tcpPort.has_value(), !options.serialDevice.isEmpty()});
    // The main dialog is the modal window once its loop runs, after it has
    // initialised; a start-up message running its own loop before is not it.
    auto* ready = new QTimer(qApp);
    QObject::connect(ready, &QTimer::timeout, ready, [ready, options] {
        QObject* main = GetMainWnd();
        if (!main || QApplication::activeModalWidget() != main)
            return;
        ready->stop();
        ready->deleteLater();
        startLinks(options);
    });
    ready->start(kReadyCheckMs);
}

bool CommandLineLinksFailed()
{
    return g_failed;
}
