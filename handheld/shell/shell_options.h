#pragma once
// The program's own command-line options (Qt's and --home are taken out
// before): none yet; each later option adds a field and a case.
#include <QString>
#include <QStringList>

struct ShellOptions {};

// False with a plain reason (and the usage) for an argument it does not know.
bool ParseShellArguments(const QStringList& args, ShellOptions& options, QString* error);
