// The desktop program's INI files over any content, read by the functions the
// program reads them with: config.ini (model, protocol, OEM number, console
// port, TCP port, the COM port table), the [User] section of Parameter.dll
// and an ADSL option file.
#include "fuzz_support.h"

#include "app_home.h"
#include "link_globals.h"
#include "u_adsl_option.h"
#include "u_link_config.h"
#include "user_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using qvfuzz::require;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "the file");
    f.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    static QTemporaryDir dir;
    require(dir.isValid(), "a temporary folder");
    qv::setAppHome(dir.path());
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    write(LinkConfigPath(), file);
    ReadMachineConfig();
    ReadOemFactoryNo();
    ReadCurrentUartNum();
    ReadInstrumentPort();
    if (const auto ports = ReadComPortTable())
        for (const auto& [number, device] : *ports)
            require(number > 0 && !device.isEmpty(), "a COM port entry names a port and a device");

    const QString parameters = dir.filePath(QStringLiteral("Parameter.dll"));
    write(parameters, file);
    const TUserSettings user(parameters);
    user.LastLogin(QStringLiteral("admin"));
    user.AutoLogin();
    user.LoginToken();

    const QString option = dir.filePath(QStringLiteral("option.ini"));
    write(option, file);
    TIniOptions options;
    require(options.LoadFromFile(option), "a readable option file loads");
    return 0;
}
