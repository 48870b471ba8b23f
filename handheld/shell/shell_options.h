#pragma once
// The program's own command-line options (Qt's and --home are taken out
// before):
//   --tcp-port [ADDRESS:]PORT  serve the PC link over TCP from the start, on
//                              all interfaces or on the IPv4 address given;
//                              port 0 takes any free one
//   --serial TTY               serve the PC link on that serial line from the start
// Both may be given; each link keeps its own transfer state.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct ShellOptions {
    std::optional<std::uint16_t> tcpPort;
    QString tcpAddress; // empty: all interfaces
    QString serialDevice;
};

// False with a plain reason (and the usage) for an argument it does not know
// or a value it cannot take.
bool ParseShellArguments(const QStringList& args, ShellOptions& options, QString* error);
