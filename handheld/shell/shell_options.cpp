#include "shell_options.h"

namespace {

constexpr const char* kUsage = "usage: vyrk7340 [--home DIR] [Qt options such as -platform offscreen]";

} // namespace

bool ParseShellArguments(const QStringList& args, ShellOptions& options, QString* error)
{
    (void)options;
    for (const QString& arg : args) {
        if (error)
            *error = QStringLiteral("Unknown argument \"%1\"\n%2").arg(arg, QLatin1String(kUsage));
        return false;
    }
    return true;
}
