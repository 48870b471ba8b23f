#include "u_link_config.h"

#include "app_home.h"
#include "ini_file.h"
#include "link_globals.h"

QString LinkConfigPath()
{
    return qv::homePath(QStringLiteral("config.ini"));
}

void ReadMachineConfig()
{
    const qv::IniFile ini(LinkConfigPath());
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
    if (error)
        *error = ini.lastError();
    return false;
}

int ReadCurrentUartNum()
{
    const qv::IniFile ini(LinkConfigPath());
    return ini.readInteger(QStringLiteral("UART"), QStringLiteral("CURRENT_UART_NUM"), 0);
}
