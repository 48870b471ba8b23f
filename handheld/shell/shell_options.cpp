/*
 * Parses the program's own arguments after Qt's and --home have been removed. Only --tcp-port and
 * --serial are accepted, each as "--name value" or "--name=value", and a repeated option
 * overwrites the earlier one. Any error returns false with the reason and the usage line.
 */
#include "shell_options.h"

namespace {

constexpr const char* kUsage = "usage: vyrk7340 [--home DIR] [--tcp-port [ADDRESS:]PORT] [--serial TTY] "
                               "[Qt options such as -platform offscreen]";

bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why + QLatin1Char('\n') + QLatin1String(kUsage);
    return false;
}

// "10860" or "127.0.0.1:10860".
bool parseTcpPort(const QString& value, ShellOptions& options)
{
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    const QString port = colon < 0 ? value : value.mid(colon + 1);
    bool ok = false;
    const uint number = port.toUInt(&ok);
    if (!ok || number > 65535 || colon == 0)
        return false;
    options.tcpPort = static_cast<std::uint16_t>(number);
    options.tcpAddress = colon < 0 ? QString() : value.left(colon);
    return true;
}

} // namespace

bool ParseShellArguments(const QStringList& args, ShellOptions& options, QString* error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool hasValue = false;
        // Only an argument starting with "--" and having text before "=" is split. "=x" or "-p=1"
        // stays whole and is refused below as unknown.
        if (const qsizetype eq = name.indexOf(QLatin1Char('='));
            eq > 0 && name.startsWith(QLatin1String("--"))) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        if (name != QLatin1String("--tcp-port") && name != QLatin1String("--serial"))
            return refuse(error, QStringLiteral("Unknown argument \"%1\"").arg(args[i]));
        if (!hasValue) {
            if (i + 1 >= args.size())
                return refuse(error, QStringLiteral("%1 needs a value").arg(name));
            // The next argument is taken as the value even when it starts with "--".
            value = args[++i];
        }
        if (name == QLatin1String("--serial")) {
            if (value.isEmpty())
                return refuse(error, QStringLiteral("--serial needs the path of a serial line"));
            options.serialDevice = value;
        } else if (!parseTcpPort(value, options)) {
            return refuse(error, QStringLiteral("--tcp-port \"%1\" is no port number 0-65535 (with an "
                                                "optional ADDRESS: before it)")
                                     .arg(value));
        }
    }
    return true;
}
