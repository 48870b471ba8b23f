#pragma once
// The PC links as the program starts and stops them: its communication
// settings run at most one link (starting one ends the other); the
// --tcp-port and --serial options may run both side by side, each with its
// own transfer state. The restart hook is in Reboot.h.
#include <QString>

#include <cstdint>

struct PcLinkSettings {
    std::uint16_t tcpPort = 10860;
    QString bindAddress;  // IPv4; empty listens on all interfaces
    QString serialDevice; // the tty of the serial link; empty: the USB gadget port
};

// Starts the TCP link (stopping one that runs); false with a reason when it
// cannot listen.
bool StartTcpLink(const PcLinkSettings& settings, QString* error = nullptr);
// Ends the TCP link and every connection on it; nothing when none runs.
void StopTcpLink();
// The port the TCP link listens on, 0 when it does not run.
std::uint16_t TcpLinkPort();
// Starts the serial link (ending one that runs) at 19200 baud, 8 data bits,
// no parity, one stop bit; false with a reason when the tty cannot be opened.
bool StartSerialLink(const PcLinkSettings& settings, QString* error = nullptr);
// Ends the serial link; nothing when none runs.
void StopSerialLink();
// Starts the links of the command line side by side (ending any that run):
// the TCP link when `tcp`, the serial link when `serial`. False with a reason
// when one of them cannot start; then neither runs.
bool StartCommandLineLinks(const PcLinkSettings& settings, bool tcp, bool serial, QString* error = nullptr);
// Ends every PC link (at program end).
void StopPcLinks();
