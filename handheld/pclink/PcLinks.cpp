/*
 * Keeps the program's PC links in two process-wide slots, one TCP server and one serial protocol,
 * each a function-local static changed only with g_linksMutex held. Each public starter empties
 * the slots it replaces before building the new link, so a port or tty is released before it is
 * taken again. The single-link starters clear both slots, while the command-line starter may fill
 * both. The command line's request is kept beside them, so the connection page can read its
 * settings and the links can be started from it again later.
 */
#include "PcLinks.h"

#include "PcLinkServer.h"
#include "SerialLinkProtocol.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_linksMutex;
CommandLineLinkRequest g_commandLine; // guarded by g_linksMutex

// Created on first use; resetting the pointer destroys the running server.
std::unique_ptr<CPcLinkServer>& tcpLink()
{
    static std::unique_ptr<CPcLinkServer> server;
    return server;
}

std::unique_ptr<CSerialLinkProtocol>& serialLink()
{
    static std::unique_ptr<CSerialLinkProtocol> link;
    return link;
}

// The link starters run with g_linksMutex held.
bool startTcpLocked(const PcLinkSettings& settings, QString* error, int* errorNumber = nullptr)
{
    // The new server is stored only once it listens, so a failed start leaves the slot empty, as
    // the caller left it.
    auto server = std::make_unique<CPcLinkServer>();
    server->SetBindAddress(settings.bindAddress);
    if (!server->Start(settings.tcpPort, CPcLinkServer::kDefaultBacklog)) {
        if (error)
            *error = QStringLiteral("The PC link cannot listen on port %1: %2")
                         .arg(settings.tcpPort)
                         .arg(server->LastError());
        if (errorNumber)
            *errorNumber = server->LastErrorNumber();
        return false;
    }
    tcpLink() = std::move(server);
    return true;
}

bool startSerialLocked(const PcLinkSettings& settings, QString* error, int* errorNumber = nullptr)
{
    auto link = std::make_unique<CSerialLinkProtocol>();
    link->SetDevicePath(settings.serialDevice);
    if (!link->Open(1)) {
        if (error)
            *error = QStringLiteral("The PC link cannot open the serial port: %1").arg(link->LastError());
        if (errorNumber)
            *errorNumber = link->LastErrorNumber();
        return false;
    }
    // The threads resume only after the tty has opened, and the link is published after that.
    link->ResumeThreads();
    serialLink() = std::move(link);
    return true;
}

} // namespace

bool StartTcpLink(const PcLinkSettings& settings, QString* error, int* errorNumber)
{
    std::lock_guard lock(g_linksMutex);
    // Both slots are emptied first, since this starter runs the TCP link alone.
    serialLink().reset();
    tcpLink().reset();
    return startTcpLocked(settings, error, errorNumber);
}

void StopTcpLink()
{
    std::lock_guard lock(g_linksMutex);
    tcpLink().reset();
}

std::uint16_t TcpLinkPort()
{
    std::lock_guard lock(g_linksMutex);
    return tcpLink() ? tcpLink()->GetPort() : 0;
}

bool StartSerialLink(const PcLinkSettings& settings, QString* error, int* errorNumber)
{
    std::lock_guard lock(g_linksMutex);
    tcpLink().reset();
    serialLink().reset();
    return startSerialLocked(settings, error, errorNumber);
}

void StopSerialLink()
{
    std::lock_guard lock(g_linksMutex);
    serialLink().reset();
}

bool StartCommandLineLinks(const PcLinkSettings& settings, bool tcp, bool serial, QString* error)
{
    std::lock_guard lock(g_linksMutex);
    tcpLink().reset();
    serialLink().reset();
    // Short-circuiting means the serial link is tried only once the TCP link, if asked for, has
    // started; a failure of either one empties both slots.
    if ((tcp && !startTcpLocked(settings, error)) || (serial && !startSerialLocked(settings, error))) {
        tcpLink().reset();
        serialLink().reset();
        return false;
    }
    return true;
}

void SetCommandLineLinks(const CommandLineLinkRequest& request)
{
    std::lock_guard lock(g_linksMutex);
    g_commandLine = request;
}

CommandLineLinkRequest AskedCommandLineLinks()
{
    std::lock_guard lock(g_linksMutex);
    return g_commandLine;
}

PcLinkSettings PageLinkSettings()
{
    // Starts from the defaults and takes only the parts of the command line's settings that belong
    // to a link it asked for.
    const CommandLineLinkRequest asked = AskedCommandLineLinks();
    PcLinkSettings settings;
    if (asked.tcp) {
        settings.tcpPort = asked.settings.tcpPort;
        settings.bindAddress = asked.settings.bindAddress;
    }
    if (asked.serial)
        settings.serialDevice = asked.settings.serialDevice;
    return settings;
}

bool RestartCommandLineLinks(QString* error)
{
    // The request is copied under the lock, which is released again before StartCommandLineLinks
    // takes it.
    const CommandLineLinkRequest asked = AskedCommandLineLinks();
    if (!asked.tcp && !asked.serial)
        return true;
    return StartCommandLineLinks(asked.settings, asked.tcp, asked.serial, error);
}

void StopPcLinks()
{
    // Forgetting the request first means that a later RestartCommandLineLinks asks for no link and
    // starts none.
    SetCommandLineLinks({});
    StopTcpLink();
    StopSerialLink();
}
