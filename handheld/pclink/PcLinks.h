#pragma once
// The PC links as the program starts and stops them (its communication
// settings, or the --tcp-port and --serial options). One link of each kind at
// most; the restart hook is in Reboot.h.
#include <QString>

#include <cstdint>

struct PcLinkSettings {
    std::uint16_t tcpPort = 10860;
    QString bindAddress; // IPv4; empty listens on all interfaces
};

// Starts the TCP link (stopping one that runs); false with a reason when it
// cannot listen.
bool StartTcpLink(const PcLinkSettings& settings, QString* error = nullptr);
// Ends the TCP link and every connection on it; nothing when none runs.
void StopTcpLink();
// The port the TCP link listens on, 0 when it does not run.
std::uint16_t TcpLinkPort();
// Ends every PC link (at program end).
void StopPcLinks();
