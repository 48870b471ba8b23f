/*
 * Reads and writes the link settings in config.ini under the application's home: machine type and
 * protocol, OEM factory number, current UART number, the instrument's TCP port and a table from
 * COM names to device paths. Each function builds its own qv::IniFile on LinkConfigPath() and
 * keeps no state of its own between calls. The writers report failure through their return value
 * and, when given one, an error string.
 */
#include "u_link_config.h"

#include "app_home.h"
#include "ini_file.h"
#include "link_globals.h"
#include "serial_ports.h"
#include "u_upload_rules.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcLinkConfig, "qv.link.config")
const QString kNetSection = QStringLiteral("NET");
const QString kPortsSection = QStringLiteral("COM_PORTS");
} // namespace

QString LinkConfigPath()
{
    return qv::homePath(QStringLiteral("config.ini"));
}

void ReadMachineConfig()
{
    const qv::IniFile ini(LinkConfigPath());
    // A missing key gives 0xFFFF, which the cast to uint8 turns into 0xFF.
    MachineType = static_cast<std::uint8_t>(
        ini.readInteger(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE"), 0xFFFF));
    ProtocolType = ini.readInteger(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"), 0);
}

void ReadOemFactoryNo()
{
    const qv::IniFile ini(LinkConfigPath());
    OemFactoryNo = ini.readInteger(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), 0);
}

bool WriteMachineType(std::uint8_t machineType, QString* error)
{
    qv::IniFile ini(LinkConfigPath());
    if (ini.writeInteger(QStringLiteral("OPTION"), QStringLiteral("machine_type"), machineType))
        return true;
    // error may be null, and then the failure shows only in the return value.
    if (error)
        *error = ini.lastError();
    return false;
}

int ReadCurrentUartNum()
{
    const qv::IniFile ini(LinkConfigPath());
    return ini.readInteger(QStringLiteral("UART"), QStringLiteral("CURRENT_UART_NUM"), 0);
}

bool WriteCurrentUartNum(int port, QString* error)
{
    qv::IniFile ini(LinkConfigPath());
    if (ini.writeInteger(QStringLiteral("UART"), QStringLiteral("CURRENT_UART_NUM"), port))
        return true;
    if (error)
        *error = ini.lastError();
    return false;
}

quint16 ReadInstrumentPort()
{
    const qv::IniFile ini(LinkConfigPath());
    // A missing key falls back to the built-in port without a warning. A present value that is not
    // a number reads as -1, fails the range check below and is reported.
    if (!ini.valueExists(kNetSection, QStringLiteral("TCP_PORT")))
        return upload::kInstrumentPort;
    const int port = ini.readInteger(kNetSection, QStringLiteral("TCP_PORT"), -1);
    if (port < 1 || port > 65535) {
        qCWarning(lcLinkConfig) << LinkConfigPath() << "[NET] TCP_PORT ="
                                << ini.readString(kNetSection, QStringLiteral("TCP_PORT"))
                                << "is no port number; using" << upload::kInstrumentPort;
        return upload::kInstrumentPort;
    }
    return static_cast<quint16>(port);
}

std::optional<std::map<int, QString>> ReadComPortTable()
{
    const qv::IniFile ini(LinkConfigPath());
    std::map<int, QString> table;
    for (const QString& key : ini.keys(kPortsSection)) {
        const int number = qv::comNumberFromName(key);
        const QString device = ini.readString(kPortsSection, key).trimmed();
        // comNumberFromName gives 0 for a key not of the COMn form; such keys and empty device
        // entries are left out with a warning. Two keys with the same number keep the one read
        // last.
        if (number == 0 || device.isEmpty()) {
            qCWarning(lcLinkConfig) << LinkConfigPath() << "[COM_PORTS]" << key << "=" << device
                                    << "left out: it needs a name COM1..COM255 and a device";
            continue;
        }
        table[number] = device;
    }
    // An empty table gives nullopt, so ApplyComPortTable leaves the serial port table as it was.
    if (table.empty())
        return std::nullopt;
    return table;
}

void ApplyComPortTable()
{
    if (std::optional<std::map<int, QString>> table = ReadComPortTable())
        qv::setSerialPortTable(std::move(table));
}
