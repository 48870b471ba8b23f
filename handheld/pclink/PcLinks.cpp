#include "PcLinks.h"

#include "PcLinkServer.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_linksMutex;

std::unique_ptr<CPcLinkServer>& tcpLink()
{
    static std::unique_ptr<CPcLinkServer> server;
    return server;
}

} // namespace

bool StartTcpLink(const PcLinkSettings& settings, QString* error)
{
    std::lock_guard lock(g_linksMutex);
    tcpLink().reset();
    auto server = std::make_unique<CPcLinkServer>();
    server->SetBindAddress(settings.bindAddress);
    if (!server->Start(settings.tcpPort, CPcLinkServer::kDefaultBacklog)) {
        if (error)
            *error = QStringLiteral("The PC link cannot listen on port %1: %2")
                         .arg(settings.tcpPort)
                         .arg(server->LastError());
        return false;
    }
    tcpLink() = std::move(server);
    return true;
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

void StopPcLinks()
{
    StopTcpLink();
}
