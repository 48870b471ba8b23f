#pragma once
// The PC links as the program starts and stops them: its communication
// settings run at most one link (starting one ends the other); the
// --tcp-port and --serial options may run both side by side, each with its
// own transfer state. The PC connection page runs the link of its choice while
// it is shown, in place of the command line's, which start again once it is
// left. The restart hook is in Reboot.h.
#include <QString>

#include <cstdint>

struct PcLinkSettings {
    std::uint16_t tcpPort = 10860;
    QString bindAddress;  // IPv4; empty listens on all interfaces
    QString serialDevice; // the tty of the serial link; empty: the USB gadget port
};

// Starts the TCP link (stopping one that runs); false with a reason when it
// cannot listen, and the reason's errno (0 when it is no system call's).
bool StartTcpLink(const PcLinkSettings& settings, QString* error = nullptr, int* errorNumber = nullptr);
// Ends the TCP link and every connection on it; nothing when none runs.
void StopTcpLink();
// The port the TCP link listens on, 0 when it does not run.
std::uint16_t TcpLinkPort();
// Starts the serial link (ending one that runs) at 19200 baud, 8 data bits,
// no parity, one stop bit; false with a reason when the tty cannot be opened,
// and the reason's errno as for the TCP link.
bool StartSerialLink(const PcLinkSettings& settings, QString* error = nullptr, int* errorNumber = nullptr);
// Ends the serial link; nothing when none runs.
void StopSerialLink();
// Starts the links of the command line side by side (ending any that run):
// the TCP link when `tcp`, the serial link when `serial`. False with a reason
// when one of them cannot start; then neither runs.
bool StartCommandLineLinks(const PcLinkSettings& settings, bool tcp, bool serial, QString* error = nullptr);
// What the command line asked for; main.cpp keeps it here, tests set it.
struct CommandLineLinkRequest {
    PcLinkSettings settings;
    bool tcp = false;
    bool serial = false;
};
void SetCommandLineLinks(const CommandLineLinkRequest& request);
CommandLineLinkRequest AskedCommandLineLinks();
// The PC connection page's links: port 10860 on all interfaces and the USB
// gadget tty, or the command line's port and tty where it gave them.
PcLinkSettings PageLinkSettings();
// Starts the command line's links again (each ending what runs); true when
// it asked for none.
bool RestartCommandLineLinks(QString* error = nullptr);
// Ends every PC link for good (power-off, program end): the command line's
// are forgotten, so nothing starts them again.
void StopPcLinks();
